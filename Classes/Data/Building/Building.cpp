/*
 * Reads and writes one building, finds the player's buildings by type, and works out the limits on
 * training, healing and marching. ItemId_ is the type: searches compare it, and together with the
 * level it selects the configuration row. Most searches go through getBuildingsbyID and so pass
 * over absent buildings. The limits come from configured effects, not from the buildings held
 * here.
 */
#include "Classes/Data/Building/Building.h"

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/LogicCalls.h"

namespace {

constexpr int32_t kTrapBatchEffect = 2064;
const std::vector<int32_t> kHealingBatchEffects{2060, 2061};
const std::vector<int32_t> kMarchSizeEffects{2040, 10031, 2041};

// The base is cut to a whole number before the percentage is applied, and the result is cut again.
// A base of 10.9 with 50 percent gives 150 * 10 / 100 = 15, not 16.
int32_t batchLimit(const std::vector<int32_t>& baseEffects, const std::vector<int32_t>& percentEffects) {
    return truncateToInt((getConfigEffectPercent(percentEffects) + 100) *
                         std::trunc(getConfigEffectValue(baseEffects)) / 100);
}

}  // namespace

void Building::fromValueMap(const ValueMap& map) {
    mergeFields(map);
    // Positions start at 1; below that there is no plot to tell. Otherwise the plot learns which
    // building stands on it, so the fields have to be merged first.
    if (Pos_ < 1) return;
    if (const auto plot = BuildingConfigManager::getInstance()->getBuildingPosition(Pos_)) plot->setBuildingId(Id_);
}

ValueMap Building::toValueMap() const {
    return {{"id", Id_},
            {"uid", UID_},
            {"pos", Pos_},
            {"itemid", ItemId_},
            {"level", Level_},
            {"status", Status_},
            {"updatetime", timestamp_to_string(UpdateTime_)}};
}

bool Building::canUpgrade() const { return logic::CanUpgrade::call(Id_); }

std::shared_ptr<BuildingDesc> Building::getBuildingDesc() const {
    return BuildingConfigManager::getInstance()->getBuildingDesc(ItemId_);
}

std::shared_ptr<BuildingConfig> Building::getBuildingConfig() const {
    return BuildingConfig::getBuildingConfig(ItemId_, Level_);
}

std::shared_ptr<BuildingConfig> Building::getNextConfig() const {
    // Added in 64 bits, so the highest int32_t level does not overflow before num_to_int narrows
    // it.
    return BuildingConfig::getBuildingConfig(ItemId_, num_to_int(Level_ + int64_t{1}));
}

std::vector<Building::Ptr> Building::getBuildings(int32_t type) {
    std::vector<Ptr> buildings;
    getBuildingsbyID(type, buildings);
    return buildings;
}

// Appends to `out` without clearing it, so a caller can collect several types in one list.
void Building::getBuildingsbyID(int32_t type, std::vector<Ptr>& out) {
    for (const auto& [id, building] : BuildingDataManager::getInstance()->getBuildings()) {
        if (building->ItemId_ == type && building->Status_ != kAbsent) out.push_back(building);
    }
}

Building::Ptr Building::getHighestLevelBuilding(int32_t type) {
    Ptr highest;
    for (const Ptr& building : getBuildings(type)) {
        // The comparison starts from 0, so a building of level 0 is never chosen, and null is
        // returned if there is no higher one. Among equals the first stays.
        if (building->Level_ > (highest ? highest->Level_ : 0)) highest = building;
    }
    return highest;
}

// The level must match exactly: a building of level 5 does not count when 4 is asked for.
bool Building::hasBuilding(int32_t type, int32_t level) {
    return std::ranges::count(getBuildings(type), level, &Building::getLevel) > 0;
}

// Counts only idle buildings; one with another status is left out.
int32_t Building::getNormalBuildingCount(int32_t type) {
    return std::ranges::count(getBuildings(type), kIdle, &Building::getStatus);
}

int32_t Building::getStrongholdLevel() {
    const Ptr headquarters = BuildingDataManager::getInstance()->getBuildingByType(BuildingType::kHeadquarters);
    return headquarters ? headquarters->Level_ : 0;
}

int32_t Building::getTrainingMax(int32_t armId) {
    const auto troop = ConfigManager::getInstance()->getArmDesc(armId);
    if (!troop) return 0;
    // Each troop names its own effects, as lists of ids separated by "|". An unknown troop has
    // already returned 0.
    return batchLimit(getIntVectorFromString(troop->getTrainQueueBase(), "|"),
                      getIntVectorFromString(troop->getTrainQueueAdd(), "|"));
}

int32_t Building::getTrapTrainingMax() { return truncateToInt(getConfigEffectValue({kTrapBatchEffect})); }

// The same two ids supply both the base and the percentage.
int32_t Building::getHealingMax() { return batchLimit(kHealingBatchEffects, kHealingBatchEffects); }

int32_t Building::getMarchingMax() {
    // Unlike in batchLimit, the base is not cut first; only the final result becomes a whole
    // number.
    return truncateToInt(getConfigPositivePercentEffect(getConfigEffectValue(kMarchSizeEffects), kMarchSizeEffects));
}
