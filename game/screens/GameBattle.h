#pragma once

#include "app/GameState.h"
#include "gui/GForm.h"
#include "gui/GSprite.h"

class EBattleCreature;
class GIHBattle;
class GamePlaying;

// The fight between the pet and an opponent made on the spot from the pet's own values. Every
// entry starts a new fight; the screen returns to the pet-care screen by itself once either
// fighter is dead, after writing the outcome into the pet's record and the money.
class GameBattle : public GameState {
public:
    // Sets gameBattle first: the fighters put their sprites on this screen through it.
    explicit GameBattle(GamePlaying* playing);
    ~GameBattle() override;

    void keyPressed(int key) override;
    void update(Game* game) override;
    // Enters the screen and starts a new fight.
    void enter() override;

    // Resets both fighters: the pet from its record, the opponent drawn anew from it.
    void startFight();

    // Where each fight starts: the fighters' feet, in screen pixels.
    static const glm::vec2 petStart;
    static const glm::vec2 foeStart;

    GamePlaying* owner = nullptr; // not owned; whose record, atlases and money the fight uses
    GIHBattle* handler = nullptr; // owned
    // The sprites and bars are members of the screen (addMembers): the sprites in LayerBackdrop,
    // the bars in LayerOverlay.
    GSprite backdrop;
    GSprite leftArrow;
    GSprite rightArrow;
    GSprite shieldButton;
    GSprite swordButton;
    EBattleCreature* pet = nullptr; // owned; on the left
    EBattleCreature* foe = nullptr; // owned; on the right
    GForm petBar;
    GForm foeBar; // shrinks towards its right edge at x 784
};

// The one battle screen; null until it is built.
extern GameBattle* gameBattle;
