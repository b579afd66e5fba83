#pragma once

// The names the tour asks the game's icon atlas for, named here for the same reason as in
// TourCreatureSprites.h; tools/art/make_art.py --check reads this file too.
namespace tourIconSprite {
constexpr const char* atlasFile = "Icons.sprt";

constexpr const char* food = "Food";
constexpr const char* dolla = "Dolla";
constexpr const char* sword = "Sword";
constexpr const char* shield = "Shield";

constexpr const char* all[] = {food, dolla, sword, shield};
} // namespace tourIconSprite
