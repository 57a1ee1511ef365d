#pragma once

#include "Classes/Config/Table.h"

/// A plot of the city.
class BuildingPosition : public TableRow<BuildingPosition> {
public:
    static constexpr TableSource kTable{.name = "building_position_des"};

    RECORD(BuildingPosition);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, TypePosition, "type_position");
    FIELD(std::string, Building, "building");
    FIELD(int32_t, BuildingDefault, "building_default");
    /// Despite its name, 1 is a usable plot and 0 one that is refused.
    FIELD(int32_t, Lock, "lock", 1);
    FIELD(int32_t, X, "position_x");
    FIELD(int32_t, Y, "position_y");
    FIELD(std::string, Icon, "icon_position");
    FIELD(int32_t, Outside, "outside");
    FIELD(std::string, Construct, "construct");
    FIELD(std::string, PositionSign, "position_sign");
    FIELD(int32_t, Zorder, "zorder", -1);
    FIELD(std::string, BuilingNameOffset, "buildingname_offset");
    /// The types that may be built here.
    PROPERTY(std::vector<int32_t>, Buildings);
    /// The player's building that stands here.
    PROPERTY(int32_t, BuildingId);

    void fromValueMap(const ValueMap& row);
    bool hasBuilding() const;
};
