/*
 * Checks orders to train troops, build traps, heal wounded or scout a tile against the player data
 * held locally, and works out how many units the player can afford. A training check starts with
 * isAllowed, which stores the type's row in row_; hasResources and hasDiamonds read that row, so
 * they may run only after it has succeeded. The healing checks share obstacleToHealing, and
 * scouting stands alone. A failed check ends in fail() with a text or code, while the getMaxNumber
 * functions answer 0 for a locked type.
 */
#include "Classes/Logic/Battle/BattleValidators.h"

#include "Classes/Logic/Battle/HealingRules.h"

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Battle/TrainingQueue.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"

namespace {

/// Scouting with this effect is paid in alliance contribution, any other in gold.
constexpr int32_t kContributionScoutEffect = 2131;

GameUser& battleUser() { return *GameUser::getInstance(); }
double stockOf(int32_t resourceId) { return battleUser().getResource()->getUserResource(resourceId); }
bool affords(double diamonds) { return battleUser().getVillage()->getDiamond() >= diamonds; }
// Negative when more traps are held than the row allows, so both trap getMaxNumber functions clamp
// it: a maximum of 100 with 120 held gives -20, which they turn into 0.
int32_t roomForTraps(const ArmDesc& row) {
    return num_to_int(int64_t{row.getTrapTrainingMax()} - TrapData::getAllCount());
}

int64_t itemsHeld(int32_t itemId) {
    const auto item = battleUser().getItem(itemId);
    return item ? item->getCount() : 0;
}

/// Why the queue cannot take a job; null if it can.
const char* obstacleIn(const std::shared_ptr<ArmyQueue>& queue) {
    return !queue ? "queue invalid" : queue->isBusy() ? "queue busy" : nullptr;
}

/// Counts down, because packs make the price rise unevenly.
int32_t mostForDiamonds(const ArmDesc& row, int32_t limit) {
    // A negative limit becomes 0 and skips the loop. If 48 is the first affordable count below a
    // limit of 50, the loop prices 50, 49 and 48 and returns 48; if even one unit is too dear, it
    // ends at 0.
    int32_t count = std::max(limit, 0);
    while (count > 0 && !affords(ItemConfig::diamondsForTraining(row, count))) --count;
    return count;
}

/// Why these cannot be healed; empty if they can. A type without wounded is passed over.
std::string obstacleToHealing(const TroopCounts& soldiers, const char* tooManyText, const char* tooManyInAllText) {
    if (soldiers.empty()) return "soldier recover nums empty";
    const auto hospital = battleUser().getHospitalData();
    int64_t total = 0;
    for (const auto& [id, count] : soldiers) {
        const auto wounded = game::map::getOrDefault(hospital->getInjuredSoldiers(), id);
        if (!wounded) continue;
        if (wounded->getSoldierNums() < count) return tooManyText;
        total += count;
    }
    // The total is 64 bits wide so that adding up int32 counts cannot overflow. With a hospital
    // limit of 100, orders of 60 and 40 pass, while 60 and 41 give tooManyInAllText.
    return hospital->getMax() < total ? tooManyInAllText : "";
}

}  // namespace

std::shared_ptr<ArmDesc> TrainingValidator::unlockedRow(Kind kind, int32_t typeId) {
    const auto row = ConfigManager::getInstance()->getArmDesc(typeId);
    // Generic so that it serves barrack and trap stock alike. The test for null comes first, so
    // getUnlock() is not reached for a type without stock or without a row.
    const auto isUnlocked = [&](const auto& stock) { return VERIFY(stock && row) && stock->getUnlock() != 0; };
    return (kind == Kind::Troop ? isUnlocked(battleUser().getBarrackData(typeId))
                                : isUnlocked(battleUser().getTrapData(typeId)))
               ? row
               : nullptr;
}

