// The events of the data files, with each player's own part of them: the score, the targets rewarded and the camp.
//
// player["events"][schedule id]: {"score", "rewarded" (how many of the player targets have given their reward),
// "camp" (0 or absent: none), "times" (by scoring way id, the actions counted towards the way's next points, fewer than
// its "event_num"; a way whose "event_num" is 0 scores each action, and the screen shows it no count)};
// world("event_alliances"): alliance id to schedule id to {"rewarded"}, how many of the alliance targets have given
// their reward to the alliance's members; world("event_camps"): schedule id to camp id to {"rewarded"}, the same of
// the camp targets for the camp's lords; world("event_kingdoms"): schedule id to kingdom to {"rewarded"}, the same of
// the kingdom targets for the kingdom's lords who take part; world("event_ends"): which ended events have given the
// rewards of their places (by the letters of a place's reward, as each ends); player["event_ticker"]: {"next"}, the
// moment (s) at which the main menu's ticker of events, last sent, changes next, as an event starts or ends. The events
// themselves, their leaderboards and the history are read-only (Sandbox/Data/event.json); the events' times count from
// the moment the world was made, so that they run their course across restarts: one that reaches its start runs, and
// one that reaches its end leaves for the history. An alliance's list is its members, each under his name and rank as
// they stand, and its points are theirs; the lists of the kingdom and the camps hold the lords of the data files and
// every lord of the sandbox who has a part in the event, the player always, and are sent a page at a time. Each lord's
// row has the score that he has now; a kingdom's points in an event of kingdoms are its lords': those of the data
// files' board of the kingdom and of the sandbox; the board of a kingdom that nobody plays has a row for its king, whom
// it names as the server list does. An event ranks only the kingdoms that take part in it, and their lords, alliances
// and camps. A lord who joins or leaves a camp or an alliance takes his points with him.

#include <algorithm>
#include <utility>
#include <vector>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Events.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/KingdomNames.h"
#include "Sandbox/Features/Kingdoms.h"
#include "Sandbox/Features/Mail.h"
#include "Sandbox/Features/World.h"

namespace sandbox::events {
namespace {

// The refusal codes.
constexpr int32_t kNoSuchEvent = 152001;
constexpr int32_t kNoSuchCamp = 152002;
constexpr int32_t kInACamp = 152003;

constexpr int64_t kComing = 1;
constexpr int64_t kRunning = 3;
/// What a lord who leaves his camp spends: a Letter of Leave.
constexpr int32_t kLetterOfLeave = 1000402;
/// A scoring way that takes an item (its view parameter) for its points.
constexpr int64_t kHandInWay = 2;
/// A way that leads to a place of the world map.
constexpr int64_t kGoToWay = 1;
/// The kind of a reached stage that the player's own targets give.
constexpr int32_t kPlayerStage = 1;
/// The kinds of stages that a pop-up of stages reached shows: the player's own, and his alliance's.
constexpr int32_t kPersonalStages = 0;
constexpr int32_t kAllianceStages = 1;
constexpr int32_t kKingdomStages = 2;
constexpr int32_t kCampStages = 3;
/// The developed city's points in the festival: past its first target.
constexpr int64_t kDevelopedScore = 1200;

/// What an event that does not name one of its scores, ranks or words holds of it: none. Its lists it may leave out.
const Json kEventNumbers = {
    {"my_score", 0},           {"my_rank", 0},          {"current_ranking", 0}, {"top_servers", 0},
    {"top_servers_points", 0}, {"type_vs", 0},          {"alliance_score", 0},  {"camp_id", 0},
    {"camp_score", 0},         {"kingdoms_score", 0},   {"kingdoms_hot", 0},    {"cross_teleport", 0},
    {"special_reward", ""},    {"show_contribution", 0}};

/// Which standings an event keeps beside its lords': the alliances', the kingdoms' and the camps' where they earn
/// points or places in it. Its ranking page, its history and the rewards of its places read the same.
bool ranksAlliances(const Json& event) { return event.has("target_alliance") || event.has("rank_reward_alliance"); }
bool ranksKingdoms(const Json& event) { return event.has("target_kingdom") || event.has("rank_reward_kingdom"); }
bool ranksCamps(const Json& event) { return event.has("target_camp") || event.has("rank_reward_camp"); }

/// Whether an event rewards places: then it has a ranking page, which shows how they stand.
bool rewardsPlaces(const Json& event) {
    for (const char* list : {"rank_reward_solo", "rank_reward_alliance", "rank_reward_kingdom", "rank_reward_camp"}) {
        if (!event[list].empty()) return true;
    }
    return false;
}

/// The events of the data files as they stand now: {"event_info", "new_coming_event_info"}.
Json schedule(Context& c) {
    const Json canned = c.canned("gei", c.world("created").asInt(c.now));
    Json current = Json::array();
    Json coming = Json::array();
    for (const char* list : {"event_info", "new_coming_event_info"}) {
        for (Json event : canned[list]) {
            if (event["status"].asInt() == kComing && event["starttime"].asInt() <= c.nowSeconds())
                event["status"] = kRunning;
            // An event that has ended is only in the history.
            if (event["endtime"].asInt() <= c.nowSeconds()) continue;
            for (const auto& [key, none] : kEventNumbers.members()) {
                if (!event.has(key)) event[key] = none;
            }
            event["current_ranking"] = rewardsPlaces(event) ? 1 : 0;
            (event["status"].asInt() == kComing ? coming : current).push(std::move(event));
        }
    }
    return {{"event_info", current}, {"new_coming_event_info", coming}};
}

Json& stateOf(Context& c, const Json& event) { return c.player["events"][event["schedule_id"]]; }

/// How many member rows a page holds.
constexpr size_t kMemberPage = 20;

int64_t scoreOf(Context& c, const Json& event) {
    const Json& state = std::as_const(c.player)["events"][event["schedule_id"]];
    return state.has("score") ? state["score"].asInt() : event["my_score"].asInt();
}

/// Whether the lord has a part of his own in the event: points, or a camp.
bool takesPart(Context& lord, const Json& event) {
    const Json& state = std::as_const(lord.player)["events"][event["schedule_id"]];
    return state.has("score") || state["camp"].asInt() > 0;
}

/// The rows, the highest score first.
Json byScore(const Json& rows) {
    std::vector<Json> sorted;
    for (const Json& row : rows) sorted.push_back(row);
    std::ranges::stable_sort(sorted,
                             [](const Json& a, const Json& b) { return a["score"].asInt() > b["score"].asInt(); });
    Json list = Json::array();
    for (Json& row : sorted) list.push(std::move(row));
    return list;
}

/// The page after the row whose `key` is `cursor` (from the start when it is empty), and whether more follow.
std::pair<Json, bool> pageAfter(const Json& rows, const char* key, const std::string& cursor) {
    size_t start = 0;
    if (!cursor.empty()) {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows.at(i)[key].asString() == cursor) start = i + 1;
        }
    }
    Json page = Json::array();
    for (size_t i = start; i < rows.size() && i < start + kMemberPage; ++i) page.push(rows.at(i));
    return {page, start + kMemberPage < rows.size()};
}

