/*
 * Runs the pet's needs one fixed step at a time: update turns stomach into waste or builds hunger,
 * adds tiredness, makes overfull needs into sickness and puts the pet to sleep by itself. feed,
 * tryWake and trySleep are the player's ways in, and the three queries read the same fields.
 * Waking and sleep share stayAwake: each waking adds to it, and while it runs the pet neither
 * falls asleep nor counts as sleepy.
 */
#include "creature/CreatureStats.h"

#include <cmath>

#include <glm/gtc/random.hpp>

CreatureStats::CreatureStats() {
    colour = glm::linearRand(glm::vec3(0.1f), glm::vec3(1.0f));
    // Rounding a draw from 0 to 1 gives 0 or 1, about half the time each.
    bodyKind = std::round(glm::linearRand(0.0f, 1.0f));
}

void CreatureStats::update(float dt) {
    if (dead)
        return;
    // Death takes the whole step: nothing else changes in it.
    if (sickness > deadlySickness) {
        dead = true;
        return;
    }
    if (sickness > 0.0f)
        sickness -= recoverRate * dt;

    if (stomach > 0.0f) {
        stomach -= digestRate * dt;
        waste += wasteRate * dt;
        if (waste > wasteWarnAt)
            sickness += wasteSicknessRate * dt;
        if (waste > wasteDropAt) {
            // The whole amount goes to ECreatureGrow, which shows it and sets this back to 0.
            droppedWaste = waste;
            waste = 0.0f;
        }
    } else {
        hunger += digestRate * dt;
        if (hunger > starvingAt)
            sickness += starvingSicknessRate * dt;
    }

    if (tiredness > exhaustedAt)
        sickness += exhaustedSicknessRate * dt;

    if (asleep) {
        // Sleep rests the pet at its own rate, whatever tireRate is.
        tiredness -= sleepRestRate * dt;
        if (tiredness < 0.0f)
            tryWake();
    } else {
        tiredness += tireRate * dt;
        if (stayAwake > 0.0f)
            stayAwake -= tireRate * dt;
        else if (tiredness > fallAsleepAt)
            trySleep();
    }

    // The pet grows only while it digests, towards half of all it has eaten.
    if (eatenTotal / 2.0f > size && stomach > 0.0f && size < largestSize)
        size += growRate * dt;
}

bool CreatureStats::feed(float amount) {
    if (asleep && !tryWake())
        return false;
    eatenTotal += amount;
    // Food first stills hunger; only the rest is digested.
    if (hunger > 0.0f) {
        const float oldHunger = hunger;
        hunger -= amount;
        if (hunger < 0.0f) {
            // Hunger 3 and a portion of 7.5: hunger goes to -4.5, and those 4.5 go to the stomach.
            stomach += amount - oldHunger;
            hunger = 0.0f;
        }
    } else {
        stomach += amount;
    }
    return true;
}

bool CreatureStats::tryWake() {
    if (!asleep)
        return true;
    // A worn-out pet sleeps on; feed then refuses the food.
    if (tiredness < exhaustedAt) {
        asleep = false;
        stayAwake += stayAwakeAfterWaking;
        return true;
    }
    return false;
}

bool CreatureStats::trySleep() {
    if (stayAwake > 0.0f)
        return false;
    asleep = true;
    return true;
}

void CreatureStats::cleanWaste() {
    waste = 0.0f;
}

bool CreatureStats::isHungry() const {
    return hunger > hungryAt;
}

bool CreatureStats::isSleepy() const {
    return tiredness > sleepyAt && stayAwake <= 0.0f;
}

bool CreatureStats::needsToilet() const {
    return waste > wasteWarnAt;
}
