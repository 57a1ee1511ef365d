#pragma once

#include "Classes/Config/StatsLineColumns.h"

/// A line of the alliance's statistics page.
class AllianceStatsConfig : public StatsLineColumns, public TableRow<AllianceStatsConfig> {
public:
    static constexpr TableSource kTable{.name = "alliance_stats", .required = "id"};

    static void loadConfig() { table().load(); }
    static void addAllianceStatsConfig(const ValueMap& row, bool replace) { table().addOrRefill(row, replace); }
    static Ptr getAllianceStatsConfig(int32_t id) { return table().find(id); }
    /// Appends one list of released lines for each section.
    static void getAllAllianceStatsConfigs(std::vector<List>& out);
};