/// A lord's row in a list of the event, under his own name as it stands now.
Json rowOf(Context& lord, const Json& event, const char* idKey) {
    const Json& user = std::as_const(lord.player)["user"];
    return {{idKey, lord.uid}, {"nickname", user["nickname"]}, {"score", scoreOf(lord, event)}};
}

/// Whether the kingdom takes part in the event: the event ranks only its kingdoms' lords, alliances and camps.
bool inEvent(const Json& event, const Json& kingdom) { return event["kingdoms"].contains(kingdom.asInt()); }

/// The lords of the data files' board of the kingdom, as {"id", "nickname", "score", "alliance_shortname"}. The row of
/// the king of a kingdom that nobody plays names him and his alliance as the server list does; none stands for a
/// kingdom without a king.
Json boardOf(Context& c, int64_t kingdom) {
    Json rows = Json::array();
    const kingdoms::Realm* realm = kingdoms::realmOf(static_cast<int32_t>(kingdom));
    const Json board = c.canned("gkem")["kingdom_member_score"];
    for (const Json& row : board) {
        if (row["server_id"].asInt() != kingdom) continue;
        Json lord = row.pick({"id", "nickname", "score"});
        lord["alliance_shortname"] = row["alliance_shortname"].asString();
        if (row["king"].asBool()) {
            if (realm == nullptr || *realm->king == 0) continue;
            lord["nickname"] = realm->king;
            lord["alliance_shortname"] = realm->shortName;
        }
        rows.push(std::move(lord));
    }
    return rows;
}

/// The lords of a kingdom in the event: those of the data files' board of it and each of the sandbox's who has a part
/// in it, and the player when `player` is set and the kingdom is his. Its points are theirs.
Json kingdomLords(Context& c, const Json& event, int64_t kingdom, bool player) {
    Json rows = Json::array();
    for (const Json& row : boardOf(c, kingdom)) rows.push(row.pick({"id", "nickname", "score"}));
    for (const std::string& uid : c.getPlayerIds()) {
        Context lord = c.as(uid);
        if (world::cityOf(lord).serverId != kingdom || !(takesPart(lord, event) || (player && uid == c.uid))) continue;
        rows.push(rowOf(lord, event, "id"));
    }
    return byScore(rows);
}

/// The lords of the player's kingdom in the event, the player among them.
Json kingdomRows(Context& c, const Json& event) { return kingdomLords(c, event, world::cityOf(c).serverId, true); }

/// A kingdom's name as the server list gives it: the one that its ruler gave it, else its realm's, else none (the
/// client then names it by its number).
std::string kingdomName(Context& c, int32_t kingdom) {
    const kingdoms::Realm* realm = kingdoms::realmOf(kingdom);
    return kingdoms::nameOf(c, kingdom, realm ? realm->name : "");
}

/// The lords of a camp in the event: those of the data files who stand in it, and each of the sandbox's who has joined
/// it, the player among them when the camp is his. Each is named as the others' rows name them: by his alliance's tag
/// and his kingdom.
Json campRows(Context& c, const Json& event, int64_t camp) {
    Json rows = Json::array();
    const Json canned = c.canned("ggecr")["camp_member_score"];
    for (const Json& row : canned) {
        if (row["camp_id"].asInt() != camp || !inEvent(event, row["server_id"])) continue;
        Json listed = row;
        listed.erase("camp_id");
        listed["server_name"] = kingdomName(c, static_cast<int32_t>(row["server_id"].asInt()));
        rows.push(std::move(listed));
    }
    for (const std::string& uid : c.getPlayerIds()) {
        Context lord = c.as(uid);
        if (std::as_const(lord.player)["events"][event["schedule_id"]]["camp"].asInt() != camp) continue;
        const int32_t kingdom = world::cityOf(lord).serverId;
        Json own = rowOf(lord, event, "uid");
        own["alliance_short_name"] = alliance::ownerOnMap(lord)["alliance_short_name"].asString();
        own["server_id"] = kingdom;
        own["server_name"] = kingdomName(c, kingdom);
        rows.push(std::move(own));
    }
    return byScore(rows);
}

/// The members of an alliance in the event, each with his rank in it and his kingdom; none for an unknown id.
Json allianceRows(Context& c, const Json& event, const std::string& allianceId) {
    Json rows = Json::array();
    for (const std::string& uid : alliance::membersOf(c, allianceId)) {
        if (!c.hasPlayer(uid)) continue;
        Context lord = c.as(uid);
        Json row = rowOf(lord, event, "id");
        row["alliance_id"] = allianceId;
        row["privilege"] = alliance::rankOf(lord);
        row["world_server_id"] = world::cityOf(lord).serverId;
        rows.push(std::move(row));
    }
    return byScore(rows);
}

/// The sum of the rows' scores.
int64_t totalOf(const Json& rows) {
    int64_t total = 0;
    for (const Json& row : rows) total += row["score"].asInt();
    return total;
}

/// A kingdom's points in an event of kingdoms: those of its lords in it. Every page of the event reads them here.
int64_t kingdomScore(Context& c, const Json& event, int64_t kingdom) {
    return totalOf(kingdomLords(c, event, kingdom, false));
}

