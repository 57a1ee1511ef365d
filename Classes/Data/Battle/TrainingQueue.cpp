/*
 * Reads the jobs of the army from maps and writes them back. Training and trap jobs share readJob
 * and then merge their own fields, while a hospital job has its own reader because its id has
 * another key and its wounded come as a nested map. All of them add the shared members through
 * describeJob when written.
 */
#include "Classes/Data/Battle/TrainingQueue.h"

#include <algorithm>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"

namespace {

bool containsAll(const ValueMap& map, std::initializer_list<std::string_view> keys) {
    return std::ranges::all_of(keys, [&](std::string_view key) { return containsKey(map, key); });
}

}  // namespace

void ArmyQueue::readJob(const ValueMap& map, std::string_view typeKey, std::string_view countKey) {
    // The result of the check is not used, so reading goes on with whatever the map has.
    VERIFY(containsAll(map, {"id", "uid", typeKey, countKey, "process", "status"}));
    readQueue(map, kMsPerSecond);
    Process_ = try_get_int_value(map, "process", Process_);
}

ValueMap ArmyQueue::describeJob(ValueMap own) const {
    // insert leaves keys that are already there alone, so an entry of `own` wins over a shared
    // one.
    own.insert({{"id", Id_},
                {"uid", UID_},
                {"process", Process_},
                {"status", Status_},
                {"start_time", timestamp_to_string(StartTime_)},
                {"end_time", timestamp_to_string(EndTime_)}});
    return own;
}

void TrainingQueue::fromValueMap(const ValueMap& map) {
    readJob(map, "soldier_id", "soldier_nums");
    mergeFields(map);
}

ValueMap TrainingQueue::toValueMap() const {
    return describeJob({{"soldier_id", SoldierId_}, {"soldier_nums", SoldierNums_}, {"train_queue", TrainQueue_}});
}

int32_t TrainingQueue::getTrainQueueByBuildingType(int32_t buildingType) {
    return buildingType == BuildingType::kBarracks ? 1 : buildingType == BuildingType::kSecondBarracks ? 2 : 0;
}

// The inverse of getTrainQueueByBuildingType; a new barracks has to be added to both.
int32_t TrainingQueue::getBuildingTypeByTrainQueue(int32_t trainQueue) {
    return trainQueue == 1 ? BuildingType::kBarracks : trainQueue == 2 ? BuildingType::kSecondBarracks : 0;
}

void TrapQueue::fromValueMap(const ValueMap& map) {
    readJob(map, "trap_id", "trap_nums");
    mergeFields(map);
}

void HospitalQueue::fromValueMap(const ValueMap& map) {
    if (!containsAll(map, {"queue_id", "uid", "process", "status"})) return;
    Id_ = try_get_int_value(map, "queue_id");
    Process_ = try_get_int_value(map, "process");
    readProgress(map, kMsPerSecond);
    // Without "content" the map only moves the progress on: the wounded, the help id and the
    // boosts stay as they were.
    if (!containsKey(map, "content")) return;
    HealingSoldiers_ = readTroopCounts(try_get_value_map(map, "content"));
    Helped_ = try_get_int_value(map, "help_id", Helped_);
    readBoostInfo(map);
}
