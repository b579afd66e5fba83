#pragma once

// The game's rules in numbers: what a new game starts with, what the shop asks, what a fight
// pays, how a newborn's needs grow and what they do to it, and how a fight is drawn up. The game,
// its tests (those that play the real program too) and the check of the player's guide and the
// manual page all take them from here, so a rule changes in this one place. The header includes
// nothing.

// A new game: coins and portions of food in stock.
constexpr int startingMoney = 10;
constexpr int startingFood = 5;
// The shop: one portion of food for this many coins.
constexpr int foodPrice = 1;

// A fight: a lost one pays lostFightPay; a won one the whole part of a draw from wonFightPayFrom
// to wonFightPayTo (so wonFightPayFrom to wonFightPayTo - 1 coins, the upper end only when the
// draw hits it exactly).
constexpr int lostFightPay = 1;
constexpr float wonFightPayFrom = 2.0f;
constexpr float wonFightPayTo = 5.0f;

// A newborn's needs, per second of game time. While its stomach holds food it empties by
// digestRate (and waste grows by wasteRate); once empty, hunger grows by digestRate. The pet is
// hungry above hungryAt and starving above starvingAt. Awake, tiredness grows by tireRate; the
// pet is sleepy above sleepyAt and falls asleep by itself above fallAsleepAt.
constexpr float newbornDigestRate = 1.0f;
constexpr float newbornWasteRate = 1.0f;
constexpr float newbornTireRate = 1.0f;
constexpr float newbornHungryAt = 5.0f;
constexpr float newbornStarvingAt = 15.0f;
constexpr float newbornSleepyAt = 30.0f;
constexpr float newbornFallAsleepAt = 45.0f;
// Tiredness above which the pet is worn out: it grows ill, and asleep it cannot be woken.
constexpr float newbornExhaustedAt = 60.0f;
// Waste above which the pet needs the toilet (and grows ill while it digests), and above which
// it drops its waste by itself.
constexpr float newbornWasteWarnAt = 10.0f;
constexpr float newbornWasteDropAt = 15.0f;
// What one portion of food gives the stomach.
constexpr float foodPortion = 7.5f;
// Sleep takes this much tiredness away a second, whatever the tire rate; each waking keeps the
// pet awake (neither sleepy nor falling asleep) for this much tiredness to come.
constexpr float sleepRestRate = 1.0f;
constexpr float stayAwakeAfterWaking = 5.0f;

// Illness, per second: a full waste, starving and being worn out each add their rate, and a pet
// that is ill recovers by newbornRecoverRate. Past deadlySickness it dies.
constexpr float wasteSicknessRate = 0.5f;
constexpr float starvingSicknessRate = 1.0f;
constexpr float exhaustedSicknessRate = 1.0f;
constexpr float newbornRecoverRate = 0.05f;
constexpr float deadlySickness = 20.0f;

// The pet grows while it digests, up to largestSize times its first size.
constexpr float largestSize = 8.0f;
// Dropped waste shows on the meadow for this many seconds.
constexpr float droppedWasteShownFor = 0.1f;

// A fight. A fighter strikes, then waits strikeWait (run down by its agility each second) before
// it strikes again; one that defends takes 1 / defendedHitDivisor of each hit. A pet with legs
// is legsQuickness times as quick. The opponent's health, attack and agility are each the pet's
// (its agility without the legs) times a draw from foeDrawFrom to foeDrawTo.
constexpr float strikeWait = 5.0f;
constexpr float defendedHitDivisor = 10.0f;
constexpr float legsQuickness = 2.0f;
constexpr float foeDrawFrom = 0.4f;
constexpr float foeDrawTo = 2.0f;
