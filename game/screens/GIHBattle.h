#pragma once

#include "app/GameInputHandler.h"

class GameBattle;

// The battle screen's keys: Left makes the pet defend, Right makes it attack. The stance stays
// until the other key is pressed or the next fight starts.
class GIHBattle : public GameInputHandler {
public:
    explicit GIHBattle(GameBattle* screen) : battle(screen) {}

    void update() override {}
    void onLeft() override;
    void onRight() override;

    GameBattle* battle; // not owned; the screen that made this handler
};
