/*
 * Stores what the server reports about kingdoms: war data, world and battle servers, king power
 * and buff configurations, and the kingdom battle group. Keyed tables go through mergeRecord and
 * findIn, which take the lock that belongs to the table, while ordered lists are rebuilt whole.
 * The add methods whose argument is a map first check for the keys they depend on, and leave the
 * stored data alone when one is missing. Server lists are cleared before they are merged, but war
 * data gathers one kingdom after another.
 */
#include <algorithm>

#include "Classes/Data/Activity/ActivityRecords.h"
#include "Classes/Data/RecordMaps.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/KingdomWarData.h"
#include "Classes/Data/World/WorldDataManager.h"

namespace {

/// Replaces `rows` with the records of `reply[key]`, sorted by their order, if the reply has that key.
template <class Row>
void readConfigs(const ValueMap& reply, std::string_view key, std::vector<std::shared_ptr<Row>>& rows) {
    if (!valuemap_contains_key(reply, key)) return;
    rows = makeRecords<Row>(try_get_value_vector(reply, key));
    std::ranges::sort(rows, {}, [](const auto& row) { return row->getOrder(); });
}

/// Looks a record up in one of the tables, which a guard holds.
template <class Table>
auto findIn(const Guard& guard, const Table& table, typename Table::key_type key) {
    // The pointer is copied while the guard is held, so the caller's record lives on even if the
    // table is cleared right afterwards. An unknown key gives null.
    return guard([&]() -> typename Table::mapped_type {
        const auto found = table.find(key);
        return found == table.end() ? nullptr : found->second;
    });
}

/// Fills the record stored under `key`, or a new one, and stores it: whoever holds the old record sees the new values.
template <class Table>
void mergeRecord(const Guard& guard, Table& table, int32_t key, const ValueMap& map) {
    auto record = findIn(guard, table, key);
    if (!record) record = std::make_shared<typename Table::mapped_type::element_type>();
    record->fromValueMap(map);
    // For a known key this changes nothing, because the record in the table is the very object
    // that was just filled.
    guard([&] { table.emplace(key, record); });
}

/// Merges each element of `list` that has an id under that id; the last of an id wins.
template <class Table>
void mergeRecords(const Guard& guard, Table& table, const ValueMap& reply, std::string_view list) {
    forEachValueMapVector(reply, list, [&](const ValueMap& element) {
        // With two elements of id 7, the first creates the record and the second finds it and
        // fills it again, so the table ends with one entry for 7.
        if (valuemap_contains_key(element, "id")) mergeRecord(guard, table, try_get_int_value(element, "id"), element);
    });
}

}  // namespace

void WorldDataManager::addKingdomWarData(const ValueMap& kingdom) {
    // The server id is the key of the table, so a kingdom without one cannot be stored.
    if (!valuemap_contains_key(kingdom, "server_id")) return;
    mergeRecord(kingdomWarMutex_, kingdomWarDatas_, try_get_int_value(kingdom, "server_id"), kingdom);
}

std::shared_ptr<KingdomWarData> WorldDataManager::getKingdomWarData(int32_t serverId) {
    return findIn(kingdomWarMutex_, kingdomWarDatas_, serverId);
}

// Reads the list from whichever record comes first in the table, without regard to its server id.
// An empty table or a null first record gives an empty list.
std::unordered_map<int32_t, int32_t> WorldDataManager::getTitleAssignList() {
    if (kingdomWarDatas_.empty() || !kingdomWarDatas_.begin()->second) return {};
    return kingdomWarDatas_.begin()->second->getTitleAssignList();
}

void WorldDataManager::addWorldServerData(const ValueMap& reply) {
    if (!valuemap_contains_key(reply, "list")) return;
    // A reply with a list replaces the former one: servers that it no longer names are gone.
    // Records handed out before stay alive with their holders but get no further updates, since
    // the merge finds an empty table and makes new ones.
    serverMutex_([&] { worldServerDatas_.clear(); });
    mergeRecords(serverMutex_, worldServerDatas_, reply, "list");
}

