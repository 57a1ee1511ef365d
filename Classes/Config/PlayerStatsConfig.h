#pragma once

#include "Classes/Config/Table.h"

/// A statistic on a lord's page.
class PlayerStatsConfig : public TableRow<PlayerStatsConfig> {
public:
    static constexpr TableSource kTable{.name = "player_stats", .required = "id"};

    RECORD(PlayerStatsConfig);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, TypeName, "type_name");
    FIELD(int32_t, TypeOrder, "type_order");
    FIELD(std::string, Name, "name");
    FIELD(int32_t, Order, "order");
    FIELD(std::string, Key, "key");
    FIELD(int32_t, Lock, "lock");

    static void loadConfig() { table().load(); }
    static void addPlayerStatsConfig(const ValueMap& row, bool replace) { table().addOrRefill(row, replace); }
    static Ptr getPlayerStatsConfig(int32_t id) { return table().find(id); }
    /// Appends a list for each section with its released statistics.
    static void getAllPlayerStatsConfigs(std::vector<List>& out);
};
