#pragma once

#include <glm/glm.hpp>

#include "gui/GForm.h"

// A panel that takes its hover colour while the pointer is over it, after a delay in frames,
// and can show its children only then (a tooltip). Every labelled button carries one.
class GMouseOver : public GForm {
public:
    void draw(GHandler* renderer) override;

    // Frames of hovering still to wait before the highlight shows.
    int countdown = 0;
    // What countdown restarts from whenever the pointer is elsewhere.
    int delay = 0;
    bool childrenOnHover = false;
    glm::vec4 hoverColour{1.0f, 1.0f, 1.0f, 1.0f};
};
