#pragma once

// The names the tour asks the game's creature atlas for. The tour shows the game's pictures but
// is built on the engine alone, so it names them itself; tools/art/make_art.py --check reads
// this file and fails when the atlas lacks one of them.
namespace tourCreatureSprite {
constexpr const char* atlasFile = "Creature.sprt";

constexpr const char* body = "Body";
constexpr const char* face = "Face";

constexpr const char* all[] = {body, face};
} // namespace tourCreatureSprite
