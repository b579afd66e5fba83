/*
 * Tests CreatureStats: a newborn's values, the timeline of a neglected newborn, a table of single
 * steps from prepared records, the growth cap, feeding, sleeping and waking, and cleaning. Every
 * step is one tick of a 60-per-second clock, so a step count divided by 60 is a time in seconds.
 * describe turns a whole record into a string, letting a test check that a step changed nothing.
 */
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "GameRules.h"
#include "creature/CreatureStats.h"

namespace {

// 60 steps make one second.
const float tick = 1.0f / 60.0f;

// Every field, so a whole record can be compared before and after a step.
std::string describe(const CreatureStats& s) {
    std::string out;
    // std::to_string writes six decimals, so two records that differ by less than that describe
    // alike.
    for (float v :
         {s.sleepyAt,     s.fallAsleepAt, s.exhaustedAt, s.hungryAt, s.starvingAt,  s.stayAwake,
          s.stomach,      s.hunger,       s.tiredness,   s.waste,    s.wasteWarnAt, s.wasteDropAt,
          s.size,         s.eatenTotal,   s.sickness,    s.growRate, s.digestRate,  s.tireRate,
          s.wasteRate,    s.recoverRate,  s.colour.r,    s.colour.g, s.colour.b,    s.bodyKind,
          s.droppedWaste, s.attack,       s.agility})
        out += std::to_string(v) + " ";
    return out + (s.asleep ? "asleep " : "awake ") + (s.dead ? "dead" : "alive");
}

} // namespace

TEST(CreatureStats, NewbornStartsWithEveryNeedAtZeroAndARandomLook) {
    // A fixed seed for std::rand, so the 200 newborns come out the same on every run.
    std::srand(11);
    bool sawKind[2] = {false, false};
    for (int i = 0; i < 200; ++i) {
        const CreatureStats s;
        for (int c = 0; c < 3; ++c) {
            EXPECT_GE(s.colour[c], 0.1f);
            EXPECT_LE(s.colour[c], 1.0f);
        }
        // An assertion, not an expectation: it stops the test before a value other than 0 or 1
        // indexes sawKind.
        ASSERT_TRUE(s.bodyKind == 0.0f || s.bodyKind == 1.0f) << s.bodyKind;
        sawKind[static_cast<int>(s.bodyKind)] = true;
    }
    // Both body kinds must turn up among the 200 newborns.
    EXPECT_TRUE(sawKind[0] && sawKind[1]);

    const CreatureStats s;
    EXPECT_EQ(s.sleepyAt, newbornSleepyAt);
    EXPECT_EQ(s.fallAsleepAt, newbornFallAsleepAt);
    EXPECT_EQ(s.exhaustedAt, newbornExhaustedAt);
    EXPECT_EQ(s.hungryAt, newbornHungryAt);
    EXPECT_EQ(s.starvingAt, newbornStarvingAt);
    EXPECT_EQ(s.wasteWarnAt, newbornWasteWarnAt);
    EXPECT_EQ(s.wasteDropAt, newbornWasteDropAt);
    EXPECT_EQ(s.size, 1.0f);
    // Feeding 7.5 therefore takes it to 9.5, as the feeding test expects.
    EXPECT_EQ(s.eatenTotal, 2.0f);
    EXPECT_EQ(s.growRate, 0.05f);
    EXPECT_EQ(s.digestRate, newbornDigestRate);
    EXPECT_EQ(s.tireRate, newbornTireRate);
    EXPECT_EQ(s.wasteRate, newbornWasteRate);
    EXPECT_EQ(s.recoverRate, newbornRecoverRate);
    EXPECT_EQ(s.attack, 1.0f);
    EXPECT_EQ(s.agility, 1.0f);
    for (float need :
         {s.stayAwake, s.stomach, s.hunger, s.tiredness, s.waste, s.sickness, s.droppedWaste})
        EXPECT_EQ(need, 0.0f);
    EXPECT_FALSE(s.asleep);
    EXPECT_FALSE(s.dead);
}

