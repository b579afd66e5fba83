#include "screens/GIHShop.h"

#include "GameRules.h"
#include "app/Game.h"
#include "screens/GamePlaying.h"
#include "screens/GameShop.h"
#include "screens/IconSprites.h"

void GIHShop::update() {
    GamePlaying* owner = shop->owner;
    // The red coin while food cannot be bought.
    const char* picture = owner->money < foodPrice ? iconSprite::redDolla : iconSprite::food;
    shop->buyButton.setLook(scaledCopy(owner->iconAtlas.get(picture), iconSprite::scale));
    shop->buyButton.visible = true;
}

void GIHShop::onLeft() {
    GamePlaying* owner = shop->owner;
    // Without the price the purchase is silently refused.
    if (owner->money >= foodPrice) {
        owner->money -= foodPrice;
        ++owner->food;
    }
}

void GIHShop::onRight() {
    theGame->setState(shop->owner);
}
