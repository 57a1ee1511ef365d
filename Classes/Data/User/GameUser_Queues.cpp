/*
 * Holds the account's timed jobs (marches, training, traps and hospital) and answers which of them
 * is idle, stands on a tile or belongs to a war. Server maps are merged into records by id, except
 * for the lord quest marches, which are replaced as a set. Searches scan a map with a predicate
 * and give the first match. The training list is also filtered by the barracks that exist in the
 * city, so its result depends on BuildingDataManager and the troop config.
 */
#include <algorithm>
#include <cmath>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Battle/TrainingQueue.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUserAccount.h"
#include "Classes/Data/World/MarchQueue.h"

namespace {

constexpr int32_t kBarracksTypes[] = {BuildingType::kBarracks, BuildingType::kSecondBarracks};

// A reserved march is never idle, even when its status is kIdle, so searches for any idle march do
// not hand it out.
bool isIdle(const MarchQueue& march) {
    return march.getIdentity() != MarchQueue::Identity::kReserved && march.getStatus() == IQueue::kIdle;
}

std::shared_ptr<MarchQueue> firstIdle(const RecordMap<MarchQueue>& marches, MarchIdentity identity) {
    return firstRecord(marches,
                       [&](const MarchQueue& march) { return isIdle(march) && march.getIdentity() == identity; });
}

/// The rally marches that wait where they stand rather than occupy the tile.
constexpr int32_t kWaitingRallyTypes[] = {code(MarchType::kKingdomRallyLeader), code(MarchType::kKingdomArrivedMember),
                                          code(MarchType::kWonderRallyLeader), code(MarchType::kWonderArrivedMember)};

/// The train-queue numbers of the barracks that the city has.
std::vector<int32_t> barracksLines() {
    std::vector<int32_t> lines;
    // The building itself carries no line number here, so it is taken from the troops: the first
    // released troop located in this building type decides the line, and the break stops the
    // search there.
    for (const int32_t type : kBarracksTypes) {
        if (!BuildingDataManager::getInstance()->getBuildingByType(type)) continue;
        for (const int32_t id : ReleasedIds::get(Released::ArmDesc)) {
            const auto troop = ConfigManager::getInstance()->getArmDesc(id);
            // A released id may have no config entry, hence the null check before its location is
            // read.
            if (!troop || troop->getLocation() != type) continue;
            lines.push_back(troop->getTrainQueue());
            break;
        }
    }
    return lines;
}

}  // namespace

std::shared_ptr<MarchQueue> GameUser::getIdleMarchQueue() const { return firstRecord(account_->marches, isIdle); }

std::shared_ptr<MarchQueue> GameUser::getIdleMarchQueueByMarchIdentity(MarchIdentity identity) const {
    return firstIdle(account_->marches, identity);
}

// Same search as for ordinary marches, but over the separate lord quest map, so neither call
// returns a march of the other kind.
std::shared_ptr<MarchQueue> GameUser::getIdleMarchQueueByMarchIdentityForLordQuest(MarchIdentity identity) const {
    return firstIdle(account_->lordQuestMarches, identity);
}

// Finds the busy march whose end point is the given tile, leaving out the waiting rally types.
std::shared_ptr<MarchQueue> GameUser::getMarchQueueByEndpoint(float x, float y, float serverId) const {
    // floor rounds towards minus infinity, so 12.7 gives 12 and -0.5 gives -1, where a bare cast
    // would give 0.
    const auto floored = [](float value) { return static_cast<int32_t>(std::floor(value)); };
    return firstRecord(account_->marches, [&](const MarchQueue& march) {
        auto* world = WorldController::getInstance();
        // Marches that the world reports as departing or returning are ruled out before their end
        // point is compared.
        if (world->isDepaturing(march) || world->isReturning(march)) return false;
        return march.isBusy() && march.getEndX() == floored(x) && march.getEndY() == floored(y) &&
               march.getEndServerId() == floored(serverId) &&
               std::ranges::find(kWaitingRallyTypes, march.getMarchType()) == std::end(kWaitingRallyTypes);
    });
}

// The status test skips idle queues, whose status is 0, even if they still carry the war id.
std::shared_ptr<MarchQueue> GameUser::getMarchQueueByWarId(int32_t warId) const {
    return firstRecord(account_->marches,
                       [&](const MarchQueue& march) { return march.getWarId() == warId && march.getStatus() > 0; });
}

// Requires "id" as well as a matching "uid", because the callers use the id as the map key right
// after this check. Marches of other users are turned away here.
bool GameUser::isOwnMarch(const ValueMap& march) const {
    return containsKey(march, "id") && containsKey(march, "uid") && try_get_string_value(march, "uid") == Id_;
}

