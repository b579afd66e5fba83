#include <filesystem>
#include <map>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "GameScreens.h"
#include "support/GameProcess.h"
#include "support/TestFiles.h"
#include "support/WindowPicture.h"

namespace fs = std::filesystem;

namespace {

#ifdef TARNIVEL_CMAKE_COMMAND
// Installs this build into the prefix; the log of cmake --install when that fails.
std::string install(const std::string& prefix) {
    const std::string log =
        shell(std::string(TARNIVEL_CMAKE_COMMAND) + " --install " + TARNIVEL_BINARY_DIR +
              " --prefix " + prefix + " 2>&1 && echo installed");
    return log.find("\ninstalled\n") == std::string::npos ? log : "";
}

// What a folder holds, each entry by its path: its kind and mode, its size and the time it was
// last changed, and for a file its bytes.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().string();
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0)
            continue;
        std::string seen = std::to_string(info.st_mode) + " " + std::to_string(info.st_size) + " " +
                           std::to_string(info.st_mtim.tv_sec) + "." +
                           std::to_string(info.st_mtim.tv_nsec);
        if (S_ISREG(info.st_mode))
            seen += " " + std::to_string(std::hash<std::string>{}(readFile(path)));
        entries[path.substr(folder.size())] = seen;
    }
    return entries;
}
#endif

// cmake --install into a temporary prefix puts the program, its data, the launcher, the desktop
// entry with its icon and the player's guide in place; the installed launcher, reached through
// a link in another folder, starts the game in its data folder.
TEST(InstallTest, TheInstalledLauncherStartsTheGameFromAnotherFolder) {
#ifndef TARNIVEL_CMAKE_COMMAND
    GTEST_SKIP() << "this build installs nothing";
#else
    TempDir prefix;
    ASSERT_EQ(install(prefix.path), "");
    for (const char* file :
         {"bin/tarnivel", "libexec/tarnivel/tarnivel", "share/applications/tarnivel.desktop",
          "share/icons/hicolor/32x32/apps/tarnivel.png",
          "share/icons/hicolor/48x48/apps/tarnivel.png",
          "share/icons/hicolor/256x256/apps/tarnivel.png", "share/man/man6/tarnivel.6.gz",
          "share/doc/tarnivel/HOW-TO-PLAY.md", "share/doc/tarnivel/copyright",
          "share/doc/tarnivel/THIRD-PARTY-NOTICES.txt", "share/doc/tarnivel/play/care.png",
          "share/doc/tarnivel/play/icons/Food.png"})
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

// Installed by root, the game is run by a user who may only read it: it starts, plays, and
// leaves every installed file as it found it (it writes its shader files back only where it may
// write). Run by another user than root, the test takes the write permissions away instead.
TEST(InstallTest, AUserWhoMayOnlyReadTheInstalledGamePlaysItAndChangesNothing) {
#ifndef TARNIVEL_CMAKE_COMMAND
    GTEST_SKIP() << "this build installs nothing";
#else
    TempDir prefix;
    TempDir wrapper;
    ASSERT_EQ(install(prefix.path), "");
    const bool root = geteuid() == 0;
    GameProcess::Launch launcher;
    launcher.copyData = false;
    if (root) {
        const passwd* nobody = getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        // The temporary prefix is the owner's only; the installed tree in it is everyone's.
        fs::permissions(prefix.path, fs::perms::owner_all | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
        // The harness knows the window by the program's name: a script of that name gives the
        // user the harness's count of presented frames to write, drops to the user and starts
        // the installed launcher.
        const std::string uid = std::to_string(nobody->pw_uid);
        const std::string gid = std::to_string(nobody->pw_gid);
        std::string text = "#!/bin/sh\ncount=\"$TARNIVEL_FRAME_COUNT_FILE\"\n";
        text += "touch \"$count\" || exit 1\n";
        text += "chown " + uid + " \"$count\" || exit 1\n";
        text += "chmod o+x \"$(dirname \"$count\")\" || exit 1\n";
        text += "exec setpriv --reuid=" + uid + " --regid=" + gid + " --clear-groups -- " +
                prefix.file("bin/tarnivel") + "\n";
        writeFile(wrapper.file("tarnivel"), text);
        fs::permissions(wrapper.file("tarnivel"), fs::perms::owner_all);
        launcher.program = wrapper.file("tarnivel");
    }
    // Gives the owner back the right to remove the tree, however the test ends.
    struct Writable {
        std::string path;
        ~Writable() {
            if (!path.empty())
                shell("chmod -R u+w " + path);
        }
    } writable;
    if (!root) {
        writable.path = prefix.path;
        ASSERT_EQ(shell("chmod -R a-w " + prefix.path + " && echo done"), "done\n");
        launcher.program = prefix.file("bin/tarnivel");
    }
    const std::map<std::string, std::string> before = snapshot(prefix.path);
    ASSERT_GT(before.size(), 20u);

    {
        GameProcess game(launcher);
        ASSERT_TRUE(game.waitForWindow()) << game.errors();
        ASSERT_TRUE(game.waitForOutput("800 400\n")) << game.output() << game.errors();
        EXPECT_NE(game.output().find(readFile(dataDir() + "/Frag.shader")), std::string::npos);
        ASSERT_TRUE(game.waitForPicture([](const sf::Image& shot) {
            return screenShown(shot) == Screen::Title;
        })) << screenName(screenShown(game.lastShot));
        game.moveTo(400, 162);
        game.click(1);
        ASSERT_TRUE(game.waitForPicture([](const sf::Image& shot) {
            return screenShown(shot) == Screen::PetCare;
        })) << screenName(screenShown(game.lastShot));
        game.moveTo(790, 390);
        // The newborn is awake: Right starts a fight.
        game.key("Right");
        ASSERT_TRUE(game.waitForPicture([](const sf::Image& shot) {
            return screenShown(shot) == Screen::Battle;
        })) << screenName(screenShown(game.lastShot));
        game.closeWindow();
        EXPECT_EQ(game.waitForExit(), 0) << game.errors();
    }

    const std::map<std::string, std::string> after = snapshot(prefix.path);
    for (const auto& [path, seen] : before) {
        const auto found = after.find(path);
        EXPECT_TRUE(found != after.end() && found->second == seen) << path << " changed";
    }
    for (const auto& entry : after)
        EXPECT_TRUE(before.count(entry.first)) << entry.first << " was made";
#endif
}

} // namespace
