#include "gui/GMouseOver.h"

#include <cmath>

#include "render/GHandler.h"

void GMouseOver::draw(GHandler* renderer) {
    const glm::ivec2 pointer = renderer->mousePosition();
    // Away from the pointer the panel is opaque, whatever its own alpha.
    renderer->setColour(colour.r, colour.g, colour.b, 1.0f);
    float mx = static_cast<float>(pointer.x);
    float my = static_cast<float>(pointer.y);
    // Only the direct parent's offset is taken off, without the layer scale: exact for a panel
    // whose parent is a top-level element of a layer of scale 1, which is how buttons use it.
    // Truncated as whole pixels, but in floats: a parent far off screen or at NaN is no int.
    if (parent) {
        mx = std::trunc(mx - parent->position.x);
        my = std::trunc(my - parent->position.y);
    }
    // Strict on every side: a pointer on an edge is outside.
    const bool over =
        position.x + width > mx && mx > position.x && position.y + height > my && my > position.y;

    bool drawChildren = true;
    if (over) {
        if (countdown <= 0)
            renderer->setColour(hoverColour.r, hoverColour.g, hoverColour.b, hoverColour.a);
        else if (childrenOnHover)
            drawChildren = false;
        --countdown;
    } else {
        countdown = delay;
        if (childrenOnHover)
            drawChildren = false;
    }

    drawShape(renderer);
    // The children share the panel's frame rather than one moved to its position.
    if (drawChildren)
        for (GElement* child : children)
            child->draw(renderer);
}
