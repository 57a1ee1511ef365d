#pragma once

#include "Classes/Config/Hero/BoostLineColumns.h"

/// A line of the list of the city's boosts.
class CityBoostConfig : public BoostLineColumns, public TableRow<CityBoostConfig> {
public:
    static constexpr TableSource kTable{.name = "city_boost"};

    RECORD(CityBoostConfig);
    /// 1 takes the value from research alone.
    FIELD(int32_t, EffectSource, "effect_source");

    void fromValueMap(const ValueMap& row) {
        BoostLineColumns::readFields(row);
        readFields(row);
    }

    static void loadCityBoostConfig() { table().load(); }
    static void addCityBoostConfig(const ValueMap& row) { table().add(row); }
    static Ptr getCityBoostConfig(int32_t id) { return table().find(id); }
    static const Rows& getCityBoostConfigs() { return table().all(); }
};
