// What the things that the player lacks for a job cost in diamonds.

#include <cmath>
#include <optional>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Config/Science/ScienceConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Numbers.h"

namespace {

/// Finishing at once is never quite free, even within the free speed-up time.
constexpr double kLeastBuildingPrice = 1;

double heldResource([[maybe_unused]] int32_t resourceId) {
    // TODO(GameUser): return GameUser::getInstance()->getResource()->getUserResource(resourceId);
    return 0;
}

/// How much of one of the five basic resources the city lacks.
double lacking([[maybe_unused]] int32_t resourceId, double needed) {
    double held = 0;
    // TODO(GameUser): held = getVillage()'s getWood(), getIron(), getFood(), getGold() or getStone(), by resourceId
    return std::max(needed - std::floor(held), 0.0);
}

/// None if the player has no record of the item.
std::optional<int64_t> heldItems([[maybe_unused]] int32_t itemId) {
    // TODO(GameUser): if (const auto item = GameUser::getInstance()->getItem(itemId)) return item->getCount();
    return std::nullopt;
}

double freeSeconds() {
    // TODO(GameUser): return GameUser::getInstance()->getFreeTime();
    return 0;
}

double diamondsForItems(int32_t itemId, int64_t count) {
    const auto item = ItemConfig::getItemConfig(itemId);
    return item && item->getPrice() > 0 && count > 0 ? item->getPrice() * static_cast<double>(count) : 0;
}

double diamondsForJob(const ResourceAmounts& needs, double seconds) {
    return ItemConfig::diamondsForResourceAndTime({needs.begin(), needs.end()}, truncateToInt(seconds));
}

}  // namespace

double ItemConfig::diamondsForResourceAndTime(const std::unordered_map<int32_t, double>& needs, int32_t seconds) {
    double total = 0;
    for (const auto& [id, needed] : needs) total += diamondsForResource(id, needed - heldResource(id));
    return total + diamondsForSpeedUp(seconds);
}

double ItemConfig::diamondsForResourceAndTime(double wood, double iron, double food, double gold, double stone,
                                              double seconds) {
    return diamondsForWood(lacking(ResourceId::kWood, wood)) + diamondsForIron(lacking(ResourceId::kIron, iron)) +
           diamondsForFood(lacking(ResourceId::kFood, food)) + diamondsForGold(lacking(ResourceId::kGold, gold)) +
           diamondsForStone(lacking(ResourceId::kStone, stone)) + diamondsForSpeedUp(seconds);
}

double ItemConfig::diamondsForResourceAndTime(BuildingConfig& level) {
    ResourceAmounts needs;
    level.getRssMap(needs);
    const double seconds = level.getActualTime();
    double total =
        seconds > freeSeconds() ? diamondsForJob(needs, seconds) : diamondsForJob(needs, 0) + kLeastBuildingPrice;
    for (const auto& [itemId, count] : level.preItems) {
        total += diamondsForItems(itemId, count - heldItems(itemId).value_or(0));
    }
    return total;
}

double ItemConfig::diamondsForResourceAndTime(const std::shared_ptr<BuildingConfig>& level) {
    return level ? diamondsForResourceAndTime(*level) : 0;
}

double ItemConfig::diamondsForResourceAndTime(ScienceConfig& level) {
    ResourceAmounts needs;
    level.getProductResource(needs);
    return diamondsForJob(needs, level.getActualTime());
}

double ItemConfig::diamondsForGoldAndTime(double gold, double seconds) {
    return diamondsForGold(lacking(ResourceId::kGold, gold)) + diamondsForSpeedUp(seconds);
}

double ItemConfig::diamondsForTraining(const ArmDesc& arm, int32_t count) {
    const auto registered = ConfigManager::getInstance()->getArmDesc(arm.getId());
    const ArmDesc& costs = registered ? *registered : arm;

    ResourceAmounts needs = costs.getProductResource();
    for (auto& [id, amount] : needs) amount *= count;
    double total = diamondsForJob(needs, arm.getActualTimeTrain() * count);
    for (const auto& [itemId, needed] : costs.getProductItem()) total += diamondsForItemAutoCompletion(itemId, needed);
    return total;
}

double ItemConfig::diamondsForItemAutoCompletion(int32_t itemId, int32_t count) {
    const auto held = heldItems(itemId);
    return held ? diamondsForItems(itemId, count - *held) : 0;
}

bool ItemConfig::isPreItemsValid(int32_t buildingId, int32_t level) {
    const auto row = BuildingConfig::getBuildingConfig(buildingId, level);
    return !row || std::ranges::all_of(row->preItems, [](const BuildingConfig::PreItem& item) {
        const int32_t need = BuildingConfigManager::getInstance()->getBuildingItemNeed(item.itemId, item.num);
        const auto held = heldItems(item.itemId);
        return need == 0 || (held && *held >= need);
    });
}
