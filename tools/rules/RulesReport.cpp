// Prints the game's rules as the player's guide and the manual page state them, one "name value"
// a line: the numbers of the rules' header, and the times a newborn nobody looks after reaches
// each need, taken from the pet's own simulation step by step. check_docs.py compares the
// documents with these lines (and with --write puts them in).
#include <cstdio>

#include "GameRules.h"
#include "creature/CreatureStats.h"

namespace {

// The game seconds after which a newborn left alone first meets the condition; -1 for never
// (within ten minutes).
template <typename Condition> float firstTime(Condition met) {
    CreatureStats pet;
    const float step = 1.0f / 60.0f;
    for (int steps = 1; steps <= 36000; ++steps) {
        pet.update(step);
        if (met(pet))
            return static_cast<float>(steps) * step;
    }
    return -1.0f;
}

} // namespace

int main() {
    std::printf("startingMoney %d\n", startingMoney);
    std::printf("startingFood %d\n", startingFood);
    std::printf("foodPrice %d\n", foodPrice);
    std::printf("lostFightPay %d\n", lostFightPay);
    std::printf("wonFightPayLeast %d\n", static_cast<int>(wonFightPayFrom));
    std::printf("wonFightPayMost %d\n", static_cast<int>(wonFightPayTo) - 1);
    // A newborn: its needs, in whole game seconds (the guide rounds them).
    std::printf("hungryAfter %.0f\n",
                firstTime([](const CreatureStats& s) { return s.isHungry(); }));
    std::printf("starvingAfter %.0f\n",
                firstTime([](const CreatureStats& s) { return s.hunger > s.starvingAt; }));
    std::printf("sleepyAfter %.0f\n",
                firstTime([](const CreatureStats& s) { return s.isSleepy(); }));
    std::printf("diesAfter %.0f\n", firstTime([](const CreatureStats& s) { return s.dead; }));
    return 0;
}
