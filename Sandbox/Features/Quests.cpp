// The player's quests: the quest chains, the chapters, the city's errands and the timed daily quests.
//
// memory("quests"): by player, how many quests waited for their reward when he was last told, in this session.
//
// player["quests"]: "claimed" (quest id to true), "chapters" ({"claimed": chapter quest id to true, "done": chapter id
// to true}), "events" (event id to {"event_id", "event_status", "start_time", "end_time", "update_time"}, in ms, and
// the "reward_content" of a collected one),
// "daily" ({"pools": pool to its quests, "refresh": seconds, "vip_points"}). A timed quest's times are seconds and its
// "reward" is JSON text; the refresh times go out in milliseconds.
//
// A VIP quest's reward holds points for the VIP box as well ("vipchest_point"), which count for a player whose VIP
// level brings the box (effect 10). The day's points start again at the refresh; once they reach what the
// "quest_daily" row asks (its k3), the box opens: its item goes into the bag, the claim's reward tells it
// ("vip_box": {"item": {id: count}}), and what was beyond the need counts towards the next box.

#include "Sandbox/Features/Quests.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include <fmt/format.h>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/Army.h"
#include "Sandbox/Features/BattlePass.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Ranks.h"
#include "Sandbox/Features/Research.h"
#include "Sandbox/Features/Tips.h"

