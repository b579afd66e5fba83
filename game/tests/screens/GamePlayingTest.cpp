/*
 * Tests the pet-care screen that the PetScreenTest fixture builds: its layers and sprites, how
 * keys reach its handler, which action icons it picks for the pet's state, what the care action
 * does to the CreatureStats record, how a dead pet is replaced, and how dropped waste turns into a
 * short-lived entity. Some tests call screen->keyPressed or handler->onLeft directly. Others go
 * through theRenderer and game.setState the way the main loop does. step() advances the screen,
 * and renderFrame with pixelAt reads back a drawn frame. Table-driven tests reset *screen->stats
 * and food before each case, so one case's changes never reach the next.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include "creature/EPoop.h"
#include "screens/GIHDefault.h"
#include "screens/GameBattle.h"
#include "screens/GameShop.h"
#include "support/PetScreenFixture.h"

using pettest::iconColour;
using pettest::sameLook;

using pettest::leftKey;
using pettest::rgba;
using pettest::rightKey;

using GamePlayingTest = PetScreenTest;

// Checked as built, before any setState: inactive, with a single entity of kind 1, no pending
// removals, and a shop and a battle that both name this screen as owner.
TEST_F(GamePlayingTest, ABuiltScreenHoldsThePetItsSpritesAndTheStock) {
    EXPECT_EQ(gamePlaying, screen);
    EXPECT_EQ(screen->money, startingMoney);
    EXPECT_EQ(screen->food, startingFood);
    ASSERT_NE(screen->shop, nullptr);
    ASSERT_NE(screen->battle, nullptr);
    EXPECT_EQ(screen->shop->owner, screen);
    EXPECT_EQ(screen->battle->owner, screen);
    ASSERT_NE(screen->handler, nullptr);
    ASSERT_EQ(screen->entities.size(), 1u);
    EXPECT_TRUE(screen->entities.front()->isKind(1));
    EXPECT_TRUE(screen->removals.empty());
    EXPECT_FALSE(screen->active);

    const std::list<GElement*> layer2 = {&screen->background, &screen->rightArrow,
                                         &screen->rightIcon, &screen->leftArrow, &screen->leftIcon};
    EXPECT_EQ(screen->layers[2], layer2);
    // Layer 3 holds four elements here; the waste test below counts it up to five and back.
    EXPECT_EQ(screen->layers[3].size(), 4u);
    EXPECT_TRUE(sameLook(screen->background, screen->backAtlas.get("Default")));
    EXPECT_EQ(screen->background.position, glm::vec3(0.0f));
    EXPECT_TRUE(sameLook(screen->leftArrow, icon("Arrow")));
    EXPECT_TRUE(screen->leftArrow.flipX);
    EXPECT_EQ(screen->leftArrow.position, glm::vec3(32.0f, 272.0f, 0.0f));
    EXPECT_FALSE(screen->rightArrow.flipX);
    EXPECT_EQ(screen->rightArrow.position, glm::vec3(560.0f, 272.0f, 0.0f));
    for (const GSprite* actionIcon : {&screen->leftIcon, &screen->rightIcon}) {
        EXPECT_TRUE(sameLook(*actionIcon, icon("Food", iconSprite::scale)));
        EXPECT_FALSE(actionIcon->visible);
    }

    // The three atlases go into three new slots, each printed on a line of its own.
    delete screen;
    // Deleting the screen must clear the global gamePlaying. Rebuilding it with stdout captured
    // then checks what construction prints.
    EXPECT_EQ(gamePlaying, nullptr);
    testing::internal::CaptureStdout();
    screen = buildScreen();
    const std::string printed = testing::internal::GetCapturedStdout();
    // The body atlas holds the first of the three new slots, so the other two are expected at
    // first + 1 and first + 2, with the A=4 B=4 line printed between the second and the third.
    const int first = screen->creatureAtlas.get("Body").textureSlot;
    EXPECT_EQ(printed, std::to_string(first) + "\n" + std::to_string(first + 1) + "\nA=4 B=4\n" +
                           std::to_string(first + 2) + "\n");
}

TEST_F(GamePlayingTest, KeysReachTheHandlerAndRightLeadsToTheShopOrTheBattle) {
    game.setState(screen);
    // keyPressed on the screen reaches the handler: Left feeds one portion and Up changes nothing.
    screen->keyPressed(leftKey);
    EXPECT_EQ(screen->food, startingFood - 1);
    screen->keyPressed(sf::Keyboard::Up);
    EXPECT_EQ(screen->food, startingFood - 1);
    // A dead pet counts by its asleep flag like any other.
    const struct {
        bool asleep, dead;
        bool toShop;
    } cases[] = {
        {true, false, true}, {false, false, false}, {false, true, false}, {true, true, true}};
    for (const auto& c : cases) {
        stats().asleep = c.asleep;
        stats().dead = c.dead;
        // Through theRenderer, Right switches state: an asleep pet sends the screen to the shop
        // and an awake one to the battle, whatever dead says, and the pet-care screen stops being
        // active.
        theRenderer.keyPressed(rightKey, true);
        EXPECT_EQ(game.state, c.toShop ? static_cast<GameState*>(screen->shop)
                                       : static_cast<GameState*>(screen->battle));
        EXPECT_FALSE(screen->active);
        // The test returns to the pet-care screen so the next case starts from it.
        game.setState(screen);
    }
}

// In these cases Left shows Dead above everything else, Sleep before Toilet for an awake pet,
// Toilet before Food for an asleep one, and RedFood when food is 0. Right shows Dolla while the
// pet is asleep and Sword otherwise.
TEST_F(GamePlayingTest, TheIconsShowWhatTheKeysWillDo) {
    const struct {
        const char* name;
        std::function<void(CreatureStats&, int&)> prepare;
        const char* left;
        const char* right;
    } cases[] = {
        {"content", [](CreatureStats&, int&) {}, "Food", "Sword"},
        {"no food", [](CreatureStats&, int& food) { food = 0; }, "RedFood", "Sword"},
        {"needs the toilet", [](CreatureStats& s, int&) { s.waste = 12.0f; }, "Toilet", "Sword"},
        {"sleepy and in need of the toilet",
         [](CreatureStats& s, int&) {
             s.tiredness = 40.0f;
             s.waste = 12.0f;
         },
         "Sleep", "Sword"},
        {"asleep and in need of the toilet",
         [](CreatureStats& s, int&) {
             s.tiredness = 40.0f;
             s.waste = 12.0f;
             s.asleep = true;
         },
         "Toilet", "Dolla"},
        {"asleep",
         [](CreatureStats& s, int&) {
             s.asleep = true;
             s.tiredness = 10.0f;
         },
         "Food", "Dolla"},
        {"dead and asleep",
         [](CreatureStats& s, int&) {
             s.dead = true;
             s.asleep = true;
             s.waste = 12.0f;
         },
         "Dead", "Dolla"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        *screen->stats = CreatureStats();
        // Five portions, so that food = 0 comes only from the "no food" case.
        screen->food = 5;
        c.prepare(stats(), screen->food);
        step();
        EXPECT_TRUE(screen->leftIcon.visible);
        EXPECT_TRUE(screen->rightIcon.visible);
        EXPECT_TRUE(sameLook(screen->leftIcon, icon(c.left, iconSprite::scale)));
        EXPECT_TRUE(sameLook(screen->rightIcon, icon(c.right, iconSprite::scale)));
    }
}

// As in the battle, a held key hides its arrow and lowers its icon from y 295 to 296, and both
// come back on the step after the key is released.
TEST_F(GamePlayingTest, AHeldKeyHidesItsArrowAndPressesItsIconDown) {
    step();
    EXPECT_TRUE(screen->leftArrow.visible);
    EXPECT_TRUE(screen->rightArrow.visible);
    EXPECT_EQ(screen->leftIcon.position, glm::vec3(120.0f, 295.0f, 0.0f));
    EXPECT_EQ(screen->rightIcon.position, glm::vec3(612.0f, 295.0f, 0.0f));

    holdKeys({leftKey});
    step();
    EXPECT_FALSE(screen->leftArrow.visible);
    EXPECT_TRUE(screen->rightArrow.visible);
    EXPECT_EQ(screen->leftIcon.position, glm::vec3(120.0f, 296.0f, 0.0f));
    EXPECT_EQ(screen->rightIcon.position, glm::vec3(612.0f, 295.0f, 0.0f));

    releaseKeys();
    holdKeys({rightKey});
    step();
    EXPECT_TRUE(screen->leftArrow.visible);
    EXPECT_FALSE(screen->rightArrow.visible);
    EXPECT_EQ(screen->leftIcon.position.y, 295.0f);
    EXPECT_EQ(screen->rightIcon.position.y, 296.0f);

    releaseKeys();
    step();
    EXPECT_TRUE(screen->rightArrow.visible);
    EXPECT_EQ(screen->rightIcon.position.y, 295.0f);
}

// Each case calls onLeft, the action behind the Left key, and checks which single need that one
// call takes care of.
TEST_F(GamePlayingTest, TheCareActionTakesThePetsFirstNeed) {
    const struct {
        const char* name;
        std::function<void(CreatureStats&, int&)> prepare;
        std::function<void(const CreatureStats&, int)> check;
    } cases[] = {
        {"sleepy and in need of the toilet: sleep first",
         [](CreatureStats& s, int&) {
             s.tiredness = 40.0f;
             s.waste = 12.0f;
         },
         [](const CreatureStats& s, int food) {
             EXPECT_TRUE(s.asleep);
             EXPECT_EQ(s.waste, 12.0f);
             EXPECT_EQ(food, 5);
         }},
        {"asleep and in need of the toilet: cleaned",
         [](CreatureStats& s, int&) {
             s.tiredness = 40.0f;
             s.waste = 12.0f;
             s.asleep = true;
         },
         [](const CreatureStats& s, int food) {
             EXPECT_TRUE(s.asleep);
             EXPECT_EQ(s.waste, 0.0f);
             EXPECT_EQ(food, 5);
         }},
        {"hungry: fed one portion", [](CreatureStats& s, int&) { s.hunger = 3.0f; },
         [](const CreatureStats& s, int food) {
             // A fresh record has eatenTotal 2, as the no-food case shows. One portion at hunger 3
             // clears the hunger, leaves portion − 3 in the stomach and adds a portion to
             // eatenTotal.
             EXPECT_EQ(s.hunger, 0.0f);
             EXPECT_EQ(s.stomach, CreatureStats::portion - 3.0f);
             EXPECT_EQ(s.eatenTotal, 2.0f + CreatureStats::portion);
             EXPECT_EQ(food, 4);
         }},
        {"no food: nothing",
         [](CreatureStats& s, int& food) {
             s.hunger = 3.0f;
             food = 0;
         },
         [](const CreatureStats& s, int food) {
             EXPECT_EQ(s.hunger, 3.0f);
             EXPECT_EQ(s.eatenTotal, 2.0f);
             EXPECT_EQ(food, 0);
         }},
        {"asleep and wakeable: wakes and eats",
         [](CreatureStats& s, int&) {
             s.asleep = true;
             s.tiredness = 20.0f;
         },
         [](const CreatureStats& s, int food) {
             EXPECT_FALSE(s.asleep);
             EXPECT_EQ(s.stomach, CreatureStats::portion);
             EXPECT_EQ(food, 4);
         }},
        {"asleep and exhausted: the portion is gone uneaten",
         [](CreatureStats& s, int&) {
             // At tiredness 60 the pet stays asleep, yet food still drops from 5 to 4 with nothing
             // eaten; at tiredness 20 it wakes and eats instead.
             s.asleep = true;
             s.tiredness = 60.0f;
         },
         [](const CreatureStats& s, int food) {
             EXPECT_TRUE(s.asleep);
             EXPECT_EQ(s.stomach, 0.0f);
             EXPECT_EQ(s.eatenTotal, 2.0f);
             EXPECT_EQ(food, 4);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        *screen->stats = CreatureStats();
        screen->food = 5;
        c.prepare(stats(), screen->food);
        screen->handler->onLeft();
        c.check(stats(), screen->food);
    }
}

// startingFood + 1 presses: the last press finds no food and must change neither the food count
// nor eatenTotal, which ends at 2 + startingFood × portion.
TEST_F(GamePlayingTest, EachPortionFeedsOnceAndAPressWithoutFoodDoesNothing) {
    for (int press = 0; press <= startingFood; ++press)
        screen->keyPressed(leftKey);
    EXPECT_EQ(screen->food, 0);
    EXPECT_EQ(stats().eatenTotal, 2.0f + static_cast<float>(startingFood) * CreatureStats::portion);
    step();
    EXPECT_TRUE(sameLook(screen->leftIcon, icon("RedFood", iconSprite::scale)));
}

// On each of three deaths in a row, a Left press resets the record to its defaults, restores food
// to startingFood, and appends one grave sprite to layer 2 in both the screen and the renderer.
TEST_F(GamePlayingTest, ADeadPetIsReplacedByANewbornAndLeavesAGrave) {
    game.setState(screen);
    std::vector<const GElement*> graves;
    for (int death = 0; death < 3; ++death) {
        stats().dead = true;
        stats().size = 5.0f;
        stats().attack = 9.0f;
        step();
        ASSERT_TRUE(sameLook(screen->leftIcon, icon("Dead", iconSprite::scale)));
        screen->keyPressed(leftKey);
        EXPECT_FALSE(stats().dead);
        EXPECT_EQ(stats().attack, 1.0f);
        EXPECT_EQ(stats().size, 1.0f);
        EXPECT_EQ(screen->food, startingFood);

        // Layer 2 starts with five sprites, so it holds 6, 7 and then 8 after the three deaths.
        ASSERT_EQ(screen->layers[2].size(), 6u + death);
        auto* grave = dynamic_cast<GSprite*>(screen->layers[2].back());
        ASSERT_NE(grave, nullptr);
        EXPECT_TRUE(sameLook(*grave, icon("Dead", iconSprite::scale)));
        // Each grave lands in x 16..270 and y 192..200, and the first two graves do not share a
        // position.
        EXPECT_GE(grave->position.x, 16.0f);
        EXPECT_LE(grave->position.x, 270.0f);
        EXPECT_GE(grave->position.y, 192.0f);
        EXPECT_LE(grave->position.y, 200.0f);
        EXPECT_EQ(theRenderer.layerElements[2].back(), grave);
        graves.push_back(grave);

        // The pet entity picks the newborn up at its next step.
        step();
        EXPECT_EQ(pet()->scale, 1.0f);
        EXPECT_TRUE(sameLook(pet()->face, creature("Face")));
        EXPECT_TRUE(sameLook(screen->leftIcon, icon("Food", iconSprite::scale)));
    }
    EXPECT_NE(graves[0]->position, graves[1]->position);
}

// A stomach of 10 and waste of 15 make the pet drop waste on the first step. The drop shows in
// droppedWaste only; the EPoop entity appears on the next step, which also clears droppedWaste.
TEST_F(GamePlayingTest, DroppedWasteShowsFromTheNextStepUntilItsLifetimeEnds) {
    game.setState(screen);
    stats().stomach = 10.0f;
    stats().waste = 15.0f;
    step(); // the pet is stepped before the record, so the drop is not shown yet
    EXPECT_GT(stats().droppedWaste, 15.0f);
    EXPECT_EQ(screen->entities.size(), 1u);

    step();
    EXPECT_EQ(stats().droppedWaste, 0.0f);
    ASSERT_EQ(screen->entities.size(), 2u);
    auto* poop = dynamic_cast<EPoop*>(screen->entities.back());
    ASSERT_NE(poop, nullptr);
    // Updated in the same walk that made it.
    EXPECT_FLOAT_EQ(poop->lifetime, 0.1f - 1.0f / 60.0f);
    EXPECT_EQ(poop->sprite.position, glm::vec3(pet()->position, 0.0f));
    // The waste sprite joins layer 3 in both the screen and the renderer, so each grows from 4 to
    // 5, and each shrinks back to 4 once the entity is removed.
    EXPECT_EQ(screen->layers[3].size(), 5u);
    EXPECT_EQ(theRenderer.layerElements[3].size(), 5u);

    // shownFor counts the steps while the waste is shown, starting at 1 for the step that made it;
    // the 20-step bound stops the loop if the waste never goes.
    int shownFor = 1;
    while (screen->entities.size() == 2u && shownFor < 20) {
        step();
        ++shownFor;
    }
    // A 0.1 s lifetime at 1/60 s per step lasts 0.1 × 60 = 6 steps, and float rounding decides
    // whether a seventh is needed.
    EXPECT_GE(shownFor, 6);
    EXPECT_LE(shownFor, 7);
    EXPECT_TRUE(screen->removals.empty());
    EXPECT_EQ(screen->layers[3].size(), 4u);
    EXPECT_EQ(theRenderer.layerElements[3].size(), 4u);
}

TEST_F(GamePlayingTest, AnEntityListedTwiceForRemovalIsDeletedOnce) {
    auto* poop = new EPoop();
    screen->entities.push_back(poop);
    // The same pointer is listed twice. Removal must delete it only once, leave the pet as the
    // only entity, and empty the list.
    screen->removals = {poop, poop};
    step();
    EXPECT_EQ(screen->entities.size(), 1u);
    EXPECT_TRUE(screen->removals.empty());
}

TEST_F(GamePlayingTest, ADrawnFrameShowsTheBackgroundThePetInItsColourAndTheIcons) {
    game.setState(screen);
    stats().colour = glm::vec3(0.8f, 0.4f, 0.2f);
    stats().bodyKind = 0.0f;
    step();
    renderFrame();

    EXPECT_EQ(pixelAt(700, 50), rgba(pettest::backColour));
    // The body is white, drawn in the pet's colour; the face marks only a few pixels.
    const glm::u8vec4 body = pixelAt(400, 240);
    // 0.8, 0.4 and 0.2 of 255 are 204, 102 and 51, read in the middle of the body.
    EXPECT_NEAR(body.r, 204, 1);
    EXPECT_NEAR(body.g, 102, 1);
    EXPECT_NEAR(body.b, 51, 1);
    EXPECT_EQ(pixelAt(392 + 1, 227 + 1), glm::u8vec4(2, 0, 0, 255)); // the face's mark
    EXPECT_EQ(pixelAt(136, 311), rgba(iconColour("Food")));
    EXPECT_EQ(pixelAt(628, 311), rgba(iconColour("Sword")));
    EXPECT_EQ(pixelAt(40, 280), rgba(iconColour("Arrow")));
    EXPECT_EQ(pixelAt(568, 280), rgba(iconColour("Arrow")));
    // Nothing of the hidden bubble.
    EXPECT_EQ(pixelAt(380, 170), rgba(pettest::backColour));

    // Hunger one past hungryAt makes the bubble show the Food icon at (380, 170), and holding Left
    // hides the left arrow so the background shows at (40, 280).
    stats().hunger = stats().hungryAt + 1.0f;
    holdKeys({leftKey});
    step();
    renderFrame();
    EXPECT_EQ(pixelAt(380, 170), rgba(iconColour("Food")));
    EXPECT_EQ(pixelAt(40, 280), rgba(pettest::backColour));
}
