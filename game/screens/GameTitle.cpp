#include "screens/GameTitle.h"

#include <cstdlib>

#include <SFML/Window/Keyboard.hpp>

#include "app/ButtonBuilder.h"
#include "app/Game.h"
#include "gui/GButton.h"
#include "render/GHandler.h"
#include "screens/GamePlaying.h"

namespace {

enum TitleButton { ExitButton = 0, StartButton = 1 };

// Green, across the middle half of the window, 25 units high at a fixed y.
GButton* titleButton(const char* label, float y, ButtonHook* hook, int id) {
    GButton* button = makeButton(0.25f, -1.0f, 0.5f, -1.0f, label, 0.0f, 1.0f, 0.0f, hook, id);
    button->height = 25.0f;
    button->position.y = y;
    return button;
}

} // namespace

GameTitle::GameTitle() {
    layers[LayerSprites].push_back(titleButton("Start", 150.0f, this, StartButton));
    layers[LayerSprites].push_back(titleButton("Exit", 250.0f, this, ExitButton));
}

GameTitle::~GameTitle() {
    theRenderer.removeReceiver(this);
}

void GameTitle::keyPressed(int key) {
    if (key == sf::Keyboard::Escape)
        std::exit(0);
}

void GameTitle::buttonPressed(int id, GButton* /*button*/) {
    if (id == StartButton) {
        theGame->setState(new GamePlaying());
        // This deletes the clicked button too, whose click is still on the stack: nothing of
        // the screen may be touched after this line, here or in the callers.
        delete this;
    } else if (id == ExitButton) {
        std::exit(0);
    }
}
