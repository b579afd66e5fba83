/*
 * Shows the shop: the backdrop, arrows, buy and exit buttons and two counters, all in
 * LayerBackdrop. Each update places the arrow icons, writes the owner's money and food into the
 * counters and lets the handler refresh the buy button; keys reach the handler through
 * forwardArrowKey.
 */
#include "screens/GameShop.h"

#include <string>

#include "render/GHandler.h"
#include "screens/Arrows.h"
#include "screens/BackSprites.h"
#include "screens/GamePlaying.h"
#include "screens/IconSprites.h"

namespace {

// Black digits at four times the font's size; slot 0 holds the font.
void makeCounter(GText& text, float y) {
    // Both counters share x 415; y 70 puts money above food at 140.
    text.position = glm::vec3(415.0f, y, 0.0f);
    text.setColour(0.0f, 0.0f, 0.0f, 1.0f);
    text.scale = 4.0f;
}

} // namespace

GameShop::GameShop(GamePlaying* playing)
    : owner(playing), handler(this), moneyText(0), foodText(0) {
    backdrop.setLook(owner->backAtlas.get(backSprite::shop));
    setArrowLooks(leftArrow, rightArrow, owner->iconAtlas);
    buyButton.setLook(scaledCopy(owner->iconAtlas.get(iconSprite::food), iconSprite::scale));
    exitButton.setLook(scaledCopy(owner->iconAtlas.get(iconSprite::door), iconSprite::scale));
    addMembers(LayerBackdrop, {&backdrop, &leftArrow, &rightArrow, &buyButton, &exitButton});

    makeCounter(moneyText, 70.0f);
    makeCounter(foodText, 140.0f);
    addMembers(LayerBackdrop, {&moneyText, &foodText});
}

GameShop::~GameShop() {
    releaseMembers();
}

void GameShop::keyPressed(int key) {
    forwardArrowKey(key, handler);
}

void GameShop::update(Game* /*game*/) {
    placeArrowIcons(leftArrow, rightArrow, buyButton, exitButton);

    // Rewritten every step, so a purchase shows at once.
    moneyText.setText(std::to_string(owner->money));
    foodText.setText(std::to_string(owner->food));
    handler.update();
}
