#include "Sandbox/ReleasedRows.h"

#include <cstdint>
#include <set>
#include <string>

#include "Sandbox/Tables.h"

namespace sandbox {
namespace {

// clang-format off
constexpr const char* kFilteredTables[] = {
    "alliance_manage", "alliance_stats", "arms_des", "auction", "avatarhall", "blackmarket", "bp_leaderboard", "bp_shop",
    "building_sheet", "calendar", "city", "city_boost", "equipment", "gcm_push", "gear_set", "group_vs", "hero",
    "hero_boost", "leaderboard_des", "magic_formula", "march", "more", "notice", "player_stats", "quest_detail", "rank",
    "science", "science_des", "search", "smonster_level", "smonster_quality", "temple", "title_des", "vip_des",
    "world_tile_properties"};
// clang-format on

/// Rows that a table holds for another screen than the one that lists its released rows: the titles of the season's
/// boards are avatars that a profile shows, never goods of the avatar hall.
struct HeldBack {
    const char* table;
    const char* column;
    int64_t value;
};
constexpr HeldBack kHeldBack[] = {{"avatarhall", "type", 5}};

bool heldBack(Tables& tables, const std::string& name, const std::string& id) {
    for (const HeldBack& rows : kHeldBack) {
        if (name == rows.table && tables.get(name)[id][rows.column].asInt() == rows.value) return true;
    }
    return false;
}

}  // namespace

void releaseAllRows(Tables& tables, Json& config) {
    for (const std::string name : kFilteredTables) {
        Json& released = config[name + "_release_id"];
        if (!released.isNull()) continue;

        std::vector<std::string> ids;
        for (std::string& id : tables.getIds(name)) {
            if (!heldBack(tables, name, id)) ids.push_back(std::move(id));
        }
        for (const Json& row : config[name]) ids.push_back(row["id"].asString());
        released = Json::array();
        std::set<std::string> seen;
        for (const std::string& id : ids) {
            if (seen.insert(id).second) released.push(Json(id).asInt());
        }
    }
}

}  // namespace sandbox
