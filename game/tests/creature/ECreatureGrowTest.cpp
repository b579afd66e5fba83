/*
 * Tests of the pet on the pet-care screen, each driven by calling its update with a chosen step
 * length and checking sprites, position and timers afterwards. The fixture hands out the pet, its
 * stats, the screen and the atlas pictures to compare with; a test sets stats or the pet's own
 * timers first, and the next update shows the effect. Sizes, state flags, waste and death come
 * from the stats, while walking and hopping run on the pet's targetX, stepTimer and hopTimer.
 */
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "GameRules.h"
#include "creature/EPoop.h"
#include "support/PetScreenFixture.h"

using pettest::sameLook;

namespace {

// The z of a sprite is dropped so that placements compare as plain 2D points.
glm::vec2 at(const GSprite& sprite) {
    return glm::vec2(sprite.position.x, sprite.position.y);
}

} // namespace

using ECreatureGrowTest = PetScreenTest;

TEST_F(ECreatureGrowTest, NewbornStandsAtTheMiddleAfterItsFirstStep) {
    ECreatureGrow* p = pet();
    EXPECT_TRUE(p->isKind(0));
    EXPECT_TRUE(p->isKind(1));
    EXPECT_FALSE(p->isKind(2));
    // Its sprites are in layer 3, the face over the body and the icon over the bubble.
    const std::list<GElement*> expected = {&p->body, &p->face, &p->bubble, &p->icon};
    EXPECT_EQ(screen->layers[3], expected);

    stats().bodyKind = 1.0f;
    p->update(1.0f / 60.0f);
    EXPECT_EQ(p->scale, 1.0f);
    // The body's corner is the position less 16 and 31 per scale unit: (400 - 16, 250 - 31) =
    // (384, 219) at scale 1.
    EXPECT_EQ(at(p->body), glm::vec2(384.0f, 219.0f));
    EXPECT_EQ(at(p->face), glm::vec2(384.0f, 219.0f));
    // The bubble sits a further 16 left and 64 up from the body: (384 - 16, 219 - 64) = (368,
    // 155).
    EXPECT_EQ(at(p->bubble), glm::vec2(368.0f, 155.0f));
    EXPECT_EQ(at(p->icon), glm::vec2(368.0f, 155.0f));
    EXPECT_FALSE(p->bubble.visible);
    EXPECT_FALSE(p->icon.visible);
    EXPECT_TRUE(sameLook(p->body, creature("LegsBody")));
    EXPECT_TRUE(sameLook(p->face, creature("Face")));
    EXPECT_EQ(p->body.colour, glm::vec4(stats().colour, 1.0f));
    EXPECT_EQ(p->face.colour, glm::vec4(1.0f));
    EXPECT_GE(p->targetX, 350.0f);
    EXPECT_LE(p->targetX, 450.0f);
}