/// The camp rows, each with its place among them ("index").
Json placed(const Json& rows) {
    Json indexed = Json::array();
    int64_t index = 0;
    for (const Json& row : rows) indexed.push(row.with({{"index", index++}}));
    return indexed;
}

/// How many of its camp's and kingdom's best lords the event itself carries, as many as its page shows.
constexpr size_t kLeaders = 10;

Json leadersOf(const Json& rows) {
    Json leaders = Json::array();
    for (size_t i = 0; i < rows.size() && i < kLeaders; ++i) leaders.push(rows.at(i));
    return leaders;
}

int64_t placeOf(Context& c, const Json& event);

/// The event as this player sees it.
Json personal(Context& c, const Json& event) {
    const Json& state = std::as_const(c.player)["events"][event["schedule_id"]];
    Json seen = event;
    if (state.has("score")) seen["my_score"] = state["score"];
    // His place among the event's lords, as its standings rank him; none while he has no part in it.
    if (takesPart(c, event)) seen["my_rank"] = placeOf(c, event);
    seen["camp_id"] = state["camp"].asInt();
    Json ways = Json::array();
    for (const Json& way : event["scores"]) {
        Json seenWay = way.with({{"times", state["times"][way["id"]].asInt()}});
        // The way to slay monsters leads to the monster nearest the city that the lord may attack, the next level
        // after the highest slain at most; without one in reach the way has no place, and the screen says so rather
        // than lead to empty land.
        if (way["type"].asInt() == kSlayingWay && way["view_type"].asInt() == kGoToWay) {
            const int64_t highest = std::as_const(c.player)["village"]["kill_monster_level"].asInt() + 1;
            if (const auto monster = world::nearestMonster(c, world::cityOf(c), highest)) {
                seenWay["view_type_pos"] = {{"k", monster->serverId}, {"x", monster->x}, {"y", monster->y}};
            } else {
                seenWay.erase("view_type_pos");
            }
        }
        ways.push(std::move(seenWay));
    }
    if (event.has("scores")) seen["scores"] = ways;
    // The best lords of the player's camp, none while he is in no camp, and of the kingdom, with the player's own
    // score: every copy of the event that the game is sent carries them, as its challenge page shows them.
    if (event.has("target_camp")) {
        const int64_t camp = state["camp"].asInt();
        const Json rows = camp > 0 ? campRows(c, event, camp) : Json::array();
        seen["camp_member_score"] = leadersOf(placed(rows));
        seen["camp_score"] = totalOf(rows);
    }
    if (event.has("target_kingdom")) {
        seen["kingdom_member_score"] = leadersOf(kingdomRows(c, event));
        seen["kingdoms_score"] = kingdomScore(c, event, world::cityOf(c).serverId);
    }
    // The alliance's points are its members' own, and its board lists them; none without an alliance.
    if (event.has("target_alliance") || event.has("alliance_member_score")) {
        const Json members = allianceRows(c, event, alliance::allianceOf(c));
        seen["alliance_score"] = totalOf(members);
        if (event.has("alliance_member_score")) seen["alliance_member_score"] = members;
    }
    return seen;
}

Json currentEvents(Context& c) {
    Json events = Json::array();
    const Json scheduled = schedule(c);
    for (const Json& event : scheduled["event_info"]) events.push(personal(c, event));
    return events;
}

/// The current event of this schedule id, or null.
Json findEvent(Context& c, const Json& scheduleId) {
    const Json scheduled = schedule(c);
    const Json* event = scheduled["event_info"].find("schedule_id", scheduleId);
    return event ? *event : Json();
}

/// The events to come, each with its kingdom's points as its lords hold them already.
Json comingEvents(Context& c) {
    Json events = Json::array();
    const Json scheduled = schedule(c);
    for (Json event : scheduled["new_coming_event_info"]) {
        if (event.has("target_kingdom")) event["kingdoms_score"] = kingdomScore(c, event, world::cityOf(c).serverId);
        events.push(std::move(event));
    }
    return events;
}

Json listEvents(Context& c) { return {{"event_info", currentEvents(c)}, {"new_coming_event_info", comingEvents(c)}}; }

/// The camp of the event that the request has the lord in: one of its camps, or none (0) where he leaves his.
int64_t campAsked(Context& c, const Json& event) {
    const int64_t camp = c.params["camp_id"].asInt();
    require(camp == 0 || event["group_vs"].contains(camp), kNoSuchCamp);
    // A lord in a camp goes to another only by leaving his own first, for its Letter of Leave.
    require(camp == 0 || std::as_const(c.player)["events"][event["schedule_id"]]["camp"].asInt() <= 0, kInACamp);
    return camp;
}

Json reachCampStages(Context& c, const Json& event);
void tellOthers(Context& c, const Json& event, const Json& allied, const Json& camped, const Json& kingdomed);

/// Joins a camp of the event, or leaves it with camp 0 for a Letter of Leave. The lord's points go with him: the camp
/// that he joins has them, its stages that they reach giving their rewards, and the one that he leaves loses them; the
/// other lords who play the event hear of it as it stands for them.
Json joinCamp(Context& c) {
    const Json scheduleId = c.params["event_schedule_id"];
    const Json event = findEvent(c, scheduleId);
    require(!event.isNull(), kNoSuchEvent);
    const int64_t camp = campAsked(c, event);
    Json& state = stateOf(c, event);
    if (camp == 0 && state["camp"].asInt() > 0) {
        items::take(c, kLetterOfLeave, 1);
        items::pushBag(c);
    }
    state["camp"] = camp;
    const Json camped = reachCampStages(c, event);
    if (!camped.empty()) c.push("pesrb", {{"event_info", currentEvents(c)}, {"list", camped}});
    tellOthers(c, event, Json::array(), camped, Json::array());
    Json reply{{"event_schedule_id", scheduleId.asInt()}, {"camp_id", camp}};
    if (camp > 0) reply["single_event"] = personal(c, event);
    return reply;
}

