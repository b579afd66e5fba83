/*
 * Drives the shop: the buy button shows a doubled food icon, or the red dollar when money is zero
 * or below; left trades one money for one food, and right returns to the playing screen.
 */
#include "screens/GIHShop.h"

#include "app/Game.h"
#include "screens/GamePlaying.h"
#include "screens/GameShop.h"
#include "screens/IconSprites.h"

void GIHShop::update() {
    GamePlaying* owner = shop->owner;
    const char* picture = owner->money <= 0 ? iconSprite::redDolla : iconSprite::food;
    shop->buyButton.setLook(scaledCopy(owner->iconAtlas.get(picture), 2.0f));
    shop->buyButton.visible = true;
}

void GIHShop::onLeft() {
    GamePlaying* owner = shop->owner;
    // Without money the purchase is silently refused.
    if (owner->money > 0) {
        --owner->money;
        ++owner->food;
    }
}

void GIHShop::onRight() {
    theGame->setState(shop->owner);
}
