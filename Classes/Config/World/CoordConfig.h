#pragma once

#include "Classes/Config/Table.h"
#include "Engine/Core/Geometry.h"

/// A footprint on the world map.
class CoordConfig : public TableRow<CoordConfig> {
public:
    static constexpr TableSource kTable{.name = "coord_config", .required = "id"};

    RECORD(CoordConfig);
    FIELD(int32_t, Id, "id");
    /// In tiles.
    FIELD(int32_t, Size, "size");
    FIELD(std::string, Region, "region");
    PROPERTY(std::vector<engine::Vec2>, AllCoords);

    static void loadCoordConfig() { table().load(); }
    static void addCoordConfig(const ValueMap& row, bool replace) { table().addOrRefill(row, replace); }
    static Ptr getCoordConfig(int32_t id) { return table().find(id); }
    /// The side of an object whose "size" column holds `id`; 1 without such a footprint.
    static int32_t getFootprintSide(int32_t id);

    void fromValueMap(const ValueMap& row);
    int32_t getLength() const;
};