Json kingdomMembers(Context& c) {
    const Json event = findEvent(c, c.params["schedule_id"]);
    require(!event.isNull(), kNoSuchEvent);
    auto [page, more] = pageAfter(kingdomRows(c, event), "id", c.params["uid"].asString());
    return {{"kingdom_member_score", page}, {"kingdom_member_score_next", more}};
}

Json allianceMembers(Context& c) {
    const Json event = findEvent(c, c.params["schedule_id"]);
    require(!event.isNull(), kNoSuchEvent);
    return {{"alliance_member_score", allianceRows(c, event, c.params["alliance_id"].asString())}};
}

Json campMembers(Context& c) {
    const Json scheduleId = c.params["event_schedule_id"];
    const Json event = findEvent(c, scheduleId);
    require(!event.isNull(), kNoSuchEvent);
    const int64_t camp = c.params["camp_id"].asInt();
    require(event["group_vs"].contains(camp), kNoSuchCamp);
    auto [page, more] = pageAfter(campRows(c, event, camp), "uid", c.params["uid"].asString());
    // Each page counts its places from its first row.
    return {{"camp_member_score", placed(page)}, {"camp_member_score_next", more}};
}

/// The rows ranked by score, each with its place from 1.
Json ranked(const Json& rows) {
    Json list = Json::array();
    int64_t rank = 0;
    for (const Json& row : byScore(rows)) list.push(row.with({{"rank", ++rank}}));
    return list;
}

/// The lords of the data files in an event's standings, as its own boards list them: in a war of camps the lords of
/// its camps, in an event of kingdoms the lords of its kingdoms' boards, else the standings' own; each as
/// {"server_id", "score", "alliance_shortname", "nickname"}, and only those of the kingdoms that take part.
Json listedLords(Context& c, const Json& event, const Json& standings) {
    Json lords = Json::array();
    if (event.has("target_camp")) {
        const Json camps = c.canned("ggecr");
        for (const Json& row : camps["camp_member_score"]) {
            if (!event["group_vs"].contains(row["camp_id"].asInt()) || !inEvent(event, row["server_id"])) continue;
            lords.push({{"server_id", row["server_id"]},
                        {"score", row["score"]},
                        {"alliance_shortname", row["alliance_short_name"]},
                        {"nickname", row["nickname"]}});
        }
        return lords;
    }
    if (!event.has("target_kingdom")) {
        for (const Json& row : standings["user_rank_data"]) {
            if (inEvent(event, row["server_id"])) lords.push(row);
        }
        return lords;
    }
    for (const Json& kingdom : event["kingdoms"]) {
        for (const Json& row : boardOf(c, kingdom.asInt())) {
            lords.push({{"server_id", kingdom.asInt()},
                        {"score", row["score"]},
                        {"alliance_shortname", row["alliance_shortname"]},
                        {"nickname", row["nickname"]}});
        }
    }
    return lords;
}

/// The standings of an event: the lords and alliances of the data files, and beside them every lord of the sandbox
/// who has a part in it, under his name and alliance as they are now, and every alliance of the sandbox of which one
/// has, with its members' points, in the place of its row of the data files where they have one; each camp with the
/// points of its lords.
Json standingsOf(Context& c, const Json& event) {
    Json standings = c.canned("gker");
    Json lords = listedLords(c, event, standings);
    Json alliances = Json::array();
    for (const Json& row : standings["alliance_rank_data"]) {
        if (inEvent(event, row["server_id"])) alliances.push(row);
    }
    std::vector<std::string> counted;
    for (const std::string& uid : c.getPlayerIds()) {
        Context lord = c.as(uid);
        const bool part = takesPart(lord, event);
        const int32_t kingdom = world::cityOf(lord).serverId;
        const Json ownAlliance = alliance::ownerOnMap(lord);
        if (part) {
            lords.push({{"server_id", kingdom},
                        {"score", scoreOf(lord, event)},
                        {"alliance_shortname", ownAlliance["alliance_short_name"].asString()},
                        {"nickname", std::as_const(lord.player)["user"]["nickname"]},
                        {"uid", uid}});
        }
        const std::string allianceId = ownAlliance["alliance_id"].asString();
        if (allianceId.empty() || std::ranges::find(counted, allianceId) != counted.end()) continue;
        // The data files' row of an alliance of the sandbox is never its own: its points are its members', and it
        // stands once one of them takes part.
        alliances.eraseIf([&](const Json& row) {
            return !row.has("alliance_id") && row["server_id"].asInt() == kingdom &&
                   row["alliance_shortname"].asString() == ownAlliance["alliance_short_name"].asString();
        });
        if (!part) continue;
        counted.push_back(allianceId);
        alliances.push({{"server_id", kingdom},
                        {"score", totalOf(allianceRows(c, event, allianceId))},
                        {"alliance_shortname", ownAlliance["alliance_short_name"].asString()},
                        {"alliance_name", ownAlliance["alliance_name"].asString()},
                        {"alliance_id", allianceId}});
    }
    standings["user_rank_data"] = ranked(lords);
    standings["alliance_rank_data"] = ranksAlliances(event) ? ranked(alliances) : Json::array();
    // In an event of kingdoms each kingdom that takes part stands with its lords' points.
    Json kingdoms = Json::array();
    if (ranksKingdoms(event)) {
        for (const Json& kingdom : event["kingdoms"])
            kingdoms.push({{"server_id", kingdom.asInt()}, {"score", kingdomScore(c, event, kingdom.asInt())}});
    }
    standings["kingdom_rank_data"] = ranked(kingdoms);
    Json camps = Json::array();
    if (ranksCamps(event)) {
        for (const Json& camp : event["group_vs"])
            camps.push({{"camp_id", camp.asInt()}, {"score", totalOf(campRows(c, event, camp.asInt()))}});
    }
    standings["camp_rank_data"] = ranked(camps);
    return standings;
}

int64_t placeOf(Context& c, const Json& event) {
    const Json standings = standingsOf(c, event);
    const Json* row = standings["user_rank_data"].find("uid", c.uid);
    return row ? (*row)["rank"].asInt() : 0;
}

