#pragma once

#include <string>

#include <glm/glm.hpp>

#include "creature/Entity.h"
#include "gui/GSprite.h"

// The body picture of each body kind: 0 "Body", 1 "LegsBody".
extern const std::string bodySpriteNames[2];

// The pet as it is seen on the pet-care screen: body, face, speech bubble and status icon. It
// keeps no needs of its own; every step it reads the record of gamePlaying and follows it.
class ECreatureGrow : public Entity {
public:
    // Puts the four sprites in layer 3 of gamePlaying, which must exist with its atlases.
    ECreatureGrow();
    // Takes the four sprites out of the screen's lists first: they are members, not the screen's.
    ~ECreatureGrow() override;

    void update(float dt) override;
    bool isKind(int kind) const override { return kind == 0 || kind == 1; }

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
};
