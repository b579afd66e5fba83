#pragma once

/// \file
/// GElement, a node of the scene, and the events it carries down its tree.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "gui/InputHook.h"

class GHandler;

/// The events that GElement::notify carries down an element tree.
enum NotifyEvent : int {
    NotifyLayout = 0,  ///< lay out against the source's size
    NotifyFocus = 1,   ///< a text field took the keyboard focus
    NotifyRemoved = 2, ///< the source is being destroyed
};

/// A node of the scene: position, size, rotation, colour, visibility, picking and children.
/// It draws itself through the renderer's immediate-mode operations.
///
/// Children are drawn in the element's frame (moved by its position, and by the panels and
/// sprites turned with it), laid out against its size and told of its events. Who deletes a
/// child: addChild lends it (its caller, a screen's list or the class it is a member of still
/// deletes it); adoptChild gives it (made with new, it is deleted with this element, once
/// however often it is listed). removeChild takes a child off and hands an adopted one back.
/// A child deleted first leaves its parent by itself.
class GElement : public virtual InputHook {
public:
    /// A visible white element 50 by 50 units at (0, 0, 0), with no parent and no children.
    GElement() = default;
    GElement(const GElement&) = delete;
    GElement& operator=(const GElement&) = delete;
    /// Takes the element out of the renderer and out of its parent, tells onDestroyed and
    /// deletes the children it adopted; the others are left, without a parent.
    ~GElement() override;

    /// Told about every element as it is destroyed, whatever deletes it, so that the lists
    /// that hold it (the screens') let it go. Set by the screens; null: nobody to tell.
    static void (*onDestroyed)(GElement* element);

    /// A pickMode: the element takes part in the pick pass even while it is hidden (an unseen
    /// area that takes clicks).
    static constexpr std::uint8_t pickAlways = 1;
    /// A pickMode, the default: the element takes part in the pick pass while it is visible.
    static constexpr std::uint8_t pickWhileVisible = 255;

    /// Takes no key; an element that listens to keys overrides this.
    void keyPressed(int /*key*/) override {}
    /// Ignores the pointer's moves, which the engine reports to no one.
    void mouseMoved(int /*x*/, int /*y*/) override {}

    /// Draws the element in the colour pass; the renderer calls it for a visible element. This
    /// one has no shape: it moves to position and draws every child there, unturned, hidden ones
    /// too. The widgets override it.
    virtual void draw(GHandler* renderer);
    /// Emits the element's own geometry in the current colour; never changes the colour. The
    /// pick pass calls it alone, with the element's pick colour current. This one emits every
    /// child's shape, moved to position.
    virtual void drawShape(GHandler* renderer);
    /// A mouse button went down (pressed) or up over the element; otherButton is any button but
    /// the left. Does nothing unless overridden.
    virtual void clicked(GHandler* renderer, bool otherButton, bool pressed);
    /// What the renderer calls for a click: the same, with the pointer in the layer's units.
    /// Calls clicked unless overridden.
    virtual void clickedAt(GHandler* renderer, bool otherButton, bool pressed, int x, int y);
    /// Sets colour: red, green, blue and alpha from 0 to 1.
    virtual void setColour(float r, float g, float b, float a);
    /// Tells the element of a NotifyEvent from source, and passes it on to the children with
    /// this element as their source; NotifyRemoved also takes source off the children.
    virtual void notify(int event, GElement* source);

    /// Attaches child at the end of the children, lent: this element never deletes it. An
    /// element has one parent, so a child of another element is taken off that one first; a
    /// child of this one keeps its place. Null is ignored.
    void addChild(GElement* child);
    /// Attaches child as addChild does and makes this element delete it when it goes. The child
    /// must have been made with new: never adopt a member or an element on the stack.
    void adoptChild(GElement* child);
    /// Takes every entry of child off the children; an adopted child is its caller's again.
    void removeChild(GElement* child);
    /// Whether child is attached here and adopted, so that it goes with this element.
    bool owns(const GElement* child) const;

    /// The renderer draws a top-level element only while this is set, children and all; panels,
    /// sprites and buttons draw only their visible children, a plain element such as a GFade
    /// draws them all.
    bool visible = true;
    /// Whether the element takes part in the pick pass: pickWhileVisible, pickAlways, or any
    /// other value (0, say) to keep it out, so that a click there reaches what is under it. Only
    /// the elements a screen lists take part, with a number of their own; a child is no part of
    /// the pass but as its parent's shape draws it (a button's visible children, every child of
    /// a plain element such as a GFade or GVelocity), in its parent's colour, whatever its own
    /// pickMode.
    std::uint8_t pickMode = pickWhileVisible;
    /// The top-left corner, in layer units: in the parent's frame for a child, in the layer for
    /// a top-level element. x grows to the right, y downward in an orthographic layer; z is the
    /// depth.
    glm::vec3 position{0.0f, 0.0f, 0.0f};
    /// The point that rotation turns about, from the top-left corner (a panel sets it from its
    /// pivot fractions when it is laid out).
    glm::vec2 pivot{0.0f, 0.0f};
    float width = 50.0f;  ///< in layer units
    float height = 50.0f; ///< in layer units
    /// The turn about the pivot, in radians, counter-clockwise on the screen.
    float rotation = 0.0f;
    /// Multiplies the element's pixels: white shows a picture as it is.
    glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    /// Change the children through addChild, adoptChild and removeChild, which keep the
    /// ownership straight.
    std::vector<GElement*> children; ///< in draw order; not owned, but for those adopted
    GElement* parent = nullptr;      ///< not owned; null for a top-level element
    /// The adopted children: owned, each also in children. Kept by adoptChild and removeChild.
    std::vector<GElement*> ownedChildren;

protected:
    /// Draws the visible children in this element's frame: moved by its position and turned by
    /// its rotation, both undone afterwards.
    void drawVisibleChildren(GHandler* renderer);
    /// The draw of a panel or a sprite: its own shape in its colour, the visible children over it.
    void drawShapeAndChildren(GHandler* renderer);
    /// Moves the renderer into the frame in which a panel or a sprite emits its quad: to its
    /// position, turned by its rotation about its pivot; leaveFrame moves it back.
    void enterFrame(GHandler* renderer) const;
    /// Moves the renderer back out of the frame that enterFrame entered.
    void leaveFrame(GHandler* renderer) const;

private:
    /// Takes child off the adopted ones (not off the children).
    void forgetOwned(const GElement* child);
};