/// A running or coming event's standings; another event's are the data file's. The rows name the sandbox's lords and
/// alliances as the others are named, without their ids.
Json eventRanking(Context& c) {
    Json event = findEvent(c, c.params["schedule_id"]);
    if (event.isNull()) {
        const Json scheduled = schedule(c);
        const Json* coming = scheduled["new_coming_event_info"].find("schedule_id", c.params["schedule_id"]);
        if (!coming) return c.canned("gker");
        event = *coming;
    }
    Json standings = standingsOf(c, event);
    for (const auto& [list, id] :
         {std::pair{"user_rank_data", "uid"}, std::pair{"alliance_rank_data", "alliance_id"}}) {
        for (Json& row : standings[list]) row.erase(id);
    }
    return standings;
}

/// An event of the data files that has ended since the world was made, as the history lists it: its standings as
/// they stood at its end, in the history's words, and the rewards of its places.
Json pastEvent(Context& c, const Json& event) {
    const Json standings = standingsOf(c, event);
    Json past = event.pick({"name", "starttime", "endtime"});
    past["id"] = event["schedule_id"];
    Json lords = Json::array();
    for (const Json& row : standings["user_rank_data"]) {
        lords.push(row.pick({"rank", "server_id", "score"})
                       .merge({{"a_shortname", row["alliance_shortname"]}, {"name", row["nickname"]}}));
    }
    past["user_rank_data"] = lords;
    if (ranksAlliances(event)) {
        Json alliances = Json::array();
        for (const Json& row : standings["alliance_rank_data"]) {
            alliances.push(row.pick({"rank", "server_id", "score"})
                               .merge({{"a_shortname", row["alliance_shortname"]}, {"name", row["alliance_name"]}}));
        }
        past["alliance_rank_data"] = alliances;
    }
    if (ranksCamps(event)) past["camp_rank_data"] = standings["camp_rank_data"];
    // An event of kingdoms ranks them as its kingdoms' places were rewarded.
    if (ranksKingdoms(event)) {
        Json kingdoms = Json::array();
        for (const Json& row : standings["kingdom_rank_data"]) kingdoms.push(row.pick({"rank", "server_id", "score"}));
        past["kingdom_rank_data"] = kingdoms;
    }
    for (const auto& [own, history] :
         {std::pair{"rank_reward_solo", "rank_reward_solo"}, std::pair{"rank_reward_alliance", "alliance_rank_reward"},
          std::pair{"rank_reward_kingdom", "rank_reward_kingdom"}, std::pair{"rank_reward_camp", "rank_reward_camp"}}) {
        if (event.has(own)) past[history] = event[own];
    }
    return past;
}

/// The past events, each standing with the name that its kingdom's ruler gave it, none while it has none: the history
/// then calls the kingdom by its number.
Json eventHistory(Context& c) {
    Json history = c.canned("geh");
    // The events that have ended since the world was made join those that the data file keeps, the latest first.
    std::vector<Json> all;
    const Json canned = c.canned("gei", c.world("created").asInt(c.now));
    for (const char* list : {"event_info", "new_coming_event_info"}) {
        for (const Json& event : canned[list]) {
            if (event["endtime"].asInt() > c.nowSeconds() || history["list"].find("id", event["schedule_id"])) continue;
            all.push_back(pastEvent(c, event));
        }
    }
    for (const Json& past : history["list"]) all.push_back(past);
    std::ranges::stable_sort(all,
                             [](const Json& a, const Json& b) { return a["endtime"].asInt() > b["endtime"].asInt(); });
    history["list"] = Json::array();
    for (Json& past : all) history["list"].push(std::move(past));
    for (Json& past : history["list"]) {
        for (const char* standings : {"user_rank_data", "alliance_rank_data", "kingdom_rank_data"}) {
            for (Json& standing : past[standings]) {
                if (!standing.has("server_name"))
                    standing["server_name"] = kingdomName(c, static_cast<int32_t>(standing["server_id"].asInt()));
            }
        }
    }
    return history;
}

void develop(Context& c) { addScore(c, kFestival, kDevelopedScore); }

/// The first moment after now, in seconds, at which an event of the data files starts or ends; 0 if none is to come.
int64_t nextTurn(Context& c) {
    const Json canned = c.canned("gei", c.world("created").asInt(c.now));
    int64_t next = 0;
    for (const char* list : {"event_info", "new_coming_event_info"}) {
        for (const Json& event : canned[list]) {
            for (const char* moment : {"starttime", "endtime"}) {
                const int64_t at = event[moment].asInt();
                if (at > c.nowSeconds() && (next == 0 || at < next)) next = at;
            }
        }
    }
    return next;
}

/// The main menu's ticker of the current events, which leads to their list. The events themselves go first: the ticker
/// takes turns between them, each beside its own mark, which the game finds among the events that it was last sent.
void announceEvents(Context& c) {
    c.push("pesrb", {{"event_info", currentEvents(c)}});
    Json ticker = Json::array();
    const Json scheduled = schedule(c);
    for (const Json& event : scheduled["event_info"])
        ticker.push(
            {{"schedule_id", event["schedule_id"]}, {"status", event["status"]}, {"endtime", event["endtime"]}});
    c.push("pmui", {{"tips", {{"event_info_array", ticker}}}});
    c.player["event_ticker"]["next"] = nextTurn(c);
}

void rewardEndedEvents(Context& c);

/// Once an event has ended, its places have their rewards; once one has started or ended, a player in the game is
/// sent the ticker as it stands now, once.
void followEvents(Context& c) {
    rewardEndedEvents(c);
    const int64_t next = c.player["event_ticker"]["next"].asInt();
    if (next > 0 && next <= c.nowSeconds() && c.isOnline()) announceEvents(c);
}