bool TrainingValidator::isAllowed(const char* tooManyText, int32_t taken) {
    const bool isTroop = kind_ == Kind::Troop;
    if (count_ < 1) return fail(isTroop ? "soldier nums empty" : "trap nums empty");
    // An unknown type skips the limit and goes on to unlockedRow, so it is reported as locked and
    // not as too many.
    if (const auto row = ConfigManager::getInstance()->getArmDesc(typeId_)) {
        // Added in 64 bits so that a huge count cannot wrap round. With a trap maximum of 100 and
        // 70 taken, 30 passes and 31 fails.
        if (int64_t{count_} + taken > (isTroop ? row->getTrainingMax() : row->getTrapTrainingMax()))
            return fail(tooManyText);
    }
    // Kept for hasResources and hasDiamonds, which dereference it. A null row fails here, and the
    // && or || in each validate() then keeps them from running.
    row_ = unlockedRow(kind_, typeId_);
    return row_ || fail(isTroop ? "W100004" : "131013");
}

bool TrainingValidator::hasIdleQueue() {
    const char* obstacle = kind_ == Kind::Troop ? obstacleIn(battleUser().getTrainingQueue(QueueId_))
                                                : obstacleIn(battleUser().getTrapQueue(QueueId_));
    return !obstacle || fail(obstacle);
}

bool TrainingValidator::hasResources() {
    // A row without resource costs passes, since all_of holds for an empty range.
    return std::ranges::all_of(row_->getProductResource(),
                               [](const auto& cost) { return stockOf(cost.first) >= cost.second; }) ||
           fail(kTooLittle);
}

bool TrainingValidator::hasDiamonds(double& price) {
    // Written before the test, so the caller has the price even when the diamonds fall short.
    price = ItemConfig::diamondsForTraining(*row_, count_);
    return affords(price) || fail(kTooFewDiamonds);
}

bool SoldierTrainingResourceValidator::validate() {
    if (!isAllowed("soldier num invalid") || !hasResources()) return false;
    // The item must exist even where its cost is 0: itemsHeld gives 0 for a missing item, and 0 >=
    // 0 alone would pass.
    const auto isHeld = [](const auto& cost) {
        return battleUser().getItem(cost.first) && itemsHeld(cost.first) >= cost.second;
    };
    return std::ranges::all_of(row_->getProductItem(), isHeld) || fail(kTooLittle);
}

int32_t SoldierTrainingResourceValidator::getMaxNumber(int32_t soldierId, double costReductionPercent) {
    const auto row = unlockedRow(Kind::Troop, soldierId);
    if (!row) {
        engine::log("soldier locked");
        return 0;
    }
    // A reduction of 25 percent gives 0.75; one above 100 percent is held at 0, so that no unit
    // price turns negative.
    const double factor = std::max(0.0, (100 - costReductionPercent) / 100);
    double most = INT32_MAX;
    for (const auto& [resourceId, cost] : row->getProductResource()) {
        // The cost is cut to a whole number before the reduction: 10.8 at a factor of 0.75 becomes
        // 7.5, so a stock of 100 covers 13.3 units. A unit price of 0 sets no limit, and skipping
        // it avoids a division by zero.
        if (const double unit = factor * std::trunc(cost); unit > 0) most = std::min(most, stockOf(resourceId) / unit);
    }
    for (const auto& [itemId, count] : row->getProductItem()) {
        // Items are counted at their full number; the reduction applies to resources only.
        if (count > 0) most = std::min(most, static_cast<double>(itemsHeld(itemId) / count));
    }
    // The 13.3 of the example becomes 13 here, and the batch size caps the result last. A troop
    // without any costs therefore gets the full batch.
    return std::min(truncateToInt(std::max(most, 0.0)), row->getTrainingMax());
}

bool SoldierTrainingImmediateValidator::validate() {
    double price = 0;
    return isAllowed("soldier nums invalid") && hasDiamonds(price);
}

int32_t SoldierTrainingImmediateValidator::getMaxNumber(int32_t soldierId, int32_t queueId) {
    const char* obstacle = obstacleIn(battleUser().getTrainingQueue(queueId));
    if (obstacle) engine::log("%s", obstacle);
    // The queue decides only between 0 and the diamond count, which does not depend on it.
    return obstacle ? 0 : SoldierTrainingImmediateResourceValidator::getMaxNumber(soldierId);
}

