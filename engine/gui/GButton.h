#pragma once

/// \file
/// GButton, a panel that tells its hook when it is clicked.

#include "gui/GForm.h"

class ButtonHook;

/// A panel that tells its hook when the left mouse button goes down over it. Its picking shape
/// includes its visible children, so a click on a label or a highlight counts as a click on it.
/// The builder's highlight and label are adopted children (GElement::adoptChild): they go with
/// the button, even when a screen also lists them.
class GButton : public GForm {
public:
    /// The colour pass: the button's quad, then its children once, each in its own colour.
    void draw(GHandler* renderer) override;
    /// The quad and, for the pick pass, the visible children in the button's colour.
    void drawShape(GHandler* renderer) override;
    /// A press of the left button calls hook->buttonPressed(id, this); anything else does
    /// nothing.
    void clicked(GHandler* renderer, bool otherButton, bool pressed) override;

    /// Not owned: the screen that built the button. Null: clicks do nothing.
    ButtonHook* hook = nullptr;
    int id = 0; ///< passed to the hook, telling its buttons apart
};
