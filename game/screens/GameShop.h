#pragma once

#include "app/GameState.h"
#include "gui/GSprite.h"
#include "gui/GText.h"
#include "screens/GIHShop.h"

class GamePlaying;

// Where money turns into food, one coin for one portion. It owns neither: both counters are
// the pet-care screen's, and the shop only shows them.
class GameShop : public GameState {
public:
    explicit GameShop(GamePlaying* playing);
    ~GameShop() override;

    void keyPressed(int key) override;
    void update(Game* game) override;

    GamePlaying* owner; // not owned; whose atlases, money and food the shop uses
    // The sprites and texts are members of the screen (addMembers), in LayerBackdrop.
    GSprite backdrop;
    GSprite leftArrow;
    GSprite rightArrow;
    GSprite buyButton; // food, or the red coin while there is no money
    GSprite exitButton;
    GIHShop handler;
    GText moneyText;
    GText foodText;
};
