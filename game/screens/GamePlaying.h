#pragma once

#include <list>

#include "GameRules.h"
#include "app/GameState.h"
#include "gui/GSprite.h"
#include "gui/GSpriteManager.h"

class CreatureStats;
class Entity;
class GIHDefault;
class GameBattle;
class GameShop;

// The pet-care screen, the hub of the game: the pet lives here, and the shop and the battle are
// entered from here and return here. It owns the pet's record, the money and food counts, the
// three atlases and the entities it advances every step.
class GamePlaying : public GameState {
public:
    // Sets gamePlaying first: the entities it makes reach the screen through it.
    GamePlaying();
    ~GamePlaying() override;

    void keyPressed(int key) override;
    void update(Game* game) override;

    GameShop* shop = nullptr;       // owned; built with this screen
    GameBattle* battle = nullptr;   // owned; built with this screen
    CreatureStats* stats = nullptr; // owned; replaced when a dead pet is replaced
    GSpriteManager creatureAtlas;
    GSpriteManager iconAtlas;
    GSpriteManager backAtlas;
    // The five sprites are members of the screen (addMembers), in LayerBackdrop.
    GSprite background;
    GSprite leftArrow;
    GSprite rightArrow;
    GSprite leftIcon;            // what Left will do
    GSprite rightIcon;           // what Right will do
    std::list<Entity*> entities; // owned; advanced every step in list order
    std::list<Entity*> removals; // not owned: entities of the list above to delete this step
    int money = startingMoney;
    int food = startingFood;       // portions in stock
    GIHDefault* handler = nullptr; // owned
};

// The one pet-care screen; null until it is built.
extern GamePlaying* gamePlaying;
