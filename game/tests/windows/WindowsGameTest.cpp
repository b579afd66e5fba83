// The Windows build of the game (tarnivel.exe) under Wine, on this system's X display, driven
// by the end-to-end harness: what a player does on the pet-care and shop screens, the exit
// codes that Windows reports, and the Win32 clipboard shared with X's.
// tools/test-windows.sh sets TARNIVEL_WINDOWS_GAME (the game) and TARNIVEL_WINDOWS_TOOLS (the
// folder of the test programs built for Windows), and TARNIVEL_E2E_COMMAND, with which the
// harness starts the game under Wine.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "GameRules.h"
#include "GameScreens.h"
#include "support/GameProcess.h"
#include "support/TestFiles.h"
#include "support/WindowPicture.h"

namespace {

std::string fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Starts the harness's next program with another command line, then puts the game's back.
class StartWith {
public:
    explicit StartWith(const std::string& command)
        : before(fromEnvironment("TARNIVEL_E2E_COMMAND")) {
        setenv("TARNIVEL_E2E_COMMAND", command.c_str(), 1);
    }
    ~StartWith() { setenv("TARNIVEL_E2E_COMMAND", before.c_str(), 1); }
    StartWith(const StartWith&) = delete;
    StartWith& operator=(const StartWith&) = delete;

private:
    std::string before;
};

// A path as one word of a shell command (the package is unpacked into a folder with a space).
std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

std::string tool(const std::string& name) {
    return "exec wine " + quoted(fromEnvironment("TARNIVEL_WINDOWS_TOOLS") + "/" + name);
}

bool waitForScreen(GameProcess& game, Screen screen, double seconds = 20.0) {
    return game.waitForPicture([&](const sf::Image& shot) { return screenShown(shot) == screen; },
                               seconds);
}

class WindowsGameTest : public testing::Test {
protected:
    void SetUp() override {
        if (fromEnvironment("TARNIVEL_WINDOWS_GAME").empty())
            GTEST_SKIP() << "run through tools/test-windows.sh";
    }

    std::string leftIcon(const sf::Image& shot) const {
        return icons.bestOf(shot, {"Dead", "Sleep", "Toilet", "Food", "RedFood"}, 120, 295, 2);
    }
    std::string rightIcon(const sf::Image& shot) const {
        return icons.bestOf(shot, {"Dolla", "Sword"}, 612, 295, 2);
    }
    // The newborn pet's face, one to one, where the pet walks (its feet at y 250; it hops up
    // to two pixels).
    bool petShown(const sf::Image& shot) const {
        for (int x = 300; x <= 470; ++x)
            for (int y = 217; y <= 219; ++y)
                if (creatures.shows(shot, "Face", x, y))
                    return true;
        return false;
    }

