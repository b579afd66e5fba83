#pragma once

#include "app/GameInputHandler.h"

// The rules of the pet-care screen's two keys: Left is the care action, whose meaning follows
// the pet's state, and Right leaves for the shop or the battle. It reaches everything through
// gamePlaying.
class GIHDefault : public GameInputHandler {
public:
    // Chooses the pictures of the two action icons.
    void update() override;
    void onLeft() override;
    void onRight() override;
};
