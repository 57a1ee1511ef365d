/*
 * Describes the levels of super beasts as table rows, found either by their own id or by type and
 * level together, with the released ids kept outside the table.
 */
#pragma once

#include "Classes/Config/Table.h"

/// One level of a type of super beast.
class SuperBeastLevelConfig : public TableRow<SuperBeastLevelConfig> {
public:
    static constexpr TableSource kTable{.name = "smonster_level"};

    RECORD(SuperBeastLevelConfig);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Type, "type");
    FIELD(int32_t, Level, "level");
    FIELD(int32_t, Quality, "quality");
    /// The total at which the level begins.
    FIELD(int32_t, Exp, "exp");
    FIELD(std::string, LevelEffects, "level_effects");
    FIELD(std::string, XpEffects, "xp_effects");

    static void loadSuperBeastLevelConfig() { table().load(); }
    static void addSuperBeastLevelConfig(const ValueMap& row) { table().add(row); }
    static const Rows& getSuperBeastLevelConfigs() { return table().all(); }
    static Ptr getSuperBeastLevelConfig(int32_t id) { return table().find(id); }
    // With `onlyReleased` an unreleased level comes back as null; the lookup by id above makes no
    // such check.
    static Ptr getSuperBeastLevelConfig(int32_t type, int32_t level, bool onlyReleased);
    // Replaces `out` by the release list as it stands, without checking that the table has a row
    // for each id.
    static void getAllActiveConfig(std::vector<int32_t>& out) { out = ReleasedIds::get(Released::SuperBeastLv); }
};
