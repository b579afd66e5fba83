#pragma once

// Maps the two arrow keys of a screen to actions.
class GameInputHandler {
public:
    virtual ~GameInputHandler() = default;

    // Once per step, from the owning screen's update.
    virtual void update() = 0;
    virtual void onLeft() = 0;
    virtual void onRight() = 0;
};
