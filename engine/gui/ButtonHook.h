#pragma once

class GButton;

// Told by a GButton when it is clicked with the left mouse button.
class ButtonHook {
public:
    virtual ~ButtonHook() = default;

    virtual void buttonPressed(int /*id*/, GButton* /*button*/) {}
};
