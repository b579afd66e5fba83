// Prints the game's rules as the player's guide and the manual page state them, one "name value"
// a line: the numbers of the rules' header, what follows from them (in game seconds, or as how
// many times one rate is another), and the times a newborn nobody looks after reaches each need,
// taken from the pet's own simulation step by step. check_docs.py compares the documents with
// these lines (and with --write puts them in).
#include <cmath>
#include <cstdio>

#include "GameRules.h"
#include "app/FixedStep.h"
#include "creature/CreatureStats.h"

namespace {

// The game seconds after which a newborn left alone first meets the condition; -1 for never
// (within ten minutes).
template <typename Condition> float firstTime(Condition met) {
    CreatureStats pet;
    const float step = FixedStep::maxDt;
    for (int steps = 1; steps <= 36000; ++steps) {
        pet.update(step);
        if (met(pet))
            return static_cast<float>(steps) * step;
    }
    return -1.0f;
}

void print(const char* name, double value) {
    // Six significant digits hide the float's last bits: 0.4f prints as 0.4.
    std::printf("%s %.6g\n", name, value);
}

} // namespace

int main() {
    print("stepsPerSecond", std::round(1.0f / FixedStep::maxDt));

    print("startingMoney", startingMoney);
    print("startingFood", startingFood);
    print("foodPrice", foodPrice);
    print("lostFightPay", lostFightPay);
    print("wonFightPayLeast", static_cast<int>(wonFightPayFrom));
    print("wonFightPayMost", static_cast<int>(wonFightPayTo) - 1);

    // A newborn left alone, in whole game seconds (the guide rounds them).
    print("hungryAfter",
          std::round(firstTime([](const CreatureStats& s) { return s.isHungry(); })));
    print("starvingAfter",
          std::round(firstTime([](const CreatureStats& s) { return s.hunger > s.starvingAt; })));
    print("sleepyAfter",
          std::round(firstTime([](const CreatureStats& s) { return s.isSleepy(); })));
    print("diesAfter", std::round(firstTime([](const CreatureStats& s) { return s.dead; })));

    // Food and growth.
    print("portionDigests", foodPortion / newbornDigestRate);
    print("largestSize", largestSize);

    // Sleep: seconds awake, and what a second of sleep makes up for.
    print("sleepyAwake", newbornSleepyAt / newbornTireRate);
    print("fallsAsleepLater", (newbornFallAsleepAt - newbornSleepyAt) / newbornTireRate);
    print("awakePerSecondAsleep", sleepRestRate / newbornTireRate);
    print("awakeAfterWaking", stayAwakeAfterWaking / newbornTireRate);
    print("wornOutAfter", newbornExhaustedAt / newbornTireRate);

    // Waste, in seconds of digesting.
    print("toiletAfter", newbornWasteWarnAt / newbornWasteRate);
    print("dropsWasteLater", (newbornWasteDropAt - newbornWasteWarnAt) / newbornWasteRate);
    print("wasteShownFor", droppedWasteShownFor);

    // Illness: how the rates compare, and how long starving takes to kill a healthy pet.
    print("starvingVersusWaste", starvingSicknessRate / wasteSicknessRate);
    print("wornOutVersusWaste", exhaustedSicknessRate / wasteSicknessRate);
    print("recoverySlower", starvingSicknessRate / newbornRecoverRate);
    print("starvingKillsAfter",
          std::round(deadlySickness / (starvingSicknessRate - newbornRecoverRate)));

    // A fight.
    print("foeDrawFrom", foeDrawFrom);
    print("foeDrawTo", foeDrawTo);
    print("legsQuickness", legsQuickness);
    print("foeAgainstLegsFrom", foeDrawFrom / legsQuickness);
    print("foeAgainstLegsTo", foeDrawTo / legsQuickness);
    print("defendedHitShare", 1.0f / defendedHitDivisor);
    print("strikeWaitNewborn", strikeWait);
    print("legsWaitShare", 1.0f / legsQuickness);
    return 0;
}