void GameUser::addMarchQueue(const ValueMap& march) {
    if (!isOwnMarch(march)) return;
    guard_([&] { updateRecord(account_->marches[try_get_int_value(march, "id")], march); });
}

void GameUser::addUpdateMarchQueueForLordQuest(const ValueMap& reply) {
    if (!containsKey(reply, "march_queue")) engine::log("GameUser: lord quest marches without march_queue");
    const ValueVector& marches = try_get_value_vector(reply, "march_queue");
    // Returning before the clear keeps the previous lord quest marches when the list is empty. A
    // list with entries replaces them all, and if none of its entries is the user's own, the map
    // ends up empty.
    if (marches.empty()) return;
    account_->lordQuestMarches.clear();
    forEachValueMapVector(marches, [this](const ValueMap& march) {
        if (!isOwnMarch(march)) return;
        account_->lordQuestMarches.emplace(try_get_int_value(march, "id"), makeRecord<MarchQueue>(march));
    });
}

RecordMap<TrainingQueue> GameUser::getTrainingQueues() const {
    return guard_([this] {
        const std::vector<int32_t> lines = barracksLines();
        // The filter works on a copy, so queues of a missing barracks stay in the account and
        // appear once that building exists. The records themselves are shared with the copy.
        RecordMap<TrainingQueue> queues = account_->trainingQueues;
        std::erase_if(queues,
                      [&](const auto& entry) { return !vector_contains(lines, entry.second->getTrainQueue()); });
        return queues;
    });
}

// Searches all stored queues of the line without the barracks filter of getTrainingQueues.
std::shared_ptr<TrainingQueue> GameUser::getIdleTrainingQueue(int32_t trainQueue) const {
    const auto matches = [&](const TrainingQueue& queue) {
        return !queue.isBusy() && queue.getTrainQueue() == trainQueue;
    };
    return guard_([&] { return firstRecord(account_->trainingQueues, matches); });
}

// Unlike getIdleTrainingQueue, this also accepts a busy queue.
std::shared_ptr<TrainingQueue> GameUser::getDefaultTrainingQueue(int32_t trainQueue) const {
    const auto matches = [&](const TrainingQueue& queue) { return queue.getTrainQueue() == trainQueue; };
    return guard_([&] { return firstRecord(account_->trainingQueues, matches); });
}

// Nothing is cleared, so queues that the list leaves out remain.
void GameUser::addTrainingQueues(const ValueVector& queues) {
    for (const Value& queue : queues) addTrainingQueue(queue.asValueMap());
}

void GameUser::addTrainingQueue(const ValueMap& queue) {
    if (!containsKey(queue, "id")) return;
    guard_([&] { updateRecord(account_->trainingQueues[try_get_int_value(queue, "id")], queue); });
}

RecordMap<TrapQueue> GameUser::getTrapQueues() const {
    // The map is copied inside guard_, so the caller can loop over it while the account's own map
    // changes; the queue objects are still shared.
    return guard_([this] { return account_->trapQueues; });
}

std::shared_ptr<TrapQueue> GameUser::getIdleTrapQueue() const {
    const auto matches = [](const TrapQueue& queue) { return !queue.isBusy(); };
    return guard_([&] { return firstRecord(account_->trapQueues, matches); });
}

std::shared_ptr<TrapQueue> GameUser::getDefaultTrapQueue() const {
    // An empty map has no first element to read, so that case gives null.
    return guard_([this] { return account_->trapQueues.empty() ? nullptr : account_->trapQueues.begin()->second; });
}

void GameUser::addTrapQueues(const ValueVector& queues) {
    for (const Value& queue : queues) addTrapQueue(queue.asValueMap());
}

void GameUser::addTrapQueue(const ValueMap& queue) {
    if (!containsKey(queue, "id")) return;
    guard_([&] { updateRecord(account_->trapQueues[try_get_int_value(queue, "id")], queue); });
}

std::shared_ptr<HospitalQueue> GameUser::getHospitalQueue() const { return account_->hospitalQueue; }
void GameUser::addHospitalQueue(const ValueMap& queue) { updateRecord(account_->hospitalQueue, queue); }

// Returns a copy of the map, so adding a march does not disturb a caller's loop.
RecordMap<MarchQueue> GameUser::getMarchQueues() const { return account_->marches; }
std::shared_ptr<MarchQueue> GameUser::getMarchQueue(int32_t id) const { return find(account_->marches, id); }
std::shared_ptr<TrainingQueue> GameUser::getTrainingQueue(int32_t id) const {
    return find(account_->trainingQueues, id);
}
std::shared_ptr<TrapQueue> GameUser::getTrapQueue(int32_t id) const { return find(account_->trapQueues, id); }
