/*
 * Describes the temple's buffs as rows of a lazily loaded table, keyed by the id from the shared
 * catalogue columns.
 */
#pragma once

#include "Classes/Config/Shop/CatalogueColumns.h"

/// A buff that the temple offers.
class TempleConfig : public CatalogueColumns, public TableRow<TempleConfig> {
public:
    static constexpr TableSource kTable{.name = "temple"};

    RECORD(TempleConfig);
    FIELD(int32_t, Num, "num");
    FIELD(int32_t, BuildingLv, "building_lv");
    FIELD(std::string, Effect, "effect");
    FIELD(std::string, Tips, "tips");
    FIELD(std::string, ReleaseClient, "release");
    // Derived from the text in ReleaseClient_ by fromValueMap(), so setting that text alone leaves
    // this unchanged.
    PROPERTY(int64_t, Release);

    void fromValueMap(const ValueMap& row);

    static void loadTempleConfig() { table().load(); }
    // Replaces a row with the same id by a new object.
    static void addTempleConfig(const ValueMap& row) { table().add(row); }
    static const Rows& getTempleConfigs() { return table().all(); }
    static Ptr getTempleConfig(int32_t id) { return table().find(id); }
};
