#pragma once

#include "Classes/Constants/Record.h"

class BuildingConfig;
class BuildingDesc;

/// One building of the player's city, as the server last described it.
class Building {
public:
    using Ptr = std::shared_ptr<Building>;

    /// A removed building stays as a record that is kAbsent.
    enum State : int32_t {
        kAbsent = -1,
        kIdle = 0,
        kConstructing = 1,
        kUpgrading = 2,
        kRemoving = 3,
        kOtherwiseBusy = 5
    };

    RECORD(Building);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, UID, "uid");
    FIELD(int32_t, Pos, "pos");
    /// The building's type.
    FIELD(int32_t, ItemId, "itemid");
    FIELD(int32_t, Level, "level");
    FIELD(int32_t, Status, "status");
    FIELD(int32_t, QueueId, "queueid");
    FIELD(int32_t, Param1, "param1");
    FIELD(int64_t, UpdateTime, "updatetime");

    /// Keeps what the map leaves out, and tells the building's plot who stands on it.
    void fromValueMap(const ValueMap& map);
    ValueMap toValueMap() const;

    bool isUpgrading() const { return Status_ == kConstructing || Status_ == kUpgrading; }
    bool canUpgrade() const;
    std::shared_ptr<BuildingDesc> getBuildingDesc() const;
    std::shared_ptr<BuildingConfig> getBuildingConfig() const;
    std::shared_ptr<BuildingConfig> getNextConfig() const;

    // About the buildings of one type that are present, in the order of their ids.
    static std::vector<Ptr> getBuildings(int32_t type);
    static void getBuildingsbyID(int32_t type, std::vector<Ptr>& out);
    static Ptr getHighestLevelBuilding(int32_t type);
    static bool hasBuilding(int32_t type) { return !getBuildings(type).empty(); }
    static bool hasBuilding(int32_t type, int32_t level);
    static int32_t getNormalBuildingCount(int32_t type);
    static int32_t getStrongholdLevel();

    // The largest batches that the city's effects allow.
    static int32_t getTrainingMax(int32_t armId);
    static int32_t getTrapTrainingMax();
    static int32_t getHealingMax();
    static int32_t getMarchingMax();
};
