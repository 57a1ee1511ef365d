#pragma once

#include <memory>
#include <vector>

#include "Classes/Constants/Record.h"

class KingdomWarData;

/// A battle between two kingdoms. Times are server milliseconds.
class KingdomBattleInfo {
    RECORD(KingdomBattleInfo);
    FIELD(int32_t, KB_world_server_id, "world_server_id");
    FIELD(int32_t, KB_vs_world_server_id, "vs_world_server_id");
    FIELD(int32_t, KB_status, "status");
    FIELD(int32_t, KB_battleType, "type");
    FIELD(int64_t, KB_status_end_time, "status_end_time");
    /// The end of the kingdom's protection.
    FIELD(int64_t, KB_shield_end_time, "shield_end_time");
    FIELD(int64_t, KB_last_open_time, "last_open_time");
};

/// The player's own kingdom battle, and the kingdoms that are in battles.
class KingdomBattleInfoGroupData {
public:
    /// A missing member keeps what was there.
    void fromValueMap(const ValueMap& reply);
    /// Null if none was sent.
    std::shared_ptr<KingdomBattleInfo> getMyKingdomBattleInfo() const { return myBattle_; }
    std::vector<std::shared_ptr<KingdomWarData>> getKingdomBattleWarDataVecs() const { return kingdoms_; }

private:
    std::shared_ptr<KingdomBattleInfo> myBattle_;
    std::vector<std::shared_ptr<KingdomWarData>> kingdoms_;
};

/// A kingdom of its own rules, which players enter through a gate.
class BattleServerData {
    RECORD(BattleServerData);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, BattleServerId, "server_id");
    FIELD(std::string, BattleServerName, "name");
    /// How full it is.
    FIELD(int32_t, BattleServerLoad, "server_load");
    FIELD(std::string, GateItem, "item");
    /// The lowest stronghold level let in.
    FIELD(int32_t, LevelSh, "level_sh");
    FIELD(int32_t, WonderButton, "wonder_button");
    /// The row that the gate's "more" button opens.
    FIELD(int32_t, More, "more");
    FIELD(int32_t, HsId, "hs_id");
    FIELD(int32_t, LevelShMax, "level_sh_max");
};

/// A power that the king can use.
class KingPowerConfigData {
    RECORD(KingPowerConfigData);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, Name, "name");
    FIELD(int32_t, Lock, "lock");
    FIELD(int32_t, Cost, "cost");
    FIELD(int32_t, CdTime, "cd_time");
    FIELD(int32_t, Order, "order");
    FIELD(int32_t, Key, "key");
    /// Server milliseconds.
    FIELD(int64_t, OpenTime, "open_time");
};

/// A buff that the king can give the whole kingdom.
class KingdomBuffConfigData {
    RECORD(KingdomBuffConfigData);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, Name, "name");
    FIELD(int32_t, Cost, "cost");
    FIELD(int32_t, Order, "order");
    FIELD(int32_t, Value, "value");
};

/// A kingdom of the server list.
class WorldServerData {
public:
    enum ServerStatus : int32_t { kClosed = 0, kOpened = 1 };
    enum KingdomStatus : int32_t { kProtected = 0, kEnemy = 1 };

    RECORD(WorldServerData);
    FIELD(int32_t, ServerId, "id");
    FIELD(std::string, ServerName, "name");
    FIELD(std::string, KingAllianceId, "kingdom_alliance_id");
    FIELD(std::string, KingAllianceShortName, "kingdom_alliance_shortname");
    FIELD(std::string, KingAllianceName, "kingdom_alliance_name");
    FIELD(std::string, KingUserId, "kingdom_uid");
    FIELD(std::string, KingUserNickname, "kingdom_nickname");
    FIELD(ServerStatus, ActivateStatus, "activate_status", kClosed);
    FIELD(int64_t, ActivateTime, "activate_time");
    FIELD(int32_t, Population, "population");
    FIELD(KingdomStatus, KingdomStatus, "kingdom_status", kProtected);
    FIELD(int32_t, BattleServerStatus, "battle_server_status");
    FIELD(int32_t, BattleServerTicket, "battle_server_ticket");

    bool isOpened() const { return ActivateStatus_ == kOpened; }
    bool isClosed() const { return ActivateStatus_ == kClosed; }
    bool isProtected() const { return KingdomStatus_ == kProtected; }
    bool isEnemy() const { return KingdomStatus_ == kEnemy; }
};
