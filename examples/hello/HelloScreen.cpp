#include "HelloScreen.h"

#include <algorithm>
#include <iostream>

#include <SFML/Window/Keyboard.hpp>

#include "app/ButtonBuilder.h"
#include "app/Game.h"
#include "app/Startup.h"
#include "gui/GButton.h"
#include "gui/GSprite.h"
#include "gui/GText.h"
#include "render/InputState.h"

namespace {

enum HelloButton { QuitButton = 1 };

// Units a second while an arrow key is held.
const float heroSpeed = 180.0f;

// The hero: a sprite that turns another colour each time it is clicked (the pick pass finds
// which element is under the pointer and calls its clicked).
class Hero : public GSprite {
public:
    explicit Hero(const GSprite& look) : GSprite(look) {}

    void clicked(GHandler* /*renderer*/, bool /*otherButton*/, bool pressed) override {
        if (!pressed)
            return;
        tinted = !tinted;
        setColour(1.0f, tinted ? 0.6f : 1.0f, tinted ? 0.6f : 1.0f, 1.0f);
        std::cout << "hello: the hero was clicked" << std::endl;
    }

private:
    bool tinted = false;
};

} // namespace

HelloScreen::HelloScreen() {
    // The atlas takes a texture slot of its own (slots are never given back).
    atlas.load(programFile("Hello.sprt"));

    GSprite* ground = new GSprite(scaledCopy(atlas.get("Ground"), 4.0f));
    ground->width = 800.0f;
    ground->position = glm::vec3(0.0f, 336.0f, 0.0f);
    addElement(ground, LayerBackdrop, false);

    hero = new Hero(scaledCopy(atlas.get("Hero"), 4.0f));
    hero->position = glm::vec3(368.0f, 168.0f, 0.0f);
    addElement(hero, LayerSprites, false);

    GText* hint = new GText(0);
    hint->scale = 2.0f;
    hint->position = glm::vec3(16.0f, 16.0f, 0.0f);
    hint->setText("Arrow keys move the hero");
    addElement(hint, LayerSprites, false);

    // Laid out in window units: 100 by 30 in the top-right corner.
    addElement(makeButton(absolutePlacement, 684.0f, 12.0f, 100.0f, 30.0f, "Quit", 1.0f, 0.4f, 0.4f,
                          this, QuitButton),
               LayerSprites, false);
}

void HelloScreen::update(Game* game) {
    // The first step's frame has been shown once the second step runs.
    if (++steps == 2)
        std::cout << "hello: first frame shown" << std::endl;

    glm::vec2 direction(0.0f);
    if (isKeyHeld(sf::Keyboard::Left))
        direction.x -= 1.0f;
    if (isKeyHeld(sf::Keyboard::Right))
        direction.x += 1.0f;
    if (isKeyHeld(sf::Keyboard::Up))
        direction.y -= 1.0f;
    if (isKeyHeld(sf::Keyboard::Down))
        direction.y += 1.0f;
    // game->dt is the fixed step, 1/60 s: the hero moves as fast on any machine.
    hero->position.x = std::clamp(hero->position.x + direction.x * heroSpeed * game->dt, 0.0f,
                                  800.0f - hero->width);
    hero->position.y = std::clamp(hero->position.y + direction.y * heroSpeed * game->dt, 0.0f,
                                  336.0f - hero->height);
}

void HelloScreen::keyPressed(int key) {
    if (key == sf::Keyboard::Escape)
        endMainLoop();
}

void HelloScreen::buttonPressed(int id, GButton* /*button*/) {
    // The main loop ends after this pass; main's finish then deletes the screen.
    if (id == QuitButton)
        endMainLoop();
}
