#pragma once

/// \file
/// Game, which holds the current screen, and theGame.

class GameState;

/// Holds the current screen, switches screens and runs the current screen's step.
class Game {
public:
    /// Stores its own address in theGame.
    Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    /// Leaves the current screen alive; theGame is null afterwards when it was this game.
    virtual ~Game();

    /// Leaves the current screen and enters next, at once: the current screen's leave takes its
    /// elements out of the renderer, and next's enter puts its own in and makes it a key
    /// receiver. Null leaves no screen current. The screens stay the caller's. Switched inside a
    /// key press, the new screen receives that key too only when another key receiver follows
    /// the old one (which then misses it), and a click never reaches the new screen: switch in
    /// update to be sure.
    void setState(GameState* next);
    /// One fixed step of the current screen: its update(this), when there is one.
    void update();

    GameState* state = nullptr; ///< not owned; null until the first setState
    float dt = 0.0f;            ///< length of the current step in seconds (1/60 in the main loop)
};

/// The last Game made; null before one is, and once it is deleted.
extern Game* theGame;
