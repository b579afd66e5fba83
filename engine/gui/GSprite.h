#pragma once

#include <glm/glm.hpp>

#include "gui/GElement.h"

// A named picture cut from an atlas: a texture slot, a texture rectangle and a size. Owners keep
// their own sprites and give them a look copied from the atlas's templates.
class GSprite : public GElement {
public:
    // Untextured and 0 by 0, so it draws nothing visible until it gets a look.
    GSprite();
    // Copies only the look; the copy has the element defaults for everything else.
    GSprite(const GSprite& other);
    GSprite& operator=(const GSprite&) = delete;

    // Takes width, height, mirroring, slot and texture rectangle; keeps position and colour.
    void setLook(const GSprite& other);

    void draw(GHandler* renderer) override;
    void drawShape(GHandler* renderer) override;

    int textureSlot = -1;              // negative: untextured
    glm::vec3 uvMin{0.0f, 0.0f, 0.0f}; // top-left texture coordinate and the array layer
    glm::vec3 uvMax{0.0f, 0.0f, 0.0f}; // bottom-right; its layer is not used
    bool flipX = false;                // mirror left to right
};

// A copy of the sprite's look enlarged by factor (icons and buttons are drawn doubled, the pet
// at its size); everything else has the element defaults.
GSprite scaledCopy(const GSprite& sprite, float factor);
