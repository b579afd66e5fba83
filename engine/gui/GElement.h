#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "gui/InputHook.h"

class GHandler;

// The events that GElement::notify carries down an element tree.
enum NotifyEvent : int {
    NotifyLayout = 0,  // lay out against the source's size
    NotifyFocus = 1,   // a text field took the keyboard focus
    NotifyRemoved = 2, // the source is being destroyed
};

// A node of the scene: position, size, rotation, colour, visibility, picking and children.
// It draws itself through the renderer's immediate-mode operations.
//
// Children are drawn in the element's frame (moved by its position, and by the panels and
// sprites turned with it), laid out against its size and told of its events. Who deletes a
// child: addChild lends it (its caller, a screen's list or the class it is a member of still
// deletes it); adoptChild gives it (made with new, it is deleted with this element, once
// however often it is listed). removeChild takes a child off and hands an adopted one back.
// A child deleted first leaves its parent by itself.
class GElement : public virtual InputHook {
public:
    GElement() = default;
    GElement(const GElement&) = delete;
    GElement& operator=(const GElement&) = delete;
    // Takes the element out of the renderer and out of its parent, tells onDestroyed and
    // deletes the children it adopted; the others are left, without a parent.
    ~GElement() override;

    // Told about every element as it is destroyed, whatever deletes it, so that the lists
    // that hold it (the screens') let it go. Set by the screens; null: nobody to tell.
    static void (*onDestroyed)(GElement* element);

    // What pickMode can be: an element that takes part in the pick pass always, or only while
    // it is visible; any other value keeps it out of the pass.
    static constexpr std::uint8_t pickAlways = 1;
    static constexpr std::uint8_t pickWhileVisible = 255;

    void keyPressed(int /*key*/) override {}
    void mouseMoved(int /*x*/, int /*y*/) override {}

    virtual void draw(GHandler* renderer);
    // Emits the element's own geometry in the current colour; never changes the colour.
    virtual void drawShape(GHandler* renderer);
    virtual void clicked(GHandler* renderer, bool otherButton, bool pressed);
    virtual void clickedAt(GHandler* renderer, bool otherButton, bool pressed, int x, int y);
    virtual void setColour(float r, float g, float b, float a);
    virtual void notify(int event, GElement* source);

    // Attaches child at the end of the children, lent: this element never deletes it. An
    // element has one parent, so a child of another element is taken off that one first; a
    // child of this one keeps its place. Null is ignored.
    void addChild(GElement* child);
    // Attaches child as addChild does and makes this element delete it when it goes.
    void adoptChild(GElement* child);
    // Takes every entry of child off the children; an adopted child is its caller's again.
    void removeChild(GElement* child);
    // Whether child is attached here and adopted, so that it goes with this element.
    bool owns(const GElement* child) const;

    bool visible = true;
    std::uint8_t pickMode = pickWhileVisible;
    glm::vec3 position{0.0f, 0.0f, 0.0f};
    glm::vec2 pivot{0.0f, 0.0f};
    float width = 50.0f;
    float height = 50.0f;
    float rotation = 0.0f;
    glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<GElement*> children; // in draw order; not owned, but for those adopted
    GElement* parent = nullptr;      // not owned; null for a top-level element
    // The adopted children: owned, each also in children. Kept by adoptChild and removeChild.
    std::vector<GElement*> ownedChildren;

protected:
    // Draws the visible children in this element's frame: moved by its position and turned by
    // its rotation, both undone afterwards.
    void drawVisibleChildren(GHandler* renderer);
    // The draw of a panel or a sprite: its own shape in its colour, the visible children over it.
    void drawShapeAndChildren(GHandler* renderer);
    // Moves the renderer into the frame in which a panel or a sprite emits its quad: to its
    // position, turned by its rotation about its pivot; leaveFrame moves it back.
    void enterFrame(GHandler* renderer) const;
    void leaveFrame(GHandler* renderer) const;

private:
    // Takes child off the adopted ones (not off the children).
    void forgetOwned(const GElement* child);
};