TEST_F(ECreatureGrowTest, ScaleIsTheSizeRoundedToAWholeNumberAndAtLeastOne) {
    const struct {
        float size;
        float scale;
    } cases[] = {{0.2f, 1.0f}, {1.4f, 1.0f}, {2.49f, 2.0f}, {2.5f, 3.0f}, {7.6f, 8.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        stats().size = c.size;
        // The bubble must be showing for the icon's width to be checked.
        stats().waste = 12.0f; // shows the bubble
        pet()->update(1.0f / 60.0f);
        const float s = c.scale;
        EXPECT_EQ(pet()->scale, s);
        EXPECT_EQ(pet()->body.width, 32.0f * s);
        EXPECT_EQ(pet()->face.height, 32.0f * s);
        // The bubble's icon is at the icons' scale whatever the pet's.
        EXPECT_EQ(pet()->icon.width, icon("Food", iconSprite::scale).width);
        // At size 7.6 the scale is 8, which puts the body at (400 - 128, 250 - 248) = (272, 2).
        EXPECT_EQ(at(pet()->body), glm::vec2(400.0f - 16.0f * s, 250.0f - 31.0f * s));
        EXPECT_EQ(at(pet()->bubble),
                  glm::vec2(400.0f - 16.0f - 16.0f * s, 250.0f - 64.0f - 31.0f * s));
    }
}

TEST_F(ECreatureGrowTest, WalksOnePixelPerStepTickWhateverTheStepLength) {
    ECreatureGrow* p = pet();
    int moves = 0;
    // Even a five-second step moves at most one pixel, so a long frame cannot carry the pet past
    // its walking range of 340 to 460.
    for (float dt : {1.0f / 60.0f, 0.5f, 5.0f}) {
        for (int i = 0; i < 400; ++i) {
            const float x = p->position.x;
            p->update(dt);
            const float dx = p->position.x - x;
            ASSERT_LE(std::fabs(dx), 1.0f) << "dt " << dt;
            if (dx != 0.0f) {
                ++moves;
                EXPECT_EQ(p->facingLeft, dx < 0.0f);
                EXPECT_EQ(p->body.flipX, p->facingLeft);
                EXPECT_EQ(p->face.flipX, p->facingLeft);
            }
            EXPECT_EQ(p->position.y, 250.0f);
            ASSERT_GE(p->position.x, 340.0f);
            ASSERT_LE(p->position.x, 460.0f);
        }
    }
    EXPECT_GT(moves, 100);
}

// Each trial puts the pet 9 pixels from its target with the step due; one update must pick a new
// target, take a single pixel towards it and restart the step wait somewhere from 0.4 to 0.8.
TEST_F(ECreatureGrowTest, AnArrivedPetPicksANewTargetAndStepsTowardsItInTheSameTick) {
    ECreatureGrow* p = pet();
    bool sawHop = false;
    bool sawNoHop = false;
    // Whether a hop starts is random, so twenty trials are used to see both outcomes.
    for (int trial = 0; trial < 20; ++trial) {
        p->hopTimer = 0.0f;
        p->position.x = 400.0f;
        p->targetX = 409.0f;
        p->stepTimer = 0.0f;
        p->update(0.01f);
        EXPECT_NE(p->targetX, 409.0f);
        EXPECT_EQ(std::fabs(p->position.x - 400.0f), 1.0f);
        EXPECT_EQ(p->facingLeft, p->targetX < 400.0f);
        EXPECT_GT(p->stepTimer, 0.4f - 0.001f);
        EXPECT_LT(p->stepTimer, 0.8f + 0.001f);
        (p->hopTimer == 1.0f ? sawHop : sawNoHop) = true;
    }
    EXPECT_TRUE(sawHop);
    EXPECT_TRUE(sawNoHop);

    // A bigger pet steps more often.
    stats().size = 4.0f;
    p->hopTimer = 0.0f;
    p->stepTimer = 0.0f;
    p->update(0.01f);
    // At size 4 the wait is cut to a quarter, so it stays under 0.2.
    EXPECT_LT(p->stepTimer, 0.8f / 4.0f + 0.001f);
}

TEST_F(ECreatureGrowTest, AHoppingPetRisesAndDoesNotWalkButItsStepTimerRunsOn) {
    ECreatureGrow* p = pet();
    stats().size = 2.0f;
    // At 0.25 with scale 2 the body is lifted by 4 pixels.
    p->hopTimer = 0.25f; // the top of a lift
    p->stepTimer = 0.005f;
    p->targetX = 300.0f;
    p->update(0.01f);
    EXPECT_EQ(p->position.x, 400.0f);
    EXPECT_FLOAT_EQ(p->hopTimer, 0.24f);
    // The step wait runs below zero during the hop (0.005 - 0.01), so the step is taken as soon as
    // the hop ends, as the second update shows with x going to 399.
    EXPECT_FLOAT_EQ(p->stepTimer, -0.005f);
    EXPECT_FLOAT_EQ(p->body.position.y, 250.0f - 62.0f - 4.0f);
    EXPECT_EQ(p->bubble.position.y, 250.0f - 64.0f - 62.0f); // the bubble does not hop

    p->hopTimer = 0.0f;
    p->update(0.01f);
    EXPECT_EQ(p->position.x, 399.0f);
    EXPECT_EQ(p->body.position.y, 250.0f - 62.0f);
}

TEST_F(ECreatureGrowTest, FaceAndBubbleFollowThePetsState) {
    // Each case shows which need wins the bubble: tiredness over waste and hunger, waste over
    // hunger, and a sleeping pet only asks for food.
    const float hungry = stats().hungryAt + 1.0f;
    const struct {
        const char* name;
        bool asleep;
        float tiredness;
        float waste;
        float hunger;
        const char* face;
        const char* bubble; // null: no bubble
    } cases[] = {
        {"content", false, 0.0f, 0.0f, 0.0f, "Face", nullptr},
        {"sleepy", false, 31.0f, 12.0f, hungry, "Face", "Sleep"},
        {"needs the toilet", false, 0.0f, 12.0f, hungry, "Face", "Waste"},
        {"hungry", false, 0.0f, 0.0f, hungry, "Face", "Food"},
        {"asleep and content", true, 31.0f, 0.0f, 0.0f, "SleepFace", nullptr},
        {"asleep and hungry", true, 31.0f, 0.0f, hungry, "SleepFace", "Food"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stats().asleep = c.asleep;
        stats().tiredness = c.tiredness;
        stats().waste = c.waste;
        stats().hunger = c.hunger;
        // A negative step wait means a step is due, so an awake pet could move; an asleep one must
        // leave both x and the timer as they were.
        pet()->stepTimer = -1.0f;
        const float x = pet()->position.x;
        pet()->update(1.0f / 60.0f);
        EXPECT_TRUE(sameLook(pet()->face, creature(c.face)));
        EXPECT_EQ(pet()->bubble.visible, c.bubble != nullptr);
        EXPECT_EQ(pet()->icon.visible, c.bubble != nullptr);
        if (c.bubble) {
            EXPECT_TRUE(sameLook(pet()->icon, icon(c.bubble, iconSprite::scale)));
        }
        // A sleeping pet stands still and its timers wait.
        if (c.asleep) {
            EXPECT_EQ(pet()->position.x, x);
            EXPECT_EQ(pet()->stepTimer, -1.0f);
        }
    }
}

TEST_F(ECreatureGrowTest, ADeadPetIsFrozenAsItLastStoodWithNoBubble) {
    ECreatureGrow* p = pet();
    // Hunger is set so the bubble is up before death and must then disappear.
    stats().hunger = stats().hungryAt + 1.0f;
    p->targetX = 300.0f;
    p->stepTimer = -1.0f;
    p->update(0.01f); // a step to the left
    ASSERT_TRUE(p->facingLeft);
    p->hopTimer = 0.25f;
    p->update(0.01f); // lifted
    ASSERT_TRUE(p->bubble.visible);
    const glm::vec3 bodyAt = p->body.position;
    ASSERT_LT(bodyAt.y, 219.0f);

    stats().dead = true;
    // Three half-second updates would walk or land an alive pet, so unchanged placement shows that
    // every update is frozen.
    for (int i = 0; i < 3; ++i)
        p->update(0.5f);
    EXPECT_TRUE(sameLook(p->face, creature("DeadFace")));
    EXPECT_FALSE(p->bubble.visible);
    EXPECT_FALSE(p->icon.visible);
    EXPECT_EQ(p->position.x, 399.0f);
    EXPECT_EQ(p->body.position, bodyAt);
    EXPECT_EQ(p->face.position, bodyAt);
    EXPECT_TRUE(p->body.flipX);
    EXPECT_TRUE(p->face.flipX);
}

TEST_F(ECreatureGrowTest, DroppedWasteBecomesOneWasteEntityWherePetStands) {
    ECreatureGrow* p = pet();
    // Making the screen current lets the renderer's lists receive the new sprite too.
    game.setState(screen);
    p->position.x = 377.0f;
    stats().droppedWaste = 15.5f;
    p->update(1.0f / 60.0f);
    EXPECT_EQ(stats().droppedWaste, 0.0f);
    // The new waste is appended after the one entity already on the screen.
    ASSERT_EQ(screen->entities.size(), 2u);
    auto* poop = dynamic_cast<EPoop*>(screen->entities.back());
    ASSERT_NE(poop, nullptr);
    EXPECT_EQ(poop->position, p->position);
    EXPECT_FLOAT_EQ(poop->lifetime, droppedWasteShownFor);
    // Shown at once, at the waste picture's own size.
    EXPECT_EQ(screen->layers[3].back(), &poop->sprite);
    EXPECT_EQ(theRenderer.layerElements[3].back(), &poop->sprite);
    EXPECT_TRUE(sameLook(poop->sprite, icon("Waste")));

    // droppedWaste was reset to 0, so a second update adds nothing.
    p->update(1.0f / 60.0f);
    EXPECT_EQ(screen->entities.size(), 2u);
}
