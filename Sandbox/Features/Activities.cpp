// The activities: the puzzle game, free energy, and the offers that are only shown. What each activity is (its times,
// texts, costs and prizes) is read from Data/activity.json.
//
// player["puzzle"]: level id to {"puzzle_select_id", "puzzle_overview_id", "pass_time", "timestamp"}, the best run.
// The lords whom nobody plays come with runs of their own, so that a ranking has rows before anyone else plays.
// player["free_energy"]: {"day", "used"}.
// player["ad_reward"]: {"day"}, the day whose gift for watching the lord has had.
// player["puzzle_game_open"]: the puzzle game's switch is open for the lord; a developed city has it open.

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "Sandbox/Features/Activities.h"

#include "Sandbox/Digest.h"
#include "Sandbox/Feature.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/CustomHead.h"
#include "Sandbox/Features/HeroGrowth.h"
#include "Sandbox/Features/Items.h"
#include "Secrets.h"

namespace sandbox {
namespace {

/// The daily free energy claims where the data configuration names none.
constexpr int64_t kFreeEnergyTimes = 3;
/// How long the puzzle game runs from any login, in milliseconds.
constexpr int64_t kPuzzleSeason = 30 * kDayMs;
/// The finish reply names the three fastest; the ranking lists this many places.
constexpr size_t kPodiumPlaces = 3;
constexpr size_t kRankedPlaces = 100;
/// The pass times of the lords whom nobody plays, in milliseconds.
constexpr int64_t kRivalFastest = 6000;
constexpr int64_t kRivalSlowest = 60000;

// The refusal codes, whose texts the client shows.
constexpr int32_t kBadSignature = 131014;
constexpr int32_t kNoSuchLevel = 131006;
constexpr int32_t kNoEnergyLeft = 131007;

int64_t today(Context& c) { return utcDate(c.now); }

/// Adds each resource of a reward's "rss", each of its items and the lord's experience that it names.
void payOut(Context& c, const Json& reward) {
    if (const int64_t experience = reward["exp"].asInt(); experience > 0) heroes::addExperience(c, experience);
    for (const auto& [resource, amount] : reward["rss"].members())
        city::give(c, static_cast<int32_t>(Json(resource).asInt()), amount.asInt());
    for (const Json& item : reward["item_array"])
        items::give(c, static_cast<int32_t>(item["id"].asInt()), item["nums"].asInt());
    if (!reward["item_array"].empty()) items::pushBagAfterReply(c);
}

// The puzzle game: the best run of each level, and its reward the first time it is passed.

Json describeLevels(Context& c) { return {{"user_puzzle_game", c.player["puzzle"].values()}}; }

const Json& requireLevel(Context& c) {
    const Json& level = c.table("puzzle_select")[c.params["puzzle_select_id"]];
    require(!level.isNull(), kNoSuchLevel);
    return level;
}

/// The chapter whose content holds the level, or 0.
int64_t chapterOf(Context& c, const Json& levelId) {
    for (const Json& chapter : c.table("puzzle_overview")) {
        if (chapter["content"].split('|').contains(levelId.asString())) return chapter["id"].asInt();
    }
    return 0;
}

Json levelReward(Context& c) { return c.canned("gpgd")["reward_content"]; }

/// One lord's best run of a level.
struct Run {
    std::string uid;
    int64_t passTime = 0;
    int64_t timestamp = 0;
};

/// Every best run of the level, fastest first; of two alike the earlier, then the older id.
std::vector<Run> rankedRuns(Context& c, const Json& levelId) {
    std::vector<Run> runs;
    for (const std::string& uid : c.getPlayerIds()) {
        const Json run = c.as(uid).player["puzzle"][levelId];
        if (!run.isNull()) runs.push_back({uid, run["pass_time"].asInt(), run["timestamp"].asInt()});
    }
    std::ranges::sort(runs, [](const Run& a, const Run& b) {
        if (a.passTime != b.passTime) return a.passTime < b.passTime;
        if (a.timestamp != b.timestamp) return a.timestamp < b.timestamp;
        return a.uid.size() != b.uid.size() ? a.uid.size() < b.uid.size() : a.uid < b.uid;
    });
    return runs;
}

/// The player's place from 1, or -1 without a run.
int64_t placeOf(const std::vector<Run>& runs, const std::string& uid) {
    const auto found = std::ranges::find(runs, uid, &Run::uid);
    return found == runs.end() ? -1 : static_cast<int64_t>(found - runs.begin()) + 1;
}

/// A ranked lord as the result and ranking panels show him.
Json describeRunner(Context& c, const Run& run) {
    Context lord = c.as(run.uid);
    const Json& alliance = c.world("alliances")[lord.player["user"]["alliance_id"].asString()];
    return {{"uid", run.uid},
            {"nickname", lord.player["user"]["nickname"]},
            {"head", lord.player["lord"]["head"].asInt()},
            {"custom_head", custom_head::shown(lord.player)},
            {"alliance_short_name", alliance["short_name"].asString()},
            {"score", run.passTime}};
}

Json describeRunners(Context& c, const std::vector<Run>& runs, size_t places) {
    Json list = Json::array();
    for (size_t k = 0; k < runs.size() && k < places; ++k) list.push(describeRunner(c, runs[k]));
    return list;
}

/// A result counts only with the game's signature over the level, the time taken and the moment. The reply places the
/// run among all lords' best: the player's place, how many are ranked, the best time before this run (this run's own
/// on a first pass, which has none before it) and the three fastest.
Json finishPuzzle(Context& c) {
    const std::string signedText =
        fmt::format("k={}&ps={}&pt={}&t={}", secrets::kPuzzleSecret, c.params["puzzle_select_id"].asInt(),
                    c.params["pass_time"].asInt(), c.params["timestamp"].asInt());
    require(isSameSecret(md5Hex(signedText), c.params["s"].asString()), kBadSignature);
    const Json& level = requireLevel(c);
    Json& run = c.player["puzzle"][level["id"]];
    const bool isFirstPass = run.isNull();
    const int64_t passTime = c.params["pass_time"].asInt();
    const int64_t previousBest = isFirstPass ? passTime : run["pass_time"].asInt();
    if (isFirstPass || passTime < run["pass_time"].asInt()) {
        run = {{"puzzle_select_id", level["id"].asInt()},
               {"puzzle_overview_id", chapterOf(c, level["id"])},
               {"pass_time", passTime},
               {"timestamp", c.now}};
    }
    const std::vector<Run> runs = rankedRuns(c, level["id"]);
    Json reply = describeLevels(c).with({{"puzzle_select_id", level["id"].asInt()},
                                         {"my_rank", placeOf(runs, c.uid)},
                                         {"rank_total", static_cast<int64_t>(runs.size())},
                                         {"best_pass_time", previousBest},
                                         {"rank_list", describeRunners(c, runs, kPodiumPlaces)}});
    if (isFirstPass) {
        payOut(c, levelReward(c));
        reply["reward_content"] = levelReward(c);
    }
    return reply;
}

Json getPuzzleReward(Context& c) {
    return {{"puzzle_select_id", requireLevel(c)["id"].asInt()}, {"reward_content", levelReward(c)}};
}

/// The fastest lords of a level, the player's place and best time, and, where the request names a lord
/// ("target_rank", the id of the lord who shared his place in the chat), that lord's place and run, if he has one.
Json getPuzzleRank(Context& c) {
    const Json& level = requireLevel(c);
    const std::vector<Run> runs = rankedRuns(c, level["id"]);
    const int64_t place = placeOf(runs, c.uid);
    Json reply{{"puzzle_select_id", level["id"].asInt()},
               {"my_rank", place},
               {"rank_total", static_cast<int64_t>(runs.size())},
               {"my_score", place < 1 ? 0 : runs[static_cast<size_t>(place - 1)].passTime},
               {"rank_list", describeRunners(c, runs, kRankedPlaces)}};
    const std::string target = c.params["target_rank"].asString();
    if (const int64_t targetPlace = target.empty() ? -1 : placeOf(runs, target); targetPlace >= 1) {
        reply["target_rank_info"] =
            describeRunner(c, runs[static_cast<size_t>(targetPlace - 1)]).with({{"rank", targetPlace}});
    }
    return reply;
}

/// Every lord whom nobody plays has passed every level, some quicker than others.
void seedRivalRuns(Context& c) {
    for (const std::string& uid : c.getPlayerIds()) {
        Context lord = c.as(uid);
        for (const Json& level : c.table("puzzle_select")) {
            lord.player["puzzle"][level["id"]] = {{"puzzle_select_id", level["id"].asInt()},
                                                  {"puzzle_overview_id", chapterOf(c, level["id"])},
                                                  {"pass_time", lord.random(kRivalFastest, kRivalSlowest)},
                                                  {"timestamp", c.now}};
        }
    }
}

// Free energy, a few times a day.

using activities::describeFreeEnergy;

/// A claim gives the hero the energy that the data configuration names ("k2" of "free_energy"), up to its maximum.
Json claimFreeEnergy(Context& c) {
    const Json freeEnergy = describeFreeEnergy(c);
    require(freeEnergy["free_energy_times_used"].asInt() < freeEnergy["free_energy_times"].asInt(), kNoEnergyLeft);
    c.player["free_energy"]["used"] += 1;
    heroes::addEnergy(c, c.table("data_config")["free_energy"]["k2"].asInt());
    return describeFreeEnergy(c);
}

// The gift for watching: the game shows it as received once its button is tapped, so it is given as it is told, on
// the lord's first login of each day, and not told again that day.

void giveAdReward(Context& c) {
    Json& given = c.player["ad_reward"]["day"];
    if (given.asInt() == today(c)) return;
    given = today(c);
    const Json gift = c.canned("ear");
    payOut(c, gift["reward_content"]);
    c.push("ear", gift);
}

/// The activities that arrive unasked.
void announce(Context& c) {
    c.push("egpgi", describeLevels(c));
    giveAdReward(c);
}

void openPuzzleGame(Context& c) { c.player["puzzle_game_open"] = true; }

/// The end of the puzzle game's season: the first runs from the first look at it, and each next one follows the last.
int64_t puzzleSeasonEnd(Context& c) {
    Json& end = c.player["puzzle_game_end"];
    if (end.isNull()) end = c.now + kPuzzleSeason;
    if (end.asInt() <= c.now) end = end.asInt() + ((c.now - end.asInt()) / kPuzzleSeason + 1) * kPuzzleSeason;
    return end.asInt();
}

/// The puzzle game's switch, as the lord's city has it.
void describePuzzleSwitch(Context& c, Json& config) {
    if (!c.player["puzzle_game_open"].asBool()) return;
    for (Json& function : config["function"]) {
        // The game runs this season: its button counts down the weeks that are left of it.
        if (function["id"].asString() == "puzzle_game") function.merge({{"open", 1}, {"end_time", puzzleSeasonEnd(c)}});
    }
}

const Registration kActivities({
    .name = "activities",
    // After the lords whom nobody plays have been made.
    .order = 10,
    .commands = {{"pgr", finishPuzzle}, {"gpgd", getPuzzleReward}, {"gpgr", getPuzzleRank}, {"gfer", claimFreeEnergy}},
    .onNewWorld = seedRivalRuns,
    .onDevelop = openPuzzleGame,
    .onConfig = describePuzzleSwitch,
    .onLoggedIn = announce,
});

}  // namespace

Json activities::describeFreeEnergy(Context& c) {
    Json& own = c.player["free_energy"];
    if (own["day"].asInt() != today(c)) own = {{"day", today(c)}, {"used", 0}};
    // The claims of a day are those of the data configuration ("k1" of "free_energy"), as the client counts them.
    const Json& configured = c.table("data_config")["free_energy"];
    const int64_t times = configured.has("k1") ? configured["k1"].asInt() : kFreeEnergyTimes;
    return {{"free_energy_times", times}, {"free_energy_times_used", own["used"].asInt()}};
}

}  // namespace sandbox
