/*
 * Runs one fighter's step: it checks for death, redraws body and face from the creature atlas at
 * its scale, runs down its cooldown, strikes the opponent when in reach and walks towards or away
 * from it, then puts both sprites over its feet. The two fighters reach each other through
 * opponent, so each step reads the other's position and scale and lowers the other's health.
 */
#include "creature/EBattleCreature.h"

#include <cmath>

#include "GameRules.h"
#include "creature/CreatureSprites.h"
#include "creature/ECreatureGrow.h"
#include "render/DrawLayer.h"
#include "screens/GameBattle.h"
#include "screens/GamePlaying.h"

EBattleCreature::EBattleCreature(float fullHealth, float hitDamage, float speed, float drawScale)
    : health(fullHealth), maxHealth(fullHealth), attack(hitDamage), agility(speed),
      scale(drawScale) {
    gameBattle->addElement(&body, LayerBackdrop, true);
    gameBattle->addElement(&face, LayerBackdrop, true);
}

EBattleCreature::~EBattleCreature() {
    if (gameBattle) {
        gameBattle->removeElement(&body);
        gameBattle->removeElement(&face);
    }
}

void EBattleCreature::takeHit(float damage) {
    // A hit of 3 taken while defending costs 0.3 health.
    health -= attacking ? damage : damage / defendedHitDivisor;
}

void EBattleCreature::update(float dt) {
    const GSpriteManager& creatures = gamePlaying->creatureAtlas;
    const float s = scale;
    if (health < 0.0f)
        dead = true;

    body.colour = glm::vec4(colour, body.colour.a);
    // The angry face is set every step; a dead fighter's face replaces it below.
    face.setLook(scaledCopy(creatures.get(creatureSprite::angryFace), s));
    body.setLook(scaledCopy(creatures.get(bodySpriteName(bodyKind)), s));

    if (dead) {
        face.setLook(scaledCopy(creatures.get(creatureSprite::deadFace), s));
    } else if (opponent) {
        const EBattleCreature& o = *opponent;
        if (cooldown > 0.0f)
            cooldown -= agility * dt;

        const float distance = std::fabs(position.x - o.position.x);
        // Two fighters of scale 1 strike within 72 pixels of each other but stop walking at 64, so
        // the 8 extra pixels let a fighter in contact strike.
        if (distance < (s + o.scale) * 32.0f + 8.0f && attacking && cooldown <= 0.0f) {
            opponent->takeHit(attack);
            cooldown = strikeWait;
        }

        // In contact neither stance walks.
        if (distance > (s + o.scale) * 32.0f) {
            float d = o.position.x >= position.x ? 1.0f : -1.0f;
            if (!attacking)
                d = -d;
            // The bounds are tested on a small probe step, so the full step may pass them a bit.
            const float probe = position.x + d * dt;
            // The feet stay at least 32 * s pixels from either edge of an 800-pixel-wide field.
            if (probe > 32.0f * s && probe < 800.0f - 32.0f * s)
                position.x += d * 32.0f * agility * dt;
        }
    }

    body.flipX = facingLeft;
    face.flipX = facingLeft;
    // Both sprites are placed 16 * s pixels left of and 31 * s pixels above the feet.
    const glm::vec3 at(position.x - 16.0f * s, position.y - 31.0f * s, 0.0f);
    body.position = at;
    face.position = at;
}
