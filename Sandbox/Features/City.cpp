// The city's buildings and its queues: construction, upgrades, removal and what finishes them.
//
// player["city"]["buildings"]: the records of the buildings that stand, in the order of their ids ({"id", "uid", "pos",
// "itemid", "level", "status", "queueid", "param1", "updatetime"}); a removed building leaves the list.
// player["queue"]: the queue lists that the join reply sends. This feature keeps "building_queue" (times in ms) and
// makes the others, which their features fill: the research queue's idle record is made here, its jobs are research's.

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/HeroGrowth.h"
#include "Sandbox/Features/Items.h"

namespace sandbox::city {
namespace {

constexpr int32_t kHeadquarters = 100000;
constexpr int32_t kShowroom = 103200;
constexpr int32_t kSurveyorsPlan = 1000090;
constexpr int32_t kChangeOfTrade = 1000401;
/// Pulls a building down at once: held, or bought for its price in diamonds.
constexpr int32_t kWreckingCrew = 1000030;
/// What a building queue's "process" says of its job.
enum Process : int32_t { kNoJob = 0, kConstruct = 1, kUpgrade = 2, kRemove = 3 };
/// A queue's "source" when its job has been sped up.
constexpr int32_t kSpedUp = 3;
/// Finishing at once costs at least this, even within the free speed-up time.
constexpr int64_t kLeastPrice = 1;
constexpr int32_t kSpeedUpItem = 1;
constexpr int32_t kAnyJob = 1;
constexpr int32_t kResourcePack = 2;
/// Of each of wood and food, per level that the headquarters reaches.
constexpr int64_t kLevelUpRewardPerLevel = 1000;

// The refusal codes, whose texts the client shows.
constexpr int32_t kNoSuchBuilding = 100001;
constexpr int32_t kBadPlot = 100002;
constexpr int32_t kBusy = 100003;
constexpr int32_t kTooMany = 100004;
constexpr int32_t kTopLevel = 100008;
constexpr int32_t kNotDone = 100009;
constexpr int32_t kCannotRemove = 100010;

const char* const kLists[] = {kBuildingQueues, kResearchQueues, kTrainingQueues,
                              kTrapQueues,     kHospitalQueues, kForgeQueues};

/// The starting city: type, level and plot.
struct Placement {
    int32_t type;
    int32_t level;
    int32_t pos;
};
const Placement kStartingCity[] = {
    {kHeadquarters, 1, 1}, {101700, 1, 2}, {100400, 1, 6}, {101800, 1, 51}, {102000, 1, 52},
};

Json& records(Context& c) { return c.player["city"]["buildings"]; }
/// The same for reading only: a read through `records` marks the city as edited, which each commit then copies and
/// compares again.
const Json& seenRecords(const Context& c) { return std::as_const(c.player)["city"]["buildings"]; }
Json& buildingQueues(Context& c) { return c.player["queue"][kBuildingQueues]; }

Json* findBuilding(Context& c, const Json& id) { return records(c).find("id", id); }

Json& requireBuilding(Context& c, const Json& id) {
    Json* building = findBuilding(c, id);
    require(building != nullptr, kNoSuchBuilding);
    return *building;
}

/// A type's row of the "building" table at a level, or null.
const Json& rowIn(const Table& rows, int64_t type, int64_t level) {
    static const Json kNone;
    const Json& row = rows[type + level - 1];
    return row["type"].asInt() == type && row["level"].asInt() == level ? row : kNone;
}

const Json& rowOf(Context& c, int64_t type, int64_t level) { return rowIn(c.table("building"), type, level); }

int32_t maxLevelOf(Context& c, int64_t type) {
    return static_cast<int32_t>(c.table("building_des")[type]["max_level"].asInt());
}

Building toBuilding(const Json& record) {
    return {.id = record["id"].asInt(),
            .type = static_cast<int32_t>(record["itemid"].asInt()),
            .level = static_cast<int32_t>(record["level"].asInt()),
            .pos = static_cast<int32_t>(record["pos"].asInt()),
            .status = static_cast<int32_t>(record["status"].asInt())};
}

/// Each "type;level" of a row's "build" cell stands.
bool hasPrerequisites(Context& c, const Json& row) {
    for (const Json& part : row["build"].split('|')) {
        const Json pair = part.split(';');
        if (pair.size() >= 2 && level(c, static_cast<int32_t>(pair.at(0).asInt())) < pair.at(1).asInt()) return false;
    }
    return true;
}

/// The resource that a producing level makes until the player chooses another: the first whose base production the
/// level's effects give; 0 for a level that produces nothing.
int64_t firstProduced(Context& c, int64_t type, int64_t level) {
    const Json& row = rowOf(c, type, level);
    if (row.isNull()) return 0;
    const Json effects = row["effects"].split('|');
    for (const Json& tier : c.table("resources_tier")) {
        const Json produced = tier["effect_production_base"].split('|');
        for (const Json& effect : effects) {
            if (produced.contains(effect.split(';').at(0))) return tier["id"].asInt();
        }
    }
    return 0;
}

Json newRecord(Context& c, int64_t type, int64_t level, int64_t pos) {
    return {{"id", c.nextId("building")},
            {"uid", c.uid},
            {"pos", pos},
            {"itemid", type},
            {"level", level},
            {"status", kIdle},
            {"queueid", 0},
            {"param1", firstProduced(c, type, level)},
            {"updatetime", c.now}};
}

Json idleQueue(Context& c) {
    return {{"id", c.nextId("queue")}, {"uid", c.uid},   {"type", 0},    {"status", 0},
            {"process", kNoJob},       {"starttime", 0}, {"endtime", 0}, {"help_id", 0},
            {"boost_map", noBoosts()}};
}

/// A builder of the city's own: no rental ends it ("expire_time" 0).
Json builderQueue(Context& c) { return idleQueue(c).with({{"expire_time", 0}}); }

// --- Plots

const Json& requirePlot(Context& c, const Json& pos, int64_t type) {
    const Json& plot = c.table("building_position_des").require(pos);
    require(plot["lock"].asInt(1) != 0 && plot["building"].split('|').contains(Json(type).asString()), kBadPlot);
    return plot;
}

bool isTaken(Context& c, int64_t pos, int64_t except = 0) {
    return std::ranges::any_of(
        records(c), [&](const Json& record) { return record["pos"].asInt() == pos && record["id"].asInt() != except; });
}

// --- Queues

Json& requireIdleQueue(Context& c, const Json& id) {
    Json* queue = buildingQueues(c).find("id", id);
    require(queue != nullptr && (*queue)["status"].asInt() == 0 && (*queue)["type"].asInt() == 0, kNoQueue);
    return *queue;
}

Json& requireBusyQueue(Context& c, const Json& id) {
    Json* queue = buildingQueues(c).find("id", id);
    require(queue != nullptr && (*queue)["status"].asInt() != 0, kNoQueue);
    return *queue;
}

/// The record that a reply names: a removed building is {"id", "status": -1}.
Json describeBuilding(Context& c, const Json& id) {
    if (const Json* building = findBuilding(c, id)) return *building;
    return {{"id", id.asInt()}, {"status", kAbsent}};
}

Json describeJob(Context& c, const Json& queue) {
    return {{"building", describeBuilding(c, queue["building_id"])}, {"queue", describeQueue(queue)}};
}

void startJob(Context& c, Json& queue, Json& building, Process process, int64_t seconds) {
    building["status"] = process == kConstruct ? kBuilding : process == kUpgrade ? kUpgrading : kRemoving;
    building["queueid"] = queue["id"];
    building["updatetime"] = c.now;
    queue.merge({{"status", 1},
                 {"process", process},
                 {"building_id", building["id"]},
                 {"starttime", c.now},
                 {"endtime", c.now + seconds * kSecondMs},
                 {"help_id", 0}});
    clearBoosts(queue);
}

/// Wood and food for the headquarters' new level, more for a higher one.
Json levelUpReward(int64_t level) {
    const int64_t amount = kLevelUpRewardPerLevel * level;
    return {{"rss", {{std::to_string(kWood), amount}, {std::to_string(kFood), amount}}}};
}

/// A headquarters that has gone up a level pays out the level's reward, and the client is told of both.
void announceNewLevel(Context& c, const Json& building) {
    if (building["itemid"].asInt() != kHeadquarters) return;
    const Json reward = levelUpReward(building["level"].asInt());
    for (const auto& [resource, amount] : reward["rss"].members())
        give(c, static_cast<int32_t>(Json(resource).asInt()), amount.asInt());
    c.push("psl", {{"level", building["level"]}, {"reward_content", reward}});
}

/// A building that has been built or has gone up a level gives the lord the experience that its level's row promises.
void gainLevel(Context& c, const Json& building) {
    const int64_t experience = rowOf(c, building["itemid"].asInt(), building["level"].asInt())["exp"].asInt();
    if (experience > 0) heroes::addExperience(c, experience);
}

/// A building goes up a level at once, with what the new level brings.
void raiseLevel(Context& c, Json& building) {
    building["level"] += 1;
    building["updatetime"] = c.now;
    announceNewLevel(c, building);
    gainLevel(c, building);
}

/// Ends a building queue's job as its process says, and makes the queue idle.
void finishJob(Context& c, Json& queue) {
    const Json buildingId = queue["building_id"];
    const auto process = static_cast<Process>(queue["process"].asInt());
    queue.merge({{"status", 0}, {"starttime", 0}, {"endtime", 0}});
    clearBoosts(queue);
    Json* building = findBuilding(c, buildingId);
    if (building == nullptr) return;
    if (process == kRemove) {
        records(c).eraseIf([&](const Json& record) { return record["id"] == buildingId; });
        return;
    }
    if (process == kUpgrade) (*building)["level"] += 1;
    (*building)["status"] = kIdle;
    (*building)["updatetime"] = c.now;
    if (process == kUpgrade) announceNewLevel(c, *building);
    gainLevel(c, *building);
}

bool isDue(const Context& c, const Json& queue) {
    return queue["status"].asInt() != 0 && queue["endtime"].asInt() <= c.now;
}

/// What a city's buildings add up to by the rows of their levels, kept with the building table for the records that
/// it was last counted for: time passes before every command, and its effects and power ask again for the same city.
template <class Count>
struct LastCount {
    struct State {
        std::mutex mutex;
        Json records;
        std::optional<Count> count;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};

template <class Count>
LastCount<Count> noCountYet(const Table&) {
    return {};
}

template <class Count>
Count countOnce(Context& c, Count (*count)(Context&)) {
    typename LastCount<Count>::State& last = *c.table("building").derived(&noCountYet<Count>).state;
    const Json& records = seenRecords(c);
    std::lock_guard lock(last.mutex);
    if (!last.count || !records.sameText(last.records)) {
        last.count = count(c);
        last.records = records;
    }
    return *last.count;
}

int64_t sumBuildingPower(Context& c) {
    int64_t power = 0;
    for (const Json& building : seenRecords(c)) {
        if (building["status"].asInt() == kBuilding) continue;
        power += rowOf(c, building["itemid"].asInt(), building["level"].asInt())["power"].asInt();
    }
    return power;
}

/// What the buildings that stand give to the lord's power at their levels; one under construction gives nothing yet.
int64_t buildingPower(Context& c) { return countOnce(c, sumBuildingPower); }

/// Adds to the lord's power what the buildings give beyond what it counts of them; tells whether that changed.
bool countPower(Context& c) {
    const int64_t now = buildingPower(c);
    const int64_t counted = std::as_const(c.player)["user"]["building_power"].asInt();
    if (now == counted) return false;
    Json& user = c.player["user"];
    user["building_power"] = now;
    user["power"] = user["power"].asInt() + now - counted;
    return true;
}

/// The lord's power follows the city: each change of what the buildings give is added to it, and the client is told.
void updatePower(Context& c) {
    if (countPower(c)) c.push("ppower", {{"power", c.player["user"]["power"]}});
}

void finishDueJobs(Context& c) {
    const auto due = [&](const Json& queue) { return isDue(c, queue); };
    if (std::ranges::any_of(std::as_const(c.player)["queue"][kBuildingQueues], due)) {
        for (Json& queue : buildingQueues(c)) {
            if (due(queue)) finishJob(c, queue);
        }
    }
    updatePower(c);
}

// --- Prices

/// As many of the largest as fit, and for the rest the smallest that is larger than it: the client's pricing.
int64_t priceOf(const std::map<int64_t, int64_t>& pricesBySize, double wanted) {
    if (pricesBySize.empty() || !(wanted > 0)) return 0;
    const auto& [largestSize, largestPrice] = *pricesBySize.rbegin();
    const auto total = static_cast<int64_t>(std::floor(wanted / static_cast<double>(largestSize))) * largestPrice;
    const double rest = std::fmod(wanted, static_cast<double>(largestSize));
    if (!(rest > 0)) return total;
    const auto next = pricesBySize.upper_bound(static_cast<int64_t>(rest));
    return total + (next == pricesBySize.end() ? largestPrice : next->second);
}

int64_t diamondsForResource(Context& c, int32_t resource, int64_t lacking) {
    if (lacking <= 0) return 0;
    const int64_t group = c.table("resources_tier")[resource]["group"].asInt();
    std::map<int64_t, int64_t> packs;
    for (const Json& item : c.table("item")) {
        if (item["type"].asInt() == kResourcePack && item["view_type"].asInt() == group && item["price"].asInt() > 0)
            packs.try_emplace(item["para2"].asInt(), item["price"].asInt());
    }
    if (packs.empty()) return 0;
    const auto& [largestSize, largestPrice] = *packs.rbegin();
    if (largestSize <= lacking) return largestPrice * ((lacking + largestSize - 1) / largestSize);
    return packs.lower_bound(lacking)->second;
}

// The effects that shorten a construction or a removal: a flat saving, then speeds in percent.
constexpr int32_t kConstructionSecondsSaved = 2001;
constexpr int32_t kConstructionSpeed = 2000;
constexpr int32_t kEventConstructionSpeed = 10025;

/// A level's construction or removal time ("time", "destroy_time") as its window works it out: less the flat saving,
/// at the speed that the effects give, with its fraction.
double actualTime(Context& c, const Json& row, const char* column) {
    return effects::workTime(c, row[column].asDouble(), kConstructionSecondsSaved,
                             {kConstructionSpeed, kEventConstructionSpeed});
}

/// `actualTime` in whole seconds, as a job lasts and is priced.
int64_t actualSeconds(Context& c, const Json& row, const char* column) {
    return static_cast<int64_t>(actualTime(c, row, column));
}

/// The items that a level needs ("item": id;count|...), by id.
std::vector<std::pair<int32_t, int64_t>> itemsOf(const Json& row) {
    std::vector<std::pair<int32_t, int64_t>> needed;
    if (row["item"].asString().empty()) return needed;
    for (const Json& part : row["item"].split('|')) {
        const Json pair = part.split(';');
        if (pair.size() >= 2) needed.emplace_back(static_cast<int32_t>(pair.at(0).asInt()), pair.at(1).asInt());
    }
    return needed;
}

/// What a level takes of the bag: all the items that it needs, or, with `onlyHeld`, what the bag holds of them.
std::vector<Taken> itemsTaken(Context& c, const Json& row, bool onlyHeld) {
    std::vector<Taken> takes;
    for (const auto& [item, needed] : itemsOf(row)) {
        const int64_t count = onlyHeld ? std::min(needed, items::count(c, item)) : needed;
        if (count > 0) takes.push_back({"items", item, count});
    }
    return takes;
}

/// What a level done at once takes of the bag: what the bag holds of its items, the rest being bought, but for a step
/// of the showroom, whose window offers it at once only with all of them in the bag.
std::vector<Taken> itemsTakenAtOnce(Context& c, const Json& row) {
    return itemsTaken(c, row, row["type"].asInt() != kShowroom);
}

/// Takes the items from the bag, refusing if any is short.
void takeItems(Context& c, const std::vector<Taken>& takes) {
    for (const Taken& taken : takes) items::take(c, static_cast<int32_t>(taken.good), taken.count);
    if (!takes.empty()) items::pushBag(c);
}

/// The diamonds that the items of a level that the bag lacks cost at their prices, as a job's window prices them when
/// it is done at once. An item that is not sold cannot be made up for.
int64_t diamondsForItemsLacking(Context& c, const Json& row) {
    int64_t diamonds = 0;
    for (const auto& [item, needed] : itemsOf(row)) {
        const int64_t held = std::min(needed, items::count(c, item));
        if (held == needed) continue;
        const int64_t price = c.table("item").require(item)["price"].asInt();
        require(price > 0, items::kNotEnoughItems);
        diamonds += price * (needed - held);
    }
    return diamonds;
}

/// What a level done at once takes of the resources, as a cost cell: what the player has of its costs, and diamonds
/// for the rest, for the items that the bag lacks and for its time. The showroom's window offers its steps at once
/// only with their items in the bag. Whether the time is past the free time is judged with its fraction, as the window
/// judges it; what is past is priced in whole seconds.
std::string priceAtOnce(Context& c, const Json& row) {
    const bool pastFreeTime = actualTime(c, row, "time") > c.player["user"]["free_time"].asDouble();
    const int64_t forTime = pastFreeTime ? diamondsForTime(c, actualSeconds(c, row, "time")) : kLeastPrice;
    const int64_t forItems = row["type"].asInt() == kShowroom ? 0 : diamondsForItemsLacking(c, row);
    return atOnce(c, row["rss"].asString(), forTime + forItems);
}

/// Pays a level at once: its price, and what the bag holds of its items.
void payAtOnce(Context& c, const Json& row) {
    const std::string price = priceAtOnce(c, row);
    takeItems(c, itemsTakenAtOnce(c, row));
    pay(c, price);
}

/// What a level whose job waits in a queue takes: its row's costs.
std::string priceInQueue(const Json& row) { return row["rss"].asString(); }

// --- Commands

/// Checks a new building of `type` on the plot, and gives its first row.
const Json& checkNewBuilding(Context& c, const Json& pos, int64_t type) {
    c.table("building_des").require(type);
    const Json& row = rowOf(c, type, 1);
    require(!row.isNull(), kNoSuchBuilding);
    requirePlot(c, pos, type);
    require(!isTaken(c, pos.asInt()), kBadPlot);
    const auto standing = std::ranges::count_if(records(c), [&](const Json& b) { return b["itemid"].asInt() == type; });
    require(standing < row["num"].asInt(), kTooMany);
    require(hasPrerequisites(c, row), kMissingBuildings);
    return row;
}

Json construct(Context& c) {
    const int64_t type = c.params["itemid"].asInt();
    const Json& row = checkNewBuilding(c, c.params["pos"], type);
    Json& queue = requireIdleQueue(c, c.params["queueid"]);
    pay(c, priceInQueue(row));
    Json& building = records(c).push(newRecord(c, type, 1, c.params["pos"].asInt()));
    startJob(c, queue, building, kConstruct, actualSeconds(c, row, "time"));
    if (isDue(c, queue)) finishJob(c, queue);
    return describeJob(c, queue);
}

Json constructAtOnce(Context& c) {
    const int64_t type = c.params["itemid"].asInt();
    const Json& row = checkNewBuilding(c, c.params["pos"], type);
    payAtOnce(c, row);
    Json& building = records(c).push(newRecord(c, type, 1, c.params["pos"].asInt()));
    gainLevel(c, building);
    return {{"building", building}};
}

/// Checks that a building may go up a level, and gives the row of that level.
const Json& checkUpgrade(Context& c, const Json& building) {
    require(building["status"].asInt() == kIdle, kBusy);
    const int64_t type = building["itemid"].asInt();
    const int64_t next = building["level"].asInt() + 1;
    const Json& row = rowOf(c, type, next);
    require(next <= maxLevelOf(c, type) && !row.isNull(), kTopLevel);
    require(hasPrerequisites(c, row), kMissingBuildings);
    return row;
}

Json upgrade(Context& c) {
    Json& building = requireBuilding(c, c.params["id"]);
    const Json& row = checkUpgrade(c, building);
    Json& queue = requireIdleQueue(c, c.params["queueid"]);
    takeItems(c, itemsTaken(c, row, false));
    pay(c, priceInQueue(row));
    startJob(c, queue, building, kUpgrade, actualSeconds(c, row, "time"));
    if (isDue(c, queue)) finishJob(c, queue);
    return describeJob(c, queue);
}

Json upgradeAtOnce(Context& c) {
    Json& building = requireBuilding(c, c.params["id"]);
    const Json& row = checkUpgrade(c, building);
    payAtOnce(c, row);
    raiseLevel(c, building);
    return {{"building", building}};
}

/// Brings the highest building of a type up to a level at once, a level at a time as finished upgrades bring it, each
/// with what it gives: for a city that no test could raise through the levels' prerequisites in its time.
Json raiseBuilding(Context& c) {
    const int64_t type = c.params["type"].asInt();
    const int64_t level = c.params["level"].asInt();
    Json* highest = nullptr;
    for (Json& record : records(c)) {
        if (record["itemid"].asInt() != type) continue;
        if (highest == nullptr || record["level"].asInt() > (*highest)["level"].asInt()) highest = &record;
    }
    require(highest != nullptr, kNoSuchBuilding);
    require((*highest)["status"].asInt() == kIdle, kBusy);
    require(level <= maxLevelOf(c, type), kTopLevel);
    while ((*highest)["level"].asInt() < level) raiseLevel(c, *highest);
    return {{"building", *highest}};
}

/// How long the removal of a building takes; refuses one that cannot be removed.
int64_t removalTime(Context& c, const Json& building) {
    require(building["status"].asInt() == kIdle, kBusy);
    const Json& row = rowOf(c, building["itemid"].asInt(), building["level"].asInt());
    require(row["destroy_time"].asInt() > 0, kCannotRemove);
    return actualSeconds(c, row, "destroy_time");
}

Json removeBuilding(Context& c) {
    Json& building = requireBuilding(c, c.params["id"]);
    const int64_t seconds = removalTime(c, building);
    Json& queue = requireIdleQueue(c, c.params["queueid"]);
    startJob(c, queue, building, kRemove, seconds);
    return describeJob(c, queue);
}

/// One of the item that a job needs: the player's own, or else bought with diamonds at its price.
void takeOrBuy(Context& c, int32_t itemId) {
    if (items::count(c, itemId) > 0) {
        items::take(c, itemId, 1);
        items::pushBag(c);
    } else {
        const int64_t price = c.table("item").require(itemId)["price"].asInt();
        pay(c, fmt::format("{};{}", static_cast<int32_t>(kDiamonds), price));
    }
}

Json burnUp(Context& c) {
    const Json& building = requireBuilding(c, c.params["id"]);
    removalTime(c, building);
    takeOrBuy(c, kWreckingCrew);
    const Json id = building["id"];
    records(c).eraseIf([&](const Json& record) { return record["id"] == id; });
    return {{"id", id}};
}

/// How the last job of an idle queue ended, which time has finished before the request came.
Json describeEndedJob(Context& c, const Json& queue) {
    require(queue["building_id"].asInt() != 0, kNoQueue);
    return describeJob(c, queue);
}

Json complete(Context& c) {
    Json* queue = buildingQueues(c).find("id", c.params["queueid"]);
    require(queue != nullptr, kNoQueue);
    if ((*queue)["status"].asInt() != 0) {
        require(isDue(c, *queue), kNotDone);
        finishJob(c, *queue);
    }
    return describeEndedJob(c, *queue);
}

Json freeFinish(Context& c) {
    Json* queue = buildingQueues(c).find("id", c.params["queueid"]);
    require(queue != nullptr, kNoQueue);
    // A tap on Free in the job's last moment reaches the server after its end: the job is done, as asked.
    if ((*queue)["status"].asInt() == 0) return describeEndedJob(c, *queue);
    const int64_t allowance = c.player["user"]["free_time"].asInt() * kSecondMs;
    require((*queue)["endtime"].asInt() - c.now <= allowance, kNotDone);
    finishJob(c, *queue);
    return describeJob(c, *queue);
}

/// What the job of a queue paid, which its cancellation gives back.
std::string costOfJob(Context& c, const Json& queue, const Json& building) {
    const int64_t level = building["level"].asInt() + (queue["process"].asInt() == kUpgrade ? 1 : 0);
    return queue["process"].asInt() == kRemove ? "" : rowOf(c, building["itemid"].asInt(), level)["rss"].asString();
}

Json cancelJob(Context& c) {
    Json& queue = requireBusyQueue(c, c.params["queueid"]);
    Json& building = requireBuilding(c, queue["building_id"]);
    for (const Json& part : Json(costOfJob(c, queue, building)).split('|')) {
        const Json pair = part.split(';');
        if (pair.size() >= 2) give(c, static_cast<int32_t>(pair.at(0).asInt()), pair.at(1).asInt());
    }
    const Json buildingId = building["id"];
    if (queue["process"].asInt() == kConstruct) {
        records(c).eraseIf([&](const Json& record) { return record["id"] == buildingId; });
    } else {
        building["status"] = kIdle;
    }
    queue.merge({{"status", 0}, {"starttime", 0}, {"endtime", 0}, {"process", kNoJob}});
    clearBoosts(queue);
    return describeJob(c, queue);
}

Json exchangePosition(Context& c) {
    takeOrBuy(c, kSurveyorsPlan);
    Json& building = requireBuilding(c, c.params["building_id"]);
    require(building["status"].asInt() == kIdle, kBusy);
    const int64_t from = building["pos"].asInt();
    const int64_t to = c.params["to_pos"].asInt();
    requirePlot(c, to, building["itemid"].asInt());
    for (Json& other : records(c)) {
        if (other["pos"].asInt() != to || other["id"] == building["id"]) continue;
        require(other["status"].asInt() == kIdle, kBusy);
        requirePlot(c, from, other["itemid"].asInt());
        other["pos"] = from;
    }
    building["pos"] = to;
    return {{"update_buildings", records(c)}};
}

/// Chooses which of the resources of its level a production building makes.
Json setProduction(Context& c) {
    Json& building = requireBuilding(c, c.params["building_id"]);
    const Json& tier = c.table("resources_tier").require(c.params["rss_id"]);
    const Json& row = rowOf(c, building["itemid"].asInt(), building["level"].asInt());
    const Json produced = tier["effect_production_base"].split('|');
    const bool makesIt = std::ranges::any_of(
        row["effects"].split('|'), [&](const Json& effect) { return produced.contains(effect.split(';').at(0)); });
    require(makesIt, kGeneralError);
    // A switch to what the building makes already changes nothing, and takes nothing.
    if (building["param1"].asInt() == tier["id"].asInt()) return {{"building", building}};
    // The player who holds none confirmed the switch at the item's price.
    takeOrBuy(c, kChangeOfTrade);
    building["param1"] = tier["id"].asInt();
    return {{"building", building}};
}

/// The seconds left of the job that a speed-up with diamonds names, which must be running.
int64_t secondsToAccelerate(Context& c) {
    std::string list;
    const Json* queue = findQueue(c, c.params["queue_id"].asInt(), &list);
    require(queue != nullptr && (*queue)["status"].asInt() != 0, kNoQueue);
    const int64_t end = (*queue)["endtime"].asInt();
    return list == kBuildingQueues ? (end - c.now + kSecondMs - 1) / kSecondMs : end - c.nowSeconds();
}

/// What a speed-up with diamonds costs: the time that is left, at the price of the speed-up items that would make it
/// up, and never nothing.
std::string priceOfAcceleration(Context& c) {
    return fmt::format("{};{}", static_cast<int32_t>(kDiamonds),
                       std::max(diamondsForTime(c, secondsToAccelerate(c)), kLeastPrice));
}

Json accelerate(Context& c) {
    const int64_t queueId = c.params["queue_id"].asInt();
    const int64_t left = secondsToAccelerate(c);
    pay(c, priceOfAcceleration(c));
    speedUp(c, queueId, std::max<int64_t>(left, 0));
    return {{"flag", true}, {"queue_id", queueId}, {"queue_type", c.params["queue_type"]}};
}

// --- Hooks

void place(Context& c, int64_t type, int64_t level, int64_t pos) { records(c).push(newRecord(c, type, level, pos)); }

void create(Context& c) {
    c.player["city"]["buildings"] = Json::array();
    for (const Placement& building : kStartingCity) place(c, building.type, building.level, building.pos);
    Json& queues = c.player["queue"];
    queues[kBuildingQueues] = Json::array({builderQueue(c)});
    queues[kResearchQueues] = Json::array({idleQueue(c).with({{"techid", 0}})});
    for (const char* list : {kTrainingQueues, kTrapQueues, kHospitalQueues, "march_queue"})
        queues[list] = Json::array();
    // A lord has the power of his city from the start, whether anybody plays him or not.
    countPower(c);
}

/// Every type of the tables, on the plots meant for it, at three quarters of its highest level; some plots stay free.
void develop(Context& c) {
    records(c) = Json::array();
    std::map<int64_t, int64_t> counts;
    for (const Json& plot : c.table("building_position_des")) {
        if (plot["lock"].asInt(1) == 0) continue;
        int64_t chosen = 0;
        for (const Json& type : plot["building"].split('|')) {
            const int64_t candidate = type.asInt();
            const Json& row = rowOf(c, candidate, 1);
            // Half of what may stand, so that more can be built.
            if (row.isNull() || counts[candidate] >= (row["num"].asInt() + 1) / 2) continue;
            if (chosen == 0 || counts[candidate] < counts[chosen]) chosen = candidate;
        }
        if (chosen == 0) continue;
        ++counts[chosen];
        place(c, chosen, (maxLevelOf(c, chosen) * 3 + 3) / 4, plot["id"].asInt());
    }
    Json& queues = c.player["queue"];
    queues[kBuildingQueues].push(builderQueue(c));
    countPower(c);
}

void join(Context& c, Json& reply) {
    reply["buildings"] = records(c);
    for (const auto& [list, records] : std::as_const(c.player)["queue"].members())
        reply["queue"][list] = describeQueues(records);
}

using Listeners = std::map<std::string, SpeedUpListener>;
Listeners& listeners() {
    static Listeners all;
    return all;
}

const Registration kCity({
    .name = "city",
    .order = -50,
    .commands =
        {
            {"bnc", construct},
            {"bnci", constructAtOnce},
            {"bu", upgrade},
            {"bui", upgradeAtOnce},
            {"br", removeBuilding},
            {"bbu", burnUp},
            {"bc", complete},
            {"bf", freeFinish},
            {"cbu", cancelJob},
            {"bep", exchangePosition},
            {"srpr", setProduction},
            {"qabd", accelerate},
        },
    .operations =
        {
            {"give resource",
             [](Context& c) { give(c, int32_t(c.params["resource"].asInt()), c.params["amount"].asInt()); }},
            // As an item or an ally's help shortens a job: {"sped_up"} is false where no queue of the id runs one.
            {"speed up",
             [](Context& c) {
                 return Json{{"sped_up", speedUp(c, c.params["queue"].asInt(), c.params["seconds"].asInt())}};
             }},
            {"free special plots", freeSpecialPlots},
            {"raise building", raiseBuilding},
        },
    .prices =
        {
            {"bnc",
             [](Context& c) { return priceInQueue(checkNewBuilding(c, c.params["pos"], c.params["itemid"].asInt())); }},
            {"bu",
             [](Context& c) {
                 const Json& row = checkUpgrade(c, requireBuilding(c, c.params["id"]));
                 return takingPrice(priceInQueue(row), itemsTaken(c, row, false));
             }},
            {"bnci",
             [](Context& c) {
                 const Json& row = checkNewBuilding(c, c.params["pos"], c.params["itemid"].asInt());
                 return takingPrice(priceAtOnce(c, row), itemsTakenAtOnce(c, row));
             }},
            {"bui",
             [](Context& c) {
                 const Json& row = checkUpgrade(c, requireBuilding(c, c.params["id"]));
                 return takingPrice(priceAtOnce(c, row), itemsTakenAtOnce(c, row));
             }},
            {"qabd", priceOfAcceleration},
        },
    .onNewPlayer = create,
    .onDevelop = develop,
    .onTimePassed = finishDueJobs,
    .onJoin = join,
});

}  // namespace

std::vector<Building> buildings(Context& c) {
    // Time passes before every command, and its effects, power and levels each ask for the buildings: the list made
    // last serves again while the records read the same, which costs a glance while they are the same records.
    thread_local Json seen;
    thread_local std::vector<Building> all;
    const Json& records = seenRecords(c);
    if (records.sameText(seen)) return all;
    all.clear();
    for (const Json& record : records) all.push_back(toBuilding(record));
    std::ranges::sort(all, {}, &Building::id);
    seen = records;
    return all;
}

namespace {

std::map<int32_t, double> sumBuildingEffects(Context& c) {
    std::map<int32_t, double> totals;
    const Table& rows = c.table("building");
    for (const Building& building : buildings(c)) {
        if (building.isBuilt()) effects::addCell(totals, rowIn(rows, building.type, building.level)["effects"]);
    }
    return totals;
}

}  // namespace

std::map<int32_t, double> buildingEffects(Context& c) { return countOnce(c, sumBuildingEffects); }

std::map<int32_t, double> templeEffects(Context& c) {
    std::map<int32_t, double> totals;
    for (const Json& id : std::as_const(c.player)["temples"]) effects::addCell(totals, c.table("temple")[id]["effect"]);
    return totals;
}

std::map<int32_t, double> cityEffects(Context& c) {
    auto totals = buildingEffects(c);
    for (const auto& [id, amount] : templeEffects(c)) totals[id] += amount;
    return totals;
}

int32_t level(Context& c, int32_t buildingType) {
    int32_t highest = 0;
    for (const Building& building : buildings(c)) {
        if (building.type == buildingType && building.isBuilt()) highest = std::max(highest, building.level);
    }
    return highest;
}

bool meetsPrerequisites(Context& c, int32_t buildingType, int32_t level) {
    const Json& row = rowOf(c, buildingType, level);
    return !row.isNull() && hasPrerequisites(c, row);
}

Json open(Context& c, int32_t buildingType) {
    require(
        std::ranges::none_of(records(c), [&](const Json& record) { return record["itemid"].asInt() == buildingType; }),
        kTooMany);
    for (const Json& plot : c.table("building_position_des")) {
        if (plot["building_default"].asInt() != buildingType || plot["lock"].asInt(1) == 0) continue;
        const int64_t pos = plot["id"].asInt();
        if (isTaken(c, pos)) continue;
        place(c, buildingType, 1, pos);
        return records(c).at(records(c).size() - 1);
    }
    refuse(status::kLogicError, kBadPlot);
}

/// The buildings that are opened rather than built leave their plots: all of them, or only the one of {"type"}.
void freeSpecialPlots(Context& c) {
    std::set<int64_t> special;
    const int64_t only = c.params["type"].asInt(0);
    for (const Json& plot : c.table("building_position_des")) {
        const int64_t type = plot["building_default"].asInt();
        if (only != 0 && type != only) continue;
        if (type > 0 && !c.table("building_des")[type]["unlock_item"].asString().empty())
            special.insert(plot["id"].asInt());
    }
    Json kept = Json::array();
    for (const Json& record : records(c)) {
        if (!special.contains(record["pos"].asInt())) kept.push(record);
    }
    records(c) = std::move(kept);
    countPower(c);
}

Json* findQueue(Context& c, int64_t queueId, std::string* list) {
    for (const char* name : kLists) {
        if (Json* queue = c.player["queue"][name].find("id", queueId)) {
            if (list != nullptr) *list = name;
            return queue;
        }
    }
    return nullptr;
}

int64_t firstToEnd(Context& c, const std::vector<std::string>& lists) {
    const std::vector<std::string> every(std::begin(kLists), std::end(kLists));
    int64_t first = 0;
    int64_t firstEnd = 0;
    for (const std::string& name : lists.empty() ? every : lists) {
        const int64_t msPerUnit = name == kBuildingQueues ? 1 : kSecondMs;
        for (const Json& queue : std::as_const(c.player)["queue"][name]) {
            if (queue["status"].asInt() == 0) continue;
            const int64_t end = queue["endtime"].asInt() * msPerUnit;
            if (first == 0 || end < firstEnd) {
                first = queue["id"].asInt();
                firstEnd = end;
            }
        }
    }
    return first;
}

void onSpedUp(const std::string& list, SpeedUpListener listener) { listeners()[list] = listener; }

namespace {

/// Tells the client of a running job whose queue has changed.
void tellRunningJob(Context& c, const std::string& list, const Json& queue) {
    if (list == kBuildingQueues) {
        c.push("ebu", describeJob(c, queue));
    } else if (const auto listener = listeners().find(list); listener != listeners().end()) {
        listener->second(c, queue);
    }
}

}  // namespace

bool markHelped(Context& c, int64_t queueId, int64_t helpId) {
    std::string list;
    Json* queue = findQueue(c, queueId, &list);
    if (queue == nullptr || (*queue)["status"].asInt() == 0) return false;
    (*queue)["help_id"] = helpId;
    // The main screen's push takes the building and research queues whole, and says nothing of the job.
    if (list == kBuildingQueues || list == kResearchQueues) {
        c.push("pmui", {{"queue", {{list, describeQueues(c.player["queue"][list])}}}});
    } else {
        tellRunningJob(c, list, *queue);
    }
    return true;
}

std::optional<Cut> cutOf(Context& c, int64_t queueId, int64_t seconds) {
    if (seconds <= 0) return std::nullopt;
    for (const char* name : kLists) {
        const Json& list = std::as_const(c.player)["queue"][name];
        for (size_t index = 0; index < list.size(); ++index) {
            const Json& queue = list.at(index);
            if (queue["id"].asInt() != queueId) continue;
            if (queue["status"].asInt() == 0) return std::nullopt;
            const bool inMs = std::string(name) == kBuildingQueues;
            const int64_t end = queue["endtime"].asInt() - seconds * (inMs ? kSecondMs : 1);
            return Cut{.path = fmt::format("queue.{}.{}", name, index),
                       .endtime = end,
                       .done = end <= (inMs ? c.now : c.nowSeconds()),
                       .inMs = inMs};
        }
    }
    return std::nullopt;
}

bool speedUp(Context& c, int64_t queueId, int64_t seconds) {
    const std::optional<Cut> cut = cutOf(c, queueId, seconds);
    if (!cut) return false;
    std::string list;
    Json* queue = findQueue(c, queueId, &list);
    const bool inMs = cut->inMs;
    const int64_t unit = inMs ? kSecondMs : 1;
    recordBoost(c, *queue, seconds * kSecondMs, kSecondMs / unit);
    (*queue)["endtime"] = cut->endtime;
    (*queue)["source"] = kSpedUp;
    const bool done = cut->done;
    if (inMs && done) {
        finishJob(c, *queue);
        c.push("ebc", describeJob(c, *queue));
    } else if (done) {
        // The client sees the job due and asks for its end, as when time has run it out; time then finishes it.
        tellRunningJob(c, list, *queue);
        c.passTime();
    } else {
        tellRunningJob(c, list, *queue);
    }
    return true;
}

Json noBoosts() { return {{"starttime", 0}, {"endtime", 0}, {"content", Json::array()}}; }

void recordBoost(Context& c, Json& record, int64_t takenMs, int64_t msPerUnit) {
    Json& boost = record["boost_map"];
    if (boost["content"].empty()) {
        boost = {{"starttime", record["starttime"].asInt() * msPerUnit},
                 {"endtime", record["endtime"].asInt() * msPerUnit},
                 {"content", Json::array()}};
    }
    boost["content"].push({{"t", c.now}, {"s", takenMs}});
}

void clearBoosts(Json& record) {
    record["boost_map"] = noBoosts();
    record.erase("source");
}

Json describeQueue(const Json& record) {
    Json described = record;
    if (const Json& boost = record["boost_map"]; !boost["content"].empty()) {
        described["boost_info"] = boost.dump();
    } else if (!boost.isObject()) {
        // A record kept from before its job's speed-ups were recorded.
        described["boost_map"] = noBoosts();
    }
    return described;
}

Json describeQueues(const Json& records) {
    Json described = Json::array();
    for (const Json& record : records) described.push(describeQueue(record));
    return described;
}

int64_t diamondsForTime(Context& c, int64_t seconds) {
    std::map<int64_t, int64_t> items;
    for (const Json& item : c.table("item")) {
        if (item["type"].asInt() == kSpeedUpItem && item["para1"].asInt() == kAnyJob && item["para3"].asInt() > 0 &&
            item["price"].asInt() > 0)
            items.try_emplace(item["para3"].asInt(), item["price"].asInt());
    }
    return priceOf(items, static_cast<double>(seconds));
}

int64_t priceOfResource(Context& c, int32_t resource, int64_t lacking) {
    return diamondsForResource(c, resource, lacking);
}

std::string atOnce(Context& c, const std::string& costs, int64_t diamonds) {
    std::string held;
    for (const Json& part : Json(costs).split('|')) {
        const Json pair = part.split(';');
        if (pair.size() < 2) continue;
        const auto resource = static_cast<int32_t>(pair.at(0).asInt());
        const int64_t needed = pair.at(1).asInt();
        const int64_t paid = std::min(needed, amount(c, resource));
        diamonds += diamondsForResource(c, resource, needed - paid);
        held += fmt::format("{};{}|", resource, paid);
    }
    return held + fmt::format("{};{}", static_cast<int32_t>(kDiamonds), diamonds);
}

void payWithDiamonds(Context& c, const std::string& costs, int64_t diamonds) { pay(c, atOnce(c, costs, diamonds)); }

}  // namespace sandbox::city
