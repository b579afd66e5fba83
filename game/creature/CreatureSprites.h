#pragma once

// Every name the game asks the creature atlas for. tools/art/make_art.py --check reads this
// file and fails when the atlas lacks one of them.
namespace creatureSprite {
constexpr const char* atlasFile = "Creature.sprt";

constexpr const char* body = "Body";         // body kind 0
constexpr const char* legsBody = "LegsBody"; // body kind 1, twice as quick in a fight
constexpr const char* face = "Face";
constexpr const char* sleepFace = "SleepFace";
constexpr const char* deadFace = "DeadFace";
constexpr const char* angryFace = "AngryFace"; // in a fight

constexpr const char* all[] = {body, legsBody, face, sleepFace, deadFace, angryFace};
} // namespace creatureSprite
