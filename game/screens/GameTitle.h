#pragma once

#include "app/GameState.h"

// The first screen: "Start" leads to the pet-care screen and discards the title for good;
// "Exit", or Escape, ends the program at once.
class GameTitle : public GameState {
public:
    // Builds "Start" and "Exit" in LayerSprites.
    GameTitle();
    ~GameTitle() override;

    void keyPressed(int key) override;
    void buttonPressed(int id, GButton* button) override;
};
