#pragma once

#include <glm/glm.hpp>

#include "GameRules.h"

// The pet's body and mind: its needs, growth, looks and battle values. Advanced by one fixed
// step at a time; all rates are per second of simulated time.
class CreatureStats {
public:
    // A newborn: every need at 0, a random colour and body kind.
    CreatureStats();

    void update(float dt);
    // What one portion of food gives feed.
    static constexpr float portion = foodPortion;

    // False when the pet is asleep and cannot be woken; nothing changes then.
    bool feed(float amount);
    // True when the pet is awake afterwards.
    bool tryWake();
    // Refused while stayAwake is still running.
    bool trySleep();
    void cleanWaste();
    bool isHungry() const;
    bool isSleepy() const;
    bool needsToilet() const;

    float sleepyAt = newbornSleepyAt;
    float fallAsleepAt = newbornFallAsleepAt;
    float exhaustedAt = newbornExhaustedAt;
    float hungryAt = newbornHungryAt;
    float starvingAt = newbornStarvingAt;
    float stayAwake = 0.0f; // seconds of not falling asleep and not counting as sleepy
    float stomach = 0.0f;   // food still being digested
    float hunger = 0.0f;
    float tiredness = 0.0f;
    float waste = 0.0f;
    float wasteWarnAt = newbornWasteWarnAt;
    float wasteDropAt = newbornWasteDropAt;
    float size = 1.0f;
    float eatenTotal = 2.0f; // all food ever eaten, plus the 2 the pet is born with
    float sickness = 0.0f;   // the pet dies once it exceeds deadlySickness
    float growRate = 0.05f;
    float digestRate = newbornDigestRate;
    float tireRate = newbornTireRate;
    float wasteRate = newbornWasteRate;
    float recoverRate = newbornRecoverRate;
    glm::vec3 colour{1.0f, 1.0f, 1.0f};
    float bodyKind = 0.0f; // 0 or 1: which body picture the pet has
    bool asleep = false;
    bool dead = false;
    float droppedWaste = 0.0f; // dropped and not yet shown on screen
    float attack = 1.0f;
    float agility = 1.0f;
};
