/*
 * Turns the player's orders for training, traps, healing and scouting into requests, each a short
 * command with a map of parameters. Some orders pass validators first and send nothing if one
 * refuses, while others go straight out. Completions run through complete(), which shares its list
 * of awaited answers with the reply handlers that init() registers. Apart from the idle status
 * that complete() sets, the methods here leave the stored game data alone and let the replies
 * change it.
 */
#include "Classes/Logic/Battle/BattleManager.h"

#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Data/Battle/TrainingQueue.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"

namespace {

// Negative, so that doScout can tell it from a march type with a single comparison.
constexpr int32_t kNoScout = -1;

ValueMap troopJob(int32_t queueId, int32_t soldierId, int32_t count) {
    return {{"queueid", queueId}, {"soldier_id", soldierId}, {"soldier_nums", count}};
}

ValueMap trapJob(int32_t queueId, int32_t trapId, int32_t count) {
    return {{"queueid", queueId}, {"trap_id", trapId}, {"trap_nums", count}};
}

// Turns the numeric ids into text keys, as a ValueMap is keyed by strings: {7: 20} becomes {"7":
// 20}. Without a converter the amounts go in as they are.
template <class Map, class Convert = std::identity>
ValueMap byIdText(const Map& amounts, Convert convert = {}) {
    ValueMap map;
    for (const auto& [id, amount] : amounts) map[std::to_string(id)] = convert(amount);
    return map;
}

/// The queue turns idle at once, so that its countdown asks only once; a refusal makes it run on. A reload of the
/// city that the server answered before it took the completion shows the queue running again: the answer to the
/// completion under way tells its end, and none goes out again meanwhile.
void complete(std::string_view command, ArmyJob job, int32_t queueId, const std::shared_ptr<ArmyQueue>& queue) {
    // With no queue there is no status to remember or change, so nothing is sent.
    if (!queue) return;
    if (isAwaitingCompletion(job, queue->getId())) {
        // The queue may have been shown running again by a reload, so it is made idle once more,
        // but no second request goes out.
        queue->setStatus(IQueue::kIdle);
        return;
    }
    // The status has to be read before the queue is made idle; in the other order a refusal would
    // restore kIdle and the job would not run on. The entry is also in place before the request
    // leaves, so that its answer finds it.
    awaitCompletion(job, queue->getId(), queue->getStatus());
    queue->setStatus(IQueue::kIdle);
    sendRequest(command, {{"queueid", queueId}});
}

}  // namespace

void BattleManager::init() { addBattleReplies(replies_); }

void BattleManager::doGetSoldierInfo() { send("gsi"); }

void BattleManager::doTutorialAddSoldier() { send("tas"); }

void BattleManager::doSoldierTraining(int32_t queueId, int32_t soldierId, int32_t soldierNums) {
    send("st", troopJob(queueId, soldierId, soldierNums));
}

void BattleManager::doSoldierTrainingBatch(int32_t queueId, int32_t soldierId, int32_t soldierNums,
                                           const Amounts& items, const Amounts& resources) {
    ValueMap params = troopJob(queueId, soldierId, soldierNums);
    params["items"] = byIdText(items, num_to_int<int64_t>);
    // Resources travel as doubles, unlike the items. A double holds whole numbers exactly up to
    // 2^53, and larger amounts may be rounded.
    params["resources"] = byIdText(resources, [](int64_t amount) { return static_cast<double>(amount); });
    send("stb", params);
}

void BattleManager::doSoldierTrainingImmediate(int32_t queueId, int32_t soldierId, int32_t soldierNums) {
    // Finishing at once is checked here, for the order itself and for its resources, whereas
    // doSoldierTraining sends without a check.
    if (allPass(SoldierTrainingImmediateValidator(soldierId, soldierNums, queueId),
                SoldierTrainingImmediateResourceValidator(soldierId, soldierNums))) {
        send("sti", troopJob(queueId, soldierId, soldierNums));
    }
}

void BattleManager::doSoldierTrainingComplete(int32_t queueId) {
    complete("stc", ArmyJob::Training, queueId, GameUser::getInstance()->getTrainingQueue(queueId));
}

void BattleManager::doCancelSoldierTraining(int32_t queueId) { send("cst", {{"queueid", queueId}}); }

