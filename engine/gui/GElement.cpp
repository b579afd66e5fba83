/*
 * Keeps the element tree's links consistent. addChild, adoptChild and removeChild update children,
 * ownedChildren and the child's parent together, and owns counts a child as owned only when all
 * three agree. The destructor unhooks an element from the renderer's lists and from its parent,
 * and deletes its adopted children. The draw helpers wrap each child pass in a translate, and
 * sometimes a rotate, that they undo afterwards, so the renderer's transform is unchanged on
 * return.
 */
#include "gui/GElement.h"

#include <algorithm>

#include "render/GHandler.h"

void (*GElement::onDestroyed)(GElement* element) = nullptr;

GElement::~GElement() {
    if (onDestroyed)
        onDestroyed(this);
    // Skipped while the renderer is not live, and for the renderer itself, which is an element
    // too.
    if (GHandler::isLive() && this != &theRenderer) {
        theRenderer.removeElement(this);
        theRenderer.removeReceiver(this);
        theRenderer.cancelDelete(this);
    }
    if (parent) {
        // Settled here rather than in notify, which a class may override.
        parent->forgetOwned(this);
        // The parent's notify erases this element from its children, then passes the event to the
        // remaining ones.
        parent->notify(NotifyRemoved, this);
    }
    // One adopted child at a time, each once however often it is listed: a child's destructor
    // may delete another of them, which then leaves both lists as it goes.
    for (;;) {
        // The search restarts after every delete, because a nested destructor may have changed
        // children; owns also passes over a child whose parent now points elsewhere.
        auto found = std::find_if(children.begin(), children.end(),
                                  [this](GElement* child) { return owns(child); });
        if (found == children.end())
            break;
        GElement* child = *found;
        // Every listing is erased before the delete, so a child listed twice is deleted once. Its
        // parent is cleared so its destructor does not call back into this half-destroyed element.
        children.erase(std::remove(children.begin(), children.end(), child), children.end());
        forgetOwned(child);
        child->parent = nullptr;
        delete child;
    }
    // The other children outlive their parent as orphans: they must never call back through it.
    for (GElement* child : children)
        if (child->parent == this)
            child->parent = nullptr;
}

void GElement::addChild(GElement* child) {
    if (!child || child == this)
        return;
    // removeChild on the old parent also drops it from that parent's adopted list, so the child
    // arrives lent.
    if (child->parent && child->parent != this)
        child->parent->removeChild(child);
    // A child already listed here keeps its place instead of being appended again.
    if (std::find(children.begin(), children.end(), child) == children.end())
        children.push_back(child);
    child->parent = this;
}

void GElement::adoptChild(GElement* child) {
    addChild(child);
    // Same guards as addChild, so null or this element is never recorded as owned.
    if (child && child != this &&
        std::find(ownedChildren.begin(), ownedChildren.end(), child) == ownedChildren.end())
        ownedChildren.push_back(child);
}

void GElement::removeChild(GElement* child) {
    children.erase(std::remove(children.begin(), children.end(), child), children.end());
    forgetOwned(child);
    // Parent is cleared only if it points here, leaving a child already moved elsewhere untouched.
    if (child && child->parent == this)
        child->parent = nullptr;
}

bool GElement::owns(const GElement* child) const {
    return child && child->parent == this &&
           std::find(ownedChildren.begin(), ownedChildren.end(), child) != ownedChildren.end() &&
           std::find(children.begin(), children.end(), child) != children.end();
}

void GElement::forgetOwned(const GElement* child) {
    ownedChildren.erase(std::remove(ownedChildren.begin(), ownedChildren.end(), child),
                        ownedChildren.end());
}

// Unlike drawVisibleChildren, this neither rotates nor checks visibility.
void GElement::draw(GHandler* renderer) {
    renderer->translate(position.x, position.y, position.z);
    for (GElement* child : children)
        child->draw(renderer);
    renderer->translate(-position.x, -position.y, -position.z);
}

void GElement::drawVisibleChildren(GHandler* renderer) {
    renderer->translate(position.x, position.y, position.z);
    renderer->rotate(rotation);
    for (GElement* child : children)
        if (child->visible)
            child->draw(renderer);
    renderer->rotate(-rotation);
    renderer->translate(-position.x, -position.y, -position.z);
}

void GElement::drawShapeAndChildren(GHandler* renderer) {
    renderer->setColour(colour.r, colour.g, colour.b, colour.a);
    drawShape(renderer);
    drawVisibleChildren(renderer);
}

void GElement::enterFrame(GHandler* renderer) const {
    renderer->translate(position.x, position.y, position.z);
    renderer->rotate(rotation);
    // leaveFrame undoes the translate and rotate but not the pivot, which stays as set here.
    renderer->setPivot(pivot.x, pivot.y);
}

void GElement::leaveFrame(GHandler* renderer) const {
    renderer->rotate(-rotation);
    renderer->translate(-position.x, -position.y, -position.z);
}

void GElement::drawShape(GHandler* renderer) {
    renderer->translate(position.x, position.y, position.z);
    for (GElement* child : children)
        child->drawShape(renderer);
    renderer->translate(-position.x, -position.y, -position.z);
}

void GElement::clicked(GHandler* /*renderer*/, bool /*otherButton*/, bool /*pressed*/) {}

// The default drops the coordinates, so only overriders such as GDropDown use them.
void GElement::clickedAt(GHandler* renderer, bool otherButton, bool pressed, int /*x*/, int /*y*/) {
    clicked(renderer, otherButton, pressed);
}

void GElement::setColour(float r, float g, float b, float a) {
    colour = glm::vec4(r, g, b, a);
}

void GElement::notify(int event, GElement* source) {
    if (event == NotifyRemoved)
        children.erase(std::remove(children.begin(), children.end(), source), children.end());
    // Children may leave the list while they are told (a removal), so walk a stable index.
    for (std::size_t i = 0; i < children.size(); ++i)
        children[i]->notify(event, this);
}
