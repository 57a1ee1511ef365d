/*
 * Binds the shared boost columns to the hero's table. It adds no column, so unlike CityBoostConfig
 * it has no second set of fields to read.
 */
#pragma once

#include "Classes/Config/Hero/BoostLineColumns.h"

/// A line of the list of the hero's boosts.
class HeroBoostConfig : public BoostLineColumns, public TableRow<HeroBoostConfig> {
public:
    static constexpr TableSource kTable{.name = "hero_boost"};

    static void loadHeroBoostConfig() { table().load(); }
    static void addHeroBoostConfig(const ValueMap& row) { table().add(row); }
    static Ptr getHeroBoostConfig(int32_t id) { return table().find(id); }
    static const Rows& getHeroBoostConfigs() { return table().all(); }
};
