#pragma once

#include "Classes/Config/Equipment/ForgeItemColumns.h"

/// An effect that a gem gives.
struct GemEffect {
    int32_t effectId = 0;
    float value = 0;
};

/// A gem that can be set into equipment.
class GemConfig : public ForgeItemColumns, public TableRow<GemConfig> {
public:
    static constexpr TableSource kTable{.name = "gem", .loading = Loading::Preloaded};

    RECORD(GemConfig);
    FIELD(std::string, Effects, "effects");
    FIELD(int32_t, Slot, "slot");
    FIELD(std::string, Get, "get");
    FIELD(int32_t, TypeOrder, "type_order");
    FIELD(int32_t, Exchange, "exchange");
    /// The highest quality: counted from 0 here, and from 1 in the column.
    FIELD(int32_t, MaxLevel, "max_level");
    /// Milliseconds since 1970, or 0.
    PROPERTY(int64_t, Release);
    PROPERTY(std::vector<GemEffect>, GemEffects);

    void fromValueMap(const ValueMap& row);

    static void loadGemConfig() { table().load(); }
    static void addGemConfig(const ValueMap& row) { table().add(row); }
    static Ptr getGemConfig(int32_t id) { return table().find(id); }
    static const Rows& getGemConfigs() { return table().all(); }
};