void BattleManager::doSoldierDissmiss(int32_t soldierId, int32_t soldierNums) {
    if (allPass(SoldierDismissValidator(soldierId, soldierNums)))
        send("sd", {{"soldier_id", soldierId}, {"soldier_nums", soldierNums}});
}

void BattleManager::doSoldierRecover(const TroopCounts& soldiers) {
    if (allPass(SoldierRecoverValidator(soldiers))) send("sr", {{"soldiers", byIdText(soldiers)}});
}

void BattleManager::doSoldierRecoverImmediate(const TroopCounts& soldiers) {
    if (allPass(SoldierRecoverImmediateValidator(soldiers))) send("sri", {{"soldiers", byIdText(soldiers)}});
}

void BattleManager::doSoldierRecoverComplete(int32_t queueId) {
    // The hospital queue is fetched without an id, as there is only one. This is the only
    // completion with a validator in front of complete().
    if (allPass(SoldierRecoverCompleteValidator(queueId)))
        complete("src", ArmyJob::Healing, queueId, GameUser::getInstance()->getHospitalQueue());
}

void BattleManager::doCancelSoldierRecover(int32_t queueId) { send("csr", {{"queueid", queueId}}); }

void BattleManager::doDismissHospitalSoldier(int32_t soldierId, int32_t soldierNums) {
    send("dhs", {{"dismiss_soldier_id", soldierId}, {"dismiss_soldier_nums", soldierNums}});
}

void BattleManager::doGetTrapInfo() { send("gwai"); }

void BattleManager::doTrapTraining(int32_t queueId, int32_t trapId, int32_t trapNums) {
    send("tt", trapJob(queueId, trapId, trapNums));
}

void BattleManager::doTrapTrainingImmediate(int32_t queueId, int32_t trapId, int32_t trapNums) {
    if (allPass(TrapImmediateTrainingValidator(trapId, trapNums, queueId),
                TrapTrainingImmediateResourceValidator(trapId, trapNums))) {
        send("tti", trapJob(queueId, trapId, trapNums));
    }
}

void BattleManager::doTrapTrainingComplete(int32_t queueId) {
    complete("ttc", ArmyJob::Trap, queueId, GameUser::getInstance()->getTrapQueue(queueId));
}

void BattleManager::doCancelTrapTraining(int32_t queueId) { send("ctt", {{"queueid", queueId}}); }

void BattleManager::doTrapDissmiss(int32_t trapId, int32_t trapNums) {
    if (allPass(TrapDismissValidator(trapId, trapNums))) send("td", {{"trap_id", trapId}, {"trap_nums", trapNums}});
}

void BattleManager::doScout(int64_t tileId) {
    // Tested before the tile is looked up, so a player without a free queue gets the message
    // whatever the tile. A tile that is not known, by contrast, ends the order silently.
    if (!GameUser::getInstance()->getIdleMarchQueue())
        return notify(note::kUiErrorMessage, {{"icon", kTipIcon}, {"text", "W40005"}});
    const auto tile = WorldDataManager::getInstance()->getTileData(tileId);
    if (!tile) return;
    // The map id is computed from the tile's coordinates and is not the tileId that the caller
    // passed.
    ValueMap params{{"map_id", TileData::generateOldId(tile->getX(), tile->getY())},
                    {"endX", tile->getX()},
                    {"endY", tile->getY()},
                    {"to_server", tile->getServerId()}};
    // A tile without a scout type still sends the request, only without "march_type".
    if (const int32_t type = getScoutType(tileId); type >= 0) params["march_type"] = type;
    // Relies on the check at the top of the method that an idle queue exists.
    params["queueid"] = GameUser::getInstance()->getIdleMarchQueue()->getId();
    send("s", params);
}

// The first test that holds decides, so the order matters: a tile that counts as both a kingdom
// city and a city gives 43, not 6. A tile that is not known gives the same -1 as one that no test
// accepts.
int32_t BattleManager::getScoutType(int64_t tileId) const {
    const auto tile = WorldDataManager::getInstance()->getTileData(tileId);
    if (!tile) return kNoScout;
    if (tile->isKingdomCity()) return 43;
    if (tile->isCity()) return 6;
    if (tile->isCamp()) return 27;
    if (tile->isResource() || tile->isMonsterResource()) return 28;
    return tile->getType() == TileData::kWonder ? 78 : kNoScout;
}
