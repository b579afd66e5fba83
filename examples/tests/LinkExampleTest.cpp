// examples/link built against the installed engine, two copies of it started on this display:
// one listening on a free port, one calling it on 127.0.0.1. A letter pressed with real X input
// in either window shows in the other, after the handshake that each copy reports.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include "InstalledExample.h"
#include "support/GameProcess.h"

namespace {

// The pixels of the large cyan letter in the window's upper part, which no other window covers.
int letterPixels(const sf::Image& shot) {
    int count = 0;
    for (unsigned y = 100; y < 240; ++y)
        for (unsigned x = 300; x < 500; ++x)
            count += shot.getPixel(x, y) == sf::Color::Cyan;
    return count;
}

// Each window took the keyboard focus when it opened: give it to the one the key is pressed in,
// as a click would under a window manager. (Wine gives it to a window on a click; X, with no
// window manager, to the window it is told.)
void press(GameProcess& copy, const std::string& key) {
    copy.moveTo(400, 60);
    copy.click();
    shell("xdotool windowfocus --sync " + std::to_string(copy.window));
    copy.key(key);
}

void quit(GameProcess& copy) {
    press(copy, "Escape");
    EXPECT_EQ(copy.waitForExit(), 0) << copy.errors();
    EXPECT_NE(copy.output().find("link: bye\n"), std::string::npos) << copy.output();
    EXPECT_EQ(copy.errors().find("Sanitizer"), std::string::npos) << copy.errors();
    EXPECT_FALSE(std::filesystem::exists(copy.folder + "/Font.txt"));
}

TEST(LinkExampleTest, TwoCopiesShakeHandsAndEachShowsTheLetterPressedInTheOther) {
    std::string log;
    const std::string program = buildInstalledExample("link", log);
    ASSERT_FALSE(program.empty()) << log;

    GameProcess listening(exampleLaunch(program, {"--port", "0"}));
    ASSERT_TRUE(listening.waitForWindow()) << listening.errors();
    ASSERT_TRUE(listening.waitForOutput("link: waiting on port ")) << listening.output();
    const std::string out = listening.output();
    const std::string port =
        std::to_string(std::atoi(out.c_str() + out.find("bound to port ") + 14));

    // Below the first window, as low as the screen allows.
    const int y = std::max(0, std::min(450, screenSize().y - 400));
    GameProcess calling(exampleLaunch(program, {"--port", "0", "--peer", "127.0.0.1:" + port,
                                                "--position", "10," + std::to_string(y)}));
    ASSERT_TRUE(calling.waitForWindow()) << calling.errors();
    ASSERT_TRUE(calling.waitForOutput("link: connected to 127.0.0.1:" + port + "\n"))
        << calling.output();
    ASSERT_TRUE(listening.waitForOutput("link: connected to 127.0.0.1:")) << listening.output();
    EXPECT_EQ(letterPixels(listening.screenshot()), 0) << "no letter before one is pressed";

    press(calling, "h");
    ASSERT_TRUE(listening.waitForOutput("link: the peer pressed H\n")) << listening.output();
    EXPECT_TRUE(listening.waitForPicture([](const sf::Image& shot) {
        return letterPixels(shot) > 100;
    })) << "the letter never showed";
    press(listening, "j");
    ASSERT_TRUE(calling.waitForOutput("link: the peer pressed J\n")) << calling.output();
    EXPECT_TRUE(
        calling.waitForPicture([](const sf::Image& shot) { return letterPixels(shot) > 100; }));
    EXPECT_EQ(calling.output().find("the peer pressed H"), std::string::npos)
        << "a copy never shows its own key";

    quit(calling);
    quit(listening);
}

TEST(LinkExampleTest, EndsWithStatus0ByEscapeAndByClosingItsWindow) {
    expectEndsByEscapeAndByClosingItsWindow("link", {"--port", "0"}, "link: waiting on port ");
}

} // namespace
