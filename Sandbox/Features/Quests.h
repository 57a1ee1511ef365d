#pragma once

#include <cstdint>

#include "Sandbox/Context.h"

// What the quest lists (Quests.cpp) give the other quests (SuperBeasts.cpp): how far the player has come with a quest
// of each kind that the quest tables hold, counted from the city, the army, the research and the lord's deeds
// (Ranks.h); and to the items (Items.cpp) the timed quests that their speed-ups shorten.

namespace sandbox::quests {

/// The kinds, as the quest list's "type_quest" and a chapter quest's "type" number them.
enum Kind : int64_t {
    kBuildingLevel = 1,
    kResearchLevel = 2,
    kTroopsOfKind = 3,
    kProduction = 4,
    kPower = 6,
    kTroopsTrained = 7,
    kMonsterLevel = 8,
};

/// The player has claimed every quest and the reward of each chapter before `chapter`, as a lord who has come so far:
/// its quests are the ones on offer, and the game is told of them.
void reachChapter(Context& c, int64_t chapter);

/// Shortens the running timed quest (daily, alliance or VIP) of this id by `seconds`, as a speed-up does, and tells
/// the game the list; false if no such quest runs.
bool speedUpTimed(Context& c, int64_t id, int64_t seconds);

/// The progress of a quest of `kind` about `subject` (its "para1": a building, a research, a troop or a resource);
/// 0 for a kind that the tables do not hold.
int64_t progress(Context& c, int64_t kind, int64_t subject);

}  // namespace sandbox::quests
