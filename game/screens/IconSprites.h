#pragma once

// Every name the game asks the icon atlas for. tools/art/make_art.py --check reads this file
// and fails when the atlas lacks one of them.
namespace iconSprite {
constexpr const char* atlasFile = "Icons.sprt";
// Every icon is drawn at twice its size in the atlas.
constexpr float scale = 2.0f;

constexpr const char* arrow = "Arrow";
constexpr const char* food = "Food";
constexpr const char* redFood = "RedFood"; // no food left
constexpr const char* dolla = "Dolla";
constexpr const char* redDolla = "RedDolla"; // no money left
constexpr const char* sword = "Sword";
constexpr const char* shield = "Shield";
constexpr const char* door = "Door";
constexpr const char* sleep = "Sleep";
constexpr const char* toilet = "Toilet";
constexpr const char* dead = "Dead"; // also the grave
constexpr const char* waste = "Waste";
constexpr const char* icon = "Icon"; // the pet's status icon before its first need
constexpr const char* bubble = "Bubble";

constexpr const char* all[] = {arrow, food,  redFood, dolla, redDolla, sword, shield,
                               door,  sleep, toilet,  dead,  waste,    icon,  bubble};
} // namespace iconSprite
