#pragma once

/// \file
/// GMouseOver, a panel that lights up under the pointer.

#include <glm/glm.hpp>

#include "gui/GForm.h"

/// A panel that takes its hover colour while the pointer is over it, after a delay in frames,
/// and can show its children only then (a tooltip). Every labelled button carries one.
class GMouseOver : public GForm {
public:
    /// The quad, in the hover colour once the pointer has been strictly inside it for delay
    /// frames, else in its colour made opaque; then the children, in the frame the panel itself
    /// is drawn in (not moved to its position). The pointer is compared with the panel in its
    /// parent's frame, taking off the parent's position alone: exact for a panel on a top-level
    /// element of a layer of scale 1, as a button's highlight is.
    void draw(GHandler* renderer) override;

    /// Frames of hovering still to wait before the highlight shows.
    int countdown = 0;
    /// What countdown restarts from whenever the pointer is elsewhere.
    int delay = 0;
    /// Show the children only while highlighted.
    bool childrenOnHover = false;
    /// The colour while highlighted.
    glm::vec4 hoverColour{1.0f, 1.0f, 1.0f, 1.0f};
};
