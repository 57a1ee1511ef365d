#pragma once

#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/User/IQueue.h"

/// What the jobs that train, build and heal the army share. The server sends their times in seconds.
class ArmyQueue : public IQueue {
    PROPERTY(int32_t, Process);

    bool isBusy() const { return Status_ == kRunning; }
    bool canSpeedup() const { return isBusy(); }

protected:
    /// Reads the shared members, with a failed check if one of them or of the job's own two keys is missing.
    void readJob(const ValueMap& map, std::string_view typeKey, std::string_view countKey);
    /// `own` with the shared members added.
    ValueMap describeJob(ValueMap own) const;
};

/// Troops in training.
class TrainingQueue : public ArmyQueue {
    RECORD(TrainingQueue);
    FIELD(int32_t, SoldierId, "soldier_id");
    FIELD(int32_t, SoldierNums, "soldier_nums");
    /// Which barracks it belongs to: 1 or 2.
    FIELD(int32_t, TrainQueue, "train_queue");

    void fromValueMap(const ValueMap& map);
    ValueMap toValueMap() const;

    /// These give 0 for anything but the two barracks.
    static int32_t getTrainQueueByBuildingType(int32_t buildingType);
    static int32_t getBuildingTypeByTrainQueue(int32_t trainQueue);
};

/// Traps under construction.
class TrapQueue : public ArmyQueue {
    RECORD(TrapQueue);
    FIELD(int32_t, TrapId, "trap_id");
    FIELD(int32_t, TrapNums, "trap_nums");

    void fromValueMap(const ValueMap& map);
    ValueMap toValueMap() const { return describeJob({{"trap_id", TrapId_}, {"trap_nums", TrapNums_}}); }
};

/// Wounded being healed.
class HospitalQueue : public ArmyQueue {
    PROPERTY(int32_t, Helped, -1);
    PROPERTY(RecordMap<BarrackData>, HealingSoldiers);

    /// A map that does not say which job it is, and how far, changes nothing.
    void fromValueMap(const ValueMap& map);
    ValueMap toValueMap() const { return describeJob({{"help_id", Helped_}}); }

    int32_t getHealingTotal() const { return countTroops(HealingSoldiers_); }
    bool canHelp() const { return isBusy() && mayAskForHelp(Helped_); }
};
