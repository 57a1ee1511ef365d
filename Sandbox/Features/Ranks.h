#pragma once

#include <cstdint>
#include <string>

#include "Sandbox/Context.h"

// What the marches (Marches.cpp, Rallies.cpp) and the army (Army.cpp) tell the leaderboards (Ranks.cpp): the deeds
// that their boards count, which the quests (QuestKinds.cpp) count too.

namespace sandbox::ranks {

/// Adds to one of the lord's deeds: "kills" (enemy troops slain in battle), "losses" (own troops lost in battle),
/// "gathered" (resources brought in), "monsters" (monsters slain), "trained" (troops trained), "attack_win" and
/// "attack_fail" (the lord's marches that won and lost a fight against a city), "defense_win" and "defense_fail" (the
/// attacks that the lord's city beat off and lost to), "scout" (scouts sent), "enter_hospital_troop" (own troops
/// wounded into the hospital), "capture_self_hero" and "execute_self_hero" (the lord's hero taken and executed by
/// another), "bounty" (the gold of bounties won by bringing a captive home), "alliance_help" (allies' calls for help
/// answered), "alliance_war_win" and "alliance_war_fail" (the rallies that the lord led, or that struck his city, won
/// and lost by his side) or what the lord's caravans brought allies, by resource: "help_food", "help_wood",
/// "help_stone", "help_iron" and "help_gold".
void countDeed(Context& lord, const std::string& deed, int64_t amount);
/// What a deed counts once `amount` more is added to it.
int64_t deedAfter(Context& lord, const std::string& deed, int64_t amount);
/// Raises a deed that keeps the best so far ("monster_level", the highest level of monster slain) to `value`.
void recordBest(Context& lord, const std::string& deed, int64_t value);
/// How much of a deed the lord has done.
int64_t deed(Context& lord, const std::string& deed);
/// What the lord's deeds count, under the keys of the profile's statistics: the battles won and lost (in all, in
/// attack and in defence, and the share won in percent), the troops slain, lost and wounded and the ratio of the
/// first two, the scouts sent, the monsters slain, the hero taken and executed, the bounties won, what was gathered and
/// sent to allies, and the allies helped.
Json deedStatistics(Context& lord);
/// The battles won and lost, and the share won, in percent, of those counts.
Json battleStatistics(int64_t won, int64_t lost);

}  // namespace sandbox::ranks
