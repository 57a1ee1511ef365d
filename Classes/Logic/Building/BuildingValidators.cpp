/*
 * Decides whether a request about a building may be sent, by looking at the city's data, the
 * config rows and the player's stock. Each validate() is a chain of steps that stops at the first
 * false one. The lookup steps come first because they fill `building_`, `row_`, `nextRow_` or
 * `firstLevel_`, which the later steps read without a null check. Cheap rules about state come
 * before the price, so a player hears of a busy building before a lack of diamonds.
 */
#include "Classes/Logic/Building/BuildingValidators.h"

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Data/User/Village.h"

namespace {

constexpr char kNoBuilder[] = "W100000";
constexpr char kBuildingIsBusy[] = "W100001";
constexpr char kBadStatus[] = "building status invalid";
constexpr char kBadPosition[] = "building position invalid";
constexpr char kBadDesc[] = "building desc invalid";
constexpr char kBadConfig[] = "building config invalid";

BuildingDataManager& cityBuildings() { return *BuildingDataManager::getInstance(); }
BuildingConfigManager& catalogue() { return *BuildingConfigManager::getInstance(); }

// Not simply the opposite of idle: a building with status kAbsent matches neither kIdle nor the
// two statuses compared here.
bool isBusy(const Building& building) {
    return building.isUpgrading() || building.getStatus() == Building::kRemoving ||
           building.getStatus() == Building::kOtherwiseBusy;
}

// Ends a chain of `&&`. It is reached only when all earlier steps held, so the log line appears
// for successes alone.
bool pass(const char* message) {
    engine::log("%s", message);
    return true;
}

}  // namespace

// Looks up `BuildingId_` afresh on each call, so a validator that starts from a queue must set
// that id first. On a missing config row the result is false, though `building_` is already set.
bool BuildingValidator::findBuilding() {
    building_ = cityBuildings().getBuilding(BuildingId_);
    if (!building_) {
        engine::log("building not exists %d", BuildingId_);
        notify("building_not_exists", {{"buildingId", BuildingId_}});
        return false;
    }
    row_ = building_->getBuildingConfig();
    if (!row_) {
        engine::log("building config not exists %d %d", building_->getItemId(), building_->getLevel());
        notify("building_config_not_exists", {{"type", building_->getItemId()}, {"level", building_->getLevel()}});
    }
    return row_ != nullptr;
}

// Needs the current row as well as the next one. A null next row is taken to mean that the
// building is at its last level.
bool BuildingValidator::findNextLevel() {
    if (!findBuilding()) return false;
    nextRow_ = building_->getNextConfig();
    return require(nextRow_ != nullptr, "building max level");
}

// Reads `building_` directly, so findBuilding() must have succeeded before.
bool BuildingValidator::isIdle(const char* text) { return require(building_->getStatus() == Building::kIdle, text); }

bool BuildingValidator::hasIdleQueue(const char* text) { return require(cityBuildings().hasIdleBuildingQueue(), text); }

// Compares each resource on its own, so a surplus of one cannot make up for a lack of another.
// Having exactly the cost is enough: a cost of 100 passes with a stock of 100 and fails with 99. A
// row without costs passes.
bool BuildingValidator::hasResourcesFor(const BuildingConfig& row) {
    ResourceAmounts costs;
    row.getRssMap(costs);
    const auto stock = GameUser::getInstance()->getResource();
    return require(
        std::ranges::all_of(costs, [&](const auto& cost) { return stock->getUserResource(cost.first) >= cost.second; }),
        kTooLittle);
}

// Spending the last diamond is allowed: a price of 50 passes with 50 diamonds, and 51 does not.
bool BuildingValidator::hasDiamonds(double price, const char* text) {
    return require(price <= GameUser::getInstance()->getVillage()->getDiamond(), text);
}

// Expects `building_` to be set. The buildings needed are those of the level to be reached: at
// level 4 the question is about level 5, and if 5 is the last level, a building already at 5 is
// refused before that question is asked.
bool BuildingValidator::isUpgradable(bool needsQueue) {
    if (!isIdle(kBadStatus)) return false;
    const auto desc = building_->getBuildingDesc();
    if (!desc || building_->getLevel() >= desc->getMaxLevel()) return false;
    return (!needsQueue || hasIdleQueue()) &&
           require(BuildingConfig::isPreBuildingsValid(building_->getItemId(), building_->getLevel() + 1),
                   "preBuildings invalid");
}

// Does not ask whether the plot is taken, which is left to hasRoom(). The starting level comes
// from the type's description, and `row_` is the row of that level.
bool NewBuildingValidator::findFirstLevel() {
    if (!catalogue().getBuildingPosition(Pos_)) return fail(kBadPosition);
    const auto desc = catalogue().getBuildingDesc(ItemId_);
    if (!desc) return fail(kBadDesc);
    firstLevel_ = desc->getMinLevel();
    row_ = BuildingConfig::getBuildingConfig(ItemId_, firstLevel_);
    return require(row_ != nullptr, kBadConfig);
}