const Registration kEvents({
    .name = "events",
    .commands = {{"gei", listEvents},
                 {"geh", eventHistory},
                 {"geca", joinCamp},
                 {"gkem", kingdomMembers},
                 {"gaaed", allianceMembers},
                 {"ggecr", campMembers},
                 {"gker", eventRanking}},
    .operations =
        {
            // Points in a running event, as a hand-in or a way's count gives them: {"added"} is false where the
            // event does not run.
            {"give event points",
             [](Context& c) {
                 return Json{{"added", addScore(c, c.params["event"].asInt(), c.params["points"].asInt())}};
             }},
            // What a way of the events counts, as a gathering, a hunt or a training counts it.
            {"count for events", [](Context& c) { scoreWay(c, c.params["way"].asInt(), c.params["amount"].asInt()); }},
        },
    // The camp that the lord is in once he has joined or left one.
    .gifts = {{"geca",
               [](Context& c) {
                   const Json event = findEvent(c, c.params["event_schedule_id"]);
                   require(!event.isNull(), kNoSuchEvent);
                   return Json::array(
                       {stateDue("player.events." + event["schedule_id"].asString() + ".camp", campAsked(c, event))});
               }}},
    .onDevelop = develop,
    .onTimePassed = followEvents,
    .onLoggedIn = announceEvents,
});

}  // namespace

