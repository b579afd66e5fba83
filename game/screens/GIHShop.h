#pragma once

#include "app/GameInputHandler.h"

class GameShop;

// The shop's keys: Left buys one portion of food for one coin, Right goes back to the pet-care
// screen. Every step it shows on the buy button whether there is money to spend.
class GIHShop : public GameInputHandler {
public:
    explicit GIHShop(GameShop* screen) : shop(screen) {}

    void update() override;
    void onLeft() override;
    void onRight() override;

    GameShop* shop; // not owned; the screen that holds this handler
};