int32_t SoldierTrainingImmediateResourceValidator::getMaxNumber(int32_t soldierId) {
    const auto row = unlockedRow(Kind::Troop, soldierId);
    return row ? mostForDiamonds(*row, row->getTrainingMax()) : 0;
}

bool TrapTrainingValidator::validate() {
    // Traps already held use up part of the limit, so their count is passed as taken.
    return isAllowed("trap num invalid", TrapData::getAllCount()) && hasIdleQueue();
}

int32_t TrapTrainingResourceValidator::getMaxNumber(int32_t trapId) {
    const auto row = unlockedRow(Kind::Trap, trapId);
    if (!row) {
        engine::log("trap locked");
        return 0;
    }
    // Stays empty if no resource cost is above zero, and the result is then 0. The troop version
    // starts from INT32_MAX instead and falls back to the batch.
    std::optional<double> most;
    for (const auto& [resourceId, cost] : row->getProductResource()) {
        if (cost > 0) most = std::min(most.value_or(INT32_MAX), stockOf(resourceId) / cost);
    }
    return std::max(0, std::min(truncateToInt(most.value_or(0)), roomForTraps(*row)));
}

int32_t TrapTrainingImmediateResourceValidator::getMaxNumber(int32_t trapId) {
    const auto row = unlockedRow(Kind::Trap, trapId);
    return row ? mostForDiamonds(*row, roomForTraps(*row)) : 0;
}

bool SoldierRecoverValidator::validate() {
    const std::string obstacle =
        obstacleToHealing(Soldiers_, "soldier recover nums reach max", "soldier recover nums reach total max");
    return obstacle.empty() || fail(obstacle);
}

bool SoldierRecoverImmediateValidator::validate() {
    constexpr char kTooMany[] = "soldier recover immediate: nums reach max";
    // Stricter than obstacleToHealing, which passes over such a type: an id absent from the
    // hospital's list fails the whole order. An empty order runs through this loop and is caught
    // by the next check.
    for (const auto& [id, count] : Soldiers_) {
        if (!VERIFY(battleUser().getHospitalData()->getInjuredSoldiers().contains(id))) return fail(kTooMany);
    }
    const std::string obstacle =
        obstacleToHealing(Soldiers_, kTooMany, "soldier recover immediate: nums reach total max");
    if (!obstacle.empty()) return fail(obstacle);
    // Priced only once the counts hold, and kept even if the player cannot pay, so the price can
    // still be read after that failure.
    Diamond_ = healing::getTotalDiamondNeed(Soldiers_);
    return affords(Diamond_) || fail(kTooFewDiamonds);
}

bool SoldierRecoverCompleteValidator::validate() {
    const auto queue = battleUser().getHospitalQueue();
    if (!queue->isBusy()) return fail("recover queue is not busy");
    // The end second itself counts as expired: an end time of 1000 passes at 1000 and fails at
    // 999.
    return server_timestamp() >= queue->getEndTime() || fail("recover queue is not expired");
}

bool ScoutValidator::validate() {
    // The first failing test decides the code: without an idle march the answer is W40005, even if
    // the tile is guarded as well.
    if (!battleUser().getIdleMarchQueue()) return fail("W40005");
    const auto tile = WorldDataManager::getInstance()->getTileData(TileDataId_);
    if (!tile) return fail("tile data error");
    if (tile->getIsGuard() != 0) return fail("W40006");
    const int32_t effect = tile->getScoutEffectId();
    const auto member = AllianceDataManager::getInstance()->getMemberInfo();
    // Without a member record the contribution is 0, so a tile paid in contribution passes only at
    // a cost of 0 or less.
    const double contribution = member ? member->getContribution() : 0;
    return (effect == kContributionScoutEffect ? contribution : battleUser().getVillage()->getGold()) >= ScoutCost_ ||
           fail("W40001");
}
