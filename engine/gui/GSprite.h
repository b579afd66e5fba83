#pragma once

/// \file
/// GSprite, a picture from an atlas, and scaledCopy.

#include <glm/glm.hpp>

#include "gui/GElement.h"

/// A named picture cut from an atlas: a texture slot, a texture rectangle and a size. Owners keep
/// their own sprites and give them a look copied from the atlas's templates.
class GSprite : public GElement {
public:
    /// Untextured and 0 by 0, so it draws nothing visible until it gets a look. Given a width
    /// and a height instead, it is a flat quad in its colour.
    GSprite();
    /// Copies only the look; the copy has the element defaults for everything else.
    GSprite(const GSprite& other);
    GSprite& operator=(const GSprite&) = delete;

    /// Takes width, height, mirroring, slot and texture rectangle; keeps position and colour.
    void setLook(const GSprite& other);

    /// The quad in the sprite's colour, then the visible children over it, in its frame.
    void draw(GHandler* renderer) override;
    /// The quad alone: width by height from the top-left corner at depth -1, turned about the
    /// pivot; plain, or the texture rectangle of its slot.
    void drawShape(GHandler* renderer) override;

    int textureSlot = -1;              ///< negative: untextured
    glm::vec3 uvMin{0.0f, 0.0f, 0.0f}; ///< top-left texture coordinate and the array layer
    glm::vec3 uvMax{0.0f, 0.0f, 0.0f}; ///< bottom-right; its layer is not used
    bool flipX = false;                ///< mirror left to right
};

/// A copy of the sprite's look enlarged by factor (icons and buttons are drawn doubled, the pet
/// at its size); everything else has the element defaults. Pixel art keeps its pixels square
/// and sharp at whole-number factors.
GSprite scaledCopy(const GSprite& sprite, float factor);
