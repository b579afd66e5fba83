#pragma once

// Every name the game asks the backdrop atlas for. tools/art/make_art.py --check reads this
// file and fails when the atlas lacks one of them.
namespace backSprite {
constexpr const char* atlasFile = "Back.sprt";

constexpr const char* playing = "Default"; // the pet-care screen
constexpr const char* shop = "Shop";
constexpr const char* battle = "Battle";

constexpr const char* all[] = {playing, shop, battle};
} // namespace backSprite
