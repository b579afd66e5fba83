#pragma once

#include <glm/glm.hpp>

#include "creature/Entity.h"
#include "gui/GSprite.h"

// One of the two fighters of the battle screen. It walks towards its opponent while it attacks
// (away while it defends), strikes whenever the opponent is in reach and its cooldown has run
// out, and dies once its health is below 0. Both fighters follow the same rules; only the pet's
// stance is ever changed, by the player's keys.
class EBattleCreature : public Entity {
public:
    // Puts body and face in LayerBackdrop of gameBattle, which must exist; every step reads the
    // creature atlas of gamePlaying.
    EBattleCreature(float fullHealth, float hitDamage, float speed, float drawScale);
    // Takes its two sprites out of gameBattle's lists: they are members, not the screen's.
    ~EBattleCreature() override;

    void update(float dt) override;
    // A defending fighter takes 1 / defendedHitDivisor of the damage (GameRules.h).
    void takeHit(float damage);

    float health;
    float maxHealth;
    float attack;          // damage dealt per hit
    float agility;         // cooldown run down per second, and walking speed in units of 32 pixels
    float cooldown = 0.0f; // a fighter strikes only when this is 0 or less
    float scale;           // drawing scale, and the fighter's reach
    bool facingLeft = false;
    glm::vec3 colour{1.0f, 1.0f, 1.0f}; // multiplies the body
    GSprite body;
    GSprite face;
    glm::vec2 position{200.0f, 250.0f}; // the fighter's feet, in screen pixels; only x changes
    float bodyKind = 0.0f;              // 0 or 1, as CreatureStats::bodyKind
    bool dead = false;
    EBattleCreature* opponent = nullptr; // not owned; the two fighters point at each other
    bool attacking = true;               // false: defends and backs away
};
