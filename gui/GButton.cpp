#include "gui/GButton.h"

#include <algorithm>

#include "gui/ButtonHook.h"
#include "render/GHandler.h"

GButton::~GButton() {
    // Taken out of the list first, so that deleting a child cannot change the list being walked.
    std::vector<GElement*> attached;
    attached.swap(children);
    for (GElement* child : attached) {
        const bool owned =
            std::find(ownedChildren.begin(), ownedChildren.end(), child) != ownedChildren.end();
        if (owned && child->parent == this) {
            child->parent = nullptr;
            delete child;
        } else {
            children.push_back(child);
        }
    }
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
    ownedChildren.push_back(child);
}
