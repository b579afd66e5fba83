#pragma once

/// \file
/// ButtonHook, what a GButton tells of its clicks.

class GButton;

/// Told by a GButton when it is clicked with the left mouse button. Every screen is one.
class ButtonHook {
public:
    virtual ~ButtonHook() = default;

    /// The left mouse button went down on button, whose GButton::id is id. The hook may delete
    /// the button, or switch screens, here. Does nothing unless overridden.
    virtual void buttonPressed(int /*id*/, GButton* /*button*/) {}
};
