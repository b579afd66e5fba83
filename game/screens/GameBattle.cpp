/*
 * Runs the fight screen. The constructor builds the sprites, the two health bars and two fighters
 * that name each other as opponent. Each entry calls startFight, which rebuilds the pet from the
 * owner's record and draws the opponent anew from that record. Every update advances the pet, then
 * the opponent, resizes the bars and, once either fighter is dead, writes the outcome into the
 * owner's record and money and hands control back to the owner. The global gameBattle names this
 * screen from construction until destruction.
 */
#include "screens/GameBattle.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <glm/gtc/random.hpp>

#include "GameRules.h"
#include "app/Game.h"
#include "creature/CreatureStats.h"
#include "creature/EBattleCreature.h"
#include "render/GHandler.h"
#include "screens/Arrows.h"
#include "screens/BackSprites.h"
#include "screens/GIHBattle.h"
#include "screens/GamePlaying.h"
#include "screens/IconSprites.h"

// Set by the constructor and cleared by the destructor only while it still names that screen.
GameBattle* gameBattle = nullptr;

const glm::vec2 GameBattle::petStart(200.0f, 250.0f);
const glm::vec2 GameBattle::foeStart(600.0f, 250.0f);

namespace {

// The width of a bar at full health; update scales it by the fighter's health fraction.
const float barWidth = 224.0f;

// Zeroes red and blue, so only the green channel keeps the form's value; the bar is 32 high, 16
// below the top.
void placeBar(GForm& bar, float x) {
    bar.colour.r = 0.0f;
    bar.colour.b = 0.0f;
    bar.width = barWidth;
    bar.height = 32.0f;
    bar.position = glm::vec3(x, 16.0f, 0.0f);
}

} // namespace

GameBattle::GameBattle(GamePlaying* playing) {
    gameBattle = this;
    owner = playing;

    backdrop.setLook(owner->backAtlas.get(backSprite::battle));
    setArrowLooks(leftArrow, rightArrow, owner->iconAtlas);
    shieldButton.setLook(scaledCopy(owner->iconAtlas.get(iconSprite::shield), iconSprite::scale));
    swordButton.setLook(scaledCopy(owner->iconAtlas.get(iconSprite::sword), iconSprite::scale));
    addMembers(LayerBackdrop, {&backdrop, &rightArrow, &swordButton, &leftArrow, &shieldButton});

    handler = new GIHBattle(this);

    addMembers(LayerOverlay, {&petBar, &foeBar});
    // 560 + 224 = 784, the right edge that update keeps fixed for the opponent's bar.
    placeBar(petBar, 16.0f);
    placeBar(foeBar, 560.0f);

    // Placeholder values; startFight overwrites each of them on every entry.
    pet = new EBattleCreature(10.0f, 1.0f, 1.0f, 1.0f);
    foe = new EBattleCreature(10.0f, 1.0f, 1.0f, 1.0f);
    pet->opponent = foe;
    foe->opponent = pet;
    pet->position = petStart;
    foe->position = foeStart;
    foe->facingLeft = true;
}

GameBattle::~GameBattle() {
    // Everything in the lists is a member of this screen or of a fighter.
    releaseMembers();
    // The body and face sprites leave the lists before their fighter is deleted, so no list points
    // into freed memory.
    for (EBattleCreature* fighter : {pet, foe}) {
        removeElement(&fighter->body);
        removeElement(&fighter->face);
        delete fighter;
    }
    delete handler;
    if (gameBattle == this)
        gameBattle = nullptr;
}

void GameBattle::keyPressed(int key) {
    forwardArrowKey(key, *handler);
}

void GameBattle::enter() {
    GameState::enter();
    startFight();
}

void GameBattle::startFight() {
    const CreatureStats& record = *owner->stats;
    pet->position = petStart;
    foe->position = foeStart;

    pet->bodyKind = record.bodyKind;
    pet->maxHealth = 5.0f * record.size;
    pet->health = pet->maxHealth;
    pet->attack = record.attack;
    // Only a bodyKind of 1 or more gets the legsQuickness factor.
    pet->agility = record.agility * (pet->bodyKind >= 1.0f ? legsQuickness : 1.0f);
    pet->colour = record.colour;
    // Size 1.4 gives scale 1, and 2.6 gives 3.
    pet->scale = std::round(record.size);

    // The opponent's draws are made in this order.
    foe->bodyKind = std::round(glm::linearRand(0.0f, 1.0f));
    foe->maxHealth = glm::linearRand(foeDrawFrom, foeDrawTo) * record.size * 5.0f;
    foe->health = foe->maxHealth;
    foe->attack = glm::linearRand(foeDrawFrom, foeDrawTo) * record.attack;
    foe->agility = glm::linearRand(foeDrawFrom, foeDrawTo) * record.agility;
    foe->colour = glm::linearRand(glm::vec3(0.1f), glm::vec3(1.0f));
    // Rounded before the multiplication, not after: size 1 with a draw of 0.5 is raised to 1, and
    // size 2 with a draw of 1.3 gives 2.6.
    foe->scale = std::max(1.0f, std::round(record.size) * glm::linearRand(0.5f, 2.0f));

    // Clears what the previous fight left, so a fighter that died last time starts alive and
    // ready.
    for (EBattleCreature* fighter : {pet, foe}) {
        fighter->attacking = true;
        fighter->cooldown = 0.0f;
        fighter->dead = false;
    }
}

void GameBattle::update(Game* game) {
    const float dt = game->dt;
    // The pet first: the opponent then sees the pet's values of this step.
    pet->update(dt);
    foe->update(dt);

    placeArrowIcons(leftArrow, rightArrow, shieldButton, swordButton);

    // Health 5 of 10 gives a width of 112.
    petBar.width = pet->health / pet->maxHealth * barWidth;
    foeBar.width = foe->health / foe->maxHealth * barWidth;
    // A width of 112 puts the bar at x 672, so it ends at 784.
    foeBar.position.x = 784.0f - foeBar.width;

    // The pet is looked at first: when both die the fight is lost.
    if (pet->dead || foe->dead) {
        CreatureStats& record = *owner->stats;
        if (pet->dead) {
            record.dead = true;
            owner->money += lostFightPay;
        } else {
            // A win raises agility and attack by separate draws in [0.1, 1].
            record.agility += glm::linearRand(0.1f, 1.0f);
            record.attack += glm::linearRand(0.1f, 1.0f);
            // The cast truncates, so the pay never exceeds the drawn amount.
            owner->money += static_cast<int>(glm::linearRand(wonFightPayFrom, wonFightPayTo));
        }
        // The rest of this step still runs on this screen's own objects.
        theGame->setState(owner);
    }

    handler->update();
}
