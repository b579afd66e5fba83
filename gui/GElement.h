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
class GElement : public virtual InputHook {
public:
    GElement() = default;
    GElement(const GElement&) = delete;
    GElement& operator=(const GElement&) = delete;
    // Takes the element out of the renderer and out of its parent. Children are not deleted.
    ~GElement() override;

    void keyPressed(int key) override { (void)key; }
    void mouseMoved(int x, int y) override {
        (void)x;
        (void)y;
    }

    virtual void draw(GHandler* renderer);
    // Emits the element's own geometry in the current colour; never changes the colour.
    virtual void drawShape(GHandler* renderer);
    virtual void clicked(GHandler* renderer, bool otherButton, bool pressed);
    virtual void clickedAt(GHandler* renderer, bool otherButton, bool pressed, int x, int y);
    virtual void setColour(float r, float g, float b, float a);
    virtual void notify(int event, GElement* source);

    bool visible = true;
    // 1: always pickable; 255: pickable while visible; anything else: never pickable.
    std::uint8_t pickMode = 255;
    glm::vec3 position{0.0f, 0.0f, 0.0f};
    glm::vec2 pivot{0.0f, 0.0f};
    float width = 50.0f;
    float height = 50.0f;
    float rotation = 0.0f;
    glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<GElement*> children; // not owned
    GElement* parent = nullptr;      // not owned; null for a top-level element

protected:
    // Draws the visible children in this element's frame: moved by its position and turned by
    // its rotation, both undone afterwards.
    void drawVisibleChildren(GHandler* renderer);
};
