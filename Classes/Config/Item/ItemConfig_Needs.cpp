// What the things that the player lacks for a job cost in diamonds.

#include <cmath>
#include <optional>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Science/ScienceConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Data/User/Village.h"

namespace {

/// Finishing at once is never quite free, even within the free speed-up time.
constexpr double kLeastBuildingPrice = 1;

double lacking(double needed, double held) { return std::max(needed - std::floor(held), 0.0); }

/// None if the player has no record of the item.
std::optional<int64_t> heldItems(int32_t itemId) {
    if (const auto item = GameUser::getInstance()->getItem(itemId)) return item->getCount();
    return std::nullopt;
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
    const auto held = GameUser::getInstance()->getResource();
    double total = 0;
    for (const auto& [id, needed] : needs) total += diamondsForResource(id, needed - held->getUserResource(id));
    return total + diamondsForSpeedUp(seconds);
}

double ItemConfig::diamondsForResourceAndTime(double wood, double iron, double food, double gold, double stone,
                                              double seconds) {
    const auto city = GameUser::getInstance()->getVillage();
    return diamondsForWood(lacking(wood, city->getWood())) + diamondsForIron(lacking(iron, city->getIron())) +
           diamondsForFood(lacking(food, city->getFood())) + diamondsForGold(lacking(gold, city->getGold())) +
           diamondsForStone(lacking(stone, city->getStone())) + diamondsForSpeedUp(seconds);
}

double ItemConfig::diamondsForResourceAndTime(BuildingConfig& level) {
    ResourceAmounts needs;
    level.getRssMap(needs);
    const double seconds = level.getActualTime();
    const bool takesTime = seconds > GameUser::getInstance()->getFreeTime();
    double total = takesTime ? diamondsForJob(needs, seconds) : diamondsForJob(needs, 0) + kLeastBuildingPrice;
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
    const auto city = GameUser::getInstance()->getVillage();
    return diamondsForGold(lacking(gold, city->getGold())) + diamondsForSpeedUp(seconds);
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
