#pragma once

// Receives raw input. Key codes are sf::Keyboard::Key values, written by their names
// (sf::Keyboard::Left).
class InputHook {
public:
    virtual ~InputHook() = default;

    virtual void keyPressed(int /*key*/) {}
    virtual void mouseButton(bool /*pressed*/, bool /*otherButton*/) {}
    virtual void mouseMoved(int /*x*/, int /*y*/) {}
    virtual void mouseWheel(int /*x*/, int /*y*/, int /*delta*/) {}
};
