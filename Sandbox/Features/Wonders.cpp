// The wonders of the kingdoms: who holds each, the phase of its contest with its times, the alliances' ranking by the
// points their wonders earn, and the battle situation by how long they held them.
//
// world("wonders"): by server id, then by wonder id, the wonder's record as a stronghold (Strongholds.h): "alliance",
// the alliance that holds the wonder (none for an empty id), its garrison and the troops stationed there, and
// "closed", the close whose rewards its holders last had (ms). The seeded alliances take theirs when the world is made;
// a leader may give a held wonder up.
//
// The contest comes round every two days: a wonder is announced for six hours, protected for six, prepared for six and
// contested until it closes, the greater wonders later; each wonder runs a few phases ahead of the others. The Capital
// stands where the kingdom city does: its contest is the kingdom war for the city, which waits while the kingdom is at
// peace and runs while it is at war, and its holder is the alliance on the kingdom's side of the city
// (KingdomCity.cpp), whose war's end crowns the leader of the alliance that took it and closes the Capital. A shrine (a
// wonder of the first level) may be fought for from its protection to its close, a greater wonder only while it is
// contested, and then only by the lords with a ticket to its kingdom's battle. Troops stay in a wonder until it closes;
// its guard, twenty militia and twenty slingers for each of its levels, stands whole again in every round, and defends
// it alongside the troops of the alliance that holds it. As it closes, every member of the alliance that holds it has
// its gifts and the rewards of its close.

#include "Sandbox/Features/Wonders.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/BattleServers.h"
#include "Sandbox/Features/Forge.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Kingdoms.h"
#include "Sandbox/Features/Mail.h"
#include "Sandbox/Features/Strongholds.h"
#include "Sandbox/Features/World.h"

