#include "screens/GamePlaying.h"

#include <algorithm>

#include "app/Game.h"
#include "creature/CreatureSprites.h"
#include "creature/CreatureStats.h"
#include "creature/ECreatureGrow.h"
#include "creature/Entity.h"
#include "render/GHandler.h"
#include "screens/Arrows.h"
#include "screens/BackSprites.h"
#include "screens/GIHDefault.h"
#include "screens/GameBattle.h"
#include "screens/GameShop.h"
#include "screens/IconSprites.h"

GamePlaying* gamePlaying = nullptr;

GamePlaying::GamePlaying() {
    // Set before anything else: the pet and the other screens find this screen through it.
    gamePlaying = this;
    stats = new CreatureStats();
    creatureAtlas.load(creatureSprite::atlasFile);
    iconAtlas.load(iconSprite::atlasFile);
    backAtlas.load(backSprite::atlasFile);

    background.setLook(backAtlas.get(backSprite::playing));
    setArrowLooks(leftArrow, rightArrow, iconAtlas);
    leftIcon.setLook(scaledCopy(iconAtlas.get(iconSprite::food), iconSprite::scale));
    leftIcon.visible = false;
    rightIcon.setLook(scaledCopy(iconAtlas.get(iconSprite::food), iconSprite::scale));
    rightIcon.visible = false;
    addMembers(LayerBackdrop, {&background, &rightArrow, &rightIcon, &leftArrow, &leftIcon});

    entities.push_back(new ECreatureGrow());
    handler = new GIHDefault();
    battle = new GameBattle(this);
    shop = new GameShop(this);
}

GamePlaying::~GamePlaying() {
    // Graves stay in the lists for the base destructor.
    releaseMembers();
    delete shop;
    delete battle;
    // The entities take their sprites out of the lists of the screen that gamePlaying names.
    GamePlaying* const current = gamePlaying;
    gamePlaying = this;
    for (Entity* entity : entities)
        delete entity;
    entities.clear();
    removals.clear();
    gamePlaying = current == this ? nullptr : current;
    delete handler;
    delete stats;
}

void GamePlaying::keyPressed(int key) {
    forwardArrowKey(key, *handler);
}

void GamePlaying::update(Game* game) {
    const float dt = game->dt;
    // New waste goes to the end of the list and is reached by this same walk.
    for (Entity* entity : entities)
        entity->update(dt);
    // After the entities: the pet shows the state that the previous step left.
    stats->update(dt);

    placeArrowIcons(leftArrow, rightArrow, leftIcon, rightIcon);
    handler->update();

    for (Entity* doomed : removals) {
        // An entity listed twice is found, and deleted, only once.
        auto found = std::find(entities.begin(), entities.end(), doomed);
        if (found == entities.end())
            continue;
        entities.erase(found);
        delete doomed;
    }
    removals.clear();
}
