/*
 * Tests the battle screen that the pet-care screen owns, reached through screen->battle from the
 * PetScreenTest fixture. A test enters the battle with game.setState, steps it with game.update at
 * a fixed 1/60 s, sends keys through theRenderer, and then reads back fighter fields, sprite
 * positions, bar sizes and drawn pixels. Entering the battle rebuilds both fighters: the pet from
 * the CreatureStats record and the opponent from random draws that a test replays by reseeding
 * std::srand. Ending a fight hands control back to the pet-care screen and writes the result into
 * the record and screen->money, which the outcome tests inspect.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <list>

#include <SFML/Window/Keyboard.hpp>
#include <glm/gtc/random.hpp>
#include <gtest/gtest.h>

#include "GameRules.h"
#include "creature/EBattleCreature.h"
#include "screens/GIHBattle.h"
#include "screens/GameBattle.h"
#include "support/PetScreenFixture.h"

using pettest::sameLook;

using pettest::leftKey;
using pettest::rightKey;

namespace {

// The bars' colour (0, 1, 0, 1) as an 8-bit pixel, which is what pixelAt should read wherever a
// bar is drawn.
const glm::u8vec4 pureGreen(0, 255, 0, 255);

} // namespace

// Gives short names for the battle and its two fighters. pet() and foe() dereference the battle's
// pointers, so they need the screen that PetScreenTest builds.
class GameBattleTest : public PetScreenTest {
protected:
    GameBattle* battle() const { return screen->battle; }
    EBattleCreature& pet() const { return *battle()->pet; }
    EBattleCreature& foe() const { return *battle()->foe; }

    // Steps the battle screen as the main loop steps the current screen.
    void fight(int count = 1) {
        // A fixed step keeps movement and cooldowns the same on every run. game.update steps
        // whatever game.state is, so fight only moves the battle after setState(battle()).
        game.dt = 1.0f / 60.0f;
        for (int i = 0; i < count; ++i)
            game.update();
    }
};

// Nothing here calls setState, so the battle is checked as it was built: inactive, linked to its
// owner and handler, and held by the global gameBattle.
TEST_F(GameBattleTest, IsBuiltWithItsSpritesBarsAndTwoFightersFacingEachOther) {
    GameBattle* b = battle();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(gameBattle, b);
    EXPECT_EQ(b->owner, screen);
    EXPECT_FALSE(b->active);
    ASSERT_NE(b->handler, nullptr);
    EXPECT_EQ(b->handler->battle, b);

    // EXPECT_EQ on std::list compares element by element, so this order has to match exactly: the
    // backdrop first, then the buttons, then each fighter's body before its face.
    const std::list<GElement*> layer2 = {&b->backdrop,  &b->rightArrow,   &b->swordButton,
                                         &b->leftArrow, &b->shieldButton, &pet().body,
                                         &pet().face,   &foe().body,      &foe().face};
    EXPECT_EQ(b->layers[2], layer2);
    const std::list<GElement*> layer4 = {&b->petBar, &b->foeBar};
    EXPECT_EQ(b->layers[4], layer4);

    EXPECT_TRUE(sameLook(b->backdrop, screen->backAtlas.get("Battle")));
    EXPECT_EQ(b->backdrop.position, glm::vec3(0.0f));
    EXPECT_TRUE(sameLook(b->leftArrow, icon("Arrow")));
    EXPECT_TRUE(b->leftArrow.flipX);
    EXPECT_EQ(b->leftArrow.position, glm::vec3(32.0f, 272.0f, 0.0f));
    EXPECT_FALSE(b->rightArrow.flipX);
    EXPECT_EQ(b->rightArrow.position, glm::vec3(560.0f, 272.0f, 0.0f));
    EXPECT_TRUE(sameLook(b->shieldButton, icon("Shield", iconSprite::scale)));
    EXPECT_TRUE(sameLook(b->swordButton, icon("Sword", iconSprite::scale)));

    // Both bars start full, 224 by 32, pure green, with a texture slot below zero.
    for (const GForm* bar : {&b->petBar, &b->foeBar}) {
        EXPECT_EQ(bar->colour, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
        EXPECT_EQ(bar->width, 224.0f);
        EXPECT_EQ(bar->height, 32.0f);
        EXPECT_LT(bar->textureSlot, 0);
    }
    EXPECT_EQ(b->petBar.position, glm::vec3(16.0f, 16.0f, 0.0f));
    EXPECT_EQ(b->foeBar.position, glm::vec3(560.0f, 16.0f, 0.0f));

    // Each fighter points at the other, and they face each other: the pet looks right and the
    // opponent looks left.
    EXPECT_EQ(pet().opponent, &foe());
    EXPECT_EQ(foe().opponent, &pet());
    EXPECT_EQ(pet().position, GameBattle::petStart);
    EXPECT_EQ(foe().position, GameBattle::foeStart);
    EXPECT_FALSE(pet().facingLeft);
    EXPECT_TRUE(foe().facingLeft);
    // Before any entry both fighters carry the same defaults; the record's values replace them
    // only when setState enters the battle.
    for (const EBattleCreature* f : {&pet(), &foe()}) {
        EXPECT_EQ(f->maxHealth, 10.0f);
        EXPECT_EQ(f->attack, 1.0f);
        EXPECT_EQ(f->agility, 1.0f);
        EXPECT_EQ(f->scale, 1.0f);
    }
}

TEST_F(GameBattleTest, EveryEntryStartsANewFightFromThePetsRecord) {
    CreatureStats& r = stats();
    r.size = 2.5f;
    r.attack = 1.5f;
    r.agility = 1.25f;
    r.bodyKind = 1.0f;
    r.colour = glm::vec3(0.9f, 0.5f, 0.3f);

    // Two seeds give two different opponents, while the pet's values follow the record alone.
    for (unsigned seed : {11u, 12u}) {
        SCOPED_TRACE(seed);
        // The last fight left its marks on both fighters.
        for (EBattleCreature* f : {&pet(), &foe()}) {
            // Every field that entering must reset is spoiled first, so the checks below show that
            // setState reinitialises these fields rather than keeping them.
            f->health = -3.0f;
            f->dead = true;
            f->attacking = false;
            f->cooldown = 2.0f;
            f->position.x = 400.0f;
        }
        // Seeding just before setState lets the test replay the same draws afterwards.
        std::srand(seed);
        game.setState(battle());
        EXPECT_TRUE(battle()->active);
        EXPECT_EQ(theRenderer.keyReceivers.back(), battle());

        EXPECT_EQ(pet().bodyKind, 1.0f);
        // size 2.5 × 5 = 12.5, the same factor of five that scales the opponent's health draw
        // below.
        EXPECT_EQ(pet().maxHealth, 12.5f);
        EXPECT_EQ(pet().health, 12.5f);
        EXPECT_EQ(pet().attack, 1.5f);
        // bodyKind 1 makes the pet's agility legsQuickness times the record's 1.25.
        EXPECT_EQ(pet().agility, legsQuickness * r.agility) << "a pet with legs is quicker";
        EXPECT_EQ(pet().colour, r.colour);
        EXPECT_EQ(pet().scale, 3.0f) << "halves round away from zero";

        // The opponent's draws, made in this order from the same seed.
        std::srand(seed);
        // Rounding a draw in [0, 1] makes bodyKind either 0 or 1.
        const float bodyKind = std::round(glm::linearRand(0.0f, 1.0f));
        const float maxHealth = glm::linearRand(foeDrawFrom, foeDrawTo) * r.size * 5.0f;
        const float attack = glm::linearRand(foeDrawFrom, foeDrawTo) * r.attack;
        const float agility = glm::linearRand(foeDrawFrom, foeDrawTo) * r.agility;
        const glm::vec3 colour = glm::linearRand(glm::vec3(0.1f), glm::vec3(1.0f));
        const float scale = std::max(1.0f, 3.0f * glm::linearRand(0.5f, 2.0f));
        EXPECT_EQ(foe().bodyKind, bodyKind);
        EXPECT_EQ(foe().maxHealth, maxHealth);
        EXPECT_EQ(foe().health, maxHealth);
        EXPECT_EQ(foe().attack, attack);
        EXPECT_EQ(foe().agility, agility);
        EXPECT_EQ(foe().colour, colour);
        EXPECT_EQ(foe().scale, scale);

        EXPECT_EQ(pet().position, GameBattle::petStart);
        EXPECT_EQ(foe().position, GameBattle::foeStart);
        for (const EBattleCreature* f : {&pet(), &foe()}) {
            EXPECT_TRUE(f->attacking);
            EXPECT_EQ(f->cooldown, 0.0f);
            EXPECT_FALSE(f->dead);
        }
        // Going back to the pet-care screen makes the next seed's setState(battle()) a fresh
        // entry.
        game.setState(screen);
    }
}

TEST_F(GameBattleTest, ThePetStepsFirstAndTheKeysSetItsStance) {
    game.setState(battle());
    // 64.3 apart at scale 1: the pet's step brings them into contact before the opponent looks.
    foe().scale = 1.0f;
    // The pet's x changes by less than a pixel in one step while the opponent's x does not change
    // at all, which shows the order in which the fighters are stepped.
    pet().position.x = 300.0f;
    foe().position.x = 364.3f;
    fight();
    EXPECT_LT(pet().position.x, 300.0f + 1.0f);
    EXPECT_GT(pet().position.x, 300.0f);
    EXPECT_EQ(foe().position.x, 364.3f);

    // Left sets a guarding stance (attacking false), Up leaves the stance as it is, and Right sets
    // attacking again; the opponent's stance stays as it was.
    theRenderer.keyPressed(leftKey, true);
    EXPECT_FALSE(pet().attacking);
    theRenderer.keyPressed(sf::Keyboard::Up, true);
    EXPECT_FALSE(pet().attacking);
    theRenderer.keyPressed(rightKey, true);
    EXPECT_TRUE(pet().attacking);
    EXPECT_TRUE(foe().attacking);
}

TEST_F(GameBattleTest, AHeldKeyHidesItsArrowAndSinksItsButton) {
    game.setState(battle());
    // Each held key hides its own arrow and lowers its button by one pixel, from y 295 to 296. The
    // x positions stay at 120 for the shield and 612 for the sword.
    const struct {
        std::initializer_list<int> held;
        bool leftArrow, rightArrow;
        float shieldY, swordY;
    } cases[] = {
        {{}, true, true, 295.0f, 295.0f},
        {{leftKey}, false, true, 296.0f, 295.0f},
        {{rightKey}, true, false, 295.0f, 296.0f},
        {{leftKey, rightKey}, false, false, 296.0f, 296.0f},
    };
    for (const auto& c : cases) {
        // Each case first releases every key, so only its own keys are held when the step reads
        // them.
        releaseKeys();
        holdKeys(c.held);
        fight();
        EXPECT_EQ(battle()->leftArrow.visible, c.leftArrow);
        EXPECT_EQ(battle()->rightArrow.visible, c.rightArrow);
        EXPECT_EQ(battle()->shieldButton.position, glm::vec3(120.0f, c.shieldY, 0.0f));
        EXPECT_EQ(battle()->swordButton.position, glm::vec3(612.0f, c.swordY, 0.0f));
    }
}

// A bar's width is 224 times health over maxHealth. The opponent's bar shrinks from its left side,
// so position.x + width stays at 784, which is 560 + 224 at full health.
TEST_F(GameBattleTest, TheBarsFollowHealthAndTheOpponentsKeepsItsRightEdgeAt784) {
    game.setState(battle());
    for (float fraction : {1.0f, 0.75f, 0.25f, 0.0f}) {
        SCOPED_TRACE(fraction);
        pet().health = fraction * pet().maxHealth;
        foe().health = fraction * foe().maxHealth;
        pet().cooldown = foe().cooldown = 5.0f; // no strike in this step
        fight();
        EXPECT_FLOAT_EQ(battle()->petBar.width, 224.0f * fraction);
        EXPECT_EQ(battle()->petBar.position.x, 16.0f);
        EXPECT_FLOAT_EQ(battle()->foeBar.width, 224.0f * fraction);
        EXPECT_FLOAT_EQ(battle()->foeBar.position.x + battle()->foeBar.width, 784.0f);
    }
    EXPECT_EQ(game.state, battle()) << "health 0 is still alive";
}

TEST_F(GameBattleTest, AFightEndsWithItsOutcomeInTheRecordAndTheMoney) {
    // Each case resets the record and the money, enters, tilts the fight, then steps until the
    // pet-care screen is current again.
    const struct {
        const char* name;
        std::function<void(EBattleCreature& pet, EBattleCreature& foe)> prepare;
        bool lost;
    } cases[] = {
        {"the opponent is too strong", [](EBattleCreature&, EBattleCreature& f) { f.attack = 50; },
         true},
        {"the pet is too strong", [](EBattleCreature& p, EBattleCreature&) { p.attack = 500; },
         false},
        {"both die in one step: lost",
         [](EBattleCreature& p, EBattleCreature& f) {
             // Both fighters are below zero before the first step, and the outcome counts as a
             // loss, so a double knockout goes against the pet.
             p.health = -1.0f;
             f.health = -1.0f;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        *screen->stats = CreatureStats();
        screen->money = 10;
        game.setState(battle());
        c.prepare(pet(), foe());
        int steps = 0;
        // 3000 steps is 50 s at 1/60 s. This bound makes a fight that never ends fail the ASSERT
        // below instead of hanging the test.
        while (game.state == battle() && steps < 3000) {
            fight();
            ++steps;
        }
        ASSERT_EQ(game.state, screen);
        EXPECT_TRUE(screen->active);
        EXPECT_FALSE(battle()->active);
        EXPECT_EQ(theRenderer.keyReceivers.back(), screen);
        EXPECT_EQ(stats().dead, c.lost);
        // A loss pays lostFightPay and leaves attack at its default of 1.0. A win raises attack
        // and agility from 1.0 to somewhere in 1.1–2.0 and pays between wonFightPayFrom and
        // wonFightPayTo.
        if (c.lost) {
            EXPECT_EQ(screen->money, 10 + lostFightPay);
            EXPECT_EQ(stats().attack, 1.0f);
        } else {
            EXPECT_GE(stats().attack, 1.1f);
            EXPECT_LE(stats().attack, 2.0f);
            EXPECT_GE(stats().agility, 1.1f);
            EXPECT_LE(stats().agility, 2.0f);
            EXPECT_GE(screen->money, 10 + static_cast<int>(wonFightPayFrom));
            EXPECT_LE(screen->money, 10 + static_cast<int>(wonFightPayTo));
        }
    }
}

// Each of 200 fights ends at once because the opponent's health is set below zero. The test keeps
// the smallest and largest stat gains and pays seen across all of them.
TEST_F(GameBattleTest, WinsPayTheRulesCoinsAndRaiseAttackAndAgilityByATenthToOne) {
    game.setState(battle());
    float lowest = 10.0f, highest = 0.0f;
    int lowestPay = 10, highestPay = 0;
    for (int fight = 0; fight < 200; ++fight) {
        const float attack = stats().attack;
        const float agility = stats().agility;
        const int money = screen->money;
        foe().health = -1.0f;
        // Calling update directly runs exactly one battle step, and that step ends the fight and
        // leaves the battle screen. The setState at the end of the loop body enters the battle
        // again for the next round.
        battle()->update(&game);
        const float gains[] = {stats().attack - attack, stats().agility - agility};
        for (float gain : gains) {
            lowest = std::min(lowest, gain);
            highest = std::max(highest, gain);
        }
        lowestPay = std::min(lowestPay, screen->money - money);
        highestPay = std::max(highestPay, screen->money - money);
        game.setState(battle());
    }
    // Every gain falls between 0.1 and 1.0, with a small float tolerance. The 200 draws must also
    // reach near both ends: at least one below 0.2 and one above 0.9.
    EXPECT_GE(lowest, 0.1f - 1e-4f);
    EXPECT_LE(highest, 1.0f + 1e-4f);
    EXPECT_LT(lowest, 0.2f);
    EXPECT_GT(highest, 0.9f);
    // The whole part of a draw from wonFightPayFrom to wonFightPayTo: its upper end, drawn only
    // exactly, does not come up in 200 fights.
    EXPECT_EQ(lowestPay, static_cast<int>(wonFightPayFrom));
    EXPECT_EQ(highestPay, static_cast<int>(wonFightPayTo) - 1);
}

TEST_F(GameBattleTest, ADrawnFrameShowsThePureGreenBarsOverTheFight) {
    stats().colour = glm::vec3(0.8f, 0.4f, 0.2f);
    stats().bodyKind = 0.0f;
    game.setState(battle());
    fight();
    renderFrame();
    // A full bar covers x 16..239 (16 + 224 − 1) or 560..783, and y 16..47 (16 + 32 − 1). x 300
    // lies between the two bars.
    EXPECT_EQ(pixelAt(16, 16), pureGreen);
    EXPECT_EQ(pixelAt(239, 47), pureGreen);
    EXPECT_EQ(pixelAt(560, 16), pureGreen);
    EXPECT_EQ(pixelAt(783, 47), pureGreen);
    EXPECT_NE(pixelAt(300, 30), pureGreen);
    // The pet's body in its colour, ten pixels above its feet where the fight started (it has
    // stepped a little towards the opponent since).
    const glm::u8vec4 body = pixelAt(static_cast<int>(GameBattle::petStart.x),
                                     static_cast<int>(GameBattle::petStart.y) - 10);
    // 0.8, 0.4 and 0.2 times 255 give 204, 102 and 51, with one level of tolerance for rounding.
    EXPECT_NEAR(body.r, 204, 1);
    EXPECT_NEAR(body.g, 102, 1);
    EXPECT_NEAR(body.b, 51, 1);

    // At half health the opponent's bar is 112 wide and still ends at 784, so it starts at 672.
    // That leaves x 600 empty while 680 and 783 stay green; the cooldowns stop any strike from
    // changing health in this step.
    foe().health = foe().maxHealth / 2.0f;
    foe().cooldown = pet().cooldown = 5.0f;
    fight();
    renderFrame();
    EXPECT_NE(pixelAt(600, 30), pureGreen);
    EXPECT_EQ(pixelAt(680, 30), pureGreen);
    EXPECT_EQ(pixelAt(783, 30), pureGreen);
}
