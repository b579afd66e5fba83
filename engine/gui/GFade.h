#pragma once

#include "gui/GElement.h"

// Draws its children for lifetime + 1 frames, then deletes itself at the end of the last one
// through the renderer's pending deletes, which takes it out of the renderer, its parent and
// every screen's lists. Its owner must not delete it as well.
class GFade : public GElement {
public:
    void draw(GHandler* renderer) override;

    // Frames left; each draw counts one down.
    int lifetime = 0;
};
