#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "GameProcess.h"
#include "WindowPicture.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// cmake --install into a temporary prefix puts the program, its data, the launcher, the desktop
// entry with its icon and the player's guide in place; the installed launcher, reached through
// a link in another folder, starts the game in its data folder.
TEST(InstallTest, TheInstalledLauncherStartsTheGameFromAnotherFolder) {
#ifndef TARNIVEL_CMAKE_COMMAND
    GTEST_SKIP() << "this build installs nothing";
#else
    TempDir prefix;
    const std::string log =
        shell(std::string(TARNIVEL_CMAKE_COMMAND) + " --install " + TARNIVEL_BINARY_DIR +
              " --prefix " + prefix.path + " 2>&1 && echo installed");
    ASSERT_NE(log.find("\ninstalled\n"), std::string::npos) << log;
    for (const char* file :
         {"bin/tarnivel", "libexec/tarnivel/tarnivel", "share/applications/tarnivel.desktop",
          "share/icons/hicolor/32x32/apps/tarnivel.png",
          "share/icons/hicolor/256x256/apps/tarnivel.png", "share/doc/tarnivel/HOW-TO-PLAY.md",
          "share/doc/tarnivel/play/care.png", "share/doc/tarnivel/play/icons/Food.png"})
        EXPECT_TRUE(fileExists(prefix.file(file))) << file;
    const std::string entry = readFile(prefix.file("share/applications/tarnivel.desktop"));
    EXPECT_NE(entry.find("\nExec=tarnivel\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=tarnivel\n"), std::string::npos) << entry;

    TempDir elsewhere;
    fs::create_symlink(prefix.file("bin/tarnivel"), elsewhere.file("tarnivel"));
    GameProcess::Launch launcher;
    launcher.program = elsewhere.file("tarnivel");
    launcher.copyData = false;
    GameProcess game(launcher);
    ASSERT_TRUE(game.waitForWindow()) << game.errors();
    ASSERT_TRUE(game.waitForOutput("800 400\n")) << game.output() << game.errors();
    const std::string out = game.output();
    EXPECT_EQ(out.rfind("depth bits:24\nstencil bits:8\n", 0), 0u) << out;
    EXPECT_NE(out.find(readFile(dataDir() + "/Frag.shader")), std::string::npos) << out;
    EXPECT_EQ(out.find("Error "), std::string::npos) << out;
    EXPECT_TRUE(game.waitForPicture([](const sf::Image& shot) {
        return screenShown(shot) == Screen::Title;
    })) << screenName(screenShown(game.lastShot));
    game.closeWindow();
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();

    // Started anywhere else, the game would have made an empty shader file there and stopped.
    EXPECT_FALSE(fileExists(game.folder + "/Vert.shader"));
    // Every data file is installed, and the game leaves each as it was.
    for (const auto& file : fs::directory_iterator(dataDir())) {
        const std::string name = file.path().filename().string();
        EXPECT_EQ(readFile(prefix.file("share/tarnivel/" + name)), readFile(file.path().string()))
            << name;
    }
#endif
}

} // namespace
