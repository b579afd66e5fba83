#pragma once

#include "app/GameState.h"
#include "gui/GSpriteManager.h"

class GSprite;

// The one screen of the example: a hero from the example's own atlas that the arrow keys move,
// a line of text, and a Quit button. Escape quits too.
class HelloScreen : public GameState {
public:
    HelloScreen();
    // The base class deletes the elements of the layer lists: the hero, the text, the button.
    ~HelloScreen() override = default;

    // Once per fixed step: moves the hero while an arrow key is held.
    void update(Game* game) override;
    void keyPressed(int key) override;
    void buttonPressed(int id, GButton* button) override;

private:
    GSpriteManager atlas; // the example's pictures, loaded from "Hello.sprt"
    GSprite* hero;        // owned through LayerSprites
    int steps = 0;
};
