#pragma once

/// \file
/// GVelocity, an element that moves by a fixed step each frame.

#include <glm/glm.hpp>

#include "gui/GElement.h"

/// Moves itself, and with it its children, by a fixed step on every frame it is drawn. It has no
/// shape of its own: give it what it moves with adoptChild, and that goes with it.
class GVelocity : public GElement {
public:
    /// Adds velocity to the position, then draws the children there.
    void draw(GHandler* renderer) override;

    /// Added to the position on each draw: per frame, not per second.
    glm::vec3 velocity{0.0f, 0.0f, 0.0f};
};
