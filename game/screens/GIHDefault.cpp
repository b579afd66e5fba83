#include "screens/GIHDefault.h"

#include <glm/gtc/random.hpp>

#include "app/Game.h"
#include "creature/CreatureStats.h"
#include "render/DrawLayer.h"
#include "screens/GameBattle.h"
#include "screens/GamePlaying.h"
#include "screens/GameShop.h"
#include "screens/IconSprites.h"

namespace {

void showIcon(GSprite& icon, const char* name) {
    icon.setLook(scaledCopy(gamePlaying->iconAtlas.get(name), iconSprite::scale));
    icon.visible = true;
}

} // namespace

void GIHDefault::update() {
    const CreatureStats& stats = *gamePlaying->stats;
    // The left icon follows the same order as the care action.
    const char* left = iconSprite::redFood;
    if (stats.dead)
        left = iconSprite::dead;
    else if (stats.isSleepy() && !stats.asleep)
        left = iconSprite::sleep;
    else if (stats.needsToilet())
        left = iconSprite::toilet;
    else if (gamePlaying->food > 0)
        left = iconSprite::food;
    showIcon(gamePlaying->leftIcon, left);
    showIcon(gamePlaying->rightIcon, stats.asleep ? iconSprite::dolla : iconSprite::sword);
}

void GIHDefault::onLeft() {
    CreatureStats*& stats = gamePlaying->stats;
    if (stats->dead) {
        // A newborn takes the dead pet's place; the pet entity picks it up at its next step.
        delete stats;
        stats = new CreatureStats();
        GSprite* grave = new GSprite(
            scaledCopy(gamePlaying->iconAtlas.get(iconSprite::dead), iconSprite::scale));
        grave->position =
            glm::linearRand(glm::vec3(16.0f, 192.0f, 0.0f), glm::vec3(270.0f, 200.0f, 0.0f));
        gamePlaying->addElement(grave, LayerBackdrop, true);
    } else if (stats->isSleepy() && !stats->asleep) {
        stats->trySleep();
    } else if (stats->needsToilet()) {
        stats->cleanWaste();
    } else if (gamePlaying->food > 0) {
        // The portion is gone even when a pet too tired to wake does not eat it.
        stats->feed(CreatureStats::portion);
        --gamePlaying->food;
    }
}

void GIHDefault::onRight() {
    // A dead pet counts by its asleep flag like any other.
    GameState* next = gamePlaying->stats->asleep ? static_cast<GameState*>(gamePlaying->shop)
                                                 : static_cast<GameState*>(gamePlaying->battle);
    if (next)
        theGame->setState(next);
}