TEST(CreatureStats, NeglectedNewbornIsHungryThenStarvingThenDies) {
    CreatureStats s;
    int hungryFrom = -1, starvingFrom = -1, deadAt = -1;
    std::string beforeDeath;
    // At most 40 seconds of steps, ending early at death.
    for (int i = 1; i <= 60 * 40 && deadAt < 0; ++i) {
        beforeDeath = describe(s);
        // Read before the step: death needs sickness strictly above deadlySickness when the step
        // begins.
        const bool aboutToDie = s.sickness > deadlySickness;
        s.update(tick);
        if (hungryFrom < 0 && s.isHungry())
            hungryFrom = i;
        if (starvingFrom < 0 && s.sickness > 0.0f)
            starvingFrom = i;
        if (s.dead) {
            deadAt = i;
            EXPECT_TRUE(aboutToDie);
            // The step that kills changes nothing else.
            CreatureStats copy = s;
            copy.dead = false;
            EXPECT_EQ(describe(copy), beforeDeath);
        }
        // The pet never falls asleep during the whole run.
        ASSERT_FALSE(s.asleep) << "step " << i;
    }
    // With an empty stomach, hunger grows by the digest rate.
    const float starving = newbornStarvingAt / newbornDigestRate;
    // A tolerance of two steps on either side.
    EXPECT_NEAR(hungryFrom / 60.0f, newbornHungryAt / newbornDigestRate, 2.0f / 60.0f);
    EXPECT_NEAR(starvingFrom / 60.0f, starving, 2.0f / 60.0f);
    // Sickness grows by the starving rate less the recovery once positive: past the deadly
    // sickness that many seconds after starving began (36.05 seconds for the game's rules).
    const float dead = starving + deadlySickness / (starvingSicknessRate - s.recoverRate);
    // Death comes strictly after the computed time and within 0.2 seconds, twelve steps, of it.
    EXPECT_GT(deadAt / 60.0f, dead);
    EXPECT_LT(deadAt / 60.0f, dead + 0.2f);

    const std::string afterDeath = describe(s);
    // A dead record is frozen: a further step changes nothing.
    s.update(tick);
    EXPECT_EQ(describe(s), afterDeath);
}