namespace sandbox {
namespace {

/// The id by which a claim asks for the chapter's own reward.
constexpr char kChapterOwnReward[] = "-1";

enum QuestStatus : int32_t { kInProgress = 0, kFinished = 1, kClaimed = 2 };
enum DailyStatus : int32_t { kOffered = 0, kRunning = 1, kCompleted = 2, kRewarded = 3 };
enum EventStatus : int32_t { kWaiting = 0, kAsking = 1, kDoing = 2, kDone = 3 };
enum Pool : int32_t { kDaily = 0, kAlliance = 1, kVip = 2 };
const char* const kPoolNames[] = {"daily", "alliance", "vip"};
constexpr int64_t kQuestsPerPool = 4;
constexpr int64_t kQualities = 5;
constexpr int64_t kMinutesPerQuality = 5;
constexpr int64_t kClockLeewaySeconds = 2;
/// The VIP box: the effect that brings it, the points that a VIP quest gives for each grade of quality, and what the
/// box holds (no table names it: one Royal Coffer).
constexpr int32_t kVipBoxEffect = 10;
constexpr int64_t kVipBoxPointsPerQuality = 10;
constexpr int32_t kVipBoxItem = 1060005;
constexpr int64_t kVipBoxItemCount = 1;

// The refusal codes, whose texts the client shows.
constexpr int32_t kNotOffered = 700001;
constexpr int32_t kNotFinished = 700002;
constexpr int32_t kAlreadyRunning = 700003;
constexpr int32_t kNoSuchChapterQuest = 700004;
constexpr int32_t kAlreadyClaimed = 700005;
constexpr int32_t kNoAllianceForQuests = 120002;

/// The kind of main-screen push that tells of a quest finished.
constexpr int32_t kQuestFinishedPush = 7;

Json& chapterQuestsOf(Context& c) { return c.player["quests"]; }

/// Wood and food, more for a later quest of a chain.
Json rewardFor(int64_t step) {
    return {{"rss", {{std::to_string(city::kWood), 500 * step}, {std::to_string(city::kFood), 500 * step}}}};
}

/// The same as a city quest pays it: the resources by name, as the claim's toast reads them.
Json namedRewardFor(int64_t step) { return {{"wood", 500 * step}, {"food", 500 * step}}; }

/// A reward of resources by tier ("rss") or by name.
void credit(Context& c, const Json& reward) {
    for (const auto& [resource, amount] : reward["rss"].members()) {
        city::give(c, static_cast<int32_t>(Json(resource).asInt()), amount.asInt());
    }
    for (const auto& [name, resource] : {std::pair{"wood", city::kWood}, std::pair{"food", city::kFood}}) {
        if (reward.has(name)) city::give(c, resource, reward[name].asInt());
    }
}

// The quest chains

int64_t progressOf(Context& c, const Json& row) {
    return quests::progress(c, row["type_quest"].asInt(), row["para1"].asInt());
}

/// The first quest of each chain that the player has not claimed yet.
std::vector<const Json*> offeredQuests(Context& c) {
    std::map<int64_t, const Json*> chains;
    for (const Json& row : c.table("quest_detail")) {
        if (chapterQuestsOf(c)["claimed"].has(row["id"].asString())) continue;
        const Json*& first = chains[row["quest_id"].asInt()];
        if (!first || row["quest_index"].asInt() < (*first)["quest_index"].asInt()) first = &row;
    }
    std::vector<const Json*> offered;
    for (const auto& [chain, row] : chains) offered.push_back(row);
    return offered;
}

Json describeQuest(Context& c, const Json& row) {
    const int64_t progress = progressOf(c, row);
    const int64_t total = row["para2"].asInt();
    return {{"id", row["id"].asInt()},
            {"st", progress >= total ? kFinished : kInProgress},
            {"claim", 0},
            {"p", std::min(progress, total)},
            {"p_max", total},
            {"reward_content", namedRewardFor(row["quest_index"].asInt())}};
}

Json questList(Context& c) {
    Json completed = Json::array();
    // The quests under way go by their kind, which the list shows as a section of its own.
    Json accepted = Json::object();
    for (const Json* row : offeredQuests(c)) {
        Json quest = describeQuest(c, *row);
        if (quest["st"].asInt() == kFinished) {
            completed.push(quest);
        } else {
            Json& kind = accepted[(*row)["type_quest"].asString()];
            if (kind.isNull()) kind = Json::array();
            kind.push(quest);
        }
    }
    // The quests to do next: those under way, or the finished ones while none is. The list shows the first by its
    // order, and the idle building queue leads to the first that raises a building.
    Json recommend = Json::array();
    for (const Json& kind : accepted.values()) {
        for (const Json& quest : kind) recommend.push(quest);
    }
    if (recommend.empty()) recommend = completed;
    return {{"recommend", recommend},
            {"completed", completed},
            {"accepted", accepted},
            {"battle_pass_status", battle_pass::status(c)}};
}

/// Tells the lord's game when more of his quests wait for their reward than when it was last told: how many wait,
/// and the quest to do next as a fresh list names it first. A game that logs in is told by the list that it asks for.
void announceFinished(Context& c, bool loggedIn) {
    if (!c.isOnline()) return;
    // Counted as the list counts them, without describing each: this runs for every lord at every tick.
    const auto finished = std::ranges::count_if(
        offeredQuests(c), [&c](const Json* row) { return progressOf(c, *row) >= (*row)["para2"].asInt(); });
    Json& told = c.memory("quests")[c.uid];
    const bool news = !loggedIn && !told.isNull() && finished > told.asInt();
    told = static_cast<int64_t>(finished);
    if (!news) return;
    const Json list = questList(c);
    Json tips{{"quest_completed", static_cast<int64_t>(finished)}};
    if (!list["recommend"].empty()) tips["quest_recommend"] = list["recommend"][0];
    c.push("pmui", {{"type", kQuestFinishedPush}, {"tips", std::move(tips)}});
}

Json claimQuest(Context& c) {
    const Json id = c.params["quest_detail_id"];
    const Json& row = c.table("quest_detail").require(id);
    const auto offered = offeredQuests(c);
    require(std::ranges::find(offered, &row) != offered.end(), kNotOffered);
    const Json quest = describeQuest(c, row);
    require(quest["st"].asInt() == kFinished, kNotFinished);
    credit(c, quest["reward_content"]);
    chapterQuestsOf(c)["claimed"][row["id"].asString()] = true;
    return questList(c).merge({{"reward_content", quest["reward_content"]}});
}

// The chapters

Json& chaptersOf(Context& c) { return chapterQuestsOf(c)["chapters"]; }

/// The first chapter whose reward has not been collected, or null when all are done.
const Json* currentChapter(Context& c) {
    for (const Json& chapter : c.table("chapter_reward")) {
        if (!chaptersOf(c)["done"].has(chapter["id"].asString())) return &chapter;
    }
    return nullptr;
}

/// How far the player has come with a chapter quest, whose "type" is a kind of the quest list.
int64_t chapterProgress(Context& c, const Json& row) {
    return quests::progress(c, row["type"].asInt(), row["para1"].asInt());
}

int64_t chapterStatus(Context& c, const Json& row) {
    if (chaptersOf(c)["claimed"].has(row["id"].asString())) return kClaimed;
    return chapterProgress(c, row) >= row["para2"].asInt() ? kFinished : kInProgress;
}

/// Whether the quests that a chapter quest waits for ("unlock", "|" between ids) have all been claimed.
bool chapterQuestOpen(Context& c, const Json& row) {
    for (const Json& id : row["unlock"].split('|')) {
        if (!id.asString().empty() && !chaptersOf(c)["claimed"].has(id.asString())) return false;
    }
    return true;
}

Json chapterList(Context& c) {
    Json quests = Json::array();
    const Json* chapter = currentChapter(c);
    if (!chapter) return {{"chapter_quests", quests}, {"chapter_complete_nums", 0}, {"chapter_reward", Json::object()}};
    int64_t claimed = 0;
    for (const Json& row : c.table("chapter_quest")) {
        if (row["chapter"] != (*chapter)["id"]) continue;
        const int64_t status = chapterStatus(c, row);
        const int64_t target = row["para2"].asInt();
        claimed += status == kClaimed;
        quests.push({{"id", row["id"].asInt()},
                     {"uid", c.uid},
                     {"quest_id", row["id"].asInt()},
                     {"grade", (*chapter)["id"].asInt()},
                     {"status", status},
                     {"param", status == kInProgress ? std::min(chapterProgress(c, row), target) : target},
                     {"reward", rewardFor(row["order"].asInt())}});
    }
    return {{"chapter_quests", quests},
            {"chapter_complete_nums", claimed},
            {"chapter_reward", rewardFor(4 * (*chapter)["id"].asInt())}};
}

/// The id of a quest of the current chapter claims its reward; -1 (or the chapter's own id), once all are claimed,
/// the chapter's. The reply says which.
Json claimChapterReward(Context& c) {
    const Json* chapter = currentChapter(c);
    require(chapter != nullptr, kNoSuchChapterQuest);
    const Json before = chapterList(c);
    const std::string id = c.params["id"].asString();
    Json reward;
    if (id == kChapterOwnReward || id == (*chapter)["id"].asString()) {
        require(before["chapter_complete_nums"].asInt() == static_cast<int64_t>(before["chapter_quests"].size()),
                kNotFinished);
        reward = before["chapter_reward"];
        chaptersOf(c)["done"][(*chapter)["id"].asString()] = true;
    } else {
        const Json* quest = before["chapter_quests"].find("id", Json(id).asInt());
        require(quest != nullptr, kNoSuchChapterQuest);
        require((*quest)["status"].asInt() != kClaimed, kAlreadyClaimed);
        require((*quest)["status"].asInt() == kFinished, kNotFinished);
        require(chapterQuestOpen(c, c.table("chapter_quest").require(c.params["id"])), kNotOffered);
        reward = (*quest)["reward"];
        chaptersOf(c)["claimed"][id] = true;
    }
    credit(c, reward);
    return chapterList(c).merge({{"reward", reward}, {"id", c.params["id"].asInt()}});
}

// The city's errands

/// Food and wood for the errand's helpers, more for a later chapter's.
Json errandReward(const Json& row) { return rewardFor(2 * row["chapter"].asInt()); }

Json& eventOf(Context& c, const Json& id) {
    const Json& row = c.table("city_mini_event").require(id);
    Json& event = chapterQuestsOf(c)["events"][row["id"].asString()];
    if (event.isNull()) {
        event = {{"event_id", row["id"].asInt()},
                 {"event_status", kWaiting},
                 {"start_time", 0},
                 {"end_time", 0},
                 {"update_time", c.now}};
    }
    return event;
}

/// The errand as the city shows it, with the reward that it brings once collected.
Json listedEvent(Context& c, const Json& id) {
    const Json& row = c.table("city_mini_event").require(id);
    return eventOf(c, id).with({{"reward_content", errandReward(row)}});
}

Json eventList(Context& c) {
    const Json* chapter = currentChapter(c);
    const int64_t reached = chapter ? (*chapter)["id"].asInt() : INT32_MAX;
    Json list = Json::array();
    for (const Json& row : c.table("city_mini_event")) {
        if (row["chapter"].asInt() <= reached) list.push(listedEvent(c, row["id"]));
    }
    return {{"list", list}};
}

/// The client tells an errand's steps: its character has come and asks (1), the player has paid and it runs (2), the
/// player has collected it once its time was up (3), which brings its reward.
Json setEventStatus(Context& c) {
    Json& event = eventOf(c, c.params["event_id"]);
    const Json& row = c.table("city_mini_event").require(c.params["event_id"]);
    const int64_t status = c.params["event_status"].asInt();
    const int64_t now = event["event_status"].asInt();
    if (status == kAsking) {
        require(now == kWaiting || now == kAsking, kAlreadyRunning);
    } else if (status == kDoing) {
        require(now == kWaiting || now == kAsking, kAlreadyRunning);
        city::pay(c, row["res_quest"].asString());
        event["start_time"] = c.now;
        event["end_time"] = c.now + row["time_quest"].asInt() * kSecondMs;
    } else if (status == kDone) {
        require(now == kDoing && event["end_time"].asInt() <= c.now, kNotFinished);
        event["reward_content"] = errandReward(row);
        credit(c, event["reward_content"]);
    } else {
        refuse(status::kLogicError, kNotOffered);
    }
    event["event_status"] = status;
    event["update_time"] = c.now;
    return {{"city_mini_event", listedEvent(c, row["id"])}};
}

// The timed quests

Json& dailyOf(Context& c) { return chapterQuestsOf(c)["daily"]; }

Json makeDailyQuest(Context& c, int64_t pool, int64_t quality, int64_t kind) {
    Json reward = {{"rss", {{std::to_string(city::kFood), 1000 * quality}}}};
    if (pool == kVip) reward["vipchest_point"] = kVipBoxPointsPerQuality * quality;
    return {{"id", c.nextId("daily_quest")},
            {"uid", c.uid},
            {"quest_id", pool * 100 + kind},
            {"quest_quality_id", quality},
            {"starttime", 0},
            {"endtime", 0},
            {"total_time", quality * kMinutesPerQuality * 60},
            {"boost_map", city::noBoosts()},
            {"status", kOffered},
            {"reward", reward.dump()},
            {"icon", "quest_icon_" + std::to_string(kind)},
            {"name", "daily_quest_name_" + std::to_string(kind)}};
}

/// A quest of a kind drawn at random.
Json makeDailyQuest(Context& c, int64_t pool, int64_t quality) {
    return makeDailyQuest(c, pool, quality, c.random(1, 3));
}

bool inAlliance(Context& c) { return !alliance::allianceOf(c).empty(); }

/// A pool's quests drawn anew: those that have been started are kept, and the offered ones are drawn again. The
/// alliance's are offered only to a member.
Json drawnPool(Context& c, int64_t pool) {
    Json quests = std::as_const(dailyOf(c))["pools"][kPoolNames[pool]];
    if (quests.isNull()) quests = Json::array();
    quests.eraseIf(
        [](const Json& quest) { return quest["status"].asInt() == kOffered || quest["status"].asInt() == kRewarded; });
    if (pool == kAlliance && !inAlliance(c)) return quests;
    while (static_cast<int64_t>(quests.size()) < kQuestsPerPool)
        quests.push(makeDailyQuest(c, pool, c.random(1, kQualities)));
    return quests;
}

void refill(Context& c, int64_t pool) { dailyOf(c)["pools"][kPoolNames[pool]] = drawnPool(c, pool); }

/// Once a day, every pool is offered anew, and the VIP box's points start again.
void refreshDaily(Context& c) {
    Json& daily = dailyOf(c);
    if (daily["refresh"].asInt() > c.nowSeconds()) return;
    for (int64_t pool = kDaily; pool <= kVip; ++pool) refill(c, pool);
    daily["vip_points"] = 0;
    daily["refresh"] = (c.now / kDayMs + 1) * kDayMs / kSecondMs;
}

Json dailyBlock(Context& c) {
    refreshDaily(c);
    Json& daily = dailyOf(c);
    // A lord who has joined an alliance since the day's refresh is offered its quests at once.
    if (inAlliance(c) && std::as_const(daily)["pools"][kPoolNames[kAlliance]].empty()) refill(c, kAlliance);
    // The client reads the refresh times in milliseconds, and a quest's start and end in seconds.
    Json block = {{"daily_quest_refresh", daily["refresh"].asInt() * kSecondMs},
                  {"daily_quest_vip_box_refresh", daily["refresh"].asInt() * kSecondMs},
                  {"daily_quest_vip_box_points", daily["vip_points"].asInt()}};
    for (const char* pool : kPoolNames) block[pool] = city::describeQueues(daily["pools"][pool]);
    // The task badge counts the lists as the reply shows them.
    tips::recount(c);
    return block;
}

/// The quest and the pool that hold an id.
std::pair<Json*, int64_t> requireDaily(Context& c) {
    for (int64_t pool = kDaily; pool <= kVip; ++pool) {
        if (Json* quest = dailyOf(c)["pools"][kPoolNames[pool]].find("id", c.params["id"])) return {quest, pool};
    }
    refuse(status::kLogicError, kNoSuchChapterQuest);
}

/// Where the quest that the request names is kept, as the spending replays name a part of the state.
std::string dailyPath(Context& c) {
    const auto [quest, pool] = requireDaily(c);
    const Json& quests = std::as_const(dailyOf(c))["pools"][kPoolNames[pool]];
    size_t index = 0;
    while (index < quests.size() && &quests.at(index) != quest) ++index;
    return fmt::format("player.quests.daily.pools.{}.{}", kPoolNames[pool], index);
}

/// A quest as starting it now leaves it.
Json startedQuest(Context& c, const Json& quest) {
    return quest.with({{"status", kRunning},
                       {"starttime", c.nowSeconds()},
                       {"endtime", c.nowSeconds() + quest["total_time"].asInt()}});
}

/// A quest as completing it leaves it: its reward waits.
Json completedQuest(const Json& quest) { return quest.with({{"status", kCompleted}}); }

Json startDaily(Context& c) {
    auto [quest, pool] = requireDaily(c);
    require((*quest)["status"].asInt() == kOffered, kAlreadyRunning);
    for (const Json& other : dailyOf(c)["pools"][kPoolNames[pool]])
        require(other["status"].asInt() != kRunning, kAlreadyRunning);
    *quest = startedQuest(c, *quest);
    return dailyBlock(c);
}

Json completeDaily(Context& c) {
    auto [quest, pool] = requireDaily(c);
    // The client tells the end by its own estimate of the server's clock, which may run a little ahead.
    require(
        (*quest)["status"].asInt() == kRunning && (*quest)["endtime"].asInt() <= c.nowSeconds() + kClockLeewaySeconds,
        kNotFinished);
    *quest = completedQuest(*quest);
    return {{"daily_quest_list", dailyBlock(c)}, {"type", pool}};
}

/// Counts a VIP quest's box points, for a player whose VIP level brings the box, and opens the box once they reach
/// its need: its item goes into the bag and into the reward.
void fillVipBox(Context& c, Json& reward) {
    if (effects::total(c, kVipBoxEffect) < 1) return;
    const int64_t need = c.table("data_config")["quest_daily"]["k3"].asInt();
    Json& points = dailyOf(c)["vip_points"];
    points = points.asInt() + reward["vipchest_point"].asInt();
    if (need <= 0 || points.asInt() < need) return;
    points = points.asInt() - need;
    items::give(c, kVipBoxItem, kVipBoxItemCount);
    items::pushBag(c);
    reward["vip_box"] = {{"item", {{std::to_string(kVipBoxItem), kVipBoxItemCount}}}};
}

/// `early` collects the reward of a quest that still runs.
Json rewardDaily(Context& c, bool early) {
    refreshDaily(c);
    auto [quest, pool] = requireDaily(c);
    const int64_t status = (*quest)["status"].asInt();
    require(status == kCompleted || (early && status == kRunning), kNotFinished);
    Json reward = Json::parse((*quest)["reward"].asString()).value_or(Json::object());
    credit(c, reward);
    (*quest)["status"] = kRewarded;
    if (pool == kVip) fillVipBox(c, reward);
    return {{"daily_quest_list", dailyBlock(c)}, {"reward", reward}, {"type", pool}};
}

}  // namespace

bool quests::speedUpTimed(Context& c, int64_t id, int64_t seconds) {
    Json* quest = nullptr;
    for (int64_t pool = kDaily; pool <= kVip && quest == nullptr; ++pool)
        quest = dailyOf(c)["pools"][kPoolNames[pool]].find("id", id);
    if (quest == nullptr || (*quest)["status"].asInt() != kRunning || seconds <= 0) return false;
    city::recordBoost(c, *quest, seconds * kSecondMs, kSecondMs);
    (*quest)["endtime"] -= seconds;
    // The list tells the quest's new end, which its screen and the speed-up screen read; one that has run out is
    // completed as time completes it.
    c.push("egdql", dailyBlock(c));
    return true;
}

namespace {

/// The item that draws a kind's list anew before its time: daily, alliance, VIP.
constexpr int32_t kRefreshItems[] = {1000070, 1000071, 1000072};

/// The kind of list that a refresh asks for.
int64_t poolAsked(Context& c) {
    const int64_t pool = c.params["type"].asInt();
    require(pool >= kDaily && pool <= kVip, kNoSuchChapterQuest);
    // The alliance's list is none of an outsider's to pay for.
    require(pool != kAlliance || inAlliance(c), kNoAllianceForQuests);
    return pool;
}

// A list drawn before its time spends the kind's refresh item from the bag, or its price when the bag has none. The
// day's own refresh comes first, so that what is paid for is the list that stays.
Json refreshPool(Context& c) {
    refreshDaily(c);
    const int64_t pool = poolAsked(c);
    const int32_t item = kRefreshItems[pool];
    const bool held = items::count(c, item) >= 1;
    items::spend(c, item, !held);
    refill(c, pool);
    Json reply = dailyBlock(c);
    // The item used is told as every item used is, with what it brought: nothing of its own.
    if (held) reply.merge({{"item_id", item}, {"item_nums", 1}, {"reward_content", Json::object()}});
    return reply;
}

/// The task badge's counters: "idle_nums", the lists that could start a quest now (one runs at a time in each), and
/// "complete_nums", the quests whose reward waits. Lists that the day's refresh is due to fill count as filled.
Json dailyCounts(Context& c) {
    const Json& daily = std::as_const(c.player)["quests"]["daily"];
    const bool renewed = daily["refresh"].asInt() <= c.nowSeconds();
    int64_t idle = 0;
    int64_t complete = 0;
    for (int64_t pool = kDaily; pool <= kVip; ++pool) {
        if (pool == kAlliance && !inAlliance(c)) continue;
        bool running = false;
        bool offered = renewed;
        for (const Json& quest : daily["pools"][kPoolNames[pool]]) {
            const int64_t status = quest["status"].asInt();
            const bool done =
                status == kCompleted || (status == kRunning && quest["endtime"].asInt() <= c.nowSeconds());
            complete += done ? 1 : 0;
            running = running || status == kRunning;
            offered = offered || status == kOffered;
        }
        idle += offered && !running ? 1 : 0;
    }
    // The task button counts the quests of the chains that wait for their reward.
    const auto finished = static_cast<int64_t>(questList(c)["completed"].size());
    return {{"idle_nums", idle}, {"complete_nums", complete}, {"cq_complete_nums", finished}};
}

const tips::Counters kDailyCounters({{"daily_quest", dailyCounts}});

/// The developed city has done two VIP quests of the best quality, whose rewards wait: their points open the box.
void developDaily(Context& c) {
    Json& quests = dailyOf(c)["pools"][kPoolNames[kVip]];
    quests = Json::array();
    for (int done = 0; done < 2; ++done) {
        // Of set kinds: the city's development draws nothing from the game's random stream.
        Json quest = makeDailyQuest(c, kVip, kQualities, done + 1);
        quest["starttime"] = c.nowSeconds() - quest["total_time"].asInt();
        quest["endtime"] = c.nowSeconds();
        quest["status"] = kCompleted;
        quests.push(quest);
    }
}

}  // namespace

void quests::reachChapter(Context& c, int64_t chapter) {
    for (const Json& row : c.table("chapter_quest")) {
        if (row["chapter"].asInt() < chapter) chaptersOf(c)["claimed"][row["id"].asString()] = true;
    }
    for (const Json& row : c.table("chapter_reward")) {
        if (row["id"].asInt() < chapter) chaptersOf(c)["done"][row["id"].asString()] = true;
    }
    c.push("egcql", chapterList(c));
}

namespace {

/// The chapter and the city's errands go out as the player logs in, as the main menu's entrance and the city's
/// figures need them from the start.
void announceChapter(Context& c) {
    c.push("egcql", chapterList(c));
    c.push("egcmei", eventList(c));
}

const Registration kQuests({
    .name = "quests",
    .commands =
        {
            {"gql", questList},
            {"gcr", claimQuest},
            {"gcql", chapterList},
            {"cqdr", claimChapterReward},
            {"gcmei", eventList},
            {"scmes", setEventStatus},
            {"gdql", dailyBlock},
            {"sdq", startDaily},
            {"dqc", completeDaily},
            {"dqr", [](Context& c) { return rewardDaily(c, false); }},
            {"dqrbvf", [](Context& c) { return rewardDaily(c, true); }},
            {"rdq", refreshPool},
        },
    .operations = {{"reach chapter", [](Context& c) { quests::reachChapter(c, c.params["chapter"].asInt()); }}},
    // The quest as starting or completing it leaves it, and the list drawn anew, drawn as the refresh draws it.
    .gifts =
        {
            {"sdq",
             [](Context& c) { return Json::array({stateDue(dailyPath(c), startedQuest(c, *requireDaily(c).first))}); }},
            {"dqc",
             [](Context& c) { return Json::array({stateDue(dailyPath(c), completedQuest(*requireDaily(c).first))}); }},
            {"rdq",
             [](Context& c) {
                 refreshDaily(c);
                 const int64_t pool = poolAsked(c);
                 return Json::array(
                     {stateDue(fmt::format("player.quests.daily.pools.{}", kPoolNames[pool]), drawnPool(c, pool))});
             }},
        },
    .onDevelop = developDaily,
    .onTimePassed = [](Context& c) { announceFinished(c, false); },
    .onLoggedIn =
        [](Context& c) {
            announceFinished(c, true);
            announceChapter(c);
        },
});

}  // namespace

// How far the player has come with each kind of quest: the levels of the buildings and the research, the troops at
// home, the production of a resource and the power, and the deeds that the army and the marches count (troops trained,
// the highest level of monster slain).

namespace quests {
namespace {

/// The resources of a production quest, by its "para1": wood, iron, food, gold and stone.
constexpr city::Resource kProducedResources[] = {city::kWood, city::kIron, city::kFood, city::kGold, city::kStone};

int64_t buildingLevel(Context& c, int64_t building) { return city::level(c, static_cast<int32_t>(building)); }

int64_t researchLevel(Context& c, int64_t science) {
    const auto levels = research::levels(c);
    const auto found = levels.find(static_cast<int32_t>(science));
    return found == levels.end() ? 0 : found->second;
}

int64_t troopsOfKind(Context& c, int64_t soldier) { return army::troops(c, static_cast<int32_t>(soldier)); }

/// What the city makes of the resource in an hour.
int64_t production(Context& c, int64_t resource) {
    if (resource < 0 || resource >= static_cast<int64_t>(std::size(kProducedResources))) return 0;
    return static_cast<int64_t>(std::floor(city::productionPerHour(c, kProducedResources[resource])));
}

int64_t power(Context& c, int64_t) { return c.player["user"]["power"].asInt(); }
int64_t troopsTrained(Context& c, int64_t) { return ranks::deed(c, "trained"); }
int64_t monsterLevel(Context& c, int64_t) { return ranks::deed(c, "monster_level"); }

struct KindMeasure {
    Kind kind;
    int64_t (*measure)(Context& c, int64_t subject);
};
constexpr KindMeasure kMeasures[] = {
    {kBuildingLevel, buildingLevel},
    {kResearchLevel, researchLevel},
    {kTroopsOfKind, troopsOfKind},
    {kProduction, production},
    {kPower, power},
    {kTroopsTrained, troopsTrained},
    {kMonsterLevel, monsterLevel},
};

}  // namespace

int64_t progress(Context& c, int64_t kind, int64_t subject) {
    for (const KindMeasure& entry : kMeasures) {
        if (entry.kind == kind) return entry.measure(c, subject);
    }
    return 0;
}

}  // namespace quests

}  // namespace sandbox
