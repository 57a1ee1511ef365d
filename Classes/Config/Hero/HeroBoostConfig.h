#pragma once

#include "Classes/Config/Table.h"

/// A line of the list of the hero's boosts.
class HeroBoostConfig : public TableRow<HeroBoostConfig> {
public:
    static constexpr TableSource kTable{.name = "hero_boost"};

    RECORD(HeroBoostConfig);
    FIELD(int32_t, Id, "id");
    /// Lines with the same text form a group.
    FIELD(std::string, TypeName, "type_name");
    FIELD(int32_t, TypeOrder, "type_order");
    FIELD(std::string, Name, "name");
    FIELD(int32_t, Order, "order");
    /// How the value is shown: 0 a number, 1 a percentage, 2 a time.
    FIELD(int32_t, Type1, "type1");
    FIELD(int32_t, Type2, "type2");
    /// The effects whose totals make the value, joined by "|".
    FIELD(std::string, Effect, "effect");
    /// 1 leaves the line out while its value is zero.
    FIELD(int32_t, TypeShow, "type_show");

    static void loadHeroBoostConfig() { table().load(); }
    static void addHeroBoostConfig(const ValueMap& row) { table().add(row); }
    static Ptr getHeroBoostConfig(int32_t id) { return table().find(id); }
    static const Rows& getHeroBoostConfigs() { return table().all(); }
};
