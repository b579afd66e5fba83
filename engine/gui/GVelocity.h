#pragma once

#include <glm/glm.hpp>

#include "gui/GElement.h"

// Moves itself, and with it its children, by a fixed step on every frame it is drawn.
class GVelocity : public GElement {
public:
    void draw(GHandler* renderer) override;

    // Added to the position on each draw: per frame, not per second.
    glm::vec3 velocity{0.0f, 0.0f, 0.0f};
};
