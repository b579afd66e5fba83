#pragma once

/// \file
/// GFade, an element that draws its children for a number of frames and then goes.

#include "gui/GElement.h"

/// Draws its children for lifetime + 1 frames, then deletes itself at the end of the last one
/// through the renderer's pending deletes, which takes it out of the renderer, its parent and
/// every screen's lists. Its owner must not delete it as well. It has no shape of its own: give
/// it what it shows with adoptChild, and that goes with it.
class GFade : public GElement {
public:
    /// Draws the children, moved to its position, counts a frame down and, past the last,
    /// queues itself for deletion (GHandler::scheduleDelete).
    void draw(GHandler* renderer) override;

    /// Frames left; each draw counts one down.
    int lifetime = 0;
};
