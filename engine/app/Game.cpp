/*
 * Publishes each game as theGame; setState leaves the old screen before entering the new one.
 */
#include "app/Game.h"

#include "app/GameState.h"

Game* theGame = nullptr;

Game::Game() {
    theGame = this;
}

Game::~Game() {
    // A newer game's registration is left in place.
    if (theGame == this)
        theGame = nullptr;
}

void Game::setState(GameState* next) {
    if (state)
        state->leave();
    state = next;
    if (next)
        next->enter();
}

void Game::update() {
    if (state)
        state->update(this);
}
