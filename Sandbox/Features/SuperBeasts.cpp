// The legendary beasts' growth and the quests that unlock the bestiary's cages.
//
// player["beasts"] (SpecialBuildings.cpp) holds the records; this feature adds what food does to them.
// player["beast_quests"]: "claimed", the quest ids whose reward was taken, "bought", whether the beast keeper's pack
// was bought, and "day_end", the end of the quest day in milliseconds, after which the claims and the purchase are
// forgotten.

#include "Sandbox/Features/SuperBeasts.h"

#include <algorithm>
#include <utility>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Quests.h"

namespace sandbox {
namespace superbeasts {
namespace {

constexpr int32_t kNoSuchBeast = 111001;
constexpr int32_t kNotYet = 111003;
constexpr int32_t kSpent = 111004;
constexpr int32_t kTopLevel = 111012;

// A quest's "status": under way, its reward ready, its reward taken.
constexpr int64_t kUnderWay = 0;
constexpr int64_t kReady = 1;
constexpr int64_t kTaken = 2;
/// The quest kind ("type") that the player buys rather than does.
constexpr int64_t kBoughtQuest = 1;

/// The level row of a beast type, or null.
const Json& levelRow(Context& c, int64_t type, int64_t level) {
    return c.table("smonster_level")[type + 10000 + level];
}

// The legendary beast that a developed lord has: the frost wyrm, one feeding short of its next level, with what its
// next quality asks for.
constexpr int32_t kDevelopedWyrm = 810300;
constexpr int64_t kDevelopedLevel = 5;
constexpr int64_t kDevelopedExp = 2400;
constexpr int32_t kEvolutionItem = 1080001;
constexpr int64_t kEvolutionItems = 40;
constexpr int32_t kDevelopedFood = 1041100;
constexpr int64_t kDevelopedFoodCount = 5;

void developBeasts(Context& c) {
    c.player["beasts"][kDevelopedWyrm] = {
        {"beast_id", kDevelopedWyrm}, {"status", 0},  {"level", kDevelopedLevel},
        {"exp", kDevelopedExp},       {"quality", 1}, {"tmp_evolve_property", Json::array()}};
    items::give(c, kEvolutionItem, kEvolutionItems);
    items::give(c, kDevelopedFood, kDevelopedFoodCount);
}

// --- The unlock quests

/// The end of the quest day that holds the clock's now, in milliseconds.
int64_t todayEnd(Context& c) { return c.now - c.now % kDayMs + kDayMs; }

/// The day's claims and purchase as they stand: those of an earlier day are forgotten, without a write, so that a
/// reading on a later day changes nothing.
Json today(Context& c) {
    const Json& state = std::as_const(c.player)["beast_quests"];
    if (state["day_end"].asInt() == todayEnd(c)) return state;
    return {{"claimed", Json::array()}, {"day_end", todayEnd(c)}};
}

/// The day's state, to be changed: a new day's starts afresh.
Json& questState(Context& c) {
    Json& state = c.player["beast_quests"];
    if (state["day_end"].asInt() != todayEnd(c)) state = today(c);
    return state;
}

/// What a quest's row gives, as its reward reads: its items, "id;count" each.
Json questReward(const Json& row) {
    Json items = Json::array();
    for (const Json& part : row["reward"].split('|')) {
        const Json pair = part.split(';');
        if (pair.size() == 2) items.push({{"id", pair.at(0).asInt()}, {"nums", pair.at(1).asInt()}});
    }
    return {{"item_array", items}};
}

Json questRecord(Context& c, const Json& row) {
    const Json day = today(c);
    const int64_t id = row["id"].asInt();
    const bool bought = row["type"].asInt() == kBoughtQuest;
    // A quest that the player does counts as its kind does; the bought one is done once the pack is bought that day.
    const int64_t progress = bought ? (day["bought"].asBool() ? 1 : 0)
                                    : quests::progress(c, row["type_quest"].asInt(), row["para1"].asInt());
    const int64_t goal = bought ? 1 : row["para2"].asInt();
    int64_t status = progress >= goal ? kReady : kUnderWay;
    // The pack is the bought quest's reward, given with the purchase: the quest reads as bought until the day ends.
    if (day["claimed"].contains(id) || (bought && progress >= goal)) status = kTaken;
    return {{"id", id},
            {"uid", c.uid},
            {"quest_id", id},
            {"status", status},
            // The row shows the progress against the goal: what lies beyond it counts as the goal.
            {"param", std::min(progress, goal)},
            {"today_end_time", day["day_end"]},
            {"reward", questReward(row)}};
}

Json questList(Context& c) {
    Json list = Json::array();
    for (const Json& row : c.table("unlock_quest")) list.push(questRecord(c, row));
    return {{"unlock_quest_list", list}, {"today_end_time", todayEnd(c)}};
}

Json claimQuest(Context& c) {
    const Json& row = c.table("unlock_quest").require(c.params["id"]);
    const Json record = questRecord(c, row);
    require(record["status"].asInt() != kTaken, kSpent);
    require(record["status"].asInt() == kReady, kNotYet);
    const Json reward = questReward(row);
    for (const Json& item : reward["item_array"])
        items::give(c, static_cast<int32_t>(item["id"].asInt()), item["nums"].asInt());
    questState(c)["claimed"].push(row["id"].asInt());
    items::pushBag(c);
    return questList(c).with({{"reward_object", reward}});
}

const Registration kSuperBeasts({
    .name = "super-beasts",
    .commands = {{"gbuq", questList}, {"dbuqr", claimQuest}},
    .onDevelop = developBeasts,
});

}  // namespace

void keepersPackBought(Context& c) { questState(c)["bought"] = true; }

Json describe(const Json& record) {
    Json described = record;
    for (const char* list : {"tmp_exp_effect", "evolve_property", "modify_evolve_property", "tmp_evolve_property"}) {
        if (!described[list].isArray()) described[list] = Json::array();
    }
    return described;
}

Json describeAll(Context& c) {
    Json list = Json::array();
    for (const Json& record : std::as_const(c.player)["beasts"].values()) list.push(describe(record));
    return {{"beast_list", std::move(list)}, {"beast_add", Json::array()}};
}

Json& freeFeedings(Context& c) {
    constexpr int32_t kFreeFeedings = 3;
    Json& record = c.player["beast_feeding"];
    if (record.isNull() || record["starttime"].asInt() <= c.now)
        record = {{"free_num", kFreeFeedings}, {"starttime", c.now + kDayMs}};
    return record;
}

void requireCanGrow(Context& c, const Json& record) {
    const int64_t type = record["beast_id"].asInt();
    const int64_t level = record["level"].asInt();
    // At the top level, which the upgrade tab reads from the configuration, food would give what no level takes.
    const int64_t topLevel = c.table("data_config")["max_num_5"]["k10"].asInt();
    require(level < topLevel && !levelRow(c, type, level + 1).isNull(), kTopLevel);
    const Json& row = levelRow(c, type, level);
    require(row.isNull() || row["quality"].asInt() <= record["quality"].asInt(), kNotYet);
}

void addExperience(Context& c, Json& record, int64_t experience) {
    record["exp"] += experience;
    const int64_t type = record["beast_id"].asInt();
    // A level whose quality the beast has not reached is the last one that it reaches until it evolves.
    for (;;) {
        const Json& now = levelRow(c, type, record["level"].asInt());
        const Json& next = levelRow(c, type, record["level"].asInt() + 1);
        if (next.isNull() || record["exp"].asInt() < next["exp"].asInt()) break;
        if (!now.isNull() && now["quality"].asInt() > record["quality"].asInt()) break;
        record["level"] += 1;
    }
}

void feed(Context& c, const Json& params, int64_t experience) {
    Json& record = c.player["beasts"][params["beast_id"]];
    require(!record.isNull(), kNoSuchBeast);
    requireCanGrow(c, record);
    addExperience(c, record, experience);
    // With the free feedings left, which the feeding screen shows beside it.
    c.push("pssbi", describe(record).with(freeFeedings(c)));
}

}  // namespace superbeasts
}  // namespace sandbox
