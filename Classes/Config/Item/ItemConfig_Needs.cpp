// What the things that the player lacks for a job cost in diamonds.

#include <cmath>
#include <optional>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/PlayerFacts.h"
#include "Classes/Config/Science/ScienceConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Numbers.h"

namespace {

/// Finishing at once is never quite free, even within the free speed-up time.
constexpr double kLeastBuildingPrice = 1;

// Rounds the stock down first, so 99.9 held counts as 99 and a need of 100 lacks 1. A surplus
// gives 0 rather than a negative amount.
double lacking(double needed, double held) { return std::max(needed - std::floor(held), 0.0); }

// Gives 0 for an unknown item, one without a price, or a count of zero or less, so callers may
// pass needed minus held without checking for a surplus.
double diamondsForItems(int32_t itemId, int64_t count) {
    const auto item = ItemConfig::getItemConfig(itemId);
    return item && item->getPrice() > 0 && count > 0 ? item->getPrice() * static_cast<double>(count) : 0;
}

// Copies the amounts into a temporary map, which picks the overload below that takes resource ids.
// A fraction of a second is dropped.
double diamondsForJob(const ResourceAmounts& needs, double seconds) {
    return ItemConfig::diamondsForResourceAndTime({needs.begin(), needs.end()}, truncateToInt(seconds));
}

}  // namespace

double ItemConfig::diamondsForResourceAndTime(const std::unordered_map<int32_t, double>& needs, int32_t seconds) {
    double total = 0;
    // A surplus makes the difference negative, which diamondsForResource() prices at 0, so plenty
    // of one resource does not pay for another.
    for (const auto& [id, needed] : needs) total += diamondsForResource(id, needed - player::HeldResource::call(id));
    return total + diamondsForSpeedUp(seconds);
}

double ItemConfig::diamondsForResourceAndTime(double wood, double iron, double food, double gold, double stone,
                                              double seconds) {
    const player::CityStock city = player::City::call();
    return diamondsForWood(lacking(wood, city.wood)) + diamondsForIron(lacking(iron, city.iron)) +
           diamondsForFood(lacking(food, city.food)) + diamondsForGold(lacking(gold, city.gold)) +
           diamondsForStone(lacking(stone, city.stone)) + diamondsForSpeedUp(seconds);
}

double ItemConfig::diamondsForResourceAndTime(BuildingConfig& level) {
    ResourceAmounts needs;
    level.getRssMap(needs);
    const double seconds = level.getActualTime();
    // Time counts in full once it exceeds the free span, not just the part beyond it: with 300
    // free seconds, a job of 301 is priced for 301 seconds, while one of 300 costs nothing for
    // time and adds the least price instead.
    const bool takesTime = seconds > player::FreeSpeedUpSeconds::call();
    double total = takesTime ? diamondsForJob(needs, seconds) : diamondsForJob(needs, 0) + kLeastBuildingPrice;
    for (const auto& [itemId, count] : level.preItems) {
        // An empty answer counts as none held here, so the full number is charged.
        // diamondsForItemAutoCompletion() charges nothing in that case.
        total += diamondsForItems(itemId, count - player::HeldItems::call(itemId).value_or(0));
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
    return diamondsForGold(lacking(gold, player::City::call().gold)) + diamondsForSpeedUp(seconds);
}

double ItemConfig::diamondsForTraining(const ArmDesc& arm, int32_t count) {
    const auto registered = ConfigManager::getInstance()->getArmDesc(arm.getId());
    const ArmDesc& costs = registered ? *registered : arm;

    ResourceAmounts needs = costs.getProductResource();
    // Multiplies before diamondsForJob() subtracts the stock. With 300 wood held, 10 units at 50
    // each lack 200; priced one by one, each would seem covered.
    for (auto& [id, amount] : needs) amount *= count;
    double total = diamondsForJob(needs, arm.getActualTimeTrain() * count);
    for (const auto& [itemId, needed] : costs.getProductItem()) total += diamondsForItemAutoCompletion(itemId, needed);
    return total;
}

double ItemConfig::diamondsForItemAutoCompletion(int32_t itemId, int32_t count) {
    const auto held = player::HeldItems::call(itemId);
    return held ? diamondsForItems(itemId, count - *held) : 0;
}

// A building level without a row or without required items passes. A need of 0 passes too, even
// when the held count is empty; a need other than 0 fails then.
bool ItemConfig::isPreItemsValid(int32_t buildingId, int32_t level) {
    const auto row = BuildingConfig::getBuildingConfig(buildingId, level);
    return !row || std::ranges::all_of(row->preItems, [](const BuildingConfig::PreItem& item) {
        const int32_t need = BuildingConfigManager::getInstance()->getBuildingItemNeed(item.itemId, item.num);
        const auto held = player::HeldItems::call(item.itemId);
        return need == 0 || (held && *held >= need);
    });
}
