/*
 * Drives the pet's four sprites from the shared CreatureStats record at each step. update reads
 * size, colour, body kind, sleep, death and needs, adds an EPoop to the screen's entity list when
 * waste is reported, walks the pet toward a random target between 350 and 450, and places the
 * sprites. The sprites are registered with gamePlaying in the constructor and removed in the
 * destructor, so gamePlaying must exist when the entity is built.
 */
#include "creature/ECreatureGrow.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/random.hpp>

#include "creature/CreatureStats.h"
#include "creature/EPoop.h"
#include "creature/ScaledCopy.h"
#include "screens/GamePlaying.h"

const std::string bodySpriteNames[2] = {"Body", "LegsBody"};

namespace {

const std::string& bodyName(float bodyKind) {
    // Only 0 and 1 are ever drawn; anything else falls to the nearer end of the table.
    return bodySpriteNames[bodyKind >= 1.0f ? 1 : 0];
}

} // namespace

ECreatureGrow::ECreatureGrow() {
    targetX = glm::linearRand(350.0f, 450.0f);
    gamePlaying->addElement(&body, 3, true);
    gamePlaying->addElement(&face, 3, true);
    gamePlaying->addElement(&bubble, 3, true);
    gamePlaying->addElement(&icon, 3, true);
    const GSpriteManager& creatures = gamePlaying->creatureAtlas;
    const GSpriteManager& icons = gamePlaying->iconAtlas;
    body.setLook(scaledCopy(creatures.get("Body"), scale));
    face.setLook(scaledCopy(creatures.get("Face"), scale));
    icon.setLook(scaledCopy(icons.get("Icon"), 2.0f));
    bubble.setLook(scaledCopy(icons.get("Bubble"), 2.0f));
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
    const GSpriteManager& icons = gamePlaying->iconAtlas;
    glm::vec2 hop(0.0f, 0.0f);

    // Whole-number scale, at least 1: size 2.6 gives 3, and size 0.3 gives 1.
    scale = std::max(1.0f, std::round(stats.size));
    body.colour = glm::vec4(stats.colour, body.colour.a);
    body.setLook(scaledCopy(creatures.get(bodyName(stats.bodyKind)), scale));

    if (stats.droppedWaste > 0.0f) {
        EPoop* poop = new EPoop();
        poop->position = position;
        poop->lifetime = 0.1f;
        // Resetting droppedWaste means each reported drop adds only one EPoop.
        stats.droppedWaste = 0.0f;
        // The screen is walking this list now; an append is reached later in the same walk.
        gamePlaying->entities.push_back(poop);
    }

    if (stats.dead) {
        face.setLook(scaledCopy(creatures.get("DeadFace"), scale));
        // A new look is never mirrored: the dead pet keeps facing the way it last walked.
        body.flipX = facingLeft;
        face.flipX = facingLeft;
        bubble.visible = false;
        icon.visible = false;
        // Returns before the walk and the placement, so a dead pet stays where it is.
        return;
    }

    if (stats.asleep) {
        face.setLook(scaledCopy(creatures.get("SleepFace"), scale));
    } else {
        face.setLook(scaledCopy(creatures.get("Face"), scale));
        stepTimer -= dt;
        if (hopTimer > 0.0f) {
            // Hop height in pixels, upward: with scale 2 and hopTimer 0.75, |sin(1.5π)| is 1, so
            // the body rises 4 pixels. |sin| repeats every half second, so a one-second hop
            // bounces twice.
            hop.y = -2.0f * scale * std::fabs(std::sin(glm::two_pi<float>() * hopTimer));
            hopTimer -= dt;
        } else if (stepTimer < 0.0f) {
            // Bigger pets take their one-pixel steps more often.
            stepTimer = glm::linearRand(0.4f, 0.8f) / scale;
            // Within 10 pixels of the target, the pet picks a new target and, half of the time,
            // starts a one-second hop; steps wait until the hop ends.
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
    }

    const char* need = nullptr;
    // Only one need is shown, in this order of priority: sleepy while awake, then toilet, then
    // hunger.
    if (stats.isSleepy() && !stats.asleep)
        need = "Sleep";
    else if (stats.needsToilet())
        need = "Waste";
    else if (stats.isHungry())
        need = "Food";
    if (need) {
        icon.setLook(scaledCopy(icons.get(need), 2.0f));
        bubble.visible = true;
        icon.visible = true;
    } else {
        bubble.visible = false;
        icon.visible = false;
    }

    body.flipX = facingLeft;
    face.flipX = facingLeft;

    // Feet at (400, 250) with scale 2 put the body's top-left corner at (368, 188) before the hop.
    const glm::vec3 bodyAt(position.x - 16.0f * scale, position.y + hop.y - 31.0f * scale, 0.0f);
    body.position = bodyAt;
    face.position = bodyAt;
    // The bubble does not follow the hop; with scale 2 it sits at (352, 124).
    const glm::vec3 bubbleAt(position.x - 16.0f - 16.0f * scale, position.y - 64.0f - 31.0f * scale,
                             0.0f);
    bubble.position = bubbleAt;
    icon.position = bubbleAt;
}
