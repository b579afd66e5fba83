/*
 * Tests of the waste entity: its update puts its sprite at its position and counts its lifetime
 * down, asking the screen for removal only once the lifetime is below zero, and deleting it takes
 * the sprite off every screen and renderer layer.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "creature/EPoop.h"
#include "support/PetScreenFixture.h"

using EPoopTest = PetScreenTest;

TEST_F(EPoopTest, AsksForRemovalOnlyOnceItsLifetimeIsBelowZero) {
    auto* poop = new EPoop();
    screen->entities.push_back(poop);
    EXPECT_FALSE(poop->isKind(1));
    poop->position = glm::vec2(320.0f, 250.0f);
    poop->lifetime = 0.5f;

    poop->update(0.25f);
    EXPECT_EQ(poop->sprite.position, glm::vec3(320.0f, 250.0f, 0.0f));
    // 0.5 - 0.25 - 0.25 leaves exactly 0, which is not yet below zero.
    poop->update(0.25f); // exactly 0 left
    EXPECT_TRUE(screen->removals.empty());
    poop->update(0.25f);
    EXPECT_EQ(screen->removals, std::list<Entity*>{poop});
}

TEST_F(EPoopTest, DeletingItLeavesNoSpriteBehind) {
    game.setState(screen);
    auto* poop = new EPoop();
    // Layer 3 holds the pet's four sprites plus the new waste sprite.
    EXPECT_EQ(screen->layers[3].size(), 5u);
    EXPECT_EQ(theRenderer.layerElements[3].size(), 5u);
    GElement* sprite = &poop->sprite;
    delete poop;
    for (const auto& list : screen->layers)
        EXPECT_EQ(std::count(list.begin(), list.end(), sprite), 0);
    for (const auto& list : theRenderer.layerElements)
        EXPECT_EQ(std::count(list.begin(), list.end(), sprite), 0);
}
