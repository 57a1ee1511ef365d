// The leaderboards, ranked from the players' state whenever one is asked for: a lord's power, headquarters and level,
// an alliance's members summed, and the deeds that no other feature counts. A request names the tab of the board,
// which the "leaderboard_des" table must agree with.
//
// player["deeds"]: {"kills", "losses", "gathered", "monsters", "monster_level", "trained", "attack_win",
// "attack_fail", "defense_win", "defense_fail", "scout", "enter_hospital_troop", "enter_enemy_hospital_troop",
// "capture_hero", "capture_self_hero", "execute_self_hero", "bounty", "alliance_help", "help_<resource>"}, what the
// lord has done and suffered in battle, in the field, in the barracks and for allies (Ranks.h). The lords whom nobody
// plays, and a developed city's lord, come with a past of their own; the battles add the troops slain, lost and wounded
// on both sides and who won, the marches what is gathered, the monsters slain and the scouts sent, the barracks the
// troops trained, and the alliance the helps and caravans given.

#include <algorithm>
#include <functional>
#include <utility>

#include "Sandbox/Features/Ranks.h"

#include "Sandbox/Feature.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/CustomHead.h"
#include "Sandbox/Features/Kingdoms.h"

namespace sandbox {
namespace {

constexpr int32_t kRanksNoSuchBoard = 151001;
/// A board lists this many places; the player's own comes apart.
constexpr size_t kRanksRankedPlaces = 100;
constexpr int32_t kRanksHeadquarters = 100000;
constexpr int32_t kPlayersTab = 0;
/// The alliances' board of the time that their kings have ruled, which counts the alliance rather than its members.
constexpr int64_t kThroneBoard = 23;

/// What a board counts of a lord or an alliance: a whole number, or a ratio for a board of decimals.
using BoardMeasure = std::function<double(Context& c, const std::string& uid)>;

bool isYearly(const Json& board) { return board["year"].asInt() > 0; }

const Json& requireBoard(Context& c, bool yearly) {
    const Json& board = c.table("leaderboard_des").find({{"type", c.params["type"].asString()}});
    require(!board.isNull() && board["tab"].asInt() == c.params["tab"].asInt() && isYearly(board) == yearly,
            kRanksNoSuchBoard);
    return board;
}

double rankDeed(Context& c, const std::string& uid, const char* name) {
    return static_cast<double>(c.as(uid).player["deeds"][name].asInt());
}

double rankPower(Context& c, const std::string& uid) {
    return static_cast<double>(c.as(uid).player["user"]["power"].asInt());
}

/// What each board counts, by its type; the yearly boards count the year's, which is all that has been played.
BoardMeasure boardMeasureOf(int64_t type) {
    switch (type) {
        case 1:
        case 41:
        case 21:
        case 43: return rankPower;
        case 2:
        case 42:
        case 22: return [](Context& c, const std::string& uid) { return rankDeed(c, uid, "kills"); };
        case 3:
            return [](Context& c, const std::string& uid) {
                Context lord = c.as(uid);
                return static_cast<double>(city::level(lord, kRanksHeadquarters));
            };
        case 4:
            return [](Context& c, const std::string& uid) {
                return static_cast<double>(c.as(uid).player["general"]["level"].asInt());
            };
        case 5: return [](Context& c, const std::string& uid) { return rankDeed(c, uid, "gathered"); };
        case 6: return [](Context& c, const std::string& uid) { return rankDeed(c, uid, "monsters"); };
        case 7:
            return [](Context& c, const std::string& uid) {
                const double kills = rankDeed(c, uid, "kills");
                return kills / std::max(rankDeed(c, uid, "losses"), 1.0);
            };
        default: return [](Context&, const std::string&) { return 0.0; };
    }
}

struct Standing {
    std::string id;
    double score = 0;
};

/// Whoever has something to count, best first; of two alike the older id first.
/// Brings every other lord's city up to now, so that power counts what stands.
void catchUpRankedLords(Context& c) {
    for (const std::string& uid : c.getPlayerIds()) {
        if (uid != c.uid) c.as(uid).passTime();
    }
}

std::vector<Standing> boardStandings(Context& c, const Json& board) {
    const BoardMeasure measure = boardMeasureOf(board["type"].asInt());
    std::vector<Standing> places;
    if (board["tab"].asInt() == kPlayersTab) {
        for (const std::string& uid : c.getPlayerIds()) places.push_back({uid, measure(c, uid)});
    } else {
        for (const auto& [id, alliance] : c.world("alliances").members()) {
            Standing place{id, 0};
            if (board["type"].asInt() == kThroneBoard) {
                place.score = static_cast<double>(kingdoms::throneSeconds(c, id));
            } else {
                for (const std::string& uid : alliance["members"].keys()) {
                    if (c.hasPlayer(uid)) place.score += measure(c, uid);
                }
            }
            places.push_back(place);
        }
    }
    std::erase_if(places, [](const Standing& place) { return place.score <= 0; });
    std::ranges::stable_sort(places, [](const Standing& a, const Standing& b) {
        if (a.score != b.score) return a.score > b.score;
        return a.id.size() != b.id.size() ? a.id.size() < b.id.size() : a.id < b.id;
    });
    return places;
}

Json describeStanding(Context& c, const Json& board, const Standing& place, size_t rank) {
    Json row{{"rank", static_cast<int64_t>(rank)}};
    if (board["value_type"].asInt() == 1) {
        row["float_value"] = place.score;
    } else {
        row["int_value"] = static_cast<int64_t>(place.score);
    }
    const bool lords = board["tab"].asInt() == kPlayersTab;
    const std::string allianceId = lords ? c.as(place.id).player["user"]["alliance_id"].asString() : place.id;
    const Json& alliance = c.world("alliances")[allianceId];
    const std::string uid = lords ? place.id : alliance["leader"].asString();
    if (c.hasPlayer(uid)) {
        Context lord = c.as(uid);
        row.merge({{"uid", uid},
                   {"nickname", lord.player["user"]["nickname"]},
                   {"head", lord.player["lord"]["head"].asInt()},
                   {"custom_head", custom_head::shown(lord.player)}});
    }
    if (alliance.has("id")) {
        row.merge({{"alliance_id", allianceId},
                   {"alliance_name", alliance["name"]},
                   {"alliance_short_name", alliance["short_name"]},
                   {"banner1", alliance["banner1"].asInt(1)},
                   {"banner2", alliance["banner2"].asInt(1)},
                   {"banner3", alliance["banner3"].asInt(1)}});
    }
    return row;
}

/// Where the player stands: the lord on a lords' board, the lord's alliance on an alliances' one; 0 unranked.
int64_t ownStanding(Context& c, const Json& board, const std::vector<Standing>& places) {
    const std::string own = board["tab"].asInt() == kPlayersTab ? c.uid : c.player["user"]["alliance_id"].asString();
    const auto found = std::ranges::find(places, own, &Standing::id);
    return own.empty() || found == places.end() ? 0 : (found - places.begin()) + 1;
}

/// The first moment of the next year, when the yearly boards are ranked for good.
int64_t nextRankingYearMs(const Context& c) {
    const int64_t year = utcDate(c.now) / 10000 + 1;
    // Days from 1970 to the first of January of `year`, by the civil calendar.
    const int64_t y = year - 1;
    const int64_t days = 365 * (year - 1970) + (y / 4 - y / 100 + y / 400) - (1969 / 4 - 1969 / 100 + 1969 / 400);
    return days * kDayMs;
}

Json rows(Context& c, bool yearly) {
    const Json& board = requireBoard(c, yearly);
    catchUpRankedLords(c);
    const std::vector<Standing> places = boardStandings(c, board);
    Json list = Json::array();
    for (size_t index = 0; index < std::min(places.size(), kRanksRankedPlaces); ++index)
        list.push(describeStanding(c, board, places[index], index + 1));
    Json reply{{"type", board["type"].asInt()}, {"list", list}, {"my_rank", ownStanding(c, board, places)}};
    if (yearly) reply["next_rank_time"] = nextRankingYearMs(c);
    return reply;
}

/// The holder of each board of the request's tab and kind; a board that nobody holds has none.
Json firstPlaces(Context& c, bool yearly) {
    catchUpRankedLords(c);
    Json list = Json::array();
    const int64_t tab = c.params["tab"].asInt();
    for (const Json& board : c.table("leaderboard_des")) {
        if (board["tab"].asInt() != tab || isYearly(board) != yearly) continue;
        const std::vector<Standing> places = boardStandings(c, board);
        if (places.empty()) continue;
        list.push(describeStanding(c, board, places.front(), 1).with({{"type", board["type"].asInt()}}));
    }
    return {{"list", list}};
}

/// A lord who has played a while: battles won and lost, loads brought home and monsters slain, the best of them of a
/// level that the monster search goes on from.
void giveDeeds(Context& lord) {
    // Drawn in this order, which the lords' pasts have always followed.
    const int64_t kills = lord.random(2, 60) * 500;
    const int64_t losses = kills / lord.random(2, 8);
    const int64_t gathered = lord.random(5, 90) * 25000;
    const int64_t monsters = lord.random(3, 120);
    lord.player["deeds"].merge({{"kills", kills},
                                {"losses", losses},
                                {"gathered", gathered},
                                {"monsters", monsters},
                                {"monster_level", std::min<int64_t>(monsters / 25 + 1, 5)}});
    // The battles of that past, one for each 500 troops slain, two in three of them won and a third of those in
    // defence, with half the losses wounded, a hero taken in every fourth lost and executed in every eighth, and
    // bounties won in every fifth won; and what a lord who has fought so long has scouted and given his allies: from
    // the same draws, which the rest of the world goes on from.
    const int64_t battles = kills / 500;
    const int64_t won = battles * 2 / 3;
    const int64_t taken = (battles - won) / 4;
    lord.player["deeds"].merge({{"attack_win", won - won / 3},
                                {"defense_win", won / 3},
                                {"attack_fail", (battles - won) / 2},
                                {"defense_fail", battles - won - (battles - won) / 2},
                                {"scout", battles / 2},
                                {"enter_hospital_troop", losses / 2},
                                {"capture_self_hero", taken},
                                {"execute_self_hero", taken / 2},
                                {"bounty", won / 5 * 5000},
                                {"alliance_help", monsters},
                                {"help_food", gathered / 20},
                                {"help_wood", gathered / 20}});
    lord.player["village"]["kill_monster_level"] = lord.player["deeds"]["monster_level"];
}

const Registration kRanks({
    .name = "ranks",
    // After the lords whom nobody plays have been made.
    .order = 10,
    .commands =
        {
            {"grl", [](Context& c) { return rows(c, false); }},
            {"garli", [](Context& c) { return rows(c, true); }},
            {"gfrl", [](Context& c) { return firstPlaces(c, false); }},
            {"gafrl", [](Context& c) { return firstPlaces(c, true); }},
        },
    // Counts a deed of the lord, as the battles, marches and hunts count theirs, by more than a test's time reaches.
    .operations = {{"count deed",
                    [](Context& c) { ranks::countDeed(c, c.params["deed"].asString(), c.params["amount"].asInt()); }}},
    .onNewWorld =
        [](Context& c) {
            for (const std::string& uid : c.getPlayerIds()) {
                Context lord = c.as(uid);
                giveDeeds(lord);
            }
        },
    .onDevelop = giveDeeds,
});

}  // namespace

void ranks::countDeed(Context& lord, const std::string& deed, int64_t amount) {
    lord.player["deeds"][deed] = deedAfter(lord, deed, amount);
}

int64_t ranks::deedAfter(Context& lord, const std::string& deed, int64_t amount) {
    return ranks::deed(lord, deed) + amount;
}

void ranks::recordBest(Context& lord, const std::string& deed, int64_t value) {
    Json& deeds = lord.player["deeds"];
    if (deeds[deed].asInt() < value) deeds[deed] = value;
}

int64_t ranks::deed(Context& lord, const std::string& deed) {
    return std::as_const(lord.player)["deeds"][deed].asInt();
}

Json ranks::battleStatistics(int64_t won, int64_t lost) {
    const int64_t battles = won + lost;
    return {{"battle_win", won},
            {"battle_fail", lost},
            {"battle_rate", battles > 0 ? 100.0 * static_cast<double>(won) / static_cast<double>(battles) : 0.0}};
}

Json ranks::deedStatistics(Context& lord) {
    const Json& deeds = std::as_const(lord.player)["deeds"];
    const auto count = [&](const char* deed) { return deeds[deed].asInt(); };
    const int64_t kills = count("kills");
    const int64_t losses = count("losses");
    Json statistics =
        battleStatistics(count("attack_win") + count("defense_win"), count("attack_fail") + count("defense_fail"));
    for (const char* passed :
         {"attack_win", "attack_fail", "defense_win", "defense_fail", "scout", "kills", "enter_hospital_troop",
          "enter_enemy_hospital_troop", "capture_self_hero", "execute_self_hero", "bounty", "alliance_help",
          "help_food", "help_wood", "help_stone", "help_iron", "help_gold"})
        statistics[passed] = count(passed);
    return statistics.merge(
        {{"lose_troop", losses},
         {"battle_troop_rate", static_cast<double>(kills) / static_cast<double>(std::max<int64_t>(losses, 1))},
         {"kill_monster", count("monsters")},
         {"gather_total", count("gathered")}});
}

}  // namespace sandbox
