/*
 * Draws the pet on the pet-care screen from its record: each update sizes and tints the body by
 * the record, hands dropped waste to a new EPoop, then either freezes the dead pet or picks its
 * face and lets it wander and hop while awake. It next shows its most pressing need in a bubble
 * and places the sprites. walk, showNeed and place run in that order, and walk's lift is passed on
 * to place.
 */
#include "creature/ECreatureGrow.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/random.hpp>

#include "GameRules.h"
#include "creature/CreatureSprites.h"
#include "creature/CreatureStats.h"
#include "creature/EPoop.h"
#include "render/DrawLayer.h"
#include "screens/GamePlaying.h"
#include "screens/IconSprites.h"

const std::string bodySpriteNames[2] = {creatureSprite::body, creatureSprite::legsBody};

const std::string& bodySpriteName(float bodyKind) {
    // Any kind of 1 or more draws the legs body; anything below 1 draws the plain body.
    return bodySpriteNames[bodyKind >= 1.0f ? 1 : 0];
}

namespace {

// The icon of the need that the bubble shows, most pressing first; null when there is none.
const char* needIcon(const CreatureStats& stats) {
    // Sleepiness is shown only while the pet is awake; asleep, it can still show the toilet or
    // food icon.
    if (stats.isSleepy() && !stats.asleep)
        return iconSprite::sleep;
    if (stats.needsToilet())
        return iconSprite::waste;
    if (stats.isHungry())
        return iconSprite::food;
    return nullptr;
}

} // namespace

ECreatureGrow::ECreatureGrow() {
    // The pet wanders between 350 and 450 pixels.
    targetX = glm::linearRand(350.0f, 450.0f);
    gamePlaying->addElement(&body, LayerSprites, true);
    gamePlaying->addElement(&face, LayerSprites, true);
    gamePlaying->addElement(&bubble, LayerSprites, true);
    gamePlaying->addElement(&icon, LayerSprites, true);
    const GSpriteManager& creatures = gamePlaying->creatureAtlas;
    const GSpriteManager& icons = gamePlaying->iconAtlas;
    body.setLook(scaledCopy(creatures.get(creatureSprite::body), scale));
    face.setLook(scaledCopy(creatures.get(creatureSprite::face), scale));
    icon.setLook(scaledCopy(icons.get(iconSprite::icon), iconSprite::scale));
    bubble.setLook(scaledCopy(icons.get(iconSprite::bubble), iconSprite::scale));
    bubble.visible = false;
    icon.visible = false;
}

ECreatureGrow::~ECreatureGrow() {
    // The sprites are members: they leave the screen's lists before they are destroyed.
    if (gamePlaying) {
        gamePlaying->removeElement(&body);
        gamePlaying->removeElement(&face);
        gamePlaying->removeElement(&bubble);
        gamePlaying->removeElement(&icon);
    }
}

void ECreatureGrow::update(float dt) {
    CreatureStats& stats = *gamePlaying->stats;
    const GSpriteManager& creatures = gamePlaying->creatureAtlas;

    // Size is rounded to a whole scale, never below 1: 2.4 draws at 2 and 2.6 at 3.
    scale = std::max(1.0f, std::round(stats.size));
    body.colour = glm::vec4(stats.colour, body.colour.a);
    body.setLook(scaledCopy(creatures.get(bodySpriteName(stats.bodyKind)), scale));

    if (stats.droppedWaste > 0.0f) {
        // The new EPoop puts its own sprite on the screen; the screen's entity list owns it from
        // the append below.
        EPoop* poop = new EPoop();
        poop->position = position;
        poop->lifetime = droppedWasteShownFor;
        stats.droppedWaste = 0.0f;
        // The screen is walking this list now; an append is reached later in the same walk.
        gamePlaying->entities.push_back(poop);
    }

    if (stats.dead) {
        face.setLook(scaledCopy(creatures.get(creatureSprite::deadFace), scale));
        // A new look is never mirrored: the dead pet keeps facing the way it last walked.
        body.flipX = facingLeft;
        face.flipX = facingLeft;
        showNeed(nullptr);
        return;
    }

    float hopY = 0.0f;
    if (stats.asleep) {
        face.setLook(scaledCopy(creatures.get(creatureSprite::sleepFace), scale));
    } else {
        face.setLook(scaledCopy(creatures.get(creatureSprite::face), scale));
        hopY = walk(dt);
    }
    showNeed(needIcon(stats));
    place(hopY);
}

float ECreatureGrow::walk(float dt) {
    stepTimer -= dt;
    if (hopTimer > 0.0f) {
        // Over a hop of one second, |sin| makes two bumps; at scale 1 each peaks 2 pixels up, at
        // hopTimer 0.75 and 0.25.
        const float lift = -2.0f * scale * std::fabs(std::sin(glm::two_pi<float>() * hopTimer));
        hopTimer -= dt;
        return lift;
    }
    if (stepTimer < 0.0f) {
        // Bigger pets take their one-pixel steps more often.
        stepTimer = glm::linearRand(0.4f, 0.8f) / scale;
        // Within 10 pixels of its target the pet picks a new one; the step below is still taken
        // this time.
        if (std::fabs(position.x - targetX) < 10.0f) {
            targetX = glm::linearRand(350.0f, 450.0f);
            if (glm::linearRand(0.0f, 1.0f) < 0.5f)
                hopTimer = 1.0f;
        }
        if (position.x > targetX) {
            facingLeft = true;
            position.x -= 1.0f;
        } else {
            facingLeft = false;
            position.x += 1.0f;
        }
    }
    return 0.0f;
}

void ECreatureGrow::showNeed(const char* need) {
    if (need)
        icon.setLook(scaledCopy(gamePlaying->iconAtlas.get(need), iconSprite::scale));
    bubble.visible = need != nullptr;
    icon.visible = need != nullptr;
}

void ECreatureGrow::place(float hopY) {
    body.flipX = facingLeft;
    face.flipX = facingLeft;
    const glm::vec3 bodyAt(position.x - 16.0f * scale, position.y + hopY - 31.0f * scale, 0.0f);
    body.position = bodyAt;
    face.position = bodyAt;
    // The bubble sits 64 pixels above the body's top and 16 pixels further left; the icon shares
    // its place.
    const glm::vec3 bubbleAt(position.x - 16.0f - 16.0f * scale, position.y - 64.0f - 31.0f * scale,
                             0.0f);
    bubble.position = bubbleAt;
    icon.position = bubbleAt;
}
