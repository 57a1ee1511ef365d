#pragma once

#include <cstdint>

#include "Sandbox/Context.h"

// What the kingdom's other features need of the king's powers (KingPowers.cpp): the kingdom score that pays for them,
// and the battles between kingdoms.

namespace sandbox::kingpowers {

/// The keys of the powers.
enum Key : int32_t {
    kRename = 100,
    kTax = 200,
    kLetter = 300,
    kBuffs = 400,
    kBattle = 500,
    kRights = 600,
    kScore = 700
};

/// Takes the cost, times the kingdom's score ratio, from the kingdom score; refused if the kingdom has less.
void spendScore(Context& c, int32_t kingdom, int64_t cost);
/// What a power of that cost takes of the kingdom's score, as a command's price names it (`Feature::prices`).
Json scorePrice(int32_t kingdom, int64_t cost);
/// Adds to the kingdom score, up to its maximum.
void addScore(Context& c, int32_t kingdom, int64_t score);
/// What renaming the kingdom costs, before the ratio.
int64_t renameCost();
/// The buffs that the king has given the kingdom and that run now, each with its row, as the kingdom's lists give them.
Json runningBuffs(Context& c, int32_t kingdom);
/// The kingdom's battle against another kingdom, as the kingdom's record carries it: the battle that its king opened,
/// or its protection while it has none.
Json battleOf(Context& c, int32_t kingdom);

}  // namespace sandbox::kingpowers
