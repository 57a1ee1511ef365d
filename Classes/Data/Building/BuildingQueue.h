#pragma once

#include "Classes/Data/User/IQueue.h"

class ScienceConfig;
class ScienceDesc;

/// What the city's construction and research slots share. Reading keeps what a map leaves out.
class CityQueue : public IQueue {
    RECORD(CityQueue);
    /// 0 for the permanent slot; any other is there only while its effect is active.
    FIELD(int32_t, Type, "type");
    FIELD(int32_t, Process, "process");
    /// Only 0 means that the alliance can still be asked.
    FIELD(int32_t, Helped, "help_id", -1);

    bool isBusy() const { return Status_ != kIdle; }
    bool isIdle() const { return Status_ == kIdle; }
    bool isAvailable() const;
    bool isAvailableAndIdle() const { return isAvailable() && isIdle(); }

protected:
    explicit CityQueue(int32_t extraSlotEffect) : extraSlotEffect_(extraSlotEffect) {}

private:
    int32_t extraSlotEffect_ = 0;
};

/// A slot that constructs, upgrades or removes one building at a time.
class BuildingQueue : public CityQueue {
    RECORD(BuildingQueue);
    FIELD(int32_t, BuildingId, "building_id");
    FIELD(int64_t, ExpireTime, "expire_time");

    BuildingQueue();
    /// Also tells the building which queue works on it.
    void fromValueMap(const ValueMap& map);
    ValueMap toValueMap() const;

    /// Busy, with no more time left than the player may skip for nothing.
    bool canFree() const;
    bool canSpeedup() const { return isBusy() && !canFree(); }
    bool canHelp() const;
};

/// A slot that researches one technology at a time.
class ResearchQueue : public CityQueue {
    RECORD(ResearchQueue);
    FIELD(int32_t, TechId, "techid");

    ResearchQueue();
    void fromValueMap(const ValueMap& map);

    bool canSpeedup() const { return isBusy(); }
    bool canHelp() const;
};

/// A technology that the player has researched.
class TechData {
    PROPERTY(int32_t, Id);
    PROPERTY(int32_t, Level);

    std::shared_ptr<ScienceDesc> getDesc() const;
    /// The first level's row stands for level 0 too.
    std::shared_ptr<ScienceConfig> getConfig() const;
    std::shared_ptr<ScienceConfig> getNextConfig() const;
};
