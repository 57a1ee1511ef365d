// The treasure wheel: a free roll a day, then rolls paid with treasure chips, one or ten at a time. Each roll wins one
// of the wheel's ten rewards and brings points; a full chest of points opens the grand chest, which draws one of its
// five prizes by their chances. Roll counts earn rewards of their own, each claimed once. What the activity is (its
// times, costs, rewards and chances) is read from Data/treasure.json; what it holds for a player is real state.
//
// player["treasure"]: {"free_day" (the day of the last free roll, 20240301), "point", "roll_times", "claimed" (the
// indexes of the roll-count rewards taken), "draws" (how many numbers the wheel has drawn for the player)}.
// world("treasure"): "log", the last wins of everybody, oldest first, each with its winner's id.

#include <algorithm>
#include <ctime>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Items.h"

namespace sandbox {
namespace {

/// The roll modes of "tr".
enum TreasureRollMode : int32_t {
    kTreasureFreeRoll = 0,
    kTreasureOneRoll = 1,
    kTreasureTenRolls = 2,
    kTreasureGrandChest = 3
};

constexpr int64_t kTreasureRollsOfTen = 10;
constexpr int64_t kTreasureFreeRollsADay = 1;
constexpr size_t kTreasureLuckLogLength = 20;
/// The start of the wheel's own stream of draws.
constexpr uint64_t kTreasureSeed = 0x5EA5u;
/// What mixes each letter of a lord's id into his stream's start.
constexpr uint64_t kTreasureSeedPrime = 0x100000001B3u;
/// One roll in ten is critical, and brings twice the points.
constexpr int64_t kTreasureCriticalPercent = 10;
/// A developed player has saved up chips: enough for a hundred ten-rolls.
constexpr int64_t kDevelopedTreasureChips = 1000;
/// How long ago its last rolls were, one after the other.
constexpr int64_t kDevelopedRollSpacing = 47 * kMinuteMs;

// "roll_reward_flags": a reward that the rolls have not reached yet, one that can be claimed, one that has been.
constexpr int32_t kRollRewardNotReached = 0;
constexpr int32_t kRollRewardClaimable = 1;
constexpr int32_t kRollRewardTaken = 2;

// The refusal codes, whose texts the client shows.
constexpr int32_t kNoFreeTreasureRoll = 132001;
constexpr int32_t kChestNotFull = 132002;
constexpr int32_t kTreasureOver = 132003;
constexpr int32_t kNoSuchRollMode = 132004;
constexpr int32_t kNoSuchRollReward = 132005;
constexpr int32_t kTooFewTreasureRolls = 132006;
constexpr int32_t kRollRewardClaimed = 132007;

/// The activity as the data file has it, with what only the server reads.
Json treasureOf(Context& c) { return c.canned("gti"); }

/// Midnight of the day of `now`, in UTC, and that day as 20240301.
int64_t treasureMidnight(int64_t now) { return now - now % kDayMs; }
int64_t treasureDay(int64_t now) {
    const time_t seconds = now / kSecondMs;
    std::tm day{};
    gmtime_r(&seconds, &day);
    return (day.tm_year + 1900) * 10000 + (day.tm_mon + 1) * 100 + day.tm_mday;
}

/// The item of a cost cell "1020805;10", and the count.
int32_t treasureChipOf(const Json& treasure) {
    return static_cast<int32_t>(treasure["cost_d1"].split(';').at(0).asInt());
}
int64_t treasureCostCount(const Json& cost) {
    const Json parts = cost.split(';');
    return parts.size() > 1 ? parts.at(1).asInt() : 0;
}

int64_t freeTreasureRollsLeft(Context& c) {
    return c.player["treasure"]["free_day"].asInt() == treasureDay(c.now) ? 0 : kTreasureFreeRollsADay;
}

Json treasureRollRewardFlags(Context& c, const Json& treasure) {
    const Json& own = c.player["treasure"];
    Json flags = Json::array();
    for (size_t index = 0; index < treasure["roll_reward_request_times"].size(); ++index) {
        const bool reached = own["roll_times"].asInt() >= treasure["roll_reward_request_times"].at(index).asInt();
        flags.push(own["claimed"].contains(static_cast<int64_t>(index)) ? kRollRewardTaken
                   : reached                                            ? kRollRewardClaimable
                                                                        : kRollRewardNotReached);
    }
    return flags;
}

/// The record as the client reads it ("egti", and "treasure_data" of the other replies).
Json describeTreasure(Context& c) {
    Json treasure = treasureOf(c);
    // Without an activity the reply has no times, and the client forgets the treasure.
    if (treasure.isNull()) return Json::object();
    const Json& own = c.player["treasure"];
    const int64_t freeLeft = freeTreasureRollsLeft(c);
    treasure.merge({{"chips", items::count(c, treasureChipOf(treasure))},
                    {"free_times", kTreasureFreeRollsADay},
                    {"spin_free", freeLeft},
                    {"next_free_timestamp", freeLeft > 0 ? treasureMidnight(c.now) : treasureMidnight(c.now) + kDayMs},
                    {"point", own["point"].asInt()},
                    {"roll_times", own["roll_times"].asInt()},
                    {"roll_reward_flags", treasureRollRewardFlags(c, treasure)}});
    treasure.erase("roll_weights");
    treasure.erase("roll_point");
    return treasure;
}

/// Where the wheel's stream starts for a lord: each lord has his own, so that two lords' rolls win apart.
uint64_t treasureSeedOf(const std::string& uid) {
    uint64_t seed = kTreasureSeed;
    for (const char letter : uid) seed = (seed ^ static_cast<unsigned char>(letter)) * kTreasureSeedPrime;
    return seed;
}

/// A number that the wheel draws for the player. The wheel has a stream of its own, so that what other features draw
/// leaves the player's rolls as they were.
int64_t treasureRandom(Context& c, int64_t lowest, int64_t highest) {
    Json& draws = c.player["treasure"]["draws"];
    const auto drawn = static_cast<uint64_t>(draws.asInt());
    draws = static_cast<int64_t>(drawn + 1);
    std::mt19937_64 stream(treasureSeedOf(c.uid) + drawn);
    return std::uniform_int_distribution<int64_t>(lowest, std::max(lowest, highest))(stream);
}

/// An index drawn by the weights: each as likely as its share of their sum.
size_t drawTreasureIndex(Context& c, const std::vector<int64_t>& weights) {
    int64_t total = 0;
    for (const int64_t weight : weights) total += std::max<int64_t>(weight, 0);
    require(total > 0, kNoSuchRollReward);
    int64_t ticket = treasureRandom(c, 1, total);
    for (size_t index = 0; index < weights.size(); ++index) {
        ticket -= std::max<int64_t>(weights[index], 0);
        if (ticket <= 0) return index;
    }
    return weights.size() - 1;
}

/// The wheel's weights, one to a reward; a missing one weighs 1.
std::vector<int64_t> treasureWheelWeights(const Json& treasure) {
    std::vector<int64_t> weights;
    for (size_t index = 0; index < treasure["random_reward_contents"]["item_array"].size(); ++index) {
        const Json& weight = treasure["roll_weights"];
        weights.push_back(index < weight.size() ? weight.at(index).asInt() : 1);
    }
    return weights;
}

/// The grand chest's weights are its chances as the player reads them ("40%;30%;..."), one to a prize.
std::vector<int64_t> treasureChestWeights(const Json& treasure) {
    const Json chances = treasure["big_reward_chances"].split(';');
    std::vector<int64_t> weights;
    for (size_t index = 0; index < treasure["big_reward_content"]["item_array"].size(); ++index)
        weights.push_back(index < chances.size() ? chances.at(index).asInt() : 0);
    return weights;
}

/// A win of the list of "item_array" by the weights: {"select", "item_id", "item_nums"}.
Json drawTreasureWin(Context& c, const Json& items, const std::vector<int64_t>& weights) {
    require(!items.empty(), kNoSuchRollReward);
    const size_t slot = drawTreasureIndex(c, weights);
    const Json& item = items.at(slot);
    return {{"select", slot}, {"item_id", item["id"].asInt()}, {"item_nums", item["nums"].asInt()}};
}

void logTreasureWin(Context& c, const Json& win, int64_t at) {
    Json& log = c.world("treasure")["log"];
    if (log.isNull()) log = Json::array();
    log.push(win.pick({"item_id", "item_nums"}).with({{"uid", c.uid}, {"timestamp", at}}));
    if (log.size() <= kTreasureLuckLogLength) return;
    Json latest = Json::array();
    for (size_t index = log.size() - kTreasureLuckLogLength; index < log.size(); ++index) latest.push(log.at(index));
    log = latest;
}

/// What the roll of a mode costs: a free roll of the day, chips, or a full chest of points.
void payForTreasureRoll(Context& c, const Json& treasure, int64_t mode) {
    Json& own = c.player["treasure"];
    switch (mode) {
        case kTreasureFreeRoll:
            require(freeTreasureRollsLeft(c) > 0, kNoFreeTreasureRoll);
            own["free_day"] = treasureDay(c.now);
            return;
        case kTreasureOneRoll: items::take(c, treasureChipOf(treasure), treasureCostCount(treasure["cost_d1"])); return;
        case kTreasureTenRolls:
            items::take(c, treasureChipOf(treasure), treasureCostCount(treasure["cost_d10"]));
            return;
        case kTreasureGrandChest:
            require(own["point"].asInt() >= treasure["treasure_point"].asInt(), kChestNotFull);
            own["point"] -= treasure["treasure_point"].asInt();
            return;
        default: refuse(status::kLogicError, kNoSuchRollMode);
    }
}

/// What a roll of the mode wins, drawn as the treasure draws: the goods ({"select", "item_id", "item_nums"}, one a
/// roll), and what it adds to the chest's points, twice a roll's for each critical one.
struct TreasureRoll {
    Json wins = Json::array();
    int64_t points = 0;
    bool critical = false;
};

TreasureRoll drawTreasureRoll(Context& c, const Json& treasure, int64_t mode) {
    TreasureRoll roll;
    if (mode == kTreasureGrandChest) {
        roll.wins.push(
            drawTreasureWin(c, treasure["big_reward_content"]["item_array"], treasureChestWeights(treasure)));
        return roll;
    }
    const int64_t rolls = mode == kTreasureTenRolls ? kTreasureRollsOfTen : 1;
    for (int64_t each = 0; each < rolls; ++each) {
        roll.wins.push(
            drawTreasureWin(c, treasure["random_reward_contents"]["item_array"], treasureWheelWeights(treasure)));
        const bool critical = treasureRandom(c, 1, 100) <= kTreasureCriticalPercent;
        roll.points += treasure["roll_point"].asInt() * (critical ? 2 : 1);
        roll.critical = roll.critical || critical;
    }
    return roll;
}

/// The treasure that a roll is of, while it runs.
Json runningTreasure(Context& c) {
    Json treasure = treasureOf(c);
    require(!treasure.isNull() && c.now < treasure["end_time"].asInt(), kTreasureOver);
    return treasure;
}

/// Set while one of the hunt's own commands plays, whose reply carries the record: its chips are not told apart, so
/// that the panel's buttons stay as they are until the wheel that the reply spins has stopped.
thread_local bool answeringTreasure = false;

struct AnsweringTreasure {
    AnsweringTreasure() { answeringTreasure = true; }
    ~AnsweringTreasure() { answeringTreasure = false; }
    AnsweringTreasure(const AnsweringTreasure&) = delete;
    AnsweringTreasure& operator=(const AnsweringTreasure&) = delete;
};

Json rollTreasure(Context& c) {
    const AnsweringTreasure answering;
    const Json treasure = runningTreasure(c);
    const int64_t mode = c.params["mode"].asInt(-1);
    payForTreasureRoll(c, treasure, mode);
    const TreasureRoll roll = drawTreasureRoll(c, treasure, mode);
    Json won = Json::array();
    for (const Json& win : roll.wins) {
        items::give(c, static_cast<int32_t>(win["item_id"].asInt()), win["item_nums"].asInt());
        logTreasureWin(c, win, c.now);
        won.push({{"id", win["item_id"]}, {"nums", win["item_nums"]}});
    }
    Json win = roll.wins.at(roll.wins.size() - 1);
    if (mode != kTreasureGrandChest) {
        Json& own = c.player["treasure"];
        own["point"] += roll.points;
        own["roll_times"] += static_cast<int64_t>(roll.wins.size());
    }
    win.merge({{"roll_points", roll.points}, {"critical", roll.critical}});
    if (mode == kTreasureTenRolls) win["reward_content"] = {{"item_array", won}};
    items::pushBag(c);
    return win.with({{"mode", mode}, {"treasure_data", describeTreasure(c)}});
}

/// The last wins, the newest first, each under its winner's name as it is now.
Json getTreasureLuckLog(Context& c) {
    const Json& log = std::as_const(c.world("treasure"))["log"];
    std::vector<Json> wins;
    for (size_t index = log.size(); index > 0; --index) wins.push_back(log.at(index - 1));
    std::ranges::stable_sort(
        wins, [](const Json& a, const Json& b) { return a["timestamp"].asInt() > b["timestamp"].asInt(); });
    Json newestFirst = Json::array();
    for (Json& win : wins) {
        const Json uid = win["uid"];
        win.erase("uid");
        // A win logged by an older sandbox carries its winner's name instead of his id.
        if (c.hasPlayer(uid.asString()))
            win["nickname"] = std::as_const(c.as(uid.asString()).player)["user"]["nickname"];
        newestFirst.push(std::move(win));
    }
    return {{"list", newestFirst}};
}

Json claimTreasureRollReward(Context& c) {
    const AnsweringTreasure answering;
    const Json treasure = treasureOf(c);
    const int64_t index = c.params["reward_index"].asInt(-1);
    const Json& needed = treasure["roll_reward_request_times"];
    require(index >= 0 && static_cast<size_t>(index) < needed.size() &&
                static_cast<size_t>(index) < treasure["roll_reward_content"].size(),
            kNoSuchRollReward);
    Json& own = c.player["treasure"];
    require(own["roll_times"].asInt() >= needed.at(static_cast<size_t>(index)).asInt(), kTooFewTreasureRolls);
    require(!own["claimed"].contains(index), kRollRewardClaimed);
    own["claimed"].push(index);
    for (const Json& item : treasure["roll_reward_content"].at(static_cast<size_t>(index))["item_array"])
        items::give(c, static_cast<int32_t>(item["id"].asInt()), item["nums"].asInt());
    items::pushBag(c);
    return {{"treasure_data", describeTreasure(c)}};
}

/// A developed player has rolled for a while: many chips saved, a few wins in the luck log, the first roll-count reward
/// taken and the next one waiting, the chest more than half full.
void developTreasure(Context& c) {
    const Json treasure = treasureOf(c);
    if (treasure.isNull()) return;
    items::give(c, treasureChipOf(treasure), kDevelopedTreasureChips);
    const Json wheel = treasure["random_reward_contents"]["item_array"];
    // Each lord rolled at moments of his own.
    const auto lastRoll = static_cast<int64_t>(treasureSeedOf(c.uid) % static_cast<uint64_t>(kDevelopedRollSpacing));
    for (int64_t win = 3; win > 0; --win)
        logTreasureWin(c, drawTreasureWin(c, wheel, treasureWheelWeights(treasure)),
                       c.now - lastRoll - (win - 1) * kDevelopedRollSpacing);
    c.player["treasure"].merge(
        {{"point", treasure["treasure_point"].asInt() * 6 / 10}, {"roll_times", 12}, {"claimed", Json::array({0})}});
}

/// Tells the panel the record again, once for the command.
void tellTreasure(Context& c) {
    const Json record = describeTreasure(c);
    if (!c.amendPush({"egti"}, [&](std::string&, Json& content) { content = record; })) c.push("egti", record);
}

/// The chips that the lord holds change outside a roll (a pack bought from the panel's own button, a gift, a reward):
/// the panel, which shows the record's count and offers to roll or to buy by it, is told the record again.
void tellChips(Context& c, int32_t itemId) {
    if (answeringTreasure) return;
    const Json treasure = treasureOf(c);
    if (treasure.isNull() || itemId != treasureChipOf(treasure)) return;
    tellTreasure(c);
}

/// The day on which the lord was last told his free roll, in this session.
Json& freeRollToldOn(Context& c) { return c.memory("treasure_free_told")[c.uid]; }

/// A day that turns while the lord plays gives him back the free roll that he used on an earlier one. The panel, which
/// counts the free roll from the record that it was told last, is told the record again, once that day.
void tellFreeRollBack(Context& c) {
    const int64_t usedOn = std::as_const(c.player)["treasure"]["free_day"].asInt();
    const int64_t today = treasureDay(c.now);
    if (usedOn == 0 || usedOn == today || !c.isOnline() || freeRollToldOn(c).asInt() == today) return;
    const Json treasure = treasureOf(c);
    if (treasure.isNull() || c.now >= treasure["end_time"].asInt()) return;
    freeRollToldOn(c) = today;
    tellTreasure(c);
}

const bool kTellsChips = [] {
    items::onCountChanged(tellChips);
    return true;
}();

/// The activity is running: the menu shows its button at once.
void announceTreasure(Context& c) {
    if (treasureOf(c).isNull()) return;
    c.push("egti", describeTreasure(c));
    freeRollToldOn(c) = treasureDay(c.now);
}

const Registration kTreasure({
    .name = "treasure",
    .commands = {{"gti", describeTreasure},
                 {"tr", rollTreasure},
                 {"gtll", getTreasureLuckLog},
                 {"gttr", claimTreasureRollReward}},
    // What a roll wins, drawn as the roll will draw it, and the points that it adds to the chest.
    .gifts = {{"tr",
               [](Context& c) {
                   const int64_t mode = c.params["mode"].asInt(-1);
                   const TreasureRoll roll = drawTreasureRoll(c, runningTreasure(c), mode);
                   Json goods = Json::array();
                   for (const Json& win : roll.wins)
                       goods.push(goodOf("items", win["item_id"], win["item_nums"].asInt()));
                   if (mode != kTreasureGrandChest) goods.push(goodOf("treasure points", {}, roll.points));
                   return goods;
               }}},
    .onDevelop = developTreasure,
    .onTimePassed = tellFreeRollBack,
    .onLoggedIn = announceTreasure,
});

}  // namespace
}  // namespace sandbox
