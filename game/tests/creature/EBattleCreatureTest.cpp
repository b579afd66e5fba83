#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "GameRules.h"
#include "creature/EBattleCreature.h"
#include "screens/GameBattle.h"
#include "support/PetScreenFixture.h"

using pettest::sameLook;

namespace {

const float tick = 1.0f / 60.0f;

// Two hand-made fighters facing each other on the battle screen that the pet-care screen built.
struct Duel {
    Duel(float leftX, float rightX) {
        left->opponent = right.get();
        right->opponent = left.get();
        left->position.x = leftX;
        right->position.x = rightX;
        right->facingLeft = true;
    }
    // The pet is stepped first, as the battle screen does.
    void step(float dt = tick) {
        left->update(dt);
        right->update(dt);
    }
    float distance() const { return std::fabs(left->position.x - right->position.x); }

    std::unique_ptr<EBattleCreature> left{new EBattleCreature(1000.0f, 1.0f, 1.0f, 1.0f)};
    std::unique_ptr<EBattleCreature> right{new EBattleCreature(1000.0f, 1.0f, 1.0f, 1.0f)};
};

} // namespace

using EBattleCreatureTest = PetScreenTest;

TEST_F(EBattleCreatureTest, ConstructionPutsBodyAndFaceOnTheBattleScreen) {
    ASSERT_NE(gameBattle, nullptr);
    const std::size_t before = gameBattle->layers[2].size();
    {
        EBattleCreature fighter(7.0f, 2.0f, 3.0f, 4.0f);
        EXPECT_EQ(fighter.health, 7.0f);
        EXPECT_EQ(fighter.maxHealth, 7.0f);
        EXPECT_EQ(fighter.attack, 2.0f);
        EXPECT_EQ(fighter.agility, 3.0f);
        EXPECT_EQ(fighter.scale, 4.0f);
        EXPECT_FALSE(fighter.facingLeft);
        EXPECT_EQ(fighter.colour, glm::vec3(1.0f));
        EXPECT_EQ(fighter.position, glm::vec2(200.0f, 250.0f));
        ASSERT_EQ(gameBattle->layers[2].size(), before + 2);
        EXPECT_EQ(*std::prev(gameBattle->layers[2].end(), 2), &fighter.body);
        EXPECT_EQ(gameBattle->layers[2].back(), &fighter.face);
    }
    // Its sprites are members: they leave the screen's list with it.
    EXPECT_EQ(gameBattle->layers[2].size(), before);
}

TEST_F(EBattleCreatureTest, AStepShowsTheLooksAndPlacesTheSprites) {
    Duel duel(300.0f, 600.0f);
    EBattleCreature& f = *duel.right;
    f.scale = 2.0f;
    f.bodyKind = 1.0f;
    f.colour = glm::vec3(0.5f, 0.25f, 0.75f);
    duel.step();
    const float x = f.position.x;
    EXPECT_LT(x, 600.0f);
    EXPECT_EQ(f.body.position, glm::vec3(x - 32.0f, 250.0f - 62.0f, 0.0f));
    EXPECT_EQ(f.face.position, f.body.position);
    GSprite legs = creature("LegsBody");
    legs.width *= 2.0f;
    legs.height *= 2.0f;
    EXPECT_TRUE(sameLook(f.body, legs));
    EXPECT_EQ(f.face.width, 64.0f);
    EXPECT_TRUE(f.body.flipX);
    EXPECT_TRUE(f.face.flipX);
    EXPECT_EQ(f.body.colour, glm::vec4(0.5f, 0.25f, 0.75f, 1.0f));
    EXPECT_TRUE(sameLook(duel.left->face, creature("AngryFace")));
    EXPECT_TRUE(sameLook(duel.left->body, creature("Body")));
    EXPECT_FALSE(duel.left->body.flipX);
}

