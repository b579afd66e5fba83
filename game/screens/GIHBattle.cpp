/*
 * Both keys only set the pet's stance; the battle's pet must exist.
 */
#include "screens/GIHBattle.h"

#include "creature/EBattleCreature.h"
#include "screens/GameBattle.h"

void GIHBattle::onLeft() {
    battle->pet->attacking = false;
}

void GIHBattle::onRight() {
    battle->pet->attacking = true;
}
