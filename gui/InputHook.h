#pragma once

// Receives raw input. Key codes are sf::Keyboard::Key values (A = 0 ... Z = 25, Escape = 36,
// LControl = 37, LShift = 38, BackSpace = 59, Left = 71, Right = 72).
class InputHook {
public:
    virtual ~InputHook() = default;

    virtual void keyPressed(int key) { (void)key; }
    virtual void mouseButton(bool pressed, bool otherButton) {
        (void)pressed;
        (void)otherButton;
    }
    virtual void mouseMoved(int x, int y) {
        (void)x;
        (void)y;
    }
    virtual void mouseWheel(int x, int y, int delta) {
        (void)x;
        (void)y;
        (void)delta;
    }
};
