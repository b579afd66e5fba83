#include "gui/GButton.h"

#include "gui/ButtonHook.h"
#include "render/GHandler.h"

void GButton::draw(GHandler* renderer) {
    // drawShape's copy of the children is for the pick pass; here they would be drawn twice.
    renderer->setColour(colour.r, colour.g, colour.b, colour.a);
    GForm::drawShape(renderer);
    drawVisibleChildren(renderer);
}

void GButton::drawShape(GHandler* renderer) {
    GForm::drawShape(renderer);
    // In the pick pass this makes the visible children part of the button.
    renderer->translate(position.x, position.y, 0.0f);
    renderer->rotate(rotation);
    for (GElement* child : children)
        if (child->visible)
            child->drawShape(renderer);
    renderer->rotate(-rotation);
    renderer->translate(-position.x, -position.y, 0.0f);
}

void GButton::clicked(GHandler* /*renderer*/, bool otherButton, bool pressed) {
    if (!pressed || otherButton || !hook)
        return;
    // The hook may delete this button (the title screen's Start does): touch nothing after it.
    hook->buttonPressed(id, this);
}
