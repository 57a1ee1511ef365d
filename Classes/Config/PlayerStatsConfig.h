#pragma once

#include "Classes/Config/StatsLineColumns.h"

/// A statistic on a lord's page.
class PlayerStatsConfig : public StatsLineColumns, public TableRow<PlayerStatsConfig> {
public:
    static constexpr TableSource kTable{.name = "player_stats", .required = "id"};

    static void loadConfig() { table().load(); }
    static void addPlayerStatsConfig(const ValueMap& row, bool replace) { table().addOrRefill(row, replace); }
    static Ptr getPlayerStatsConfig(int32_t id) { return table().find(id); }
    /// Appends a list for each section with its released statistics.
    static void getAllPlayerStatsConfigs(std::vector<List>& out);
};
