/*
 * Computes its answers from the records that GameUser and Building hold at the moment of the call,
 * so nothing is cached and no call has to come before another. Apart from the reinforcement count,
 * the sums go through one helper that skips null records and adds in 64 bits, and narrow cuts the
 * result to 32 bits where the return type asks for it. Soldiers and traps share the unlock checks
 * because both kinds of id are looked up in the same troop table.
 */
#include "Classes/Controller/BattleController.h"

#include <cmath>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/MarchQueue.h"

namespace {

/// A requirement "a;b" of a troop row; an empty one is no requirement.
struct Requirement {
    // Stays true for an empty setting, which tells "no requirement" apart from a requirement whose
    // numbers are 0.
    bool none = true;
    int32_t first = 0;
    int32_t level = 0;
};

// "1003;5" gives first 1003 and level 5; "1003" alone gives level 0.
Requirement requirementOf(const std::string& setting) {
    if (setting.empty()) return {};
    const std::vector<std::string> parts = string_split(setting, ";");
    return {false, string_to_long(parts[0]), parts.size() > 1 ? string_to_long(parts[1]) : 0};
}

std::shared_ptr<ArmDesc> rowOf(int32_t id) { return ConfigManager::getInstance()->getArmDesc(id); }

// An id without a row counts as having no requirement. level is written only when there is one,
// and before the test, so a caller can show the needed level after a refusal; otherwise it keeps
// the caller's value.
bool buildingOK(int32_t id, int32_t& level) {
    const auto row = rowOf(id);
    const Requirement need = requirementOf(row ? row->getNeedBuilding() : "");
    if (need.none) return true;
    level = need.level;
    const auto highest = Building::getHighestLevelBuilding(need.first);
    return highest && highest->getLevel() >= need.level;
}

// Works like buildingOK, but hands back the science's id rather than its level. Research without a
// record fails even at a required level of 0.
bool researchOK(int32_t id, int32_t& scienceId) {
    const auto row = rowOf(id);
    const Requirement need = requirementOf(row ? row->getNeedScience() : "");
    if (need.none) return true;
    scienceId = need.first;
    const auto tech = GameUser::getInstance()->getTechData(need.first);
    return tech && tech->getLevel() >= need.level;
}

// A flag of 0 or less locks the type whatever the buildings and research say.
bool unlocked(int32_t id, int32_t unlockFlag) {
    if (unlockFlag <= 0) return false;
    int32_t ignored = 0;
    return buildingOK(id, ignored) && researchOK(id, ignored);
}

template <class Records, class Count>
int64_t sumOver(const Records& records, Count count) {
    int64_t sum = 0;
    for (const auto& [id, record] : records) {
        if (record) sum += count(*record);
    }
    return sum;
}

// Clamps where a plain cast would wrap: 3,000,000,000 becomes 2,147,483,647, not a negative count.
int32_t narrow(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

}  // namespace

int32_t BattleController::getAllCount() {
    // The first term is widened so that the addition itself runs in 64 bits.
    return narrow(sumOver(GameUser::getInstance()->getBarrackDatas(), [](const BarrackData& record) {
        return int64_t{record.getSoldierNums()} + record.getMilitaryNums();
    }));
}

int32_t BattleController::getAvailableCount() {
    return narrow(sumOver(GameUser::getInstance()->getBarrackDatas(),
                          [](const BarrackData& record) { return int64_t{record.getSoldierNums()}; }));
}

// Left in 64 bits, since load times count can pass the 32-bit range. A record whose soldier has no
// row adds nothing.
int64_t BattleController::getAllLoad() {
    return sumOver(GameUser::getInstance()->getBarrackDatas(), [](const BarrackData& record) -> int64_t {
        const auto row = rowOf(record.getSoldierId());
        if (!row) return 0;
        return int64_t{row->getLoad()} * (int64_t{record.getSoldierNums()} + record.getMilitaryNums());
    });
}

int32_t BattleController::getAllUpkeepWithEffects() {
    const auto village = GameUser::getInstance()->getVillage();
    // Rounded down, so a consumption of 12.9 is reported as 12; 0 without a village.
    return village ? static_cast<int32_t>(std::floor(village->getFoodConsumption())) : 0;
}

int32_t BattleController::getMarchingMax() { return Building::getMarchingMax(); }

int32_t BattleController::getMarchingQueueCount() {
    // Each march adds 1 unless its identity is kReserved.
    return narrow(sumOver(GameUser::getInstance()->getMarchQueues(), [](const MarchQueue& march) {
        return march.getIdentity() != MarchQueue::Identity::kReserved ? 1 : 0;
    }));
}

int32_t BattleController::getTrapAllCount() {
    return narrow(sumOver(GameUser::getInstance()->getTrapDatas(),
                          [](const TrapData& record) { return int64_t{record.getTrapNums()}; }));
}

int32_t BattleController::getTrapMax() { return Building::getTrapTrainingMax(); }

int32_t BattleController::getReinforceCount() {
    int32_t total = 0;
    for (const auto& [id, march] : GameUser::getInstance()->getMarchQueues()) {
        // Takes marches in both directions, those that help the player and those by which the
        // player helps.
        if (!march || !(march->isHelped() || march->isHelping())) continue;
        for (const auto& [troop, count] : march->getMarchContent()) {
            // Each count is added on its own, its fraction dropped.
            total = static_cast<int32_t>(total + count.asDouble());
        }
    }
    return total;
}

int32_t BattleController::getInjuredCount() {
    const auto hospital = GameUser::getInstance()->getHospitalData();
    if (!hospital) return 0;
    return narrow(sumOver(hospital->getInjuredSoldiers(),
                          [](const BarrackData& record) { return int64_t{record.getSoldierNums()}; }));
}

bool BattleController::isSoldierUnlock(const BarrackData& record) {
    return unlocked(record.getSoldierId(), record.getUnlock());
}

bool BattleController::isSoldierTrainingBuildingOK(const BarrackData& record, int32_t& level) {
    return buildingOK(record.getSoldierId(), level);
}

bool BattleController::isSoldierTrainingResearchOK(const BarrackData& record, int32_t& scienceId) {
    return researchOK(record.getSoldierId(), scienceId);
}

bool BattleController::isTrapUnlock(const TrapData& record) { return unlocked(record.getTrapId(), record.getUnlock()); }

bool BattleController::isTrapTrainingBuildingOK(const TrapData& record, int32_t& level) {
    return buildingOK(record.getTrapId(), level);
}

bool BattleController::isTrapTrainingResearchOK(const TrapData& record, int32_t& scienceId) {
    return researchOK(record.getTrapId(), scienceId);
}