    AtlasPicture icons{"Icons.sprt"};
    AtlasPicture creatures{"Creature.sprt"};
};

TEST_F(WindowsGameTest, StartShowsThePetAndLeftAndRightFeedItAndBuyInTheShop) {
    GameProcess game;
    ASSERT_TRUE(game.waitForWindow()) << game.errors();
    ASSERT_TRUE(game.waitForOutput("800 400\n")) << game.output();
    game.moveTo(400, 162);
    game.click(1);
    ASSERT_TRUE(waitForScreen(game, Screen::PetCare)) << screenName(screenShown(game.lastShot));
    game.moveTo(790, 390);
    ASSERT_TRUE(game.waitForPicture([&](const sf::Image& shot) { return petShown(shot); }));
    EXPECT_EQ(leftIcon(game.lastShot), "Food");
    EXPECT_EQ(rightIcon(game.lastShot), "Sword");

    // Left feeds the newborn one of its portions; after some thirty seconds awake it is
    // sleepy, and Left puts it to sleep; then Right leads to the shop. (Seconds of the game's
    // own time, which a busy machine slows down.)
    game.key("Left");
    ASSERT_TRUE(game.waitForPicture(
        [&](const sf::Image& shot) { return leftIcon(shot) == "Sleep"; }, 150.0))
        << leftIcon(game.lastShot);
    game.key("Left");
    ASSERT_TRUE(
        game.waitForPicture([&](const sf::Image& shot) { return rightIcon(shot) == "Dolla"; }));
    game.key("Right");
    ASSERT_TRUE(waitForScreen(game, Screen::Shop)) << screenName(screenShown(game.lastShot));
    EXPECT_EQ(readNumber(game.lastShot, 415, 70, 4), std::to_string(startingMoney))
        << "the money a new game starts with";
    EXPECT_EQ(readNumber(game.lastShot, 415, 140, 4), std::to_string(startingFood - 1))
        << "the portions left";

    // Left buys one portion; Right goes back to the sleeping pet.
    game.key("Left");
    ASSERT_TRUE(game.waitForPicture([&](const sf::Image& shot) {
        return readNumber(shot, 415, 140, 4) == std::to_string(startingFood);
    })) << readNumber(game.lastShot, 415, 140, 4);
    EXPECT_EQ(readNumber(game.lastShot, 415, 70, 4), std::to_string(startingMoney - foodPrice));
    game.key("Right");
    ASSERT_TRUE(waitForScreen(game, Screen::PetCare)) << screenName(screenShown(game.lastShot));
    EXPECT_EQ(rightIcon(game.lastShot), "Dolla") << "the pet sleeps on";
    game.closeWindow();
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
}

TEST_F(WindowsGameTest, WindowsReportsTheExitCodes0And310And67) {
    StartWith reporter(tool("tarnivel-exit-code.exe") + " " +
                       quoted(fromEnvironment("TARNIVEL_WINDOWS_GAME")));
    {
        SCOPED_TRACE("the window closed");
        GameProcess game;
        ASSERT_TRUE(game.waitForWindow()) << game.errors();
        ASSERT_TRUE(game.waitForOutput("800 400\n")) << game.output();
        game.closeWindow();
        EXPECT_EQ(game.waitForExit(), 0) << game.errors();
        EXPECT_NE(game.errors().find("Windows exit code 0\n"), std::string::npos) << game.errors();
    }
    {
        SCOPED_TRACE("a missing shader file");
        GameProcess game("rm Frag.shader");
        EXPECT_EQ(game.waitForExit(), 310 & 255) << game.errors();
        EXPECT_NE(game.errors().find("Windows exit code 310\n"), std::string::npos)
            << game.errors();
        // The shader loader leaves the missing file behind, empty.
        ASSERT_TRUE(fileExists(game.folder + "/Frag.shader"));
        EXPECT_EQ(std::filesystem::file_size(game.folder + "/Frag.shader"), 0u);
    }
    {
        SCOPED_TRACE("a picture that cannot be loaded");
        GameProcess game("echo broken > Font.png");
        EXPECT_EQ(game.waitForExit(), 67) << game.errors();
        EXPECT_NE(game.errors().find("Windows exit code 67\n"), std::string::npos) << game.errors();
    }
}

TEST_F(WindowsGameTest, StartedFromAConsoleTheGuiProgramWritesItsLinesThere) {
    // The console of its own that cmd in a console window has: the game opens none, and writes
    // its start-up lines into this one. The runner closes the game once it sees the size line.
    StartWith console(tool("tarnivel-console-run.exe") + " '800 400' " +
                      quoted(fromEnvironment("TARNIVEL_WINDOWS_GAME")));
    GameProcess run;
    EXPECT_EQ(run.waitForExit(180.0), 0) << run.output() << run.errors();
    for (const char* line : {"version:", "800 400", "exit code 0"})
        EXPECT_NE(run.output().find(line), std::string::npos) << line << " in\n" << run.output();
}

TEST_F(WindowsGameTest, ACrashEndsTheProgramWithoutADialog) {
    // Wine's crash dialog would wait for a click that no one gives.
    StartWith crash(tool("tarnivel-exit-code.exe") + " tarnivel-crash.exe");
    GameProcess crashing;
    EXPECT_EQ(crashing.waitForExit(120.0), 0xC0000005 & 255) << crashing.errors();
    EXPECT_NE(crashing.output().find("crashing"), std::string::npos) << crashing.output();
    EXPECT_NE(crashing.errors().find("Windows exit code 3221225477\n"), std::string::npos)
        << crashing.errors();
}

TEST_F(WindowsGameTest, ThePackagesLauncherStartsTheGameInItsDataFolderFromAnyFolder) {
    const std::filesystem::path package =
        std::filesystem::path(fromEnvironment("TARNIVEL_WINDOWS_GAME")).parent_path().parent_path();
    std::string launcher = shell("winepath -w '" + (package / "Tarnivel.bat").string() + "'");
    launcher.erase(launcher.find_last_not_of("\r\n") + 1);
    StartWith command("exec wine cmd /c '" + launcher + "'");
    // cmd starts in the harness's folder, without shaders: the game must not read this one.
    GameProcess game("rm *.shader");
    ASSERT_TRUE(game.waitForWindow()) << game.errors();
    ASSERT_TRUE(game.waitForOutput("800 400\n")) << game.output();
    EXPECT_TRUE(game.waitForPicture(
        [](const sf::Image& shot) { return screenShown(shot) == Screen::Title; }));
    game.closeWindow();
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
    EXPECT_FALSE(fileExists(game.folder + "/Frag.shader"));
}

TEST_F(WindowsGameTest, AFailedStartWithoutAConsoleShowsItsLineAndWhatToDoInAMessageBox) {
    // Started as a double-click starts it, with nowhere to write to.
    StartWith desktop(tool("tarnivel-gui-start.exe") + " " +
                      quoted(fromEnvironment("TARNIVEL_WINDOWS_GAME")));
    const struct {
        const char* what;
        const char* environment;
        const char* prepare;
        const char* line;
        const char* lineEnd;
        const char* advice;
        unsigned exitCode;
    } cases[] = {
        {"a driver below OpenGL 3.3", "MESA_GL_VERSION_OVERRIDE=3.2", "",
         "tarnivel: the graphics driver offers OpenGL 3.2 (", "), and OpenGL 3.3 is needed\n\n",
         "Tarnivel needs a graphics driver that offers OpenGL 3.3. Updating the driver of the "
         "graphics card (from its maker, or through Windows Update) may bring it.\n",
         1},
        {"a missing shader file", "", "rm Frag.shader",
         "tarnivel: the shader file Frag.shader is missing in the folder ", "\n\n",
         "A file of the game is missing or damaged. Start Tarnivel from its Start-menu shortcut "
         "or with Tarnivel.bat; if it stops again, install it again (or unpack the whole zip "
         "again).\n",
         310},
    };
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.what);
        GameProcess::Launch launch;
        if (*failure.environment)
            launch.environment = {failure.environment};
        const std::string prepare = failure.prepare;
        launch.prepare = [&](const std::string& folder) {
            if (!prepare.empty())
                shell("cd '" + folder + "' && " + prepare);
        };
        GameProcess start(launch);
        EXPECT_EQ(start.waitForExit(180.0), 0) << start.output() << start.errors();
        const std::string out = start.output();
        const std::size_t box = out.find(std::string("message box: ") + failure.line);
        ASSERT_NE(box, std::string::npos) << out;
        // The line, then a blank line and what the player can do.
        const std::size_t end = out.find(failure.lineEnd, box);
        ASSERT_NE(end, std::string::npos) << out;
        EXPECT_EQ(out.find('\n', box), end + std::string(failure.lineEnd).find('\n')) << out;
        EXPECT_EQ(out.substr(end + std::string(failure.lineEnd).size()),
                  failure.advice + std::string("exit code ") + std::to_string(failure.exitCode) +
                      "\n");
    }
}

