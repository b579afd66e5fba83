#pragma once

#include <vector>

#include "gui/GForm.h"

class ButtonHook;

// A panel that tells its hook when the left mouse button goes down over it. Its picking shape
// includes its visible children, so a click on a label or a highlight counts as a click on it.
//
// Who deletes what: a child the button adopted (adoptChild) is the button's and goes with it,
// even when a screen also lists it in a layer list; the screen skips such a child when it is
// destroyed (GameState). Children attached without adopting are left alone, as any element's.
class GButton : public GForm {
public:
    GButton() = default;
    // Deletes each adopted child that is still attached, once however often it is listed;
    // other children are left alone.
    ~GButton() override;

    // The colour pass: the button's quad, then its children once, each in its own colour.
    void draw(GHandler* renderer) override;
    // The quad and, for the pick pass, the visible children in the button's colour.
    void drawShape(GHandler* renderer) override;
    void clicked(GHandler* renderer, bool otherButton, bool pressed) override;
    // Also forgets an owned child that is being destroyed elsewhere.
    void notify(int event, GElement* source) override;

    // Attaches child and makes the button responsible for deleting it.
    void adoptChild(GElement* child);
    // Whether child is adopted and still attached, so that the button will delete it.
    bool owns(const GElement* child) const;

    // Not owned: the screen that built the button. Null: clicks do nothing.
    ButtonHook* hook = nullptr;
    int id = 0; // passed to the hook, telling its buttons apart
    // Children that go with the button (the builder's highlight and label); each is deleted
    // with the button unless it was detached from it first.
    std::vector<GElement*> ownedChildren;

private:
    // Takes every entry of child out of both lists.
    void forget(GElement* child);
};
