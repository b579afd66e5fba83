#pragma once

class GameState;

// Holds the current screen, switches screens and runs the current screen's step.
class Game {
public:
    // Stores its own address in theGame.
    Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    // Leaves the current screen alive.
    virtual ~Game() = default;

    // Leaves the current screen and enters next, at once.
    void setState(GameState* next);
    // One fixed step of the current screen.
    void update();

    GameState* state = nullptr; // not owned; null until the first setState
    float dt = 0.0f;            // length of the current step in seconds
};

extern Game* theGame;