namespace {

/// What a stage or a place gives: its resources and its items.
void giveStageReward(Context& c, const Json& reward) {
    for (const auto& [resource, amount] : reward["rss"].members())
        city::give(c, static_cast<int32_t>(Json(resource).asInt()), amount.asInt());
    for (const Json& goods : reward["item_array"])
        items::give(c, static_cast<int32_t>(goods["id"].asInt()), goods["nums"].asInt());
    if (!reward["item_array"].empty()) items::pushBag(c);
}

/// A stage reached, counted from 0, as the pop-up reads it: it finds the event by its schedule, and the targets and
/// rewards of the kind that it shows.
Json stageReached(const Json& event, int64_t score, int64_t stage, int32_t kind) {
    return {{"my_score", score},
            {"achieve_stage", stage},
            {"event_type", kPlayerStage},
            {"event_id", event["event_id"]},
            {"schedule_id", event["schedule_id"]},
            {"show_type", kind},
            {"is_alliance", kind == kAllianceStages}};
}

/// The stages of the player's own targets that his score reaches, each giving its reward once.
Json reachOwnStages(Context& c, const Json& event, int64_t score) {
    Json reached = Json::array();
    Json& state = stateOf(c, event);
    const Json& targets = event["target_solo"];
    for (int64_t stage = state["rewarded"].asInt(); stage < static_cast<int64_t>(targets.size()); ++stage) {
        if (score < targets.at(stage).asInt()) break;
        giveStageReward(c, event["reward_solo"].at(stage));
        state["rewarded"] = stage + 1;
        reached.push(stageReached(event, score, stage, kPersonalStages));
    }
    return reached;
}

/// The alliance's points are its members': as they reach a stage of its targets, every member has the stage's
/// reward, once. The stages reached are returned, as the pop-up of the alliance's stages reads them.
Json reachAllianceStages(Context& c, const Json& event) {
    Json reached = Json::array();
    const std::string allianceId = alliance::allianceOf(c);
    if (allianceId.empty() || !event.has("target_alliance")) return reached;
    const int64_t score = totalOf(allianceRows(c, event, allianceId));
    const int64_t rewarded =
        std::as_const(c.world("event_alliances"))[allianceId][event["schedule_id"]]["rewarded"].asInt();
    const Json& targets = event["target_alliance"];
    for (int64_t stage = rewarded; stage < static_cast<int64_t>(targets.size()); ++stage) {
        if (score < targets.at(stage).asInt()) break;
        reached.push(stageReached(event, score, stage, kAllianceStages));
    }
    if (reached.empty()) return reached;
    c.world("event_alliances")[allianceId][event["schedule_id"]]["rewarded"] =
        rewarded + static_cast<int64_t>(reached.size());
    for (const std::string& uid : alliance::membersOf(c, allianceId)) {
        if (uid == c.uid || !c.hasPlayer(uid)) continue;
        Context ally = c.as(uid);
        for (const Json& stage : reached)
            giveStageReward(ally, event["reward_alliance"].at(static_cast<size_t>(stage["achieve_stage"].asInt())));
    }
    for (const Json& stage : reached)
        giveStageReward(c, event["reward_alliance"].at(static_cast<size_t>(stage["achieve_stage"].asInt())));
    return reached;
}

/// A side of the event (a camp, a kingdom): its targets and rewards under "target_<kind>" and "reward_<kind>", and
/// world("event_<kind>s")[schedule id][side]["rewarded"], how many of its stages have given their reward.
struct Side {
    const char* kind;
    std::string id;
    /// The points that the data files' lords of the side hold alone: the stages that they reach were theirs before
    /// anyone of the sandbox took part.
    int64_t theirs;
    /// The side's points now.
    int64_t score;
    int32_t showType;
};

/// As the side's points reach a stage of its targets, each lord of the sandbox on the side (`onSide`) has the stage's
/// reward, once. The stages reached are returned, as the pop-up of the side's stages reads them.
template <typename OnSide>
Json reachSideStages(Context& c, const Json& event, const Side& side, OnSide onSide) {
    Json reached = Json::array();
    const std::string kind = side.kind;
    const Json& targets = event["target_" + kind];
    int64_t rewarded = 0;
    while (rewarded < static_cast<int64_t>(targets.size()) && side.theirs >= targets.at(rewarded).asInt()) ++rewarded;
    const std::string store = "event_" + kind + "s";
    rewarded = std::max(rewarded, std::as_const(c.world(store))[event["schedule_id"]][side.id]["rewarded"].asInt());
    for (int64_t stage = rewarded; stage < static_cast<int64_t>(targets.size()); ++stage) {
        if (side.score < targets.at(stage).asInt()) break;
        reached.push(stageReached(event, side.score, stage, side.showType));
    }
    if (reached.empty()) return reached;
    c.world(store)[event["schedule_id"]][side.id]["rewarded"] = rewarded + static_cast<int64_t>(reached.size());
    const Json& rewards = event["reward_" + kind];
    const auto give = [&](Context& lord) {
        for (const Json& stage : reached)
            giveStageReward(lord, rewards.at(static_cast<size_t>(stage["achieve_stage"].asInt())));
    };
    for (const std::string& uid : c.getPlayerIds()) {
        if (uid == c.uid) continue;
        Context lord = c.as(uid);
        if (onSide(lord)) give(lord);
    }
    give(c);
    return reached;
}

/// The camp's points are its lords': those of the data files and of the sandbox.
Json reachCampStages(Context& c, const Json& event) {
    const int64_t camp = std::as_const(c.player)["events"][event["schedule_id"]]["camp"].asInt();
    if (camp <= 0 || !event.has("target_camp")) return Json::array();
    int64_t theirs = 0;
    const Json canned = c.canned("ggecr")["camp_member_score"];
    for (const Json& row : canned)
        theirs += row["camp_id"].asInt() == camp && inEvent(event, row["server_id"]) ? row["score"].asInt() : 0;
    const Side side{"camp", std::to_string(camp), theirs, totalOf(campRows(c, event, camp)), kCampStages};
    return reachSideStages(c, event, side, [&](Context& lord) {
        return std::as_const(lord.player)["events"][event["schedule_id"]]["camp"].asInt() == camp;
    });
}

/// The kingdom's points are its lords': those of the data files' board and of the sandbox; its stages reward each of
/// the sandbox's who takes part.
Json reachKingdomStages(Context& c, const Json& event) {
    if (!event.has("target_kingdom")) return Json::array();
    const int32_t kingdom = world::cityOf(c).serverId;
    const Side side{"kingdom", std::to_string(kingdom), totalOf(boardOf(c, kingdom)), kingdomScore(c, event, kingdom),
                    kKingdomStages};
    return reachSideStages(c, event, side, [&](Context& lord) {
        return takesPart(lord, event) && world::cityOf(lord).serverId == kingdom;
    });
}

/// The other lords who play and whose copies of the event the player's points change hear of it as it stands for
/// them: his allies, whose alliance's points, board and stages reached they are, and whoever has a part in it, whose
/// boards and places they move, his camp's lords with its stages reached, and his kingdom's with its. The pop-up shows
/// the stages of one kind, so each kind that a lord reached comes in a push of its own.
void tellOthers(Context& c, const Json& event, const Json& allied, const Json& camped, const Json& kingdomed) {
    const std::string allianceId = alliance::allianceOf(c);
    const int32_t kingdom = world::cityOf(c).serverId;
    const int64_t camp = std::as_const(c.player)["events"][event["schedule_id"]]["camp"].asInt();
    for (const std::string& uid : c.getPlayerIds()) {
        if (uid == c.uid) continue;
        Context lord = c.as(uid);
        if (!lord.isOnline()) continue;
        const bool ally = !allianceId.empty() && alliance::allianceOf(lord) == allianceId;
        const bool campMate =
            camp > 0 && std::as_const(lord.player)["events"][event["schedule_id"]]["camp"].asInt() == camp;
        if (!ally && !takesPart(lord, event)) continue;
        std::vector<Json> lists;
        if (ally && !allied.empty()) lists.push_back(allied);
        if (campMate && !camped.empty()) lists.push_back(camped);
        if (!kingdomed.empty() && takesPart(lord, event) && world::cityOf(lord).serverId == kingdom)
            lists.push_back(kingdomed);
        if (lists.empty()) lists.push_back(Json::array());
        for (const Json& list : lists) {
            Json pushed{{"event_info", currentEvents(lord)}};
            if (!list.empty()) pushed["list"] = list;
            lord.push("pesrb", pushed);
        }
    }
}

/// The row of the "mail" table that words the letters of the places' rewards.
constexpr int32_t kPlaceRewardMail = 40007;
/// The kinds of letter that give a place's reward: the lord's own place, his alliance's, and a report that names the
/// kind of standing whose place it was.
constexpr int32_t kLordsPlaceLetter = 20;
constexpr int32_t kAlliancesPlaceLetter = 22;
constexpr int32_t kRewardReport = 49;
/// The kinds of standing that such a report names.
constexpr int32_t kReportedCamp = 3;
constexpr int32_t kReportedKingdom = 4;

/// The reward that the event's list of them (`bands`: {"min", "max", "reward_content"}) gives the place; null for a
/// place that no band holds.
Json rewardOfPlace(const Json& bands, int64_t rank) {
    for (const Json& band : bands) {
        if (band["min"].asInt() <= rank && rank <= band["max"].asInt() && band.has("reward_content"))
            return band["reward_content"];
    }
    return Json();
}

/// The lord has the reward of a place in the event's standings, and a letter that tells him so: `letter` is its
/// sub-type and what it says of the place beyond its rank.
void givePlaceReward(Context& lord, const Json& event, const Json& bands, int64_t rank, int32_t subtype,
                     Json told = Json::object()) {
    const Json reward = rewardOfPlace(bands, rank);
    if (reward.isNull()) return;
    giveStageReward(lord, reward);
    told.merge({{"mailid", kPlaceRewardMail},
                {"event_name", event["name"]},
                {"rank", rank},
                {"str_params", Json::array({rank})},
                {"reward_content", reward}});
    mail::send(lord, {{"type", mail::kSystem}, {"subtype", subtype}, {"topic", ""}, {"params", told}});
}

/// As an event ends, every place of its standings that its lists of rewards name gives its reward, as the event's
/// pages and its history show it: each lord of the sandbox his own place's, each member of a ranked alliance its
/// place's, each lord in a camp the camp's, and each lord of a kingdom who took part the kingdom's.
void rewardPlaces(Context& c, const Json& event) {
    const Json standings = standingsOf(c, event);
    const Json report = {{"is_rank", true}, {"alliance_gift_id", 0}};
    for (const Json& row : standings["user_rank_data"]) {
        if (!row.has("uid")) continue;
        Context lord = c.as(row["uid"].asString());
        givePlaceReward(lord, event, event["rank_reward_solo"], row["rank"].asInt(), kLordsPlaceLetter);
    }
    for (const Json& row : standings["alliance_rank_data"]) {
        if (!row.has("alliance_id")) continue;
        for (const std::string& uid : alliance::membersOf(c, row["alliance_id"].asString())) {
            if (!c.hasPlayer(uid)) continue;
            Context member = c.as(uid);
            givePlaceReward(member, event, event["rank_reward_alliance"], row["rank"].asInt(), kAlliancesPlaceLetter,
                            {{"alliance_gift_id", 0}});
        }
    }
    for (const std::string& uid : c.getPlayerIds()) {
        Context lord = c.as(uid);
        const int64_t camp = std::as_const(lord.player)["events"][event["schedule_id"]]["camp"].asInt();
        if (const Json* place = standings["camp_rank_data"].find("camp_id", camp); camp > 0 && place) {
            givePlaceReward(lord, event, event["rank_reward_camp"], (*place)["rank"].asInt(), kRewardReport,
                            report.with({{"event_type", kReportedCamp}}));
        }
        if (!takesPart(lord, event)) continue;
        if (const Json* place = standings["kingdom_rank_data"].find("server_id", world::cityOf(lord).serverId)) {
            givePlaceReward(lord, event, event["rank_reward_kingdom"], (*place)["rank"].asInt(), kRewardReport,
                            report.with({{"event_type", kReportedKingdom}}));
        }
    }
}

/// Each event that has ended since the world was made gives the rewards of its places, once. world("event_ends"):
/// {"rewarded": the schedule ids whose places have had them, "next": the moment (s) at which the next one ends, 0 once
/// none is to end}.
void rewardEndedEvents(Context& c) {
    const Json& ends = std::as_const(c.world("event_ends"));
    if (ends.has("next") && (ends["next"].asInt() == 0 || ends["next"].asInt() > c.nowSeconds())) return;
    const int64_t created = c.world("created").asInt(c.now) / kSecondMs;
    const Json canned = c.canned("gei", c.world("created").asInt(c.now));
    int64_t next = 0;
    for (const char* list : {"event_info", "new_coming_event_info"}) {
        for (const Json& event : canned[list]) {
            const int64_t end = event["endtime"].asInt();
            if (end <= created) continue;
            if (end > c.nowSeconds()) {
                if (next == 0 || end < next) next = end;
                continue;
            }
            Json& rewarded = c.world("event_ends")["rewarded"];
            if (rewarded.contains(event["schedule_id"])) continue;
            rewarded.push(event["schedule_id"]);
            rewardPlaces(c, event);
        }
    }
    c.world("event_ends")["next"] = next;
}

}  // namespace

