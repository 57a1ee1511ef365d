// The battle pass of the season: its levels and their rewards, the season tasks, the season shop and the rankings.
//
// world("battle_pass"): "start" and "end" of the season (ms), "ranked" (the last weekly ranking that was taken, ms) and
// "rankings" (leader type to the list of that ranking, best first, whose names are read again from their lords).
// player["battle_pass"]: "exp" (season experience in all), "flags" (one digit per level: 1 its reward claimed, 5
// claimed in full with the premium pass), "reward_times" (1 without the premium pass, 5 with it), "season_gold",
// "bought" (shop id to the pieces bought), "tasks" (task id to true once its experience was claimed) and "tasks_round"
// (the round of the task refresh that those claims belong to).
//
// Season experience comes from the season tasks, which count what the city holds and how far it has grown, and from
// the store; every `kExpPerLevel` of it is a level. The tasks are offered anew once a day, at the turn of the task
// refresh that the pass tells, when their claims start again. Each level reached pays its reward once, with its
// season gold, which buys in the shop. The premium pass, bought in the store, pays every level five times: a level
// claimed before it pays the four times that were missing. The leaderboards rank every player of the world by power,
// troops defeated and headquarters level; once a week the ranking is taken, and the first of each taken ranking holds
// its title until the next.

#include <algorithm>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/BattlePass.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Ranks.h"
#include "Sandbox/Features/Store.h"

