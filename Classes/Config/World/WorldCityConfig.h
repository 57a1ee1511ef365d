#pragma once

#include "Classes/Config/Table.h"

/// How the cities of a range of levels look on the world map.
class WorldCityConfig : public TableRow<WorldCityConfig> {
public:
    static constexpr TableSource kTable{.name = "city", .required = "id"};

    RECORD(WorldCityConfig);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Level, "level");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, InvaderIcon, "invader_icon");
    FIELD(int32_t, Size, "size");
    PROPERTY(int32_t, IconMinLv);
    PROPERTY(int32_t, IconMaxLv);

    static void loadWorldCityConfig() { table().load(); }
    static void addWorldCityConfig(const ValueMap& row, bool replace) { table().addOrRefill(row, replace); }
    static Ptr getWorldCityConfig(int32_t id) { return table().find(id); }
    /// An id of CoordConfig, or -1 if no released row covers the level.
    static int32_t getCitySize(int32_t level);
    /// With its ".png".
    static std::string getCityIcon(int32_t level, bool invader);

    void fromValueMap(const ValueMap& row);
};
