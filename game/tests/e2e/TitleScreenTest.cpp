#include <string>

#include <gtest/gtest.h>

#include "GameScreens.h"
#include "support/GameProcess.h"
#include "support/WindowPicture.h"

namespace {

const sf::Color black(0, 0, 0);
const sf::Color face(0, 170, 0);     // the button's colour (0, 1, 0) divided by 1.5
const sf::Color inner(0, 85, 0);     // the inner panel: divided by 3
const sf::Color lit(0, 128, 0);      // under the pointer: divided by 2
const sf::Color label(0, 255, 0);    // the label: pure green
const int startY = 150, exitY = 250; // the buttons' tops; both span x 200 to 600, 25 high

bool showsTitle(const sf::Image& shot) {
    return screenShown(shot) == Screen::Title;
}

// Whether any pixel of the label's box is pure green: the label is drawn.
bool labelDrawn(const sf::Image& shot, int top) {
    for (unsigned y = static_cast<unsigned>(top) + 2; y < static_cast<unsigned>(top) + 23; ++y)
        for (unsigned x = 360; x < 440; ++x)
            if (near(shot.getPixel(x, y), label, 2))
                return true;
    return false;
}

void expectButton(const sf::Image& shot, int top, sf::Color panel) {
    EXPECT_TRUE(near(shot.getPixel(200, static_cast<unsigned>(top)), face));
    EXPECT_TRUE(near(shot.getPixel(599, static_cast<unsigned>(top) + 24), face));
    // Left of the label, inside the one-unit border.
    EXPECT_TRUE(near(shot.getPixel(250, static_cast<unsigned>(top) + 12), panel))
        << "got " << int(shot.getPixel(250, static_cast<unsigned>(top) + 12).g);
    EXPECT_TRUE(labelDrawn(shot, top));
}

TEST(TitleScreenTest, ButtonsShowTheirGreensAndLightUpUnderThePointer) {
    GameProcess game;
    ASSERT_TRUE(game.waitForWindow()) << game.errors();
    ASSERT_TRUE(game.waitForOutput("800 400\n"));
    // The pointer rests in a corner, away from both buttons.
    ASSERT_TRUE(game.waitForPicture(showsTitle));
    sf::Image shot = game.lastShot;
    EXPECT_TRUE(near(shot.getPixel(100, 100), black));
    EXPECT_TRUE(near(shot.getPixel(400, 200), black)) << "between the buttons";
    {
        SCOPED_TRACE("no pointer over either");
        expectButton(shot, startY, inner);
        expectButton(shot, exitY, inner);
    }

    game.moveTo(300, startY + 12);
    shot = game.screenshot();
    {
        SCOPED_TRACE("pointer over Start");
        expectButton(shot, startY, lit);
        expectButton(shot, exitY, inner);
    }

    game.moveTo(560, exitY + 5);
    shot = game.screenshot();
    {
        SCOPED_TRACE("pointer over Exit");
        expectButton(shot, startY, inner);
        expectButton(shot, exitY, lit);
    }
    game.closeWindow();
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
}

TEST(TitleScreenTest, EscapeAndExitEndTheProgramWithStatus0) {
    {
        SCOPED_TRACE("Escape");
        GameProcess game;
        ASSERT_TRUE(game.waitForWindow()) << game.errors();
        ASSERT_TRUE(game.waitForOutput("800 400\n"));
        game.key("Escape");
        EXPECT_EQ(game.waitForExit(), 0) << game.errors();
    }
    {
        SCOPED_TRACE("a click on Exit");
        GameProcess game;
        ASSERT_TRUE(game.waitForWindow()) << game.errors();
        ASSERT_TRUE(game.waitForOutput("800 400\n"));
        game.moveTo(400, exitY + 12);
        // A right click does nothing; the left button acts as it goes down.
        game.click(3);
        // Frames after the right click: it was taken, and the game runs on.
        ASSERT_TRUE(game.waitForFrames()) << game.errors();
        game.buttonDown(1);
        EXPECT_EQ(game.waitForExit(), 0) << game.errors();
        // The X server still holds the button down for whoever comes next.
        game.buttonUp(1);
    }
}

TEST(TitleScreenTest, StartLeadsToThePetCareScreenWhereEscapeNoLongerEnds) {
    GameProcess game;
    ASSERT_TRUE(game.waitForWindow()) << game.errors();
    ASSERT_TRUE(game.waitForPicture(showsTitle));
    game.moveTo(400, startY + 12);
    game.click(3);
    EXPECT_EQ(screenShown(game.screenshot()), Screen::Title) << "a right click does nothing";
    EXPECT_EQ(game.output().find("\n2\n"), std::string::npos);

    game.click(1);
    // The three atlases take the first free slots after the font's two.
    ASSERT_TRUE(game.waitForOutput("\n2\n3\n4\n")) << game.output();
    ASSERT_TRUE(game.waitForPicture([](const sf::Image& shot) {
        return screenShown(shot) == Screen::PetCare;
    })) << screenName(screenShown(game.lastShot));

    game.key("Escape");
    game.click(1);
    EXPECT_TRUE(game.waitForFrames()) << "frames after Escape and the click: " << game.errors();
    EXPECT_EQ(screenShown(game.screenshot()), Screen::PetCare);
    game.closeWindow();
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
}

} // namespace
