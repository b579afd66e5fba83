#pragma once

/// \file
/// InputHook, what receives raw input.

/// Receives raw input. Key codes are sf::Keyboard::Key values, written by their names
/// (sf::Keyboard::Left).
class InputHook {
public:
    virtual ~InputHook() = default;

    /// A key was pressed, while this is one of GHandler::keyReceivers. A held key presses again
    /// as the system's key repeat sends it. Does nothing unless overridden.
    virtual void keyPressed(int /*key*/) {}
    /// A mouse button went down (pressed) or up, otherButton being any button but the left,
    /// while this is one of GHandler::mouseReceivers: after the element under the pointer, and
    /// only when the pick pass found something drawn there. Read the place from
    /// GHandler::mousePosition. Does nothing unless overridden.
    virtual void mouseButton(bool /*pressed*/, bool /*otherButton*/) {}
    /// Never called by the engine, which tells no one of the pointer's moves: read
    /// GHandler::mousePosition once per step instead.
    virtual void mouseMoved(int /*x*/, int /*y*/) {}
    /// A wheel step of delta with the pointer at (x, y) in window pixels, while this is one of
    /// GHandler::mouseReceivers, wherever the pointer is. Does nothing unless overridden.
    virtual void mouseWheel(int /*x*/, int /*y*/, int /*delta*/) {}
};