namespace sandbox {
namespace {

// The refusal codes, whose texts the client shows.
constexpr int32_t kNothingToClaim = 710001;
constexpr int32_t kNoSuchTask = 710002;
constexpr int32_t kTaskNotDone = 710003;
constexpr int32_t kNoSuchOffer = 710004;
constexpr int32_t kSoldOut = 710005;
constexpr int32_t kNotEnoughSeasonGold = 710006;
constexpr int32_t kNoSuchBoard = 710007;
constexpr int32_t kPassNotOnSale = 710008;

// The season's "status": it runs, or it has ended.
constexpr int32_t kSeasonRuns = 1;
constexpr int32_t kSeasonOver = 0;
constexpr int64_t kSeasonDays = 56;
constexpr int64_t kRankingDays = 7;
constexpr int64_t kTaskRefreshHours = 24;
constexpr int64_t kExpPerLevel = 100;
constexpr int32_t kShopType = 1;
constexpr int64_t kUnlimited = -1;
constexpr int64_t kRankedPlayers = 100;
constexpr const char* kBanner = "battle_pass_banner_1";
constexpr int32_t kHeadquarters = 100000;

/// The products that the store sells for the pass: a bundle of season experience, and the premium pass.
constexpr char kSeasonExpProduct[] = "gold21";
constexpr char kPremiumProduct[] = "gold22";
constexpr double kProductDollars = 99.99;
constexpr int64_t kBoughtLevels = 10;
/// The times that each level pays: once, or with the premium pass five times.
constexpr int64_t kPlainTimes = 1;
constexpr int64_t kPremiumTimes = 5;
// A level's digit in "flags": unclaimed, claimed without the premium pass, claimed in full.
constexpr char kUnclaimed = '0';
constexpr char kClaimedPlain = '1';
constexpr char kClaimedInFull = '5';

enum TaskState : int32_t { kTaskRunning = 0, kTaskDone = 1, kTaskClaimed = 2 };
enum DateType : int32_t { kCurrentRanking = 0, kLastRanking = 1, kSeasonRanking = 2 };
enum Board : int32_t { kPowerBoard = 1, kKillsBoard = 2, kHeadquartersBoard = 3 };

/// What a season task counts.
enum class Counts { kHeadquarters, kFood, kWood, kBuildings };

struct SeasonTask {
    int32_t id;
    const char* name;
    const char* icon;
    int32_t hard;
    Counts counts;
    int64_t goal;
    int64_t exp;
};

constexpr SeasonTask kSeasonTasks[] = {
    {1, "bp_task_1", "bp_task_hq", 1, Counts::kHeadquarters, 2, 150},
    {2, "bp_task_2", "bp_task_food", 1, Counts::kFood, 10000, 100},
    {3, "bp_task_3", "bp_task_wood", 2, Counts::kWood, 50000, 120},
    {4, "bp_task_4", "bp_task_build", 2, Counts::kBuildings, 20, 200},
    {5, "bp_task_5", "bp_task_hq", 3, Counts::kHeadquarters, 25, 400},
};

/// A span of levels with one reward; the rewards in item ids and amounts of wood and food.
struct LevelSpan {
    int32_t first;
    int32_t last;
    int32_t item;
    int32_t itemCount;
    int64_t wood;
    int64_t food;
    int32_t special;
    int64_t seasonGold;
};

constexpr LevelSpan kLevels[] = {
    {1, 1, 1000401, 2, 2000, 0, 0, 100},      {2, 2, 1040600, 1, 0, 3000, 0, 100},
    {3, 4, 1000015, 1, 3000, 3000, 0, 150},   {5, 5, 1000042, 1, 5000, 5000, 1, 300},
    {6, 9, 1000401, 3, 4000, 4000, 0, 150},   {10, 10, 1020804, 1, 10000, 10000, 1, 500},
    {11, 19, 1040600, 2, 6000, 6000, 0, 200}, {20, 20, 1020801, 2, 20000, 20000, 1, 800},
};
constexpr int32_t kTopLevel = 20;

Json& passOf(Context& c) { return c.player["battle_pass"]; }
Json& seasonOf(Context& c) { return c.world("battle_pass"); }

int64_t levelOf(int64_t exp) { return std::min<int64_t>(kTopLevel, 1 + exp / kExpPerLevel); }

Json rewardOf(const LevelSpan& span) {
    Json reward{{"item_array", Json::array({{{"id", span.item}, {"nums", span.itemCount}}})}};
    Json rss = Json::object();
    if (span.wood > 0) rss[std::to_string(city::kWood)] = span.wood;
    if (span.food > 0) rss[std::to_string(city::kFood)] = span.food;
    if (!rss.empty()) reward["rss"] = rss;
    return reward;
}

const LevelSpan* spanOf(int64_t level) {
    for (const LevelSpan& span : kLevels) {
        if (level >= span.first && level <= span.last) return &span;
    }
    return nullptr;
}

int64_t progressOf(Context& c, const SeasonTask& task) {
    switch (task.counts) {
        case Counts::kHeadquarters: return city::level(c, kHeadquarters);
        case Counts::kFood: return city::amount(c, city::kFood);
        case Counts::kWood: return city::amount(c, city::kWood);
        case Counts::kBuildings: return static_cast<int64_t>(city::buildings(c).size());
    }
    return 0;
}

int64_t taskRoundMs() { return kTaskRefreshHours * kHourMs; }

/// At the turn of the task refresh, the claims of the round before start again; a pass that has never counted a round
/// keeps its claims for the round under way.
void refreshTasks(Context& c) {
    Json& pass = passOf(c);
    const int64_t round = c.now / taskRoundMs();
    if (pass.has("tasks_round") && pass["tasks_round"].asInt() < round) pass["tasks"] = Json::object();
    pass["tasks_round"] = round;
}

int32_t stateOf(Context& c, const SeasonTask& task) {
    if (passOf(c)["tasks"].has(std::to_string(task.id))) return kTaskClaimed;
    return progressOf(c, task) >= task.goal ? kTaskDone : kTaskRunning;
}

std::string flagsOf(Context& c) {
    std::string flags = passOf(c)["flags"].asString();
    flags.resize(static_cast<size_t>(kTopLevel), '0');
    return flags;
}

/// The season's times, made the first time any player asks.
void openSeason(Context& c) {
    Json& season = seasonOf(c);
    if (season.has("start")) return;
    season["start"] = c.now - kDayMs;
    season["end"] = season["start"].asInt() + kSeasonDays * kDayMs;
    season["ranked"] = season["start"].asInt();
}

int64_t nextRankingTime(Context& c) { return seasonOf(c)["ranked"].asInt() + kRankingDays * kDayMs; }

int64_t scoreOf(Context& lord, int64_t board) {
    switch (board) {
        case kPowerBoard: return lord.player["user"]["power"].asInt();
        case kKillsBoard: return ranks::deed(lord, "kills");
        case kHeadquartersBoard: return city::level(lord, kHeadquarters);
        default: return 0;
    }
}

Json rankEntry(Context& lord, int64_t rank, int64_t value) {
    const Json alliance = alliance::ownerOnMap(lord);
    return {{"uid", lord.uid},
            {"rank", rank},
            {"value", value},
            {"nickname", lord.player["user"]["nickname"].asString()},
            {"alliance_id", alliance["alliance_id"].asString()},
            {"alliance_name", alliance["alliance_name"].asString()},
            {"alliance_short_name", alliance["alliance_short_name"].asString()}};
}

/// Every player of the world on the board, best first, ties by id.
Json standings(Context& c, int64_t board) {
    struct Entry {
        std::string uid;
        int64_t value;
    };
    std::vector<Entry> entries;
    for (const std::string& uid : c.getPlayerIds()) {
        if (uid == c.uid) {
            entries.push_back({uid, scoreOf(c, board)});
        } else {
            Context lord = c.as(uid);
            entries.push_back({uid, scoreOf(lord, board)});
        }
    }
    std::ranges::stable_sort(entries, [](const Entry& a, const Entry& b) { return a.value > b.value; });
    Json list = Json::array();
    for (size_t index = 0; index < entries.size() && static_cast<int64_t>(index) < kRankedPlayers; ++index) {
        const Entry& entry = entries[index];
        const auto rank = static_cast<int64_t>(index) + 1;
        if (entry.uid == c.uid) {
            list.push(rankEntry(c, rank, entry.value));
        } else {
            Context lord = c.as(entry.uid);
            list.push(rankEntry(lord, rank, entry.value));
        }
    }
    return list;
}

std::vector<int64_t> boardsOf(Context& c) {
    std::vector<int64_t> boards;
    for (const Json& row : c.table("bp_leaderboard")) boards.push_back(row["leader_type"].asInt());
    return boards;
}

/// A board as it was last taken: its places and figures of that week, each lord under his name and alliance as they
/// are now.
Json takenRanking(Context& c, int64_t board) {
    Json list = Json::array();
    for (const Json& entry : std::as_const(seasonOf(c))["rankings"][std::to_string(board)]) {
        const std::string uid = entry["uid"].asString();
        if (!c.hasPlayer(uid)) {
            list.push(entry);
            continue;
        }
        Context lord = c.as(uid);
        list.push(rankEntry(lord, entry["rank"].asInt(), entry["value"].asInt()));
    }
    return list;
}

/// The first of each taken ranking holds the board's title.
Json titleHolders(Context& c) {
    Json holders = Json::array();
    for (const int64_t board : boardsOf(c)) {
        const Json taken = takenRanking(c, board);
        if (taken.empty()) continue;
        const Json& first = taken.at(0);
        holders.push({{"uid", first["uid"]},
                      {"alliance_id", first["alliance_id"]},
                      {"nickname", first["nickname"]},
                      {"alliance_shortname", first["alliance_short_name"]},
                      {"title", c.table("bp_leaderboard")[std::to_string(board)]["title_id"].asInt()},
                      {"leader_type", board}});
    }
    return holders;
}

/// Takes the rankings of every week that has ended.
void takeRankings(Context& c) {
    openSeason(c);
    if (c.now < nextRankingTime(c)) return;
    while (nextRankingTime(c) <= c.now) seasonOf(c)["ranked"] = nextRankingTime(c);
    for (const int64_t board : boardsOf(c)) seasonOf(c)["rankings"][std::to_string(board)] = standings(c, board);
}

Json levelConfig() {
    Json rows = Json::array();
    for (const LevelSpan& span : kLevels) {
        rows.push({{"level", Json::array({span.first, span.last})},
                   {"reward", rewardOf(span)},
                   {"special_lv", span.special},
                   {"season_gold", span.seasonGold}});
    }
    return rows;
}

Json describePass(Context& c) {
    const Json& pass = passOf(c);
    const int64_t exp = pass["exp"].asInt();
    const int64_t level = levelOf(exp);
    const bool top = level >= kTopLevel;
    Json boards = Json::array();
    for (const int64_t board : boardsOf(c)) boards.push(board);
    return {{"level", level},
            {"exp", top ? kExpPerLevel : exp % kExpPerLevel},
            {"exp_max", top ? 0 : kExpPerLevel},
            {"reward_times", pass["reward_times"].asInt(1)},
            {"reward_flag", flagsOf(c)},
            {"season_gold", pass["season_gold"].asInt()},
            {"shop_type", kShopType},
            {"quest_updatetime", (c.now / taskRoundMs() + 1) * taskRoundMs()},
            {"time", kTaskRefreshHours},
            {"bp_level_config", levelConfig()},
            {"leader_type", boards}};
}

Json describeTasks(Context& c) {
    Json tasks = Json::array();
    for (const SeasonTask& task : kSeasonTasks) {
        tasks.push({{"id", task.id},
                    {"st", stateOf(c, task)},
                    {"name", task.name},
                    {"icon", task.icon},
                    {"step", std::min(progressOf(c, task), task.goal)},
                    {"step_max", task.goal},
                    {"hard", task.hard},
                    {"reward", {{"season_point", task.exp}}}});
    }
    return tasks;
}

Json describeShop(Context& c) {
    Json bought = Json::array();
    for (const auto& [shopId, nums] : passOf(c)["bought"].members())
        bought.push({{"shop_id", Json(shopId).asInt()}, {"nums", nums.asInt()}});
    return bought;
}

/// What "gbp" answers, and every reply of the pass carries.
Json describeBattlePass(Context& c) {
    takeRankings(c);
    return {{"battle_pass", describePass(c)},
            {"battle_pass_quest", describeTasks(c)},
            {"battle_pass_shop", describeShop(c)},
            {"battle_pass_leader_board", titleHolders(c)},
            {"leaderboard_title_refresh_time", nextRankingTime(c)},
            {"battle_pass_status", battle_pass::status(c)}};
}

bool isPremium(Context& c) { return passOf(c)["reward_times"].asInt(kPlainTimes) == kPremiumTimes; }

/// How many times a level whose flag is this still pays: all of them when it is unclaimed, with the premium pass
/// the rest of them when it was claimed without.
int64_t timesOwed(Context& c, char flag) {
    const int64_t times = isPremium(c) ? kPremiumTimes : kPlainTimes;
    if (flag == kUnclaimed) return times;
    return flag == kClaimedPlain ? times - kPlainTimes : 0;
}

void credit(Context& c, const LevelSpan& span, int64_t times) {
    items::give(c, span.item, span.itemCount * times);
    if (span.wood > 0) city::give(c, city::kWood, span.wood * times);
    if (span.food > 0) city::give(c, city::kFood, span.food * times);
    passOf(c)["season_gold"] += span.seasonGold * times;
}

/// "bplr": every level reached whose reward is still owed pays it, with its season gold.
Json claimLevels(Context& c) {
    std::string flags = flagsOf(c);
    const int64_t level = levelOf(passOf(c)["exp"].asInt());
    bool claimed = false;
    for (int64_t reached = 1; reached <= level; ++reached) {
        char& flag = flags[static_cast<size_t>(reached - 1)];
        const LevelSpan* span = spanOf(reached);
        const int64_t times = timesOwed(c, flag);
        if (times == 0 || !span) continue;
        flag = isPremium(c) ? kClaimedInFull : kClaimedPlain;
        credit(c, *span, times);
        claimed = true;
    }
    require(claimed, kNothingToClaim);
    passOf(c)["flags"] = flags;
    items::pushBag(c);
    city::pushResources(c);
    return describeBattlePass(c);
}

/// "bpqr": a finished task's season experience, once.
/// The task that the request claims, which must be done.
const SeasonTask& doneTask(Context& c) {
    const int64_t id = c.params["id"].asInt();
    const auto* task = std::ranges::find(kSeasonTasks, id, &SeasonTask::id);
    require(task != std::end(kSeasonTasks), kNoSuchTask);
    require(stateOf(c, *task) == kTaskDone, kTaskNotDone);
    return *task;
}

Json claimTask(Context& c) {
    const SeasonTask& task = doneTask(c);
    passOf(c)["tasks"][std::to_string(task.id)] = true;
    passOf(c)["exp"] += task.exp;
    return describeBattlePass(c);
}

/// "bbpi": pieces of a shop offer, within its stock for the season, for season gold.
Json buy(Context& c) {
    const Json& offer = c.table("bp_shop")[c.params["shop_id"].asString()];
    require(!offer.isNull() && offer["shop_type"].asInt() == kShopType, kNoSuchOffer);
    const int64_t nums = c.params["nums"].asInt();
    require(nums > 0, kNoSuchOffer);
    const std::string id = offer["id"].asString();
    const int64_t stock = offer["num"].asInt();
    const int64_t bought = passOf(c)["bought"][id].asInt();
    require(stock == kUnlimited || bought + nums <= stock, kSoldOut);
    const int64_t price = offer["price"].asInt() * nums;
    require(passOf(c)["season_gold"].asInt() >= price, kNotEnoughSeasonGold);
    passOf(c)["season_gold"] -= price;
    passOf(c)["bought"][id] = bought + nums;
    items::give(c, static_cast<int32_t>(offer["item_id"].asInt()), nums);
    items::pushBag(c);
    return describeBattlePass(c);
}

/// "gbprl": a board now, as it was last taken, or for the whole season.
Json ranking(Context& c) {
    takeRankings(c);
    const int64_t board = c.params["leader_type"].asInt();
    const auto boards = boardsOf(c);
    require(std::ranges::find(boards, board) != boards.end(), kNoSuchBoard);
    const int64_t dateType = c.params["rank_date_type"].asInt();
    Json list = Json::array();
    int64_t rankTime = 0;
    int64_t nextTime = nextRankingTime(c);
    if (dateType == kLastRanking) {
        list = takenRanking(c, board);
        rankTime = list.empty() ? 0 : seasonOf(c)["ranked"].asInt();
    } else {
        list = standings(c, board);
        if (dateType == kSeasonRanking) nextTime = seasonOf(c)["end"].asInt();
    }
    int64_t mine = -1;
    for (const Json& entry : list) {
        if (entry["uid"].asString() == c.uid) mine = entry["rank"].asInt();
    }
    return {{"leader_type", board},  {"rank_date_type", dateType}, {"my_rank", mine},
            {"rank_time", rankTime}, {"next_rank_time", nextTime}, {"list", list}};
}

/// The store's offer of a product of the pass, or null for another product. Neither is sold once it would give
/// nothing: the experience at the top level, the premium pass a second time, or either outside the season.
Json offerProduct(Context& c, const std::string& productId) {
    if (productId != kSeasonExpProduct && productId != kPremiumProduct) return {};
    openSeason(c);
    require(seasonOf(c)["start"].asInt() <= c.now && c.now < seasonOf(c)["end"].asInt(), kPassNotOnSale);
    if (productId == kSeasonExpProduct) {
        require(levelOf(passOf(c)["exp"].asInt()) < kTopLevel, kPassNotOnSale);
    } else {
        require(!isPremium(c), kPassNotOnSale);
    }
    return {{"dollar", kProductDollars}, {"diamond", 0}};
}

/// A bought product raises the pass, and the player hears of the pass as it stands now.
void creditProduct(Context& c, const std::string& productId) {
    if (productId == kSeasonExpProduct) {
        passOf(c)["exp"] += kBoughtLevels * kExpPerLevel;
    } else {
        passOf(c)["reward_times"] = kPremiumTimes;
    }
    c.push("egbp", describeBattlePass(c));
}

const store::ProductRegistration kPassProducts(
    {.offer = offerProduct, .credit = creditProduct, .gifts = [](Context&, const std::string& productId) {
         return productId == kSeasonExpProduct
                    ? Json::array({goodOf("season experience", {}, kBoughtLevels * kExpPerLevel)})
                    : Json::array();
     }});

const Registration kBattlePass({
    .name = "battle_pass",
    .commands =
        {
            {"gbp", describeBattlePass},
            {"bplr", claimLevels},
            {"bpqr", claimTask},
            {"bbpi", buy},
            {"gbprl", ranking},
        },
    // The season's experience that a task done gives.
    .gifts = {{"bpqr", [](Context& c) { return Json::array({goodOf("season experience", {}, doneTask(c).exp)}); }}},
    .onTimePassed = refreshTasks,
});

}  // namespace

Json battle_pass::status(Context& c) {
    openSeason(c);
    int32_t waiting = 0;
    for (const SeasonTask& task : kSeasonTasks) waiting += stateOf(c, task) == kTaskDone ? 1 : 0;
    const std::string flags = flagsOf(c);
    const int64_t level = levelOf(passOf(c)["exp"].asInt());
    const bool levelWaits = std::ranges::any_of(flags.substr(0, static_cast<size_t>(level)),
                                                [&](char flag) { return timesOwed(c, flag) > 0; });
    return {{"status", c.now < seasonOf(c)["end"].asInt() ? kSeasonRuns : kSeasonOver},
            {"start_time", seasonOf(c)["start"].asInt()},
            {"end_time", seasonOf(c)["end"].asInt()},
            {"banner", kBanner},
            {"reward_status", levelWaits ? 1 : 0},
            {"quest_nums", waiting}};
}

Json battle_pass::titlesOf(Context& c, const std::string& uid) {
    Json titles = Json::array();
    // A season not yet opened has taken no ranking.
    if (!std::as_const(seasonOf(c)).has("start")) return titles;
    takeRankings(c);
    for (const Json& holder : titleHolders(c)) {
        if (holder["uid"].asString() != uid) continue;
        titles.push({{"kingdom_title", holder["title"]},
                     {"world_server_id", kServerId},
                     {"title_type", holder["leader_type"]}});
    }
    return titles;
}

}  // namespace sandbox
