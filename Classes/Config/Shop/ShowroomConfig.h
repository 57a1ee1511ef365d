#pragma once

#include <array>

#include "Classes/Config/Table.h"

/// An equipment set of the showroom, and the effects that it grants at each level.
class ShowroomConfig : public TableRow<ShowroomConfig> {
public:
    static constexpr TableSource kTable{.name = "gear_set"};

    /// Value i belongs to effect i, but the lists may differ in length.
    struct Level {
        std::vector<int32_t> effectList;
        std::vector<float> valueList;
    };

    RECORD(ShowroomConfig);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Icon, "icon");
    FIELD(int32_t, OrderList, "order_list");

    std::vector<int32_t> gearList;
    /// From level 1.
    std::array<Level, 6> levels;

    void fromValueMap(const ValueMap& row);

    static void loadShowroomConfig() { table().load(); }
    static void addShowroomConfig(const ValueMap& row) { table().add(row); }
    static const Rows& getShowroomConfigs() { return table().all(); }
    static Ptr getShowroomConfig(int32_t id) { return table().find(id); }
};
