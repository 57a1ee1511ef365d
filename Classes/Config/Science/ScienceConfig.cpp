/*
 * Works out what one level of a science needs and gives. A row is parsed once into condition
 * lists, a base cost and a small map of values, while the requirement, time and cost getters
 * combine those with the player's buildings, levels and effects on each call. Their results can
 * therefore change although the row stays the same.
 */
#include "Classes/Config/Science/ScienceConfig.h"

#include <numeric>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/PlayerFacts.h"
#include "Classes/Config/TableDefinition.h"

template class Table<ScienceConfig>;

namespace {

constexpr int32_t kScienceConfigTimeSavedEffect = 2011;
constexpr int32_t kScienceConfigSpeedEffect = 2010;
constexpr int32_t kScienceConfigLordSpeedEffect = 10026;
// First and last are both included: getProductResource passes all 18 ids from 2600 to 2617.
constexpr int32_t kScienceConfigFirstCostEffect = 2600;
constexpr int32_t kScienceConfigLastCostEffect = 2617;

bool isBuilt(const TreeLineCondition& building) {
    return BuildingConfig::PreBuilding{building.id, building.level}.isMet();
}

bool isResearched(const TreeLineCondition& science) {
    // Having no level at all counts as not researched, even for a condition of level 0.
    const auto level = player::ScienceLevel::call(science.id);
    return level && *level >= science.level;
}

}  // namespace

void ScienceConfig::fromValueMap(const ValueMap& row) {
    readFields(row);
    PreTechs_ = TreeLineCondition::getTreeLineConditions(ConditionScience_);
    PreBuildings_ = TreeLineCondition::getTreeLineConditions(ConditionBuilding_);
    PreItems_ = TreeLineCondition::getTreeLineConditions(ConditionItem_);
    cost_ = readResourceAmounts(try_get_string_value(row, "rss"));
    values_["lv_science"] = std::to_string(Level_);
    for (const char* key : {"value1", "value2", "exp", "power"}) values_[key] = try_get_string_value(row, key);
}

std::string ScienceConfig::getValues(const std::string& key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? "" : found->second;
}

void ScienceConfig::getAllEffects(std::map<int32_t, std::string>& out) const {
    const auto effects = splitPairColumn(Effects_);
    // Whatever the caller had in the map is dropped.
    out.clear();
    out.insert(effects.begin(), effects.end());
}

bool ScienceConfig::isPreBuildingsValid() const {
    // With no conditions this is true.
    return std::all_of(PreBuildings_.begin(), PreBuildings_.end(), isBuilt);
}

bool ScienceConfig::isPreTechsValid() const { return std::all_of(PreTechs_.begin(), PreTechs_.end(), isResearched); }

double ScienceConfig::getActualTime() const {
    // The flat saving comes off before the percentage speedup and can't push the time below zero:
    // 600 less 60 gives 540, 600 less 900 gives 0.
    const double base = std::max(0.0, Time_ - getConfigEffectValue({kScienceConfigTimeSavedEffect}));
    return getConfigSpeedupPercentEffect(base, {kScienceConfigSpeedEffect, kScienceConfigLordSpeedEffect});
}

void ScienceConfig::getProductResource(ResourceAmounts& out) const {
    std::vector<int32_t> effects(kScienceConfigLastCostEffect - kScienceConfigFirstCostEffect + 1);
    std::iota(effects.begin(), effects.end(), kScienceConfigFirstCostEffect);
    out = applyCostEffects(cost_, effects);
}

void ScienceConfig::addScienceConfig(const ValueVector& rows) {
    forEachValueMapVector(rows, Table<ScienceConfig>::add);
}
