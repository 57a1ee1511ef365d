/*
 * Answers the city's questions that need more than a plain table lookup: finding a plot by its
 * default building, clearing the plots, and applying the player's effects to item costs.
 */
#include "Classes/Config/Building/BuildingConfigManager.h"

#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Constants/Numbers.h"

BuildingPosition::Ptr BuildingConfigManager::getBuildingPositionByBuildingId(int32_t type) {
    // Zero is refused here, so a plot whose default building is 0 is never returned as a match.
    if (type <= 0) return nullptr;
    return BuildingPosition::table().findIf([&](const auto& plot) { return plot.getBuildingDefault() == type; });
}

void BuildingConfigManager::resetBuildingPositions() {
    // Only the building ids are cleared; the plots stay in their table.
    for (const auto& [id, plot] : getBuildingPositions()) plot->setBuildingId(0);
}

void BuildingConfigManager::resetAllData() {
    BuildingPosition::table().reset();
    BuildingDesc::table().reset();
    CityAnimationConfig::table().reset();
}

int32_t BuildingConfigManager::getBuildingItemNeed(int32_t itemId, int32_t count) const {
    constexpr std::array kItemCostEffects{2300, 2301, 2302, 2303, 2400, 2401, 2402, 2403, 2404};
    // Only those listed effects that cover this item change its count.
    const auto effects = EffectDesc::getEffectsCovering(itemId, {kItemCostEffects.begin(), kItemCostEffects.end()});
    return truncateToInt(adjustCost(count, getConfigEffectValue(effects), getConfigEffectPercent(effects)));
}

BuildingConfigManager::BuildingConfigManager() = default;
BuildingConfigManager::~BuildingConfigManager() = default;
