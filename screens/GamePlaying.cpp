#include "screens/GamePlaying.h"

#include <algorithm>

#include <SFML/Window/Keyboard.hpp>

#include "app/Game.h"
#include "creature/CreatureStats.h"
#include "creature/ECreatureGrow.h"
#include "creature/Entity.h"
#include "creature/ScaledCopy.h"
#include "render/GHandler.h"
#include "render/InputState.h"
#include "screens/Arrows.h"
#include "screens/GIHDefault.h"
#include "screens/GameBattle.h"
#include "screens/GameShop.h"

GamePlaying* gamePlaying = nullptr;

GamePlaying::GamePlaying() {
    // Set before anything else: the pet and the other screens find this screen through it.
    gamePlaying = this;
    stats = new CreatureStats();
    creatureAtlas.load("Creature.sprt");
    iconAtlas.load("Icons.sprt");
    backAtlas.load("Back.sprt");

    background.setLook(backAtlas.get("Default"));
    setArrowLooks(leftArrow, rightArrow, iconAtlas);
    leftIcon.setLook(scaledCopy(iconAtlas.get("Food"), 2.0f));
    leftIcon.visible = false;
    rightIcon.setLook(scaledCopy(iconAtlas.get("Food"), 2.0f));
    rightIcon.visible = false;

    layers[2].push_back(&background);
    layers[2].push_back(&rightArrow);
    layers[2].push_back(&rightIcon);
    layers[2].push_back(&leftArrow);
    layers[2].push_back(&leftIcon);

    entities.push_back(new ECreatureGrow());
    handler = new GIHDefault();
    money = 10;
    food = 5;
    battle = new GameBattle(this);
    shop = new GameShop(this);
}

GamePlaying::~GamePlaying() {
    // The five sprites are members; graves stay in the lists for the base destructor.
    releaseMembers({&background, &rightArrow, &rightIcon, &leftArrow, &leftIcon});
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
    if (key == sf::Keyboard::Left)
        handler->onLeft();
    else if (key == sf::Keyboard::Right)
        handler->onRight();
}

void GamePlaying::update(Game* game) {
    const float dt = game->dt;
    // New waste goes to the end of the list and is reached by this same walk.
    for (Entity* entity : entities)
        entity->update(dt);
    // After the entities: the pet shows the state that the previous step left.
    stats->update(dt);

    const bool leftHeld = isKeyHeld(sf::Keyboard::Left);
    const bool rightHeld = isKeyHeld(sf::Keyboard::Right);
    rightArrow.visible = !rightHeld;
    leftArrow.visible = !leftHeld;
    handler->update();
    // A held key presses its icon down by one unit.
    leftIcon.position = glm::vec3(120.0f, 295.0f + (leftHeld ? 1.0f : 0.0f), 0.0f);
    rightIcon.position = glm::vec3(612.0f, 295.0f + (rightHeld ? 1.0f : 0.0f), 0.0f);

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