bool NewBuildingValidator::hasRoom() {
    const auto plot = catalogue().getBuildingPosition(Pos_);
    if (!plot || plot->getLock() == 0) return fail(kBadPosition);
    // A removed building can stay in the data with status kAbsent, so an occupant with that status
    // leaves the plot free.
    const auto occupant = cityBuildings().getBuilding(plot->getBuildingId());
    if (occupant && occupant->getStatus() != Building::kAbsent) return fail(kBadStatus);
    // findFirstLevel() must run before the count, since it sets `row_`. With a limit of 3, two
    // existing buildings leave room for one more and three do not.
    return findFirstLevel() &&
           require(cityBuildings().getBuildingCountByType(ItemId_) < row_->getNum(), "building reach max");
}

// hasRoom() has to come first, as it fills `firstLevel_`. With the queue check switched off, a
// player without an idle builder still passes.
bool BuildingConstructionValidator::validate() {
    return hasRoom() && (!checkIdleQueue_ || hasIdleQueue()) &&
           require(BuildingConfig::isPreBuildingsValid(ItemId_, firstLevel_), "prebuildings invalid");
}

bool BuildingConstructionResourceValidator::validate() {
    return findFirstLevel() && hasResourcesFor(*row_) && pass("construction validation ok");
}

bool BuildingConstructionItemValidator::validate() {
    return require(catalogue().getBuildingDesc(ItemId_) != nullptr, kBadDesc);
}

// The price is worked out last, from the `row_` that hasRoom() found.
bool BuildingConstructionImmediateValidator::validate() {
    return hasRoom() && hasIdleQueue() &&
           require(BuildingConfig::isPreBuildingsValid(ItemId_, 1), "prebuildings failed") &&
           hasDiamonds(ItemConfig::diamondsForResourceAndTime(row_), kTooLittle) &&
           pass("immediate construction validation ok");
}

bool BuildingConstructionImmediateResourceValidator::validate() {
    if (!findFirstLevel()) return false;
    // Stored before the comparison, so the caller can read the price even when the player cannot
    // pay it.
    Diamond_ = ItemConfig::diamondsForResourceAndTime(row_);
    return hasDiamonds(Diamond_, kTooFewDiamonds);
}

bool BuildingUpgradeValidator::validate() {
    if (!findBuilding()) return false;
    // Both values are set before the remaining rules, so they can be read after a later refusal,
    // but not when the building was not found.
    ItemId_ = building_->getItemId();
    Level_ = building_->getLevel();
    if (BuildingController::isBuidingLocked(ItemId_)) return false;
    return isUpgradable(checkIdleQueue_);
}

// Asks about the items for the level to be reached: a building at level 3 is checked for level 4.
bool BuildingUpgradeItemValidator::validate() {
    return findBuilding() &&
           require(ItemConfig::isPreItemsValid(building_->getItemId(), building_->getLevel() + 1), "preItems invalid");
}

// The cost is taken from the row of the next level, not from that of the current one.
bool BuildingUpgradeResourceValidator::validate() { return findNextLevel() && hasResourcesFor(*nextRow_); }

// isUpgradable() refuses a building at its last level, so getNextConfig() is priced only below it.
bool BuildingUpgradeImmediateValidator::validate() {
    return findBuilding() && isUpgradable(true) &&
           hasDiamonds(ItemConfig::diamondsForResourceAndTime(building_->getNextConfig()), kTooLittle);
}

bool BuildingUpgradeImmediateResourceValidator::validate() {
    if (!findNextLevel()) return false;
    Diamond_ = ItemConfig::diamondsForResourceAndTime(nextRow_);
    return hasDiamonds(Diamond_, kTooFewDiamonds);
}

// A destroy time of 0 marks a type that cannot be removed this way.
bool BuildingRemoveValidator::validate() {
    return findBuilding() && isIdle(kBuildingIsBusy) && require(row_->getDestroyTime() > 0, kBadConfig) &&
           hasIdleQueue(kNoBuilder) && pass("building remove validation ok");
}

// Stricter than the timed removal: the type's row must also allow more than one building, so a
// limit of 1 is refused. The price depends on the destroy time alone.
bool BuildingRemoveImmediateValidator::validate() {
    return findBuilding() && isIdle(kBuildingIsBusy) && require(row_->getNum() > 1, "building num invalid") &&
           require(row_->getDestroyTime() > 0, kBadConfig) && hasIdleQueue(kNoBuilder) &&
           hasDiamonds(ItemConfig::diamondsForSpeedUp(row_->getDestroyTime()), kTooLittle) &&
           pass("remove immediate validator ok");
}

bool BuildingBurnUpValidator::validate() { return findBuilding() && isIdle(kBadStatus); }

bool BuildingCompleteValidator::validate() {
    const auto queue = cityBuildings().getBuildingQueue(QueueId_);
    if (!queue) return fail("building queue invalid");
    // The validator was made with a queue id only, so findBuilding() would look for id 0 without
    // this line.
    BuildingId_ = queue->getBuildingId();
    return findBuilding() && require(isBusy(*building_), "BuildingCompleteValidator: building status invalid");
}

// Differs from the completion check in canFree(), which must hold before the building is even
// looked up.
bool BuildingFreeValidator::validate() {
    const auto queue = cityBuildings().getBuildingQueue(QueueId_);
    if (!queue || !queue->canFree()) return fail("BuildingFreeValidator: building queue invalid");
    BuildingId_ = queue->getBuildingId();
    return findBuilding() && require(isBusy(*building_), "BuildingFreeValidator: building status invalid") &&
           pass("building free validation ok");
}