// tools/test-windows.sh installs the game with its installer and names the Start-menu shortcut
// that the installer made.
TEST_F(WindowsGameTest, TheInstallersShortcutStartsTheGameInItsDataFolder) {
    const std::string shortcut = fromEnvironment("TARNIVEL_WINDOWS_SHORTCUT");
    if (shortcut.empty())
        GTEST_SKIP() << "the game is not installed";
    // As Explorer starts it: the shell reads the shortcut's program and its start folder.
    // start hands the shortcut to the shell and returns at once; the Wine server runs until
    // the game has ended.
    StartWith command("wine start " + quoted(shortcut) + " && exec wineserver -w");
    // start runs in the harness's folder, without shaders: the game must not read this one.
    GameProcess game("rm *.shader");
    ASSERT_TRUE(game.waitForWindow()) << game.errors();
    EXPECT_TRUE(game.waitForPicture([](const sf::Image& shot) {
        return screenShown(shot) == Screen::Title;
    })) << screenName(screenShown(game.lastShot));
    game.closeWindow();
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
    EXPECT_FALSE(fileExists(game.folder + "/Frag.shader"));
}

TEST_F(WindowsGameTest, TheWin32ClipboardIsSharedWithX) {
    // Windows-1252 on the Windows side, UTF-8 on X's: the pound sign is 0xA3 there.
    {
        SCOPED_TRACE("copied by the Windows program, read with xclip while it runs");
        StartWith probe(tool("tarnivel-clipboard-probe.exe") + " copy 'Pet \\xa3 5, food'");
        GameProcess copier;
        ASSERT_TRUE(copier.waitForOutput("copied\n", 60.0)) << copier.errors();
        EXPECT_NE(copier.output().find("Setting clipboard to: Pet \xa3 5, food\n"),
                  std::string::npos)
            << copier.output();
        EXPECT_EQ(shell("timeout 10 xclip -o -selection clipboard"), "Pet \u00a3 5, food");
        writeFile(copier.folder + "/done", "");
        EXPECT_EQ(copier.waitForExit(), 0) << copier.errors();
    }
    {
        SCOPED_TRACE("set with xclip, pasted by the Windows program");
        // xclip keeps the text on offer for half a minute at most.
        shell("printf 'Shop \\302\\243 9' | timeout 30 xclip -quiet -i -selection clipboard "
              ">/dev/null 2>&1 &");
        for (int tries = 0; tries < 50; ++tries) {
            if (shell("timeout 5 xclip -o -selection clipboard 2>/dev/null") == "Shop \u00a3 9")
                break;
            shell("sleep 0.1");
        }
        StartWith probe(tool("tarnivel-clipboard-probe.exe") + " paste");
        GameProcess paster;
        EXPECT_EQ(paster.waitForExit(60.0), 0) << paster.errors();
        EXPECT_EQ(paster.output(), "pasted:Shop \\xa3 9\n");
    }
}

} // namespace
