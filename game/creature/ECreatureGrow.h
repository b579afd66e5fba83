#pragma once

#include <string>

#include <glm/glm.hpp>

#include "creature/Entity.h"
#include "gui/GSprite.h"

// The body picture of each body kind: 0 creatureSprite::body, 1 creatureSprite::legsBody.
extern const std::string bodySpriteNames[2];
// The entry of that table for a record's body kind: only 0 and 1 are ever drawn; anything else
// falls to the nearer end of the table.
const std::string& bodySpriteName(float bodyKind);

// The pet as it is seen on the pet-care screen: body, face, speech bubble and status icon. It
// keeps no needs of its own; every step it reads the record of gamePlaying and follows it.
class ECreatureGrow : public Entity {
public:
    // Puts the four sprites in LayerSprites of gamePlaying, which must exist with its atlases.
    ECreatureGrow();
    // Takes the four sprites out of the screen's lists first: they are members, not the screen's.
    ~ECreatureGrow() override;

    void update(float dt) override;
    bool isKind(int kind) const override { return kind == anyKind || kind == petKind; }

    GSprite body; // tinted with the pet's colour
    GSprite face;
    GSprite bubble;
    GSprite icon;
    glm::vec2 position{400.0f, 250.0f}; // the pet's feet, in screen pixels; only x changes
    bool facingLeft = false;
    float scale = 1.0f; // whole-number drawing scale, 1 to 8
    float targetX = 400.0f;
    float stepTimer = 0.5f; // seconds until the next one-pixel step
    float hopTimer = 0.0f;  // seconds of hopping left

private:
    // Hops, or takes a one-pixel step towards targetX when one is due; gives how far the body
    // is lifted (negative: up).
    float walk(float dt);
    // The icon of the pet's most pressing need in its bubble; none hides both.
    void showNeed(const char* need);
    // Turns the four sprites the way the pet faces and puts them over its feet.
    void place(float hopY);
};
