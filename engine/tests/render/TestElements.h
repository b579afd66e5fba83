/*
 * Provides two GElement subclasses for render tests. QuadElement draws a rectangle of its own size
 * and colour at its position and records every click passed to it. WatchedElement sets a caller's
 * flag in its destructor, so a test can tell when the element has been destroyed.
 */
#pragma once

#include <vector>

#include "gui/GElement.h"
#include "render/GHandler.h"

// A flat rectangle of its own size and colour, which records the clicks it receives.
class QuadElement : public GElement {
public:
    // One record per clickedAt call, in call order, holding exactly the arguments received.
    struct Click {
        bool otherButton;
        bool pressed;
        int x;
        int y;
    };

    QuadElement(float x, float y, float w, float h) {
        position = glm::vec3(x, y, 0.0f);
        width = w;
        height = h;
    }

    // The colour is set here; drawShape alone draws with whatever colour is current.
    void draw(GHandler* renderer) override {
        renderer->setColour(colour.r, colour.g, colour.b, colour.a);
        drawShape(renderer);
    }

    void drawShape(GHandler* renderer) override {
        // The translation is undone at the end by the same amount, so the renderer's transform is
        // left as it was found for the next element.
        renderer->translate(position.x, position.y, position.z);
        renderer->setTexCoord(-1.0f, -1.0f);
        renderer->vertex(width, 0, 0);
        renderer->vertex(0, 0, 0);
        renderer->vertex(0, height, 0);
        renderer->vertex(width, 0, 0);
        renderer->vertex(0, height, 0);
        renderer->vertex(width, height, 0);
        renderer->translate(-position.x, -position.y, -position.z);
    }

    void clickedAt(GHandler*, bool otherButton, bool pressed, int x, int y) override {
        clicks.push_back({otherButton, pressed, x, y});
    }

    std::vector<Click> clicks;
};

// Tells a flag when it is destroyed.
class WatchedElement : public GElement {
public:
    // The flag must outlive the element, because the destructor writes through it.
    explicit WatchedElement(bool* destroyedFlag) : destroyed(destroyedFlag) {}
    ~WatchedElement() override { *destroyed = true; }

    bool* destroyed; // not owned
};
