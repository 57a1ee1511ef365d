// The alliance monster: members give souls with soul items, up to the alliance's most; when the souls reach a
// monster's cost, an officer summons it onto the free tile nearest the summoner's city, where the alliance's members
// hunt it as they hunt any beast, each blow taking its health, until it is slain or its time is over. Its slayer takes
// one of the rewards of its box, which its odds window lists. Every summons is written in the alliance's call
// history, and every gift of souls in its soul log.
//
// world("alliance_monsters"): by alliance id, {"soul", "soul_times" (gifts of souls in all), "members" (by user id:
// {"nickname", "soul_times", "soul"}), "monster" ({"id", "monster_id" (its row of "monster_des"), "status",
// "start_time", "end_time" (ms), "world_server_id", "x", "y"}; status 1 while it is out; its health is its tile's),
// "history" (oldest first: {"id", "params" (JSON text), "datatime" (s)})}. The monster's tile names its alliance in
// "summoned_by".

#include "Sandbox/Features/AllianceMonster.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/Tips.h"
#include "Sandbox/Features/World.h"

namespace sandbox {
namespace {

constexpr int64_t kSoulMax = 1000;
/// How many times a member may give souls.
constexpr int64_t kMemberSoulTimesMax = 5;
constexpr int64_t kHistoryPerPage = 10;
/// The mail whose texts tell of a summons: "{0} has summoned the {1}."
constexpr int32_t kSummonMail = 40101;
constexpr int32_t kSummonPrivilege = 1618;
/// How far from the summoner's city a free tile for the monster is looked for.
constexpr int32_t kMonsterDistance = 6;
/// How long each release of the last monster lasts.
constexpr int64_t kReleaseWeekMs = 7 * kDayMs;

struct MonsterKind {
    int32_t id;
    const char* name;
    const char* aniIdle;
    int64_t cost;
    int64_t seconds;
    /// The monster's row of "monster_des": its figure on the map, its health, the energy that a blow takes and the
    /// rewards of its box.
    int32_t kind;
    int32_t level;
};
/// The monsters that an alliance can summon, in their order.
constexpr MonsterKind kMonsterKinds[] = {
    {1, "137821", "alliance_monster_1;0.7;0;-135", 300, 3600, 7, 1},
    {2, "137822", "alliance_monster_2;0.7;0;-135", 600, 5400, 8, 2},
    {3, "137823", "alliance_monster_3;0.7;0;-135", 900, 7200, 9, 3},
};

int64_t rowIdOf(const MonsterKind& kind) { return 400000 + kind.kind * 100 + kind.level; }

// Refusal codes
constexpr int32_t kMonsterNoAlliance = 120002;
constexpr int32_t kMonsterNotAllowed = 120008;
constexpr int32_t kMonsterNotEnoughSouls = 120013;
constexpr int32_t kMonsterUnknown = 120015;
constexpr int32_t kMonsterOut = 120016;
constexpr int32_t kSoulTimesUsed = 120033;
constexpr int32_t kSoulsPastMost = 120034;
constexpr int32_t kMonsterNoRoom = 120035;

std::string requireMonsterAlliance(Context& c) {
    const std::string id = alliance::allianceOf(c);
    require(!id.empty(), kMonsterNoAlliance);
    return id;
}

Json& monsterState(Context& c, const std::string& allianceId) { return c.world("alliance_monsters")[allianceId]; }

world::Place placeOf(const Json& monster) {
    return {static_cast<int32_t>(monster["x"].asInt()), static_cast<int32_t>(monster["y"].asInt()),
            static_cast<int32_t>(monster["world_server_id"].asInt())};
}

/// What stands on the monster's tile, where it is the monster still: null once it was slain there.
Json monsterTileOf(Context& c, const Json& monster) {
    Json tile = world::tileAt(c, placeOf(monster));
    return tile["monster_id"] == monster["monster_id"] && !tile["summoned_by"].isNull() ? tile : Json();
}

/// A monster whose time is over leaves the map, and one that was slain is gone.
void monsterLeaves(Context& c, Json& state) {
    Json& monster = state["monster"];
    if (monster["status"].asInt() != 1) return;
    const Json tile = monsterTileOf(c, monster);
    if (monster["end_time"].asInt() <= c.now) {
        if (!tile.isNull()) world::putTile(c, placeOf(monster), Json());
        monster["status"] = 0;
    } else if (tile.isNull()) {
        monster["status"] = 0;
    }
}

/// The monster as its page shows it: its health is what its tile has left.
Json describeMonster(Context& c, const Json& monster) {
    const Json tile = monster["status"].asInt() == 1 ? monsterTileOf(c, monster) : Json();
    return monster.with({{"health", tile["health"].asInt()}, {"health_max", tile["health_max"].asInt()}});
}

/// The end of the week for which the last monster is released: its weeks follow each other from the world's making,
/// so that its page counts down to the same moment however often it is asked.
int64_t releaseEnd(Context& c) {
    const int64_t start = c.world("created").asInt(c.now);
    return start + ((std::max<int64_t>(c.now - start, 0) / kReleaseWeekMs) + 1) * kReleaseWeekMs;
}

Json monsterList(Context& c) {
    const int64_t released = releaseEnd(c);
    Json list = Json::array();
    int32_t order = 0;
    for (const MonsterKind& kind : kMonsterKinds) {
        const Json& row = c.table("monster_des")[rowIdOf(kind)];
        list.push({{"id", kind.id},
                   {"name", kind.name},
                   {"ani_idle", kind.aniIdle},
                   {"bg_image", "bg_monster_42140"},
                   {"item_box", row["icon_reward"].asString()},
                   {"cost", kind.cost},
                   {"order", ++order},
                   {"refresh_time", kind.seconds},
                   {"release_end", kind.id == 3 ? released : 0}});
    }
    return list;
}

Json monsterInfo(Context& c) {
    Json& state = monsterState(c, requireMonsterAlliance(c));
    monsterLeaves(c, state);
    Json reply{{"soul", state["soul"].asInt()},
               {"soul_max", kSoulMax},
               {"soul_times", state["soul_times"].asInt()},
               {"my_soul_times", state["members"][c.uid]["soul_times"].asInt()},
               {"my_soul_times_max", kMemberSoulTimesMax},
               {"monster_cfg_list", monsterList(c)}};
    if (state.has("monster")) reply["monster"] = describeMonster(c, state["monster"]);
    return reply;
}

Json soulLog(Context& c) {
    const Json members = monsterState(c, requireMonsterAlliance(c))["members"];
    Json list = Json::array();
    for (const auto& [uid, member] : members.members())
        list.push({{"id", uid},
                   {"nickname", alliance::lordName(c, uid, member["nickname"])},
                   {"soul_times", member["soul_times"]},
                   {"soul", member["soul"]}});
    return {{"list", list}};
}

/// A page of the call history, newest first. Each names its summoner as he was called then, in the mail's words.
Json callHistory(Context& c) {
    const Json history = monsterState(c, requireMonsterAlliance(c))["history"];
    const int64_t page = std::max<int64_t>(0, c.params["page"].asInt());
    const int64_t count = static_cast<int64_t>(history.size());
    Json list = Json::array();
    for (int64_t i = count - 1 - page * kHistoryPerPage; i >= 0 && static_cast<int64_t>(list.size()) < kHistoryPerPage;
         --i)
        list.push(history.at(static_cast<size_t>(i)));
    return {{"my_history", list}, {"page", page}, {"per_page_limit", kHistoryPerPage}, {"item_count", count}};
}

bool maySummon(Context& c, const std::string& allianceId) {
    const int64_t rank = c.world("alliances")[allianceId]["members"][c.uid]["privilege"].asInt();
    const auto& ranks = c.table("rank");
    return ranks[kSummonPrivilege]["rank" + std::to_string(std::clamp<int64_t>(rank, 1, 5))].asInt() == 1;
}

/// The free tile nearest the city, within the distance.
std::optional<world::Place> freeTileNear(Context& c, const world::Place& city) {
    std::optional<world::Place> nearest;
    for (int32_t y = city.y - kMonsterDistance; y <= city.y + kMonsterDistance; ++y) {
        for (int32_t x = city.x - kMonsterDistance; x <= city.x + kMonsterDistance; ++x) {
            const world::Place place{x, y, city.serverId};
            if (place == city || !world::exists(place) || !world::tileAt(c, place).isNull()) continue;
            if (!nearest || world::distance(city, place) < world::distance(city, *nearest)) nearest = place;
        }
    }
    return nearest;
}

/// The kind of monster that the request asks for.
const MonsterKind& kindAsked(const Context& c) {
    const auto kind = std::ranges::find(kMonsterKinds, c.params["monster_id"].asInt(), &MonsterKind::id);
    require(kind != std::end(kMonsterKinds), kMonsterUnknown);
    return *kind;
}

/// The monster that a summons of the kind puts out, as the alliance keeps it: on the free tile nearest the summoner's
/// city, from now for as long as its kind stays.
Json monsterSummoned(Context& c, const MonsterKind& kind) {
    const std::optional<world::Place> free = freeTileNear(c, world::cityOf(c));
    require(free.has_value(), kMonsterNoRoom);
    return {{"id", kind.id},
            {"monster_id", rowIdOf(kind)},
            {"status", 1},
            {"start_time", c.now},
            {"end_time", c.now + kind.seconds * kSecondMs},
            {"world_server_id", free->serverId},
            {"x", free->x},
            {"y", free->y}};
}

/// "sam": the souls pay for the monster, which stands on the free tile nearest the summoner's city.
Json summon(Context& c) {
    const std::string allianceId = requireMonsterAlliance(c);
    require(maySummon(c, allianceId), kMonsterNotAllowed);
    Json& state = monsterState(c, allianceId);
    monsterLeaves(c, state);
    require(state["monster"]["status"].asInt() != 1, kMonsterOut);
    const MonsterKind& kind = kindAsked(c);
    require(state["soul"].asInt() >= kind.cost, kMonsterNotEnoughSouls);
    Json monster = monsterSummoned(c, kind);
    state["soul"] = state["soul"].asInt() - kind.cost;

    world::putTile(c, placeOf(monster),
                   world::monsterTile(c, world::kMonster, kind.kind, kind.level).with({{"summoned_by", allianceId}}));
    state["monster"] = std::move(monster);
    Json& history = state["history"];
    if (!history.isArray()) history = Json::array();
    const Json params{{"str_params", Json::array({c.player["user"]["nickname"].asString(), kind.name})},
                      {"str_params_type", Json::array({"0", "1"})},
                      {"mailid", kSummonMail}};
    history.push({{"id", c.nextId("alliance_monster_call")}, {"params", params.dump()}, {"datatime", c.nowSeconds()}});
    // The summoner's badge counts the monster at once; the other members' as their time passes.
    tips::recount(c);
    return monsterInfo(c);
}

/// The members of the alliances that the world starts with have given some souls already.
void seedSouls(Context& c) {
    for (const std::string& id : c.world("alliances").keys()) {
        const std::vector<std::string> members = alliance::membersOf(c, id);
        for (size_t i = 0; i < members.size(); ++i) {
            Context member = c.as(members[i]);
            for (size_t times = 0; times <= i; ++times) alliance_monster::addSouls(member, 100);
        }
    }
}

/// The monster of the lord's alliance leaves the map as its time ends.
void leaveWhenOver(Context& c) {
    const std::string id = alliance::allianceOf(c);
    if (id.empty()) return;
    const Json& state = std::as_const(c.world("alliance_monsters"))[id];
    if (!state.has("monster")) return;
    const Json& monster = state["monster"];
    if (monster["status"].asInt() == 1 && monster["end_time"].asInt() <= c.now) monsterLeaves(c, monsterState(c, id));
}

/// The alliance's monsters that are out for its members to fight: the alliance badge counts them.
Json monstersOut(Context& c) {
    const std::string id = alliance::allianceOf(c);
    if (id.empty()) return 0;
    const Json monster = std::as_const(c.world("alliance_monsters"))[id]["monster"];
    return monster["status"].asInt() == 1 && monster["end_time"].asInt() > c.now && !monsterTileOf(c, monster).isNull()
               ? 1
               : 0;
}

const tips::Counters kMonsterCounters({{"alliance_monster_nums", monstersOut}});

const Registration kAllianceMonster({
    .name = "alliance_monster",
    .commands = {{"gami", monsterInfo}, {"sam", summon}, {"gamsl", soulLog}, {"gammh", callHistory}},
    // The monster that the alliance keeps out, its tile that names the alliance, and the souls that are left once they
    // have paid for it.
    .gifts = {{"sam",
               [](Context& c) {
                   const std::string allianceId = requireMonsterAlliance(c);
                   Json& state = monsterState(c, allianceId);
                   monsterLeaves(c, state);
                   const MonsterKind& kind = kindAsked(c);
                   const Json monster = monsterSummoned(c, kind);
                   const std::string path = "world/alliance_monsters." + allianceId;
                   const std::string tile = "world/map.tiles." + std::to_string(world::tileId(placeOf(monster)));
                   return Json::array({stateDue(path + ".monster", monster),
                                       stateDue(path + ".soul", state["soul"].asInt() - kind.cost),
                                       stateDue(tile + ".monster_id", monster["monster_id"]),
                                       stateDue(tile + ".summoned_by", allianceId)});
               }}},
    .onNewWorld = seedSouls,
    .onTimePassed = leaveWhenOver,
});

}  // namespace

void alliance_monster::addSouls(Context& c, int64_t souls) {
    const std::string allianceId = alliance::allianceOf(c);
    if (allianceId.empty() || souls <= 0) return;
    Json& state = monsterState(c, allianceId);
    state["soul"] = std::min(kSoulMax, state["soul"].asInt() + souls);
    state["soul_times"] = state["soul_times"].asInt() + 1;
    Json& member = state["members"][c.uid];
    member["nickname"] = c.player["user"]["nickname"];
    member["soul_times"] = member["soul_times"].asInt() + 1;
    member["soul"] = member["soul"].asInt() + souls;
}

void alliance_monster::giveSouls(Context& c, int64_t souls) {
    if (souls <= 0) return;
    // A member gives as often as his page tells him he may, and no more souls than the alliance can hold: the item
    // that would give more, or would give them to no alliance, stays his.
    const std::string allianceId = requireMonsterAlliance(c);
    const Json& state = monsterState(c, allianceId);
    require(state["members"][c.uid]["soul_times"].asInt() < kMemberSoulTimesMax, kSoulTimesUsed);
    require(state["soul"].asInt() + souls <= kSoulMax, kSoulsPastMost);
    addSouls(c, souls);
    c.pushAfterReply("egami", monsterInfo(c));
}

}  // namespace sandbox