TEST_F(EBattleCreatureTest, ScaleOneFightersWalkTogetherStopAt64AndStrikeAfterEachWait) {
    for (float agility : {1.0f, 2.0f}) {
        SCOPED_TRACE(agility);
        Duel duel(200.0f, 600.0f);
        duel.left->agility = agility;
        duel.right->agility = agility;

        // A second of walking: 32 pixels per second for each, at agility 1.
        for (int i = 0; i < 60; ++i)
            duel.step();
        EXPECT_NEAR(duel.left->position.x, 200.0f + 32.0f * agility, 1e-3f);
        EXPECT_NEAR(duel.right->position.x, 600.0f - 32.0f * agility, 1e-3f);
        EXPECT_EQ(duel.left->health, 1000.0f);

        // Until contact; the first strikes come once they are less than 72 apart.
        std::vector<int> leftHit, rightHit; // steps at which each one lost health
        float closest = duel.distance();
        for (int i = 0; i < 1000; ++i) {
            const float distanceBefore = duel.distance();
            const float leftHealth = duel.left->health;
            const float rightHealth = duel.right->health;
            duel.step();
            if (duel.right->health < rightHealth) {
                rightHit.push_back(i);
                EXPECT_LT(distanceBefore, 72.0f);
            }
            if (duel.left->health < leftHealth)
                leftHit.push_back(i);
            closest = std::min(closest, duel.distance());
        }
        EXPECT_LE(duel.distance(), 64.0f);
        EXPECT_GT(duel.distance(), 64.0f - 64.0f * agility * tick);
        EXPECT_EQ(closest, duel.distance()) << "they stand still in contact";

        // A hit of attack 1 each time the wait has run down at agility per second.
        for (const std::vector<int>* hits : {&leftHit, &rightHit}) {
            ASSERT_GE(hits->size(), 3u);
            for (std::size_t k = 1; k < hits->size(); ++k) {
                const int gap = (*hits)[k] - (*hits)[k - 1];
                EXPECT_GE(gap, static_cast<int>(60.0f * strikeWait / agility));
                EXPECT_LE(gap, static_cast<int>(60.0f * strikeWait / agility) + 1);
            }
        }
        EXPECT_EQ(duel.right->health, 1000.0f - static_cast<float>(rightHit.size()));
    }
}

TEST_F(EBattleCreatureTest, HealthExactly0IsAliveAndADeadFighterIsFrozen) {
    Duel duel(300.0f, 500.0f);
    EBattleCreature& victim = *duel.left;
    victim.health = 5.0f;
    for (int hit = 1; hit <= 5; ++hit)
        victim.takeHit(1.0f);
    EXPECT_EQ(victim.health, 0.0f);
    duel.step();
    EXPECT_FALSE(victim.dead);
    EXPECT_TRUE(sameLook(victim.face, creature("AngryFace")));

    victim.takeHit(1.0f);
    const float x = victim.position.x;
    const float opponentHealth = duel.right->health;
    duel.step();
    EXPECT_TRUE(victim.dead);
    EXPECT_TRUE(sameLook(victim.face, creature("DeadFace")));
    // Dead: it neither walks nor strikes, though the opponent walks into its reach.
    for (int i = 0; i < 600; ++i)
        duel.step();
    EXPECT_EQ(victim.position.x, x);
    EXPECT_EQ(duel.right->health, opponentHealth);
    EXPECT_EQ(victim.body.position.x, x - 16.0f);
}

TEST_F(EBattleCreatureTest, ADefenderTakesATenthBacksAwayAndStandsInContact) {
    Duel duel(300.0f, 600.0f);
    EBattleCreature& pet = *duel.left;
    pet.attacking = false;
    pet.takeHit(1.0f);
    EXPECT_FLOAT_EQ(pet.health, 1000.0f - 1.0f / defendedHitDivisor);

    // Out of reach it walks away from the opponent.
    duel.step();
    EXPECT_NEAR(pet.position.x, 300.0f - 32.0f * tick, 1e-4f);

    // In contact it stays put, keeps taking a tenth of each hit and deals none.
    pet.health = 10.0f;
    pet.position.x = 400.0f;
    duel.right->position.x = 460.0f;
    // Two strikes: at once, and after one wait.
    for (int i = 0; i < static_cast<int>(60.0f * strikeWait) + 10; ++i)
        duel.step();
    EXPECT_EQ(pet.position.x, 400.0f);
    EXPECT_EQ(duel.right->position.x, 460.0f);
    EXPECT_FLOAT_EQ(pet.health, 10.0f - 2.0f / defendedHitDivisor);
    EXPECT_EQ(duel.right->health, 1000.0f);
}

TEST_F(EBattleCreatureTest, TheBoundsAreTestedOnTheSmallProbeStep) {
    // At dt 0.25 the probe is x + d * 0.25 and the full step 8 pixels at agility 1.
    const struct {
        float scale;
        float x;
        float opponentX;
        bool attacking;
        float expectedX;
    } cases[] = {
        {1, 32.25f, 400, false, 32.25f}, // probe on the left bound: stays
        {1, 32.5f, 400, false, 24.5f},   // probe inside: the full step passes the bound
        {1, 767.75f, 400, false, 767.75f}, {1, 767.5f, 400, false, 775.5f},
        {2, 64.25f, 400, false, 64.25f},   {2, 735.75f, 400, false, 735.75f},
        {2, 735.5f, 300, false, 743.5f},   {1, 767.75f, 900, true, 767.75f}, // attacking too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " x " << c.x);
        Duel duel(c.x, c.opponentX);
        duel.left->scale = c.scale;
        duel.left->attacking = c.attacking;
        duel.left->update(0.25f);
        EXPECT_EQ(duel.left->position.x, c.expectedX);
    }
}
