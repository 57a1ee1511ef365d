// The activities: check-in calendars, the treasure chest, the puzzle game, free energy, and the offers
// that are only shown. What each activity is (its times, texts, costs and prizes) is read from Data/activity.json.
//
// player["checkin"]: calendar id to {"days" (days checked in), "last_day" (20240301), "user_reward" (claimed entries)}.
// player["treasure"]: {"free_day", "point",
// "roll_times", "flags" (index to 1)}. player["puzzle"]: level id to {"puzzle_select_id", "puzzle_overview_id",
// "pass_time", "timestamp"}. player["free_energy"]: {"day", "used"}. world("treasure"): "log", the last rolls of
// everybody.

#include <ctime>

#include <fmt/format.h>

#include "Sandbox/Digest.h"
#include "Sandbox/Feature.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Days.h"
#include "Secrets.h"

namespace sandbox {
namespace {

constexpr int64_t kTenRolls = 10;
constexpr size_t kLuckLogLength = 20;
constexpr int64_t kCriticalChance = 10;
/// The treasure's roll modes: one roll, or ten.
constexpr int32_t kRollTenMode = 1;
constexpr int64_t kFreeEnergyTimes = 3;

// The refusal codes, whose texts the client shows.
constexpr int32_t kBadSignature = 2;
constexpr int32_t kNoSuchCalendar = 131001;
constexpr int32_t kNotCheckedIn = 131002;
constexpr int32_t kClaimed = 131003;
constexpr int32_t kNoSuchReward = 131004;
constexpr int32_t kTooFewRolls = 131005;
constexpr int32_t kNoSuchLevel = 131006;
constexpr int32_t kNoEnergyLeft = 131007;

int64_t today(Context& c) { return dateOf(c.now); }

/// Adds each resource of a reward's "rss".
void payOut(Context& c, const Json& reward) {
    for (const auto& [resource, amount] : reward["rss"].members())
        city::give(c, static_cast<int32_t>(Json(resource).asInt()), amount.asInt());
}

/// One of a reward's resources, each as likely: {"item_id", "item_nums"}, with its slot.
Json drawPrize(Context& c, const Json& reward) {
    const auto resources = reward["rss"].keys();
    require(!resources.empty(), kNoSuchReward);
    const auto slot = static_cast<size_t>(c.random(0, static_cast<int64_t>(resources.size()) - 1));
    return {{"select", slot},
            {"item_id", Json(resources[slot]).asInt()},
            {"item_nums", reward["rss"][resources[slot]].asInt()}};
}

// Check-in calendars. A player checks in on each day that they play; every entry of a calendar's para list up to the
// days checked in can be claimed once, for the reward that stands at its place in the calendar's "reward".

/// Checks in, once a day.
void checkIn(Context& c) {
    const Json calendars = c.canned("gc")["calendar_list"];
    for (const Json& calendar : calendars) {
        Json& progress = c.player["checkin"][calendar["calendar_id"]];
        if (progress["last_day"].asInt() == today(c)) continue;
        progress["days"] += 1;
        progress["last_day"] = today(c);
    }
}

/// A calendar of the data file, or null.
Json calendarOf(Context& c, const Json& id) {
    const Json calendars = c.canned("gc")["calendar_list"];
    const Json* calendar = calendars.find("calendar_id", id);
    return calendar ? *calendar : Json();
}

/// The entries of a calendar's para list, as numbers.
Json entriesOf(Context& c, const Json& calendarId) {
    Json entries = Json::array();
    for (const Json& entry : c.table("calendar")[calendarId]["para"].split('|')) entries.push(entry.asInt());
    return entries;
}

Json describeCalendars(Context& c) {
    Json calendars = c.canned("gc")["calendar_list"];
    for (Json& calendar : calendars) {
        const Json& progress = c.player["checkin"][calendar["calendar_id"]];
        Json reached = Json::array();
        for (const Json& entry : entriesOf(c, calendar["calendar_id"])) {
            if (entry.asInt() <= progress["days"].asInt()) reached.push(entry);
        }
        calendar.merge({{"days", progress["days"].asInt()},
                        {"last_day", progress["last_day"].asInt()},
                        {"user_para", reached},
                        {"user_reward", progress["user_reward"].isNull() ? Json::array() : progress["user_reward"]}});
    }
    return {{"calendar_list", calendars}};
}

Json claimCalendarReward(Context& c) {
    const Json calendar = calendarOf(c, c.params["calendar_id"]);
    require(!calendar.isNull() && c.table("calendar").has(calendar["calendar_id"]), kNoSuchCalendar);
    const Json entries = entriesOf(c, calendar["calendar_id"]);
    const int64_t para = c.params["para_id"].asInt();
    size_t place = 0;
    while (place < entries.size() && entries.at(place).asInt() != para) ++place;
    require(place < entries.size(), kNoSuchReward);
    Json& progress = c.player["checkin"][calendar["calendar_id"]];
    require(para <= progress["days"].asInt(), kNotCheckedIn);
    require(!progress["user_reward"].contains(para), kClaimed);
    progress["user_reward"].push(para);
    const Json reward = calendar["reward"].at(place);
    payOut(c, reward);
    return describeCalendars(c).with({{"calendar_id", calendar["calendar_id"]}, {"reward_content", reward}});
}

Json unlockCalendar(Context& c) {
    require(!calendarOf(c, c.params["calendar_id"]).isNull(), kNoSuchCalendar);
    return describeCalendars(c).with({{"calendar_id", c.params["calendar_id"]}});
}

// The treasure chest: a free roll a day, then rolls for diamonds. Rolls bring points and count towards the rewards
// for roll counts.

Json describeTreasure(Context& c) {
    const Json& own = c.player["treasure"];
    Json treasure = c.canned("gti");
    Json flags = Json::array();
    for (size_t index = 0; index < treasure["roll_reward_request_times"].size(); ++index)
        flags.push(own["flags"][index].asInt());
    treasure.merge({{"free_times", own["free_day"].asInt() == today(c) ? 0 : 1},
                    {"point", own["point"].asInt()},
                    {"roll_times", own["roll_times"].asInt()},
                    {"roll_reward_flags", flags}});
    return treasure;
}

Json rollTreasure(Context& c) {
    const Json treasure = describeTreasure(c);
    const bool tenTimes = c.params["mode"].asInt() == kRollTenMode;
    Json& own = c.player["treasure"];
    if (!tenTimes && treasure["free_times"].asInt() > 0) {
        own["free_day"] = today(c);
    } else {
        city::pay(c, treasure[tenTimes ? "cost_d10" : "cost_d1"].asString());
    }
    const int64_t rolls = tenTimes ? kTenRolls : 1;
    const bool critical = c.random(1, 100) <= kCriticalChance;
    const int64_t points = rolls * treasure["treasure_point"].asInt() * (critical ? 2 : 1);
    const Json prize = drawPrize(c, treasure["random_reward_contents"]);
    city::give(c, static_cast<int32_t>(prize["item_id"].asInt()), prize["item_nums"].asInt() * rolls);
    own["point"] += points;
    own["roll_times"] += rolls;
    Json& log = c.world("treasure")["log"];
    log.push(
        prize.pick({"item_id", "item_nums"}).with({{"nickname", c.player["user"]["nickname"]}, {"timestamp", c.now}}));
    if (log.size() > kLuckLogLength) {
        Json latest = Json::array();
        for (size_t index = log.size() - kLuckLogLength; index < log.size(); ++index) latest.push(log.at(index));
        log = latest;
    }
    return prize.with({{"roll_points", points},
                       {"critical", critical},
                       {"mode", c.params["mode"].asInt()},
                       {"treasure_data", describeTreasure(c)}});
}

Json getLuckLog(Context& c) {
    const Json& log = c.world("treasure")["log"];
    return {{"list", log.isNull() ? Json::array() : log}};
}

Json claimRollReward(Context& c) {
    const Json treasure = c.canned("gti");
    const int64_t index = c.params["reward_index"].asInt();
    require(index >= 0 && static_cast<size_t>(index) < treasure["roll_reward_request_times"].size(), kNoSuchReward);
    Json& own = c.player["treasure"];
    require(own["roll_times"].asInt() >= treasure["roll_reward_request_times"].at(index).asInt(), kTooFewRolls);
    require(own["flags"][index].asInt() == 0, kClaimed);
    own["flags"][index] = 1;
    payOut(c, treasure["roll_reward_content"].at(index));
    return {{"treasure_data", describeTreasure(c)}};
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

/// A result counts only with the game's signature over the level, the time taken and the moment.
Json finishPuzzle(Context& c) {
    const std::string signedText =
        fmt::format("k={}&ps={}&pt={}&t={}", secrets::kPuzzleSecret, c.params["puzzle_select_id"].asInt(),
                    c.params["pass_time"].asInt(), c.params["timestamp"].asInt());
    require(isSameSecret(md5Hex(signedText), c.params["s"].asString()), kBadSignature);
    const Json& level = requireLevel(c);
    Json& run = c.player["puzzle"][level["id"]];
    const bool isFirstPass = run.isNull();
    const int64_t passTime = c.params["pass_time"].asInt();
    if (isFirstPass || passTime < run["pass_time"].asInt()) {
        run = {{"puzzle_select_id", level["id"].asInt()},
               {"puzzle_overview_id", chapterOf(c, level["id"])},
               {"pass_time", passTime},
               {"timestamp", c.now}};
    }
    Json reply = describeLevels(c).with({{"puzzle_select_id", level["id"].asInt()}});
    if (isFirstPass) {
        payOut(c, levelReward(c));
        reply["reward_content"] = levelReward(c);
    }
    return reply;
}

Json getPuzzleReward(Context& c) {
    return {{"puzzle_select_id", requireLevel(c)["id"].asInt()}, {"reward_content", levelReward(c)}};
}

Json getPuzzleRank(Context& c) {
    const Json& level = requireLevel(c);
    Json ranks = Json::array();
    for (const std::string& uid : c.getPlayerIds()) {
        const Json run = c.as(uid).player["puzzle"][level["id"]];
        if (run.isNull()) continue;
        ranks.push(run.pick({"pass_time", "timestamp"})
                       .with({{"uid", uid}, {"nickname", c.as(uid).player["user"]["nickname"]}}));
    }
    return {{"puzzle_select_id", level["id"].asInt()}, {"target_rank", c.params["target_rank"]}, {"rank_list", ranks}};
}

// Free energy, a few times a day.

Json describeFreeEnergy(Context& c) {
    Json& own = c.player["free_energy"];
    if (own["day"].asInt() != today(c)) own = {{"day", today(c)}, {"used", 0}};
    return {{"free_energy_times", kFreeEnergyTimes}, {"free_energy_times_used", own["used"].asInt()}};
}

Json claimFreeEnergy(Context& c) {
    require(describeFreeEnergy(c)["free_energy_times_used"].asInt() < kFreeEnergyTimes, kNoEnergyLeft);
    c.player["free_energy"]["used"] += 1;
    return describeFreeEnergy(c);
}

/// The activities that arrive unasked.
void announce(Context& c) {
    c.push("egpgi", describeLevels(c));
    c.push("ear", c.canned("ear"));
}

const Registration kActivities({
    .name = "activities",
    .commands = {{"gc", describeCalendars},
                 {"car", claimCalendarReward},
                 {"cu", unlockCalendar},
                 {"gti", describeTreasure},
                 {"tr", rollTreasure},
                 {"gtll", getLuckLog},
                 {"gttr", claimRollReward},
                 {"pgr", finishPuzzle},
                 {"gpgd", getPuzzleReward},
                 {"gpgr", getPuzzleRank},
                 {"gfer", claimFreeEnergy}},
    .onTimePassed = checkIn,
    .onLoggedIn = announce,
});

}  // namespace
}  // namespace sandbox
