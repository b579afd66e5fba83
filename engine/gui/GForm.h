#pragma once

#include <glm/glm.hpp>

#include "gui/GElement.h"

// A rectangular panel, plain or textured. It can size and place itself as fractions of the
// element it is laid out against (its parent, or the renderer for a top-level panel) plus fixed
// offsets, keep an aspect ratio, and turn about a pivot given as a fraction of its size.
class GForm : public GElement {
public:
    void draw(GHandler* renderer) override;
    void drawShape(GHandler* renderer) override;
    void notify(int event, GElement* source) override;

    // Lays the panel out against source's size; the children follow through notify.
    void layOut(const GElement& source);

    // The offsets apply only to the fields that are relative.
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float offsetW = 0.0f;
    float offsetH = 0.0f;
    float pivotFracX = 0.0f;
    float pivotFracY = 0.0f;
    // Fractions of the source's width or height; negative or not a number: absolute.
    float relW = -1.0f;
    float relH = -1.0f;
    float relX = -1.0f;
    float relY = -1.0f;
    // Width divided by height, enforced at layout when greater than 0.
    float aspect = -1.0f;
    // Negative: a plain quad in the colour multiplier.
    int textureSlot = -1;
    int layer = -1;
    glm::vec2 uvMin{0.02f, 0.02f};
    glm::vec2 uvMax{1.0f, 1.0f};
};
