#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Classes/Logic/Battle/BattleValidators.h"

class BarrackData;

// What healing an order of wounded costs, and how many of them an order may hold. The hospital's screens and the
// check before healing at once read the same rules.
namespace healing {

/// An order: the number chosen by troop id. Entries of 0 may stand in it and count as nothing.
using Selection = TroopCounts;
/// Amounts by resource id.
using ResourceNeed = std::unordered_map<int32_t, double>;

/// The healing cost reduction of a troop type, in percent: the effects that name the troop in their second parameter.
double calculateCureCostPercent(int32_t soldierId);
/// A cost lowered by a percent, cut to a whole number; nothing at 100 percent or more.
int32_t calculateCureCost(int32_t cost, double percent);
/// The resources that the order needs, after the reductions.
ResourceNeed getTotalResouceNeed(const Selection& selection);
/// The seconds that the order takes, unrounded.
double getTotalTime(const Selection& selection);
/// The gems that heal the order at once: the shortfall of its resources and its time.
int32_t getTotalDiamondNeed(const Selection& selection);
/// The most of one type that the order can hold beside its other entries, by the hospital's batch and the resources
/// held; the wounded count of the type is not part of it.
int32_t getMaxHealNum(int32_t soldierId, const Selection& selection);
/// Fills the order greedily in the list's order, each type as far as the resources and the batch allow.
void autoSelectCuringSoldiers(const std::vector<std::shared_ptr<BarrackData>>& wounded, Selection& selection);

}  // namespace healing
