// The game's window keeps its one size: a window manager reads it from the size hints, and F11,
// which makes other programs' windows fill the screen, changes nothing of it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameProcess.h"

namespace {

TEST(FixedWindowTest, TheWindowKeepsItsSizeHintsAndF11ChangesNothing) {
    GameProcess game;
    ASSERT_TRUE(game.waitForWindow()) << game.errors();
    ASSERT_TRUE(game.waitForOutput("800 400\n")) << game.output();
    const std::string hints = sizeHints(game.window);
    EXPECT_NE(hints.find("program specified minimum size: 800 by 400"), std::string::npos) << hints;
    EXPECT_NE(hints.find("program specified maximum size: 800 by 400"), std::string::npos) << hints;
    const sf::Vector2i place = windowPlace(game.window);
    const std::string output = game.output();

    game.key("F11");
    ASSERT_TRUE(game.waitForFrames(2)) << game.errors();
    EXPECT_EQ(windowsOf("tarnivel"), std::vector<unsigned long>{game.window})
        << "the window was made anew";
    EXPECT_EQ(sizeHints(game.window), hints);
    EXPECT_EQ(windowPlace(game.window), place);
    EXPECT_EQ(game.screenshot().getSize(), sf::Vector2u(800, 400));
    EXPECT_EQ(game.output(), output) << "the game printed something";
    game.closeWindow();
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
}

} // namespace
