/*
 * Describes the game servers as a table without a load method of its own: rows come in through
 * addBattleServerConfig(), and resetBattleServerConfig() empties the table.
 */
#pragma once

#include "Classes/Config/Table.h"

/// The settings of one game server, that is one kingdom.
class BattleServerConfig : public TableRow<BattleServerConfig> {
public:
    static constexpr TableSource kTable = kPushedTable;

    RECORD(BattleServerConfig);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, IsBattle, "is_battle");
    // A separate column from the id. getBattleServerConfig() takes the server's id, so don't pass
    // this number to it.
    FIELD(int32_t, ShowServerId, "show_server_id");
    FIELD(int32_t, ZoneR, "zone_r");
    // Kept as a nested map, unlike the plain numbers and strings around it.
    FIELD(ValueMap, MarchDistance, "march_distance");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, IconInvasion, "icon_invasion");
    FIELD(int32_t, PositionX, "position_x");
    FIELD(int32_t, PositionY, "position_y");
    FIELD(std::string, Map, "map", "normal");

    static void addBattleServerConfig(const ValueMap& row) { table().add(row); }
    static Ptr getBattleServerConfig(int32_t serverId) { return table().find(serverId); }
    static const Rows& getBattleServerConfigs() { return table().all(); }
    static void resetBattleServerConfig() { table().reset(); }
};
