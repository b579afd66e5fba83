/*
 * Shop screen of a GamePlaying owner. The constructor builds a backdrop, two arrows, buy and exit
 * buttons and two counters from the owner's atlases, and lists them all on layer 2. Left and Right
 * presses go to the handler. Each update shows the held keys in the widgets, copies the owner's
 * money and food into the counters, then runs handler.update().
 */
#include "screens/GameShop.h"

#include <initializer_list>
#include <string>

#include <SFML/Window/Keyboard.hpp>

#include "creature/ScaledCopy.h"
#include "render/GHandler.h"
#include "render/InputState.h"
#include "screens/Arrows.h"
#include "screens/GamePlaying.h"

namespace {

// Black digits at four times the font's size; slot 0 holds the font.
void makeCounter(GText& text, float y) {
    text.position = glm::vec3(415.0f, y, 0.0f);
    text.setColour(0.0f, 0.0f, 0.0f, 1.0f);
    text.scale = 4.0f;
}

} // namespace

GameShop::GameShop(GamePlaying* playing)
    : owner(playing), handler(this), moneyText(0), foodText(0) {
    // owner is dereferenced at once, so it must point to a live GamePlaying whose atlases are
    // already loaded.
    backdrop.setLook(owner->backAtlas.get("Shop"));
    setArrowLooks(leftArrow, rightArrow, owner->iconAtlas);
    buyButton.setLook(scaledCopy(owner->iconAtlas.get("Food"), 2.0f));
    exitButton.setLook(scaledCopy(owner->iconAtlas.get("Door"), 2.0f));

    addElement(&backdrop, 2, true);
    addElement(&leftArrow, 2, true);
    addElement(&rightArrow, 2, true);
    addElement(&buyButton, 2, true);
    addElement(&exitButton, 2, true);

    makeCounter(moneyText, 70.0f);
    makeCounter(foodText, 140.0f);
    addElement(&moneyText, 2, true);
    addElement(&foodText, 2, true);
}

GameShop::~GameShop() {
    // All seven widgets are fields of this object, not heap objects, while the tests show that a
    // screen deletes what its lists hold; they all go through releaseMembers here.
    releaseMembers(
        {&backdrop, &leftArrow, &rightArrow, &buyButton, &exitButton, &moneyText, &foodText});
}

void GameShop::keyPressed(int key) {
    if (key == sf::Keyboard::Left)
        handler.onLeft();
    else if (key == sf::Keyboard::Right)
        handler.onRight();
}

void GameShop::update(Game* game) {
    (void)game;
    const bool leftHeld = isKeyHeld(sf::Keyboard::Left);
    const bool rightHeld = isKeyHeld(sf::Keyboard::Right);
    // A held key hides its arrow and presses its button down by one pixel.
    rightArrow.visible = !rightHeld;
    leftArrow.visible = !leftHeld;
    buyButton.position = glm::vec3(120.0f, 295.0f + (leftHeld ? 1.0f : 0.0f), 0.0f);
    exitButton.position = glm::vec3(612.0f, 295.0f + (rightHeld ? 1.0f : 0.0f), 0.0f);

    moneyText.setText(std::to_string(owner->money));
    foodText.setText(std::to_string(owner->food));
    handler.update();
}
