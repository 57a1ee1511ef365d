#pragma once

#include "Classes/Config/Table.h"

/// A buff that the temple offers.
class TempleConfig : public TableRow<TempleConfig> {
public:
    static constexpr TableSource kTable{.name = "temple"};

    RECORD(TempleConfig);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, NameTab1, "name_tab1");
    FIELD(int32_t, OrderTab1, "order_tab1");
    FIELD(std::string, NameTab2, "name_tab2");
    FIELD(int32_t, OrderTab2, "order_tab2");
    FIELD(std::string, Icon, "icon");
    FIELD(int32_t, Num, "num");
    FIELD(int32_t, Order, "order");
    FIELD(int32_t, BuildingLv, "building_lv");
    FIELD(std::string, Cost, "cost");
    FIELD(std::string, Effect, "effect");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Tips, "tips");
    FIELD(std::string, ReleaseClient, "release");
    PROPERTY(int64_t, Release);

    std::vector<std::string> costList;

    void fromValueMap(const ValueMap& row);

    static void loadTempleConfig() { table().load(); }
    static void addTempleConfig(const ValueMap& row) { table().add(row); }
    static const Rows& getTempleConfigs() { return table().all(); }
    static Ptr getTempleConfig(int32_t id) { return table().find(id); }
};
