/*
 * Estimates the player's present resources between server reports. fromValueVector stores each
 * reported amount with its time, and updateResource works out production and limits whenever
 * buildings, effects or heroes change. Once a second update combines the two with the troops'
 * upkeep and caches the results in projected_, which getUserResource reads. Until updateResource
 * has run, production_ is empty and a projected amount cannot rise.
 */
#include "Classes/Data/User/UserResourceData.h"

#include <algorithm>

#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Engine/Core/Scheduler.h"

namespace {

constexpr float kTickSeconds = 1;
constexpr double kMsPerHour = kSecondsPerHour * kMsPerSecond;
constexpr int32_t kUnlistedType = 6;
constexpr int32_t kGatheringEffects[] = {70, 71, 72, 73};
constexpr int32_t kUpkeepReduction = 3060;
constexpr int32_t kExtraUpkeepReduction = 10019;

// Adds up the tier's production effects and scales them by their percentages: a value of 200 with
// +25 percent gives a multiplier of 1.25 and 250 per hour. Reductions beyond 100 percent stop at
// zero production instead of turning negative.
UserResourceData::Production computeProduction(const ResourceTierConfig& tier, bool withGeneral) {
    std::vector<int32_t> effects = tier.getEffectProduction();
    // The general's effects join the list before it is evaluated, so they count towards both the
    // value and the percentage.
    if (withGeneral) std::ranges::copy(tier.getEffectProductionGenera(), std::back_inserter(effects));
    const double value = getConfigEffectValue(effects);
    const double percent = std::max(0.0, 100 + getConfigEffectPercent(effects));
    const std::vector<int32_t> storage = getIntVectorFromString(tier.getEffectStore(), "|");
    return {.value = value,
            .multiplier = percent / 100,
            .perHour = value * percent / 100,
            .limit = getConfigPositivePercentEffect(getConfigEffectValue(storage), storage)};
}

}  // namespace

bool NewResourceInfo::isOpen() const {
    const int32_t level = BuildingController::getInstance()->getStrongholdLevel();
    const auto tier = ResourceTierConfig::getResourceTierConfig(id_);
    return tier && level >= tier->getUnlockShow();
}

bool NewResourceInfo::isWareHouseOpen() const {
    const int32_t level = BuildingController::getInstance()->getWarehouseLevel();
    const auto tier = ResourceTierConfig::getResourceTierConfig(id_);
    return tier && level >= tier->getUnlockWare();
}

// isOpen has already found the tier row, which is why the next lookup is used without a null
// check.
bool NewResourceInfo::canGather() const {
    if (!isOpen()) return false;
    const int32_t tier = ResourceTierConfig::getResourceTierConfig(id_)->getTier();
    // Each of these effects, while its value is 0, bars the tiers listed in its first parameter:
    // "3|4" bars tiers 3 and 4 until the effect is gained. An effect without a description bars
    // nothing.
    return std::ranges::none_of(kGatheringEffects, [tier](int32_t effectId) {
        if (getConfigEffectValue({effectId}) != 0) return false;
        const auto effect = EffectDesc::getEffectDesc(effectId);
        return effect && vector_contains(getIntVectorFromString(effect->getPara1(), "|"), tier);
    });
}

// All four events lead to updateResource, because each can change production or limits. The timer
// recomputes only the amounts.
UserResourceData::UserResourceData() {
    observe(this, note::kBuildingUpdated, &UserResourceData::onResourceBuildingUpdated);
    observe(this, note::kLoadingLoginFinishedEvent, &UserResourceData::onResourceBuildingUpdated);
    observe(this, note::kUiEffectListUpdated, &UserResourceData::onEffectListUpdated);
    observe(this, note::kUiHeroInfoUpdated, &UserResourceData::onHeroStatusUpdated);
    engine::Scheduler::getInstance()->schedule(this, &UserResourceData::update, kTickSeconds);
}

void UserResourceData::fromValueVector(const ValueVector& values) {
    if (resources_.empty()) initResources();
    // Counted after the zero entries exist but before the report is applied, so the notification
    // at the end goes out only if this report changed how many kinds are shown.
    const size_t shown = getAllShowResource().size();
    for (const Value& value : values) {
        if (value["rss_id"].isNull() || value["rss_value"].isNull()) {
            engine::log("UserResourceData: an incomplete resource is skipped");
        } else {
            updateResourceInfo(value["rss_id"].asInt(), value["rss_value"].asDouble());
        }
    }
    // Forces the next getUserResource to project from the new report instead of answering from the
    // last tick.
    projected_.clear();
    if (getAllShowResource().size() != shown) notify(note::kUserResourceTypeNumChange);
}

void UserResourceData::initResources() {
    for (const auto& entry : ResourceTierConfig::getResourceTierConfigs()) updateResourceInfo(entry.first, 0);
}

