#include "gui/GButton.h"

#include <algorithm>

#include "gui/ButtonHook.h"
#include "render/GHandler.h"

GButton::~GButton() {
    // One owned child at a time, each once however often it is listed. A child's destructor
    // may delete another of them, which then tells this button and leaves both lists.
    for (;;) {
        auto found = std::find_if(children.begin(), children.end(),
                                  [this](GElement* child) { return owns(child); });
        if (found == children.end())
            break;
        GElement* child = *found;
        forget(child);
        child->parent = nullptr;
        delete child;
    }
}

bool GButton::owns(const GElement* child) const {
    return child && child->parent == this &&
           std::find(ownedChildren.begin(), ownedChildren.end(), child) != ownedChildren.end() &&
           std::find(children.begin(), children.end(), child) != children.end();
}

void GButton::forget(GElement* child) {
    children.erase(std::remove(children.begin(), children.end(), child), children.end());
    ownedChildren.erase(std::remove(ownedChildren.begin(), ownedChildren.end(), child),
                        ownedChildren.end());
}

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

void GButton::notify(int event, GElement* source) {
    if (event == NotifyRemoved)
        ownedChildren.erase(std::remove(ownedChildren.begin(), ownedChildren.end(), source),
                            ownedChildren.end());
    GForm::notify(event, source);
}

void GButton::adoptChild(GElement* child) {
    children.push_back(child);
    child->parent = this;
    if (std::find(ownedChildren.begin(), ownedChildren.end(), child) == ownedChildren.end())
        ownedChildren.push_back(child);
}