std::shared_ptr<WorldServerData> WorldDataManager::getWorldServerData(int32_t serverId) {
    return findIn(serverMutex_, worldServerDatas_, serverId);
}

void WorldDataManager::addBattleServerData(const ValueMap& reply) {
    // The status marks a reply that describes the battle servers. Without it the old list, times
    // and names all stay.
    if (!valuemap_contains_key(reply, "status")) return;
    serverMutex_([&] { battleServerDatas_.clear(); });
    battleServerStatus = try_get_int_value(reply, "status");
    // A reply without one of its times keeps the time that was there.
    battleServerStartTime = try_get_longlong_value(reply, "start_time", battleServerStartTime);
    battleServerEndTime = try_get_longlong_value(reply, "end_time", battleServerEndTime);
    // From here on the old value is not passed as a fallback, so these fields do not carry over
    // from an earlier reply as the two times do.
    wonderButton = try_get_int_value(reply, "wonder_button");
    battleServerName = try_get_string_value(reply, "server_name");
    battleListServerId = try_get_int_value(reply, "server_id");
    clickServerId = try_get_int_value(reply, "click_server_id");
    battleServerMore = try_get_int_value(reply, "more");
    battleServerHsId = try_get_int_value(reply, "hs_id");
    battleServerLevelShMax = try_get_int_value(reply, "level_sh_max");
    mergeRecords(serverMutex_, battleServerDatas_, reply, "battle_server_list");
}

std::shared_ptr<BattleServerData> WorldDataManager::getBattleServerData(int32_t id) {
    return findIn(serverMutex_, battleServerDatas_, id);
}

// The table is keyed by the record's own id, not by battle server id, so this walks through it and
// returns the first match, or null if there is none.
std::shared_ptr<BattleServerData> WorldDataManager::getBattleServerDataByServerId(int32_t battleServerId) {
    return serverMutex_([&]() -> std::shared_ptr<BattleServerData> {
        for (const auto& [id, server] : battleServerDatas_) {
            if (server->getBattleServerId() == battleServerId) return server;
        }
        return nullptr;
    });
}

// Both configuration lists follow readConfigs: a reply without the key keeps the earlier rows, and
// one with it replaces them all.
void WorldDataManager::addKingPowerConfig(const ValueMap& reply) {
    readConfigs(reply, "king_manage_cfg", kingPowerConfigs_);
}

void WorldDataManager::addKingdomBuffConfig(const ValueMap& reply) {
    readConfigs(reply, "kingdom_buff_cfg", kingdomBuffConfigs_);
}

void WorldDataManager::addKingPowerBuffDatas(const ValueVector& buffs) {
    listMutex_([&] {
        clearKingPowerBuffDatas();
        for (const Value& buff : buffs) {
            // The first element without an id ends the list instead of being skipped: of the ids
            // 1, none, 3 just the first is kept.
            if (!valuemap_contains_key(buff.asValueMap(), "id")) break;
            kingPowerBuffDatas_.push_back(makeRecord<KingdomBuffData>(buff.asValueMap()));
        }
    });
}

// Takes no lock of its own; addKingPowerBuffDatas calls it while already holding listMutex_.
void WorldDataManager::clearKingPowerBuffDatas() { kingPowerBuffDatas_ = {}; }

// Both the player's own battle info and the list must be there, otherwise the earlier group stays.
// A new object is made for each accepted reply, so a holder of the old group keeps the old values,
// unlike with the records of mergeRecord.
void WorldDataManager::addKingdomBattleInfoGroupData(const ValueMap& reply) {
    if (!valuemap_contains_key(reply, "my_kingdom_battle_info") || !valuemap_contains_key(reply, "kingdom_battle_list"))
        return;
    kingdomBattleInfoGroupData_ = std::make_shared<KingdomBattleInfoGroupData>();
    kingdomBattleInfoGroupData_->fromValueMap(reply);
}
