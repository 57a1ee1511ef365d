/*
 * Turns rows of the building table into the costs, times and requirements of a building level, and
 * answers questions about them from the player's current state. Reading a row splits its text
 * columns once, and the figures stored there stay free of effects. Times, costs and deposit terms
 * are worked out from the effects at each call, so a result kept by a caller does not follow later
 * changes. The requirement check finds the row by type and level, then asks the player facts for
 * building levels or for the largest purchase.
 */
#include "Classes/Config/Building/BuildingConfig.h"

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/PlayerFacts.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Config/TreeLineInfo.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"

template class Table<BuildingConfig>;

namespace {

constexpr int32_t kTimeSavedEffect = 2001;
constexpr int32_t kSpeedEffect = 2000;
constexpr int32_t kLordSpeedEffect = 10025;
constexpr int32_t kFirstCostEffect = 2500;
constexpr int32_t kLastCostEffect = 2517;
constexpr int32_t kLordCostEffect = 10600;
constexpr int32_t kDepositMinEffect = 2150;
constexpr int32_t kDepositMaxEffect = 2151;
constexpr int32_t kDepositHoursEffect = 2152;
constexpr int32_t kDepositRateEffect = 2153;

double afterEffects(int64_t seconds) {
    // The flat saving comes off before the percentage speedup. It is cut at zero: 100 seconds with
    // a saving of 130 give 0, not -30.
    const double base = std::max(0.0, static_cast<double>(seconds) - getConfigEffectValue({kTimeSavedEffect}));
    return getConfigSpeedupPercentEffect(base, {kSpeedEffect, kLordSpeedEffect});
}

}  // namespace

bool BuildingConfig::PreBuilding::isMet() const {
    const int32_t highest = player::HighestBuildingLevel::call(type);
    // A highest level of 0 fails even when the required level is 0, so the building must exist.
    return highest > 0 && highest >= level;
}

void BuildingConfig::fromValueMap(const ValueMap& row) {
    *this = {};
    // The fields must be read first, since the splits below work on them. The reset before it
    // matters because the requirement lists are appended to: reading a row twice would otherwise
    // double them.
    readFields(row);
    HelpTime_ = try_get_int_value(row, "help_time");
    shapeList = splitColumn(Shape_);
    effectList = splitColumn(Effects_);
    rssMap = readResourceAmounts(try_get_string_value(row, "rss"));
    unlockVector = getIntVectorFromString(Unlock_, "|");
    for (const auto& [type, level] : TreeLineCondition::getTreeLineConditions(Build_)) {
        preBuildings.push_back({type, level});
    }
    for (const auto& [itemId, count] : TreeLineCondition::getTreeLineConditions(Item_)) {
        preItems.push_back({itemId, count});
    }
    valueTexts = {{"level", std::to_string(Level_)}, {"exp", std::to_string(EXP_)}, {"power", std::to_string(Power_)}};
    for (const char* key : {"value1", "value2", "value3", "value4"}) valueTexts[key] = try_get_string_value(row, key);
}

std::string BuildingConfig::getValues(const std::string& key) const {
    const auto found = valueTexts.find(key);
    return found == valueTexts.end() ? "" : found->second;
}

bool BuildingConfig::isResource() const {
    return Type_ == BuildingType::kFarm || Type_ == BuildingType::kIronMine || Type_ == BuildingType::kSawmill ||
           Type_ == BuildingType::kQuarry;
}

bool BuildingConfig::isLockForUpgrade() const {
    const auto purchase = player::LargestPurchase::call();
    // Without a known purchase the level does not count as locked. A purchase equal to the
    // threshold unlocks it.
    return purchase && *purchase < Dollar_;
}

double BuildingConfig::getActualTime() const { return afterEffects(Time_); }

double BuildingConfig::getActualDestroyTime() const { return afterEffects(DestroyTime_); }

void BuildingConfig::getRssMap(ResourceAmounts& out) const {
    std::vector<int32_t> effects;
    // Both ends are included, so ids 2500 to 2517 give 18 effects, and the lord's effect is added
    // after them.
    for (int32_t id = kFirstCostEffect; id <= kLastCostEffect; ++id) effects.push_back(id);
    effects.push_back(kLordCostEffect);
    out = applyCostEffects(rssMap, effects);
}

const std::vector<DepositConfig>& BuildingConfig::getDepositConfigs() {
    // The member is overwritten at each call, so a reference kept from an earlier call shows the
    // new terms. The rate turns from a percentage into a fraction here.
    depositConfigs = {{.minAmount = getConfigEffectValue({kDepositMinEffect}),
                       .maxAmount = getConfigEffectValue({kDepositMaxEffect}),
                       .hours = getConfigEffectValue({kDepositHoursEffect}),
                       .rate = getConfigEffectPercent({kDepositRateEffect}) * 0.01}};
    return depositConfigs;
}

BuildingConfig::Ptr BuildingConfig::getBuildingConfig(int32_t type, int32_t level) {
    // Level 1 has the id of the type itself: type 101800 at level 3 gives 101802. The sum is made
    // in 64 bits so that it cannot overflow before the conversion.
    return getBuildingConfig(num_to_int(int64_t{type} + level - 1));
}

bool BuildingConfig::isPreBuildingsValid(int32_t type, int32_t level) {
    const Ptr row = getBuildingConfig(type, level);
    if (!row) return true;
    // The gold store is judged by the largest purchase alone, and its building requirements are
    // not looked at. Other types need every listed building, so an empty list passes.
    if (type != BuildingType::kGoldStore) {
        return std::all_of(row->preBuildings.begin(), row->preBuildings.end(), std::mem_fn(&PreBuilding::isMet));
    }
    // The threshold is a float, so the very price that it names may be a little below it.
    const auto purchase = player::LargestPurchase::call();
    return purchase &&
           (*purchase >= row->Dollar_ || num_to_english_text(*purchase) == num_to_english_text(row->Dollar_));
}
