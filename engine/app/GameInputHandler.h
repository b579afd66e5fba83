#pragma once

/// \file
/// GameInputHandler, the actions of a screen's two arrow keys in one situation.

/// Maps the two arrow keys of a screen to actions. A screen whose keys mean different things in
/// different situations keeps one handler for each and forwards the keys to the current one.
class GameInputHandler {
public:
    virtual ~GameInputHandler() = default;

    /// Once per step, from the owning screen's update.
    virtual void update() = 0;
    /// The left arrow key was pressed.
    virtual void onLeft() = 0;
    /// The right arrow key was pressed.
    virtual void onRight() = 0;
};
