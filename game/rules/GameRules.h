#pragma once

// The game's rules in numbers: what a new game starts with, what the shop asks, what a fight
// pays and how quickly a newborn's needs grow. The game, its tests (those that play the real
// program too) and the check of the player's guide and the manual page all take them from here,
// so a rule changes in this one place. The header includes nothing.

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
// hungry above hungryAt and starving above starvingAt, when it grows sick.
constexpr float newbornDigestRate = 1.0f;
constexpr float newbornWasteRate = 1.0f;
constexpr float newbornTireRate = 1.0f;
constexpr float newbornHungryAt = 5.0f;
constexpr float newbornStarvingAt = 15.0f;
// What one portion of food gives the stomach.
constexpr float foodPortion = 7.5f;
