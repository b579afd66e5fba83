#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "GameRules.h"
#include "GameScreens.h"
#include "support/GameProcess.h"
#include "support/WindowPicture.h"

namespace {

// The player's road through the game: Start, feed the pet, fight, put it to sleep when it is
// sleepy, buy food in the shop and come back, all through the window.
class PlayThroughTest : public testing::Test {
protected:
    void SetUp() override {
        if (!sanitizedGame)
            GTEST_SKIP() << "runs in the sanitizer build";
        process = std::make_unique<GameProcess>();
    }

    std::string leftIcon(const sf::Image& shot) const {
        return icons.bestOf(shot, {"Dead", "Sleep", "Toilet", "Food", "RedFood"}, 120, 295, 2);
    }
    std::string rightIcon(const sf::Image& shot) const {
        return icons.bestOf(shot, {"Dolla", "Sword"}, 612, 295, 2);
    }
    bool waitForScreen(Screen screen, double seconds = 20.0) {
        return process->waitForPicture(
            [&](const sf::Image& shot) { return screenShown(shot) == screen; }, seconds);
    }

    AtlasPicture icons{"Icons.sprt"};
    std::unique_ptr<GameProcess> process;
};

TEST_F(PlayThroughTest, CareBattleSleepAndShopAsAPlayerReachesThem) {
    GameProcess& game = *process;
    ASSERT_TRUE(game.waitForWindow()) << game.errors();
    ASSERT_TRUE(game.waitForOutput("800 400\n"));
    game.moveTo(400, 162);
    game.click(1);
    ASSERT_TRUE(waitForScreen(Screen::PetCare)) << screenName(screenShown(game.lastShot));
    game.moveTo(790, 390);
    EXPECT_EQ(leftIcon(game.lastShot), "Food");
    EXPECT_EQ(rightIcon(game.lastShot), "Sword");

    // The care action feeds the newborn: one of its portions.
    game.key("Left");
    game.key("Right");
    ASSERT_TRUE(waitForScreen(Screen::Battle)) << screenName(screenShown(game.lastShot));
    const sf::Color green(0, 255, 0);
    EXPECT_TRUE(near(game.lastShot.getPixel(100, 30), green)) << "the pet's health bar";
    EXPECT_TRUE(near(game.lastShot.getPixel(700, 30), green)) << "the opponent's";
    game.key("Escape");
    game.key("Right");

    // A fight ends by itself, won or lost, and the game comes back.
    ASSERT_TRUE(waitForScreen(Screen::PetCare, 240.0)) << screenName(screenShown(game.lastShot));
    // The icons are chosen in the screen's next step: look again after it.
    const bool lost = leftIcon(game.screenshot()) == "Dead";
    if (lost) {
        // Left replaces the dead pet by a newborn.
        game.key("Left");
        ASSERT_TRUE(
            game.waitForPicture([&](const sf::Image& shot) { return leftIcon(shot) == "Food"; }));
    }

    // After some thirty seconds awake the pet is sleepy, and Left puts it to sleep.
    ASSERT_TRUE(
        game.waitForPicture([&](const sf::Image& shot) { return leftIcon(shot) == "Sleep"; }, 60.0))
        << leftIcon(game.lastShot);
    game.key("Left");
    ASSERT_TRUE(
        game.waitForPicture([&](const sf::Image& shot) { return rightIcon(shot) == "Dolla"; }));

    game.key("Right");
    ASSERT_TRUE(waitForScreen(Screen::Shop)) << screenName(screenShown(game.lastShot));
    const int money = std::atoi(readNumber(game.lastShot, 415, 70, 4).c_str());
    EXPECT_EQ(readNumber(game.lastShot, 415, 140, 4), std::to_string(startingFood - 1));
    if (lost) {
        EXPECT_EQ(money, startingMoney + lostFightPay) << "a lost fight's pay";
    } else {
        EXPECT_TRUE(money >= startingMoney + static_cast<int>(wonFightPayFrom) &&
                    money <= startingMoney + static_cast<int>(wonFightPayTo))
            << money << ": a won fight's pay";
    }

    // Left buys one portion; Escape does nothing here.
    game.key("Left");
    game.key("Escape");
    ASSERT_TRUE(game.waitForPicture([&](const sf::Image& shot) {
        return readNumber(shot, 415, 140, 4) == std::to_string(startingFood);
    })) << readNumber(game.lastShot, 415, 140, 4);
    EXPECT_EQ(readNumber(game.lastShot, 415, 70, 4), std::to_string(money - foodPrice));

    game.key("Right");
    ASSERT_TRUE(waitForScreen(Screen::PetCare)) << screenName(screenShown(game.lastShot));
    EXPECT_EQ(rightIcon(game.lastShot), "Dolla") << "the pet sleeps on";
    game.closeWindow();
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
}

} // namespace
