#pragma once

/// \file
/// GForm, a rectangular panel that can lay itself out.

#include <glm/glm.hpp>

#include "gui/GElement.h"

/// A rectangular panel, plain or textured. It can size and place itself as fractions of the
/// element it is laid out against (its parent, or the renderer for a top-level panel) plus fixed
/// offsets, keep an aspect ratio, and turn about a pivot given as a fraction of its size.
class GForm : public GElement {
public:
    /// The quad in the panel's colour, then the visible children over it, in its frame.
    void draw(GHandler* renderer) override;
    /// The quad alone: width by height from the top-left corner at depth -1, turned about the
    /// pivot; plain, or the texture rectangle of its slot's layer.
    void drawShape(GHandler* renderer) override;
    /// A NotifyLayout lays the panel out against source; every event then goes on to the
    /// children.
    void notify(int event, GElement* source) override;

    /// Lays the panel out against source's size; the children follow through notify. The
    /// relative fields (not negative, not a number) take their fraction of source's size plus
    /// their offset; with an aspect, a relative width sets the height, or else the height sets
    /// the width; the pivot is set from the pivot fractions.
    void layOut(const GElement& source);

    float offsetX = 0.0f;    ///< added to the x that relX gives
    float offsetY = 0.0f;    ///< added to the y that relY gives
    float offsetW = 0.0f;    ///< added to the width that relW gives
    float offsetH = 0.0f;    ///< added to the height that relH gives
    float pivotFracX = 0.0f; ///< the pivot's x as a fraction of the width, for layOut
    float pivotFracY = 0.0f; ///< the pivot's y as a fraction of the height, for layOut
    float relW = -1.0f;      ///< the width as a fraction of the source's; negative: absolute
    float relH = -1.0f;      ///< the height as a fraction of the source's; negative: absolute
    float relX = -1.0f;      ///< x as a fraction of the source's width; negative: absolute
    float relY = -1.0f;      ///< y as a fraction of the source's height; negative: absolute
    /// Width divided by height, enforced at layout when greater than 0.
    float aspect = -1.0f;
    /// Negative: a plain quad in the colour multiplier.
    int textureSlot = -1;
    /// The array layer of the slot that the panel shows.
    int layer = -1;
    glm::vec2 uvMin{0.02f, 0.02f}; ///< the texture rectangle's top-left corner, from 0 to 1
    glm::vec2 uvMax{1.0f, 1.0f};   ///< the texture rectangle's bottom-right corner
};