// Reuses an existing object, so holders of its pointer see the new amount. Amount and time must
// change together, since project counts the elapsed time from this stamp.
void UserResourceData::updateResourceInfo(int32_t id, double amount, double /*time*/) {
    auto& resource = resources_[id];
    if (!resource) resource = std::make_shared<NewResourceInfo>(id);
    resource->setResourceNum(amount);
    resource->setLastSynResourceTime(static_cast<double>(server_timestamp()));
}

// Leaves projected_ alone, so new rates show up in the amounts at the next tick.
void UserResourceData::updateResource() {
    guard_([this] {
        production_.clear();
        const bool withGeneral = HeroController::getInstance()->isGeneralInEffectCalculate();
        for (const auto& [id, tier] : ResourceTierConfig::getResourceTierConfigs()) {
            production_[id] = computeProduction(*tier, withGeneral);
        }
    });
}

void UserResourceData::update(float /*delta*/) {
    guard_([this] {
        projected_.clear();
        // Worked out once for the whole pass and shared by all resources.
        const Amounts upkeep = getRealKeepup();
        for (const auto& [id, resource] : resources_) {
            if (resource->isShow()) projected_[id] = project(id, upkeep);
        }
    });
}

double UserResourceData::getUserResource(int32_t id) {
    return guard_([&] {
        // The cache is empty after a report or before the first tick. update enters guard_ again
        // from inside this call, so this relies on guard_ allowing nested entry.
        if (projected_.empty()) update(0);
        return std::trunc(game::map::getOrDefault(projected_, id));
    });
}

// Applies the net hourly rate to the time since the last report. With 1000 reported, production
// 600 and upkeep 240, half an hour adds 360 / 2 = 180 and gives 1180, if the limit allows it.
// Without a production entry the reported amount serves as the limit, so upkeep can lower it but
// nothing raises it.
double UserResourceData::project(int32_t id, const Amounts& upkeep) const {
    const auto resource = getReourceById(id);
    if (!resource) return 0;
    const double elapsed = static_cast<double>(server_timestamp()) - resource->getLastSynResourceTime();
    const double amount = resource->getResourceNum();
    const double change = (getResourceProductivity(id) - game::map::getOrDefault(upkeep, id)) * elapsed / kMsPerHour;
    return applyChange(amount, change, production_.contains(id) ? getResourceLimit(id) : amount);
}

// With a limit of 1000, 900 + 50 gives 950 and 900 + 200 stops at 1000. Stock already above the
// limit is kept but does not grow: 1200 + 50 stays 1200, while 1200 - 50 falls to 1150. A result
// below 0 becomes 0.
double UserResourceData::applyChange(double amount, double change, double limit) {
    const double projected = amount + change;
    if (projected < limit) return std::floor(std::max(projected, 0.0));
    return change < 0 ? projected : std::max(amount, limit);
}

// Sorted by the tier's order; a multimap keeps resources that share one. `all` lets in the
// unlisted type, but hidden resources and those without a tier row stay out either way.
std::vector<std::shared_ptr<NewResourceInfo>> UserResourceData::getAllShowResource(bool all) const {
    std::multimap<int32_t, std::shared_ptr<NewResourceInfo>> byOrder;
    for (const auto& [id, resource] : resources_) {
        const auto tier = ResourceTierConfig::getResourceTierConfig(id);
        if (!tier || (!all && tier->getType() == kUnlistedType)) continue;
        if (resource->isShow()) byOrder.emplace(tier->getOrder(), resource);
    }
    return game::map::values(byOrder);
}

std::shared_ptr<NewResourceInfo> UserResourceData::getReourceById(int32_t id) const {
    return game::map::getOrDefault(resources_, id);
}

UserResourceData::Production UserResourceData::productionOf(int32_t id) const {
    return game::map::getOrDefault(production_, id);
}

UserResourceData::Amounts UserResourceData::getRealKeepup() const {
    Amounts upkeep = BarrackData::getAllUpkeep_New();
    // Reductions add up: 30 percent turns an upkeep of 200 into 140. The clamp keeps more than 100
    // percent from making upkeep negative, which would produce resources.
    const double percent = std::max(0.0, 100 - getConfigEffectPercent({kUpkeepReduction, kExtraUpkeepReduction}));
    for (auto& entry : upkeep) entry.second = entry.second * percent / 100;
    return upkeep;
}

bool UserResourceData::isResourceGrowthNegative(int32_t id) const {
    return isResourceGrowthNegative(id, getRealKeepup());
}

bool UserResourceData::isResourceGrowthNegative(int32_t id, const Amounts& upkeep) const {
    // A resource without an upkeep entry never counts as shrinking, and the test also keeps at()
    // from throwing. Production equal to upkeep is not negative growth.
    return upkeep.contains(id) && getResourceProductivity(id) < upkeep.at(id);
}