bool addScore(Context& c, int64_t scheduleId, int64_t points) {
    const Json event = findEvent(c, scheduleId);
    if (event.isNull() || event["status"].asInt() != kRunning) return false;
    Json& state = stateOf(c, event);
    const int64_t score = (state.has("score") ? state["score"].asInt() : event["my_score"].asInt()) + points;
    state["score"] = score;

    // The client keeps the events that it was last sent: the new score reaches it at once, with the stages reached
    // when there are any. The pop-up shows the stages of one kind, so the alliance's come in a push of their own.
    const auto tell = [&c](const Json& reached) {
        Json pushed{{"event_info", currentEvents(c)}};
        if (!reached.empty()) pushed["list"] = reached;
        c.push("pesrb", pushed);
    };
    const Json own = reachOwnStages(c, event, score);
    const Json allied = reachAllianceStages(c, event);
    const Json camped = reachCampStages(c, event);
    const Json kingdomed = reachKingdomStages(c, event);
    tell(own);
    for (const Json* reached : {&allied, &camped, &kingdomed}) {
        if (!reached->empty()) tell(*reached);
    }
    tellOthers(c, event, allied, camped, kingdomed);
    return true;
}

void scoreWay(Context& c, int64_t wayType, int64_t amount) {
    const Json scheduled = schedule(c);
    for (const Json& event : scheduled["event_info"]) {
        for (const Json& way : event["scores"]) {
            if (way["type"].asInt() != wayType || amount <= 0) continue;
            // Every "event_num" actions give the way's points; the rest count towards the next.
            const int64_t each = std::max<int64_t>(1, way["event_num"].asInt());
            Json& times = stateOf(c, event)["times"][way["id"]];
            const int64_t counted = times.asInt() + amount;
            times = counted % each;
            if (counted >= each) {
                addScore(c, event["schedule_id"].asInt(), way["point"].asInt() * (counted / each));
            } else if (event["status"].asInt() == kRunning) {
                // Only the count towards the next points has changed; the screen shows it as well.
                c.push("pesrb", {{"event_info", currentEvents(c)}});
            }
        }
    }
}

void handIn(Context& c, int32_t itemId, int64_t count) {
    const Json scheduled = schedule(c);
    for (const Json& event : scheduled["event_info"]) {
        for (const Json& way : event["scores"]) {
            if (way["view_type"].asInt() == kHandInWay && way["view_param"].asInt() == itemId)
                addScore(c, event["schedule_id"].asInt(), way["point"].asInt() * count);
        }
    }
}

void changedAlliance(Context& c, const std::string& formerAlliance) {
    const Json scheduled = schedule(c);
    std::vector<Json> reached;
    bool ranked = false;
    for (const Json& event : scheduled["event_info"]) {
        if (!event.has("target_alliance") && !event.has("alliance_member_score")) continue;
        ranked = true;
        if (Json allied = reachAllianceStages(c, event); !allied.empty()) reached.push_back(std::move(allied));
    }
    if (!ranked) return;
    const std::string allianceId = alliance::allianceOf(c);
    // The pop-up shows the stages of one kind and event, so each list comes in a push of its own.
    const auto tell = [&reached](Context& lord, bool ally) {
        if (!ally || reached.empty()) return lord.push("pesrb", {{"event_info", currentEvents(lord)}});
        for (const Json& list : reached) lord.push("pesrb", {{"event_info", currentEvents(lord)}, {"list", list}});
    };
    if (c.isOnline()) tell(c, true);
    for (const std::string& id : {allianceId, formerAlliance}) {
        for (const std::string& uid : alliance::membersOf(c, id)) {
            if (uid == c.uid || !c.hasPlayer(uid)) continue;
            Context lord = c.as(uid);
            if (lord.isOnline()) tell(lord, id == allianceId);
        }
    }
}

}  // namespace sandbox::events
