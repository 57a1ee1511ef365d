#pragma once

#include "Classes/Config/Table.h"

/// A picture or animation of a building, and where the city view places it.
struct BuildingShapeInfo {
    std::string name;
    int32_t x = 0;
    int32_t y = 0;
};
using BuildingShapeIconInfo = BuildingShapeInfo;
using BuildingShapeAnimationInfo = BuildingShapeInfo;

/// The looks of a building shape, level by level.
class BuildingShapeDesc : public TableRow<BuildingShapeDesc> {
public:
    static constexpr TableSource kTable{.name = "building_shape_des", .loading = Loading::Preloaded};

    using InfosByLevel = std::map<int32_t, BuildingShapeInfo>;

    RECORD(BuildingShapeDesc);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Building, "building");
    FIELD(int32_t, BuildingItemId, "building");
    FIELD(int32_t, MaxLevel, "max_lv", 21);
    FIELD(int32_t, Order, "order");
    PROPERTY(InfosByLevel, Icons);
    PROPERTY(InfosByLevel, Animations);

    void fromValueMap(const ValueMap& row);

    // A level without an entry gets that of the lowest level, and a shape without levels an empty one.
    BuildingShapeIconInfo getIconInfo(int32_t level) const;
    BuildingShapeAnimationInfo getAnimationInfo(int32_t level) const;
};
