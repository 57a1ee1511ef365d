#pragma once

#include "Classes/Config/Building/BuildingConfig.h"

/// A tab of a building's window, and the building level that unlocks it.
class BuildingSheetConfig : public TableRow<BuildingSheetConfig> {
public:
    static constexpr TableSource kTable = kPushedTable;

    RECORD(BuildingSheetConfig);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Building, "building");
    FIELD(int32_t, Type, "type");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Icon, "icon");
    FIELD(int32_t, Order, "order");
    FIELD(std::string, ReqBuilding, "req_building");
    FIELD(int32_t, Num, "num");
    FIELD(std::string, Des, "des");
    PROPERTY(BuildingConfig::PreBuilding, Requirement);

    void fromValueMap(const ValueMap& row);
    /// The building that "req_building" asks for (0 or less: none), and its level.
    int32_t getReqBuildingType() const { return Requirement_.type; }
    int32_t getReqBuildingLevel() const { return Requirement_.level; }
    bool isUnlock() const { return Requirement_.type < 1 || Requirement_.isMet(); }

    static void addBuildingSheetConfig(const ValueMap& row) { table().add(row); }
    static Ptr getBuildingSheetConfig(int32_t id) { return table().find(id); }
    static const Rows& getBuildingSheetConfigs() { return table().all(); }
    /// The released sheets of a building type, in their order.
    static void getAllBuildingSheetConfigsByBuildingId(int32_t building, std::vector<int32_t>& out);
    /// Whether the sheet is unlocked and the player has not seen it yet.
    static bool isNewUnlock(int32_t id);
    static void resetAllNewUnlockFlag();
};
