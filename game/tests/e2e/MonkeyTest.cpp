#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "GameScreens.h"
#include "support/GameProcess.h"
#include "support/WindowPicture.h"

namespace {

// Thousands of random key presses, clicks and pointer moves, in batches of real X input,
// through every screen. The program must neither crash nor hang nor report a sanitizer fault,
// and a window close must still end it with status 0.
class MonkeyTest : public testing::Test {
protected:
    void SetUp() override {
        if (!sanitizedGame)
            GTEST_SKIP() << "the monkey runs in the sanitizer build";
        const char* seedText = std::getenv("TARNIVEL_MONKEY_SEED");
        seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10))
                        : std::random_device()();
        random.seed(seed);
        process = std::make_unique<GameProcess>();
        std::cout << "monkey seed " << seed << " (TARNIVEL_MONKEY_SEED repeats it)" << std::endl;
    }

    int upTo(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }

    // One random input as xdotool commands. On the title screen a left click on Exit or
    // Escape would end the program as it should, so the title gets none of them; withRight
    // false keeps the Right key out, so that the current screen stays.
    std::string randomInput(bool onTitle, bool withRight) {
        static const char* keys[] = {"Left",  "Right",     "Up",   "Down", "Escape",
                                     "space", "Return",    "a",    "z",    "Tab",
                                     "F1",    "BackSpace", "Home", "1",    "shift+Left"};
        const int kind = upTo(10);
        if (kind < 4) {
            std::string key;
            do
                key = keys[upTo(std::size(keys))];
            while ((onTitle && key == "Escape") || (!withRight && key == "Right"));
            // Now and then a key is held for a few steps: it repeats and hides its arrow.
            if (upTo(8) == 0)
                return "keydown " + key + " sleep 0.05 keyup " + key + " ";
            return "key --delay 1 " + key + " ";
        }
        if (kind < 7) {
            const int x = upTo(860) - 30, y = upTo(460) - 30;
            return "mousemove --window " + std::to_string(process->window) + " " +
                   std::to_string(x) + " " + std::to_string(y) + " ";
        }
        if (kind < 9) {
            // Buttons 4 and 5 are the wheel.
            int button = 1 + upTo(5);
            if (onTitle && button == 1)
                button = 3;
            return "click " + std::to_string(button) + " ";
        }
        return "sleep 0.0" + std::to_string(1 + upTo(5)) + " ";
    }

    // Sends count random inputs in batches; false as soon as the program is no longer running.
    bool monkey(int count, bool onTitle, bool withRight) {
        for (int sent = 0; sent < count;) {
            std::string batch;
            for (int i = 0; i < 50 && sent < count; ++i, ++sent) {
                const std::string input = randomInput(onTitle, withRight);
                batch += input;
                if (input.rfind("sleep", 0) != 0)
                    ++inputs;
            }
            // xdotool's status is not looked at: some batches end with a failure while the
            // program takes their input (a third of them in one run), so the monkey judges by
            // the program alone, whether it still runs (below).
            const int status = std::system(("xdotool " + batch + ">/dev/null 2>&1").c_str());
            static_cast<void>(status);
            if (!process->running())
                return false;
        }
        // Keys go to the window under the pointer: bring it back for the steps that follow.
        process->moveTo(790, 390);
        return true;
    }

    Screen look() {
        const Screen screen = screenShown(process->screenshot());
        seen.insert(screen);
        return screen;
    }

    unsigned seed = 0;
    std::mt19937 random;
    std::unique_ptr<GameProcess> process;
    std::set<Screen> seen;
    int inputs = 0;
};

TEST_F(MonkeyTest, ThousandsOfRandomInputsThroughEveryScreenThenACloseEndsWithStatus0) {
    GameProcess& game = *process;
    ASSERT_TRUE(game.waitForWindow()) << game.errors();
    ASSERT_TRUE(game.waitForOutput("800 400\n"));
    AtlasPicture icons("Icons.sprt");

    ASSERT_TRUE(monkey(300, true, true)) << game.errors();
    ASSERT_EQ(look(), Screen::Title);
    game.moveTo(400, 162);
    game.click(1);
    ASSERT_TRUE(game.waitForOutput("\n4\n"));

    // The care action at random until the pet sleeps (it grows sleepy after thirty seconds
    // awake, and a dead pet starts again), then to the shop.
    bool asleep = false;
    for (int round = 0; round < 60 && !asleep; ++round) {
        ASSERT_TRUE(monkey(150, false, false)) << game.errors();
        const sf::Image shot = game.screenshot();
        seen.insert(screenShown(shot));
        asleep = icons.bestOf(shot, {"Dolla", "Sword"}, 612, 295, 2) == "Dolla";
    }
    ASSERT_TRUE(asleep) << "the pet never fell asleep";
    game.key("Right");
    ASSERT_EQ(look(), Screen::Shop);
    ASSERT_TRUE(monkey(150, false, false)) << game.errors();

    // Back with one more portion, and the care action wakes the pet: off to a fight.
    game.key("Left");
    game.key("Right");
    ASSERT_EQ(look(), Screen::PetCare);
    // Left cleans first if the pet needs the toilet; the press after that feeds and wakes it.
    bool awake = false;
    for (int press = 0; press < 3 && !awake; ++press) {
        game.key("Left");
        awake = game.waitForPicture(
            [&](const sf::Image& shot) {
                return icons.bestOf(shot, {"Dolla", "Sword"}, 612, 295, 2) == "Sword";
            },
            1.0);
    }
    ASSERT_TRUE(awake) << "the pet did not wake";
    game.key("Right");
    ASSERT_EQ(look(), Screen::Battle);
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(monkey(200, false, true)) << game.errors();
        look();
    }

    EXPECT_EQ(seen.count(Screen::Title) + seen.count(Screen::PetCare) + seen.count(Screen::Shop) +
                  seen.count(Screen::Battle),
              4u);
    std::cout << inputs << " random inputs" << std::endl;
    EXPECT_GE(inputs, 2000);
    game.closeWindow();
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
}

} // namespace