namespace sandbox {
namespace {

enum WonderStatus : int32_t { kAnnounced = 0, kProtected = 1, kPreparing = 2, kContested = 3, kClosed = 4 };
constexpr int64_t kContestRoundMs = 2 * kDayMs;
constexpr int64_t kPhaseMs = 6 * kHourMs;
/// Each level past the first keeps its wonder contested for so much longer before it closes.
constexpr int64_t kLevelCloseMs = 4 * kHourMs;
constexpr int32_t kMenuListAndRanking = 1;
constexpr int32_t kMenuWithSituation = 3;
/// The alliance leader's privilege, who alone may give a wonder up.
constexpr int64_t kLeaderPrivilege = 5;

constexpr int32_t kNotLeader = 140132;
constexpr int32_t kNotAWonder = 140126;
constexpr int32_t kWonderShut = 140127;
constexpr int32_t kNoBattleTicket = 140131;

/// Which seeded alliance (by short name) takes which wonder of every kingdom as the world is made.
const std::map<int64_t, const char*> kFirstHolders = {{2, "AMB"}, {4, "IRW"}, {5, "AMB"}};

/// How far ahead of the round each wonder runs, in hours, so that the kingdom's wonders stand in different phases.
const std::map<int64_t, int64_t> kHoursAhead = {{1, 22}, {2, 22}, {3, 6}, {4, 20}, {5, 0}};

/// A wonder's status, and when it ends; a closed wonder waits for the next round. Times are milliseconds.
struct Phase {
    int32_t status = kAnnounced;
    int64_t statusTime = 0;
    int64_t closeTime = 0;
    /// When this round's contest began, or begins.
    int64_t contestTime = 0;
};

/// The Capital, the wonder that stands where the kingdom city does.
bool isCapital(const Json& row) {
    const Json coordinate = row["coordinate"].split(';');
    return coordinate.at(0).asInt() == world::kKingdomCityX && coordinate.at(1).asInt() == world::kKingdomCityY;
}

Phase phaseOf(Context& c, int32_t serverId, const Json& row) {
    if (isCapital(row)) {
        const kingdoms::CityContest contest = kingdoms::cityContest(c, serverId);
        return {.status = contest.status,
                .statusTime = contest.statusTime,
                .closeTime = contest.closeTime,
                .contestTime = contest.contestTime};
    }
    const int64_t level = row["level"].asInt();
    const auto ahead = kHoursAhead.find(row["id"].asInt());
    const int64_t shift = (ahead == kHoursAhead.end() ? 0 : ahead->second) * kHourMs;
    const int64_t created = c.world("created").asInt(c.now);
    const int64_t now = c.now + shift;
    const int64_t start = created + std::max<int64_t>((now - created) / kContestRoundMs, 0) * kContestRoundMs - shift;
    const int64_t into = c.now - start;
    const int64_t contest = start + 3 * kPhaseMs;
    const int64_t close = contest + kPhaseMs + (level - 1) * kLevelCloseMs;
    Phase phase{.closeTime = close, .contestTime = contest};
    if (c.now >= close) {
        phase.status = kClosed;
        phase.statusTime = start + kContestRoundMs;
    } else if (c.now >= contest) {
        phase.status = kContested;
        // A contest ends at the close, or for the greatest wonder a phase earlier, when its last stand begins; the last
        // stand ends at the close.
        const int64_t lastStand = close - kPhaseMs;
        phase.statusTime = level >= 3 && c.now < lastStand ? lastStand : close;
    } else {
        phase.status = static_cast<int32_t>(into / kPhaseMs);
        phase.statusTime = start + (phase.status + 1) * kPhaseMs;
    }
    return phase;
}

bool hasWonders(int32_t serverId) {
    return std::ranges::find(world::kKingdoms, serverId) != std::end(world::kKingdoms) ||
           battle::isBattleServer(serverId);
}

int32_t requireWonderServer(Context& c) {
    auto server = static_cast<int32_t>(c.params["server_id"].asInt(kServerId));
    if (server < 1) server = kServerId;
    require(hasWonders(server), kingdoms::kNoSuchKingdom);
    return server;
}

/// The row of the wonder whose tile is at the place, or null; the kingdom city is not one of them.
const Json* wonderRowAt(Context& c, const world::Place& place) {
    if (!hasWonders(place.serverId) || (place.x == world::kKingdomCityX && place.y == world::kKingdomCityY))
        return nullptr;
    for (const Json& row : c.table("wonder_battle")) {
        const Json coordinate = row["coordinate"].split(';');
        if (coordinate.at(0).asInt() == place.x && coordinate.at(1).asInt() == place.y) return &row;
    }
    return nullptr;
}

Json& wonderRecord(Context& c, const world::Place& place) {
    return c.world("wonders")[place.serverId][(*wonderRowAt(c, place))["id"].asString()];
}

/// A shrine may be fought for from its protection on, a greater wonder only while contested, and none once closed;
/// in the contest, only by the lords who hold a ticket to the kingdom's battle.
int32_t shutFor(Context& c, const world::Place& place) {
    const Json* row = wonderRowAt(c, place);
    if (!row) return kNotAWonder;
    const int32_t status = phaseOf(c, place.serverId, *row).status;
    const bool open =
        (*row)["level"].asInt() == 1 ? status >= kProtected && status <= kContested : status == kContested;
    if (!open) return kWonderShut;
    return status == kContested && !kingdoms::holdsBattleTicket(c, place.serverId) ? kNoBattleTicket : 0;
}

const strongholds::Stronghold kWonderStronghold{
    .attack = 67,
    .backFromAttack = 72,
    .occupying = 73,
    .reinforce = 74,
    .stationed = 75,
    .backFromReinforcing = 76,
    .rallyWaits = 68,
    .isAt = [](Context& c, const world::Place& place) { return wonderRowAt(c, place) != nullptr; },
    .record = wonderRecord,
    .shut = shutFor,
    .until = [](Context& c,
                const world::Place& place) { return phaseOf(c, place.serverId, *wonderRowAt(c, place)).closeTime; },
    .garrison =
        [](Context& c, const world::Place& place) {
            const int64_t level = (*wonderRowAt(c, place))["level"].asInt();
            return Json{{"200101", 20 * level}, {"200201", 20 * level}};
        },
    .garrisonName = "Wonder Guard",
    .notThere = kNotAWonder,
    .noAlliance = 140128,
    .heldByOwnAlliance = 140129,
    .notHeldByOwnAlliance = 140130,
    .noRoom = 140133,
    .overOnArrival = "The fight for the wonder was over when your troops arrived.",
    .lostOnArrival = "The wonder was no longer your alliance's when your troops arrived.",
};
const strongholds::Registration kWonderStrongholdRules(kWonderStronghold);

/// The alliance of that short name, or null.
const Json* allianceByShortName(Context& c, const std::string& shortName) {
    for (const auto& [id, alliance] : c.world("alliances").members()) {
        if (alliance["short_name"].asString() == shortName) return &alliance;
    }
    return nullptr;
}

std::string holderOf(Context& c, int32_t serverId, const Json& row) {
    if (isCapital(row)) return kingdomcity::holderOf(c, serverId);
    return c.world("wonders")[serverId][row["id"].asString()]["alliance"].asString();
}

/// When the alliance that holds the wonder took it (ms), 0 if it is not known.
int64_t takenAt(Context& c, int32_t serverId, const Json& row) {
    if (isCapital(row)) return kingdomcity::takenAt(c, serverId);
    return c.world("wonders")[serverId][row["id"].asString()]["since"].asInt();
}

/// The alliance's leader, empty if it has none.
std::string leaderOf(Context& c, const std::string& allianceId) {
    for (const std::string& uid : alliance::membersOf(c, allianceId)) {
        if (c.world("alliances")[allianceId]["members"][uid]["privilege"].asInt() >= kLeaderPrivilege) return uid;
    }
    const std::vector<std::string> members = alliance::membersOf(c, allianceId);
    return members.empty() ? std::string() : members.front();
}

/// The wonder as the wonder list names it: its phase and its holder's names and flag.
Json describeWonder(Context& c, int32_t serverId, const Json& row) {
    const Phase phase = phaseOf(c, serverId, row);
    Json wonder = {{"id", row["id"]},
                   {"wonder_id", row["id"]},
                   {"server_id", serverId},
                   {"status", phase.status},
                   {"wonder_status_time", phase.statusTime},
                   {"wonder_close_time", phase.closeTime}};
    const std::string holder = holderOf(c, serverId, row);
    const Json& alliance = c.world("alliances")[holder];
    if (!holder.empty() && !alliance.isNull()) {
        wonder.merge({{"alliance_name", alliance["name"]},
                      {"alliance_short_name", alliance["short_name"]},
                      {"banner1", alliance["banner1"]},
                      {"banner2", alliance["banner2"]},
                      {"banner3", alliance["banner3"]}});
    }
    return wonder;
}

Json wonderList(Context& c) {
    const int32_t server = requireWonderServer(c);
    Json wonders = Json::array();
    for (const Json& row : c.table("wonder_battle")) wonders.push(describeWonder(c, server, row));
    return {{"server_id", server}, {"wonders", wonders}};
}

/// How long each alliance has held its wonders in this round's contest, in seconds, and the points they earned.
struct WonderStanding {
    std::string allianceId;
    int64_t seconds = 0;
    int64_t points = 0;
};

std::vector<WonderStanding> standingsOf(Context& c, int32_t serverId) {
    std::map<std::string, WonderStanding> byAlliance;
    for (const Json& row : c.table("wonder_battle")) {
        const std::string holder = holderOf(c, serverId, row);
        if (holder.empty() || c.world("alliances")[holder].isNull()) continue;
        const Phase phase = phaseOf(c, serverId, row);
        // From the contest's start, or from when the alliance took the wonder in it.
        const int64_t since = std::max(phase.contestTime, takenAt(c, serverId, row));
        const int64_t held = std::clamp<int64_t>(std::min(c.now, phase.closeTime) - since, 0, kContestRoundMs);
        WonderStanding& standing = byAlliance[holder];
        standing.allianceId = holder;
        standing.seconds += held / kSecondMs;
        standing.points += row["reward_score"].asInt() * (held / kHourMs + 1);
    }
    std::vector<WonderStanding> standings;
    for (const auto& [id, standing] : byAlliance) standings.push_back(standing);
    return standings;
}

Json rankList(Context& c, std::vector<WonderStanding> standings, int64_t WonderStanding::*score) {
    std::ranges::stable_sort(standings,
                             [&](const WonderStanding& a, const WonderStanding& b) { return a.*score > b.*score; });
    Json list = Json::array();
    int32_t rank = 0;
    for (const WonderStanding& standing : standings) {
        const Json& alliance = c.world("alliances")[standing.allianceId];
        ++rank;
        list.push({{"id", rank},
                   {"rank", rank},
                   {"score", standing.*score},
                   {"alliance_id", standing.allianceId},
                   {"alliance_name", alliance["name"]},
                   {"alliance_short_name", alliance["short_name"]}});
    }
    return list;
}

Json wonderRanking(Context& c) {
    const Json list = rankList(c, standingsOf(c, kServerId), &WonderStanding::points);
    const std::string own = alliance::allianceOf(c);
    int64_t myRank = -1;
    for (const Json& entry : list) {
        if (!own.empty() && entry["alliance_id"].asString() == own) myRank = entry["rank"].asInt();
    }
    return {{"list", list}, {"my_rank", myRank}, {"rank_time", c.now}};
}

Json situationRanking(Context& c) {
    const int32_t server = requireWonderServer(c);
    // The battle runs from the first contest that began to the last close.
    int64_t contest = c.now;
    int64_t lastClose = 0;
    for (const Json& row : c.table("wonder_battle")) {
        const Phase phase = phaseOf(c, server, row);
        contest = std::min(contest, phase.contestTime);
        lastClose = std::max(lastClose, phase.closeTime);
    }
    lastClose = std::max(lastClose, contest);
    return {{"list", rankList(c, standingsOf(c, server), &WonderStanding::seconds)},
            {"battle_time", std::max<int64_t>(std::min(c.now, lastClose) - contest, 0) / kSecondMs},
            {"close_time_total", (lastClose - contest) / kSecondMs}};
}

/// The leader of the alliance that holds the wonder at x, y gives it up; any alliance may then take it.
void giveUp(Context& c) {
    const auto server = static_cast<int32_t>(c.params["server_id"].asInt(kServerId));
    require(hasWonders(server), kingdoms::kNoSuchKingdom);
    const std::string own = alliance::allianceOf(c);
    const world::Place place{static_cast<int32_t>(c.params["x"].asInt()), static_cast<int32_t>(c.params["y"].asInt()),
                             server};
    require(wonderRowAt(c, place) != nullptr, kNotAWonder);
    require(!own.empty() && strongholds::holderOf(c, kWonderStronghold, place) == own, kingdoms::kNotHeld);
    require(c.world("alliances")[own]["members"][c.uid]["privilege"].asInt() >= kLeaderPrivilege, kNotLeader);
    // The alliance's troops there go home.
    strongholds::sendHome(c, kWonderStronghold, place);
    wonderRecord(c, place)["alliance"] = "";
}

/// The goods of a cell of "id;count" entries, as {"id", "nums"} each.
Json goodsOf(const Json& cell) {
    Json goods = Json::array();
    for (const Json& entry : cell.split('|')) {
        const Json good = entry.split(';');
        if (good.size() == 2 && good.at(1).asInt() > 0)
            goods.push({{"id", good.at(0).asInt()}, {"nums", good.at(1).asInt()}});
    }
    return goods;
}

/// The letter that tells the holders of a wonder of its close: a reward mail, whose row and page take their sender,
/// title and text from the "mail" table, and whose page lists what the close gave. It carries nothing to collect: the
/// rewards are the members' as the wonder closes.
constexpr int32_t kRewardMail = 47;
constexpr int32_t kWonderClosedMail = 40301;

/// Goods as a reward list reads them: item id to count.
Json rewardOf(const Json& goods) {
    Json items = Json::object();
    for (const Json& good : goods) {
        const std::string id = good["id"].asString();
        items[id] = items[id].asInt() + good["nums"].asInt();
    }
    return {{"item", items}};
}

/// Every member of the alliance that holds a wonder as it closes has its gifts and the rewards of its close, as its
/// window shows them, and a letter that says so.
void rewardHolders(Context& c, const Json& row, const std::string& allianceId) {
    Json goods = goodsOf(row["reward_gift"]);
    for (const Json& reward : battle::closeRewards(row)) goods.push(reward);
    if (goods.empty()) return;
    for (const std::string& uid : alliance::membersOf(c, allianceId)) {
        Context member = uid == c.uid ? c : c.as(uid);
        for (const Json& good : goods) {
            // Materials and gems go to the forge's stacks, the rest into the bag.
            if (!forge::giveStack(member, good["id"].asInt(), good["nums"].asInt()))
                items::give(member, static_cast<int32_t>(good["id"].asInt()), good["nums"].asInt());
        }
        if (member.isOnline()) items::pushBag(member);
        mail::send(member, {{"type", mail::kSystem},
                            {"subtype", kRewardMail},
                            {"topic", ""},
                            {"params", {{"mailid", kWonderClosedMail}, {"reward_content", rewardOf(goods)}}}});
    }
}

/// Each wonder that has closed since it last did gives the alliance that holds it its rewards, once for each close
/// after the world was made.
void closeWonders(Context& c) {
    const int64_t created = c.world("created").asInt(c.now);
    for (const auto& [server, wonders] : c.world("wonders").members()) {
        const auto serverId = static_cast<int32_t>(Json(server).asInt());
        for (const Json& row : c.table("wonder_battle")) {
            // The Capital closes as the kingdom war ends (KingdomCity.cpp).
            if (isCapital(row)) continue;
            const Phase phase = phaseOf(c, serverId, row);
            const int64_t closed = phase.status == kClosed ? phase.closeTime : phase.closeTime - kContestRoundMs;
            Json& record = wonders[row["id"].asString()];
            if (closed <= created || closed <= record["closed"].asInt()) continue;
            record["closed"] = closed;
            const std::string holder = record["alliance"].asString();
            if (!holder.empty() && !std::as_const(c.world("alliances"))[holder].isNull()) rewardHolders(c, row, holder);
        }
    }
}

/// The seeded alliances hold their first wonders in every kingdom.
void seedHolders(Context& c) {
    for (const int32_t server : world::kKingdoms) {
        for (const auto& [wonder, shortName] : kFirstHolders) {
            if (const Json* alliance = allianceByShortName(c, shortName)) {
                c.world("wonders")[server][std::to_string(wonder)]["alliance"] = (*alliance)["id"];
            }
        }
    }
}

const Registration kWonders({
    .name = "wonders",
    // After the alliances, whose seeded ones take the wonders.
    .order = 10,
    .commands = {{"gwl", wonderList}, {"gwrl", wonderRanking}, {"gbsr", situationRanking}, {"guw", giveUp}},
    .onNewWorld = seedHolders,
    .onTimePassed = closeWonders,
});

}  // namespace

world::Place wonders::placeOf(int32_t serverId, const Json& row) {
    const Json coordinate = row["coordinate"].split(';');
    return {static_cast<int32_t>(coordinate.at(0).asInt()), static_cast<int32_t>(coordinate.at(1).asInt()), serverId};
}

Json wonders::tileState(Context& c, int32_t serverId, const Json& row) {
    const Phase phase = phaseOf(c, serverId, row);
    const world::Place place = wonders::placeOf(serverId, row);
    Json state = wonderRowAt(c, place) ? strongholds::tileState(c, kWonderStronghold, place) : Json::object();
    state.merge({{"wonder_status", phase.status},
                 {"wonder_status_time", phase.statusTime},
                 {"wonder_close_time", phase.closeTime}});
    const std::string holder = state["occupied_alliance"].asString();
    // A wonder that nobody holds names no lord there, though its guard defends it.
    if (holder.empty()) state.erase("occupied_name");
    if (holder.empty() || state.has("occupied")) return state;
    // Without troops of its own there, the wonder is named by the holder's leader.
    const std::string leader = leaderOf(c, holder);
    if (c.hasPlayer(leader)) {
        state.merge({{"occupied", leader}, {"occupied_name", c.as(leader).player["user"]["nickname"]}});
    }
    return state;
}

void wonders::capitalClosed(Context& c, int32_t kingdom, const std::string& allianceId) {
    if (!hasWonders(kingdom) || allianceId.empty() || std::as_const(c.world("alliances"))[allianceId].isNull()) return;
    for (const Json& row : c.table("wonder_battle")) {
        if (isCapital(row)) rewardHolders(c, row, allianceId);
    }
}

int32_t wonders::menuPhase(Context& c) {
    for (const Json& row : c.table("wonder_battle")) {
        if (phaseOf(c, kServerId, row).status == kContested) return kMenuWithSituation;
    }
    return kMenuListAndRanking;
}

}  // namespace sandbox