// One step from a prepared record, checked against the algorithm.
TEST(CreatureStats, OneStepFollowsTheNeedsInOrder) {
    // prepare edits a newborn, one step runs, and check reads the result.
    struct Case {
        const char* name;
        std::function<void(CreatureStats&)> prepare;
        std::function<void(const CreatureStats&)> check;
    };
    const Case cases[] = {
        {"sickness of exactly the deadly sickness does not kill",
         [](CreatureStats& s) { s.sickness = deadlySickness; },
         [](const CreatureStats& s) {
             EXPECT_FALSE(s.dead);
             // Sickness is positive, so recovery takes one step's worth off it.
             EXPECT_FLOAT_EQ(s.sickness, deadlySickness - s.recoverRate * tick);
         }},
        {"sickness above the deadly sickness kills and changes nothing else",
         [](CreatureStats& s) {
             // Stomach, tiredness and waste are set or left so that any digestion or rest would
             // show; the check finds none.
             s.sickness = deadlySickness + 0.001f;
             s.stomach = 3.0f;
             s.tiredness = 50.0f;
         },
         [](const CreatureStats& s) {
             EXPECT_TRUE(s.dead);
             EXPECT_EQ(s.sickness, deadlySickness + 0.001f);
             EXPECT_EQ(s.stomach, 3.0f);
             EXPECT_EQ(s.tiredness, 50.0f);
             EXPECT_EQ(s.waste, 0.0f);
         }},
        {"waste of exactly the drop threshold is not dropped",
         [](CreatureStats& s) {
             s.stomach = 5.0f;
             s.waste = s.wasteDropAt;
             // A waste rate of 0 keeps waste at the threshold; the sickness check shows that waste
             // there already counts past the warning level.
             s.wasteRate = 0.0f;
         },
         [](const CreatureStats& s) {
             EXPECT_EQ(s.waste, s.wasteDropAt);
             EXPECT_EQ(s.droppedWaste, 0.0f);
             // Sickness started at 0, so no recovery is taken off.
             EXPECT_FLOAT_EQ(s.sickness, wasteSicknessRate * tick);
         }},
        {"waste just past the drop threshold is dropped in the same step",
         [](CreatureStats& s) {
             s.stomach = 5.0f;
             // The normal waste rate pushes waste past the threshold, and all of it, this step's
             // included, moves into droppedWaste.
             s.waste = s.wasteDropAt;
         },
         [](const CreatureStats& s) {
             EXPECT_EQ(s.waste, 0.0f);
             EXPECT_FLOAT_EQ(s.droppedWaste, s.wasteDropAt + s.wasteRate * tick);
         }},
        {"digesting empties the stomach, makes waste and leaves hunger alone",
         [](CreatureStats& s) {
             s.stomach = 1.0f;
             s.hunger = 2.0f;
         },
         [](const CreatureStats& s) {
             // One tick's worth leaves the stomach and the same amount arrives as waste, while
             // hunger keeps its 2.
             EXPECT_FLOAT_EQ(s.stomach, 1.0f - tick);
             EXPECT_FLOAT_EQ(s.waste, tick);
             EXPECT_EQ(s.hunger, 2.0f);
         }},
        {"overfull waste and exhaustion add up, recovery only from positive sickness",
         [](CreatureStats& s) {
             s.stomach = 5.0f;
             s.waste = s.wasteWarnAt + 1.0f;
             s.tiredness = s.exhaustedAt + 1.0f;
         },
         [](const CreatureStats& s) {
             // Both rates apply together, with nothing taken for recovery because sickness was 0.
             EXPECT_FLOAT_EQ(s.sickness, (wasteSicknessRate + exhaustedSicknessRate) * tick);
         }},
        {"starvation and exhaustion add up, less recovery",
         [](CreatureStats& s) {
             s.hunger = s.starvingAt + 1.0f;
             s.tiredness = s.exhaustedAt + 1.0f;
             s.sickness = 1.0f;
         },
         [](const CreatureStats& s) {
             const float rate = starvingSicknessRate + exhaustedSicknessRate - s.recoverRate;
             // Starting from 1, recovery now applies: 1 + (starving + exhausted - recover) × tick.
             EXPECT_FLOAT_EQ(s.sickness, 1.0f + rate * tick);
         }},
        {"sleep rests at its own rate whatever the tire rate",
         [](CreatureStats& s) {
             s.asleep = true;
             s.tiredness = 10.0f;
             // A tire rate of 3 would raise tiredness; asleep it is ignored and only sleepRestRate
             // lowers it.
             s.tireRate = 3.0f;
         },
         [](const CreatureStats& s) {
             EXPECT_TRUE(s.asleep);
             EXPECT_FLOAT_EQ(s.tiredness, 10.0f - sleepRestRate * tick);
         }},
        {"a sleeper wakes once tiredness is below 0",
         [](CreatureStats& s) {
             s.asleep = true;
             // One step of rest takes 0.001 below 0, which wakes the pet and grants
             // stayAwakeAfterWaking.
             s.tiredness = 0.001f;
         },
         [](const CreatureStats& s) {
             EXPECT_FALSE(s.asleep);
             EXPECT_EQ(s.stayAwake, stayAwakeAfterWaking);
         }},
        {"stayAwake runs down and keeps a tired pet awake",
         [](CreatureStats& s) {
             s.tiredness = 50.0f;
             // stayAwake ends the step below 0, yet the pet stays awake through this step despite
             // tiredness 50.
             s.stayAwake = 0.001f;
         },
         [](const CreatureStats& s) {
             EXPECT_FALSE(s.asleep);
             EXPECT_FLOAT_EQ(s.stayAwake, 0.001f - s.tireRate * tick);
         }},
        {"at the falling-asleep threshold with stayAwake spent the pet falls asleep",
         [](CreatureStats& s) { s.tiredness = s.fallAsleepAt; },
         [](const CreatureStats& s) { EXPECT_TRUE(s.asleep); }},
        {"growth while digesting",
         [](CreatureStats& s) {
             s.stomach = 5.0f;
             // Size 1 is well under half of 20, so growth is allowed.
             s.eatenTotal = 20.0f;
         },
         [](const CreatureStats& s) { EXPECT_FLOAT_EQ(s.size, 1.0f + s.growRate * tick); }},
        {"no growth with an empty stomach", [](CreatureStats& s) { s.eatenTotal = 20.0f; },
         [](const CreatureStats& s) { EXPECT_EQ(s.size, 1.0f); }},
        {"no growth once the stomach empties in this step",
         [](CreatureStats& s) {
             // The stomach empties within this step, and the check shows growth is then withheld.
             s.stomach = tick;
             s.eatenTotal = 20.0f;
         },
         [](const CreatureStats& s) { EXPECT_EQ(s.size, 1.0f); }},
        {"no growth past half of all eaten",
         [](CreatureStats& s) {
             s.stomach = 5.0f;
             s.size = 3.0f;
             // Size 3 is already half of 6, so growth is blocked.
             s.eatenTotal = 6.0f;
         },
         [](const CreatureStats& s) { EXPECT_EQ(s.size, 3.0f); }},
        {"growth stops at the largest size",
         [](CreatureStats& s) {
             s.stomach = 5.0f;
             s.size = largestSize;
             // Plenty eaten, so only the size cap holds growth back.
             s.eatenTotal = 100.0f * largestSize;
         },
         [](const CreatureStats& s) { EXPECT_EQ(s.size, largestSize); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreatureStats s;
        c.prepare(s);
        s.update(tick);
        c.check(s);
    }
}

TEST(CreatureStats, GrowthEndsWithinOneStepPastTheLargestSize) {
    CreatureStats s;
    s.size = largestSize - 0.01f;
    s.eatenTotal = 1000.0f;
    // Huge stomach and eaten total so only the cap can stop growth; growRate 1 adds up to one tick
    // of size per step, reaching the cap in about 36 of the 120 steps.
    s.stomach = 1000.0f;
    s.growRate = 1.0f;
    s.tiredness = -1000.0f; // neither sleep nor exhaustion gets in the way
    for (int i = 0; i < 120; ++i)
        s.update(tick);
    EXPECT_GE(s.size, largestSize);
    // At most one step's growth past the cap.
    EXPECT_LE(s.size, largestSize + tick);
}

TEST(CreatureStats, FeedingStillsHungerFirstAndWakesOnlyAPetThatMayWake) {
    struct Case {
        const char* name;
        bool asleep;
        float tiredness;
        float hunger;
        bool eats;
        float hungerAfter;
        float stomachAfter;
    };
    const Case cases[] = {
        {"hunger 3", false, 0.0f, 3.0f, true, 0.0f, 4.5f},
        {"hunger 10", false, 0.0f, 10.0f, true, 2.5f, 0.0f},
        {"no hunger", false, 0.0f, 0.0f, true, 0.0f, 7.5f},
        {"asleep just short of worn out", true, newbornExhaustedAt - 1.0f, 0.0f, true, 0.0f, 7.5f},
        {"asleep and worn out", true, newbornExhaustedAt, 3.0f, false, 3.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreatureStats s;
        s.asleep = c.asleep;
        s.tiredness = c.tiredness;
        s.hunger = c.hunger;
        const std::string before = describe(s);
        EXPECT_EQ(s.feed(7.5f), c.eats);
        if (!c.eats) {
            EXPECT_EQ(describe(s), before);
            continue;
        }
        EXPECT_FALSE(s.asleep);
        // stayAwake is granted only when feeding woke the pet.
        EXPECT_EQ(s.stayAwake, c.asleep ? stayAwakeAfterWaking : 0.0f);
        // 2 + 7.5, whether the food went to hunger or to the stomach.
        EXPECT_EQ(s.eatenTotal, 9.5f);
        EXPECT_FLOAT_EQ(s.hunger, c.hungerAfter);
        EXPECT_FLOAT_EQ(s.stomach, c.stomachAfter);
    }
}

TEST(CreatureStats, SleepIsRefusedUntilStayAwakeRunsOutAfterWaking) {
    CreatureStats s;
    s.asleep = true;
    s.tiredness = s.sleepyAt + 5.0f;
    ASSERT_TRUE(s.tryWake());
    EXPECT_EQ(s.stayAwake, stayAwakeAfterWaking);
    EXPECT_TRUE(s.tryWake()); // an awake pet is awake: nothing more is granted
    EXPECT_EQ(s.stayAwake, stayAwakeAfterWaking);

    int firstSleepyStep = -1;
    // One second past the expected end of stayAwake.
    const int lastStep = static_cast<int>((stayAwakeAfterWaking / s.tireRate + 1.0f) * 60.0f);
    for (int i = 1; i <= lastStep && firstSleepyStep < 0; ++i) {
        s.update(tick);
        if (s.isSleepy())
            firstSleepyStep = i;
        else
            ASSERT_FALSE(s.trySleep()) << "step " << i;
    }
    // stayAwake runs down with the tire rate.
    EXPECT_NEAR(firstSleepyStep / 60.0f, stayAwakeAfterWaking / s.tireRate, 2.0f / 60.0f);
    EXPECT_FALSE(s.asleep);
    EXPECT_TRUE(s.trySleep());
    EXPECT_TRUE(s.asleep);

    // An exhausted sleeper cannot be woken by anything.
    s.tiredness = s.exhaustedAt;
    EXPECT_FALSE(s.tryWake());
    EXPECT_TRUE(s.asleep);
}

TEST(CreatureStats, CleaningEmptiesTheWasteAndNothingElse) {
    CreatureStats s;
    // Two above the warning level, so the pet needs the toilet.
    s.waste = s.wasteWarnAt + 2.0f;
    s.sickness = 3.0f;
    EXPECT_TRUE(s.needsToilet());
    s.cleanWaste();
    EXPECT_EQ(s.waste, 0.0f);
    // Cleaning leaves sickness alone.
    EXPECT_EQ(s.sickness, 3.0f);
    EXPECT_FALSE(s.needsToilet());
}
