// The battle-server event: its weekly round of states, the battle servers that its gate offers, and the battle server
// that each player entered.
//
// player["battle_server"]: {"server_id", "event"}: the battle server that the player entered during the event that
// started at "event" (ms); an entry of an earlier event counts for nothing.

#include "Sandbox/Features/BattleServers.h"

#include <algorithm>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Wonders.h"
#include "Sandbox/Features/World.h"

namespace sandbox {
namespace {

// The event comes round every week from the world's making: it runs for four days, is counted for one, is announced
// for the next, and starts on the day after.
enum BattleEventStatus : int32_t { kEventAnnounced = 0, kEventStarting = 1, kEventRunning = 2, kEventCounting = 3 };
constexpr int64_t kEventRoundMs = 7 * kDayMs;
constexpr int64_t kEventRunningMs = 4 * kDayMs;
constexpr int64_t kEventCountingMs = kDayMs;
constexpr int64_t kEventAnnouncedMs = kDayMs;
/// The entry of the settings menu that the gate's "more" button opens while the event does not run, and the help
/// article of the running event.
constexpr int32_t kEventMoreEntry = 0;
constexpr int32_t kEventHelpArticle = 74;

/// What a wonder's close gives: a gem chest for each level over the first, and gems for the capital.
constexpr int32_t kCloseChest = 1060003;
constexpr int32_t kCloseGem = 310010;
constexpr int32_t kCloseGems = 5;

/// What a lord without a ticket to a battle server uses to enter it: a kingdom teleport, "id;count".
constexpr const char* kGateItem = "1000016;1";
/// The building whose level lets a lord through the gate.
constexpr int32_t kGateBuilding = 100000;

/// The battle servers of the gate: only the first has a place on the plane; the others are full or for higher
/// strongholds, so that nobody enters them.
struct BattleServer {
    int32_t id;
    int32_t serverId;
    const char* name;
    int32_t load;
    int32_t strongholdLevel;
};
constexpr BattleServer kBattleServers[] = {
    {1, world::kBattleKingdom, "battle_server_9", 0, 1},
    {2, 11, "battle_server_11", 1, 1},
    {3, 13, "battle_server_13", 0, 40},
};

/// The start of the current round and the state of its event.
struct EventState {
    int64_t start = 0;
    int32_t status = kEventAnnounced;
    int64_t startTime = 0;
    int64_t endTime = 0;
};

EventState eventOf(Context& c) {
    const int64_t created = c.world("created").asInt(c.now);
    const int64_t round = std::max<int64_t>((c.now - created) / kEventRoundMs, 0);
    const int64_t start = created + round * kEventRoundMs;
    const int64_t into = c.now - start;
    const int64_t end = start + kEventRunningMs;
    if (into < kEventRunningMs) return {start, kEventRunning, start, end};
    if (into < kEventRunningMs + kEventCountingMs) return {start, kEventCounting, start, end + kEventCountingMs};
    if (into < kEventRunningMs + kEventCountingMs + kEventAnnouncedMs)
        return {start, kEventAnnounced, start + kEventRoundMs, 0};
    return {start, kEventStarting, start + kEventRoundMs, start + kEventRoundMs + kEventRunningMs};
}

const BattleServer* entered(Context& c) {
    const Json& entry = c.player["battle_server"];
    if (entry["event"].asInt() != eventOf(c).start) return nullptr;
    const int64_t server = entry["server_id"].asInt();
    const auto found = std::ranges::find(kBattleServers, server, &BattleServer::serverId);
    return found == std::end(kBattleServers) ? nullptr : found;
}

/// The highest level of the headquarters, up to which every battle server lets lords in.
int64_t highestStronghold(Context& c) {
    int64_t highest = 0;
    for (const Json& row : c.table("building")) {
        if (row["type"].asInt() == kGateBuilding) highest = std::max(highest, row["level"].asInt());
    }
    return highest;
}

Json battleServerList(Context& c) {
    const EventState event = eventOf(c);
    const int64_t highest = highestStronghold(c);
    const int32_t wonderButton = wonders::menuPhase(c);
    Json list = Json::array();
    for (const BattleServer& server : kBattleServers) {
        list.push({{"id", server.id},
                   {"server_id", server.serverId},
                   {"name", server.name},
                   {"server_load", server.load},
                   {"item", kGateItem},
                   {"level_sh", server.strongholdLevel},
                   {"level_sh_max", highest},
                   {"wonder_button", wonderButton},
                   {"more", kEventMoreEntry},
                   {"hs_id", kEventHelpArticle}});
    }
    const BattleServer* own = event.status == kEventRunning ? entered(c) : nullptr;
    return {{"status", event.status},
            {"start_time", event.startTime},
            {"end_time", event.endTime},
            {"server_name", own ? own->name : ""},
            {"server_id", own ? own->serverId : 0},
            {"more", kEventMoreEntry},
            {"hs_id", kEventHelpArticle},
            {"wonder_button", wonderButton},
            {"level_sh_max", highest},
            {"click_server_id", c.params["click_server_id"]},
            {"battle_server_list", list}};
}

/// The rewards of the wonders' close, as the wonder window shows them.
void describeCloseRewards(Context& c, Json& reply) {
    Json wonders = Json::array();
    for (const Json& row : c.table("wonder_battle")) {
        const Json items = battle::closeRewards(row);
        wonders.push(
            {{"id", row["id"]}, {"reward_close", items.empty() ? Json::object() : Json{{"item_array", items}}}});
    }
    reply["wonder_battle"] = wonders;
}

const Registration kBattleServerFeature({
    .name = "battle servers",
    .commands = {{"gbsl", battleServerList}},
    .onConfig = describeCloseRewards,
});

}  // namespace

Json battle::closeRewards(const Json& row) {
    const int64_t level = row["level"].asInt();
    Json items = Json::array();
    if (level >= 2) items.push({{"id", kCloseChest}, {"nums", level - 1}});
    if (level >= 3) items.push({{"id", kCloseGem}, {"nums", kCloseGems}});
    return items;
}

int32_t battle::eventStatus(Context& c) { return eventOf(c).status; }

bool battle::isBattleServer(int32_t serverId) {
    return std::ranges::find(kBattleServers, serverId, &BattleServer::serverId) != std::end(kBattleServers);
}

void battle::enter(Context& c, int32_t serverId) {
    const EventState event = eventOf(c);
    if (event.status != kEventRunning || !isBattleServer(serverId)) return;
    const BattleServer* before = entered(c);
    c.player["battle_server"] = {{"server_id", serverId}, {"event", event.start}};
    // The game keeps the name of the server that is now the player's, which its gate shows from then on.
    if (const BattleServer* now = entered(c); now != before) {
        c.push("pbsf", {{"battle_server_id", serverId}, {"battle_server_name", now->name}});
    }
}

}  // namespace sandbox
