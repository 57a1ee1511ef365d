// The army at home: troops, traps and wounded, and the jobs that train, build and heal them.
//
// player["army"]: "troops", "traps" and "wounded", each a count by type id. What the troops and the traps give to the
// lord's power is counted in player["user"]["troop_power"] and ["trap_power"], and added to his power.
// player["queue"]: the city makes the lists; this feature fills "training_queue" (a queue for each "train_queue" of
// the troop table), "trap_queue" and "hospital_queue" (one each). Their times are in seconds. An idle queue keeps the
// type and count of its last job, so that the completion of a job that time has already finished can be answered.

#include "Sandbox/Features/Army.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Events.h"
#include "Sandbox/Features/Helps.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/Ranks.h"
#include "Sandbox/Features/SuperBeasts.h"
#include "Sandbox/Features/Tips.h"

namespace sandbox::army {
namespace {

constexpr int32_t kTrapType = 5;
constexpr int32_t kIdle = 0;
constexpr int32_t kRunning = 1;

// The effects that size the army's buildings, and those that speed up its jobs.
constexpr int32_t kTrapCapacity = 2064;
const char* const kBeds = "2060|2061";
constexpr int32_t kTrainingSpeeds[] = {3000, 10027, 3001, 3002, 3003, 3004, 10077};
const char* const kTrapSpeeds = "3070|10028";
constexpr int32_t kHealingSpeed = 3040;
constexpr double kWhole = 100;
// The effects of the troops' upkeep: the percents of it that each covered type no longer eats, the efficiencies that
// divide it, the lord's among them, and the reductions of the whole.
constexpr int32_t kFirstUpkeepEffect = 3200;
constexpr size_t kUpkeepEffectCount = 16;
constexpr int32_t kUpkeepEfficiency = 3061;
constexpr int32_t kLordEfficiency = 10032;
constexpr int32_t kUpkeepReduction = 3060;
constexpr int32_t kExtraUpkeepReduction = 10019;
/// The lord's statuses up to this one (in the city, outside it) count his efficiency.
constexpr int64_t kLordOutside = 1;

// The refusal codes, whose texts the client shows.
constexpr int32_t kNoQueue = 130001;
constexpr int32_t kBusy = 130002;
/// A troop or trap queue at work, as the client's training panels hear it: they wait on their order until told.
constexpr int32_t kQueueFull = 146;
constexpr int32_t kLocked = 130003;
constexpr int32_t kNoRoom = 130004;
constexpr int32_t kNotDone = 130005;
constexpr int32_t kTooFew = 130006;

/// What a new player has, by troop id; a developed one has many more, and wounded too.
const std::map<int32_t, int64_t> kStartingTroops = {{200101, 100}, {200201, 100}};
constexpr int64_t kDevelopedTroops = 5000;
constexpr int64_t kDevelopedTraps = 200;
constexpr int64_t kDevelopedWounded = 50;
/// What the tutorial hands out.
const std::map<int32_t, int64_t> kTutorialTroops = {{200101, 50}};

/// Troops and traps are each a stock and a list of queues, with their own keys.
struct Line {
    bool traps = false;
    const char* stock = "";
    const char* queues = "";
    const char* idKey = "";
    const char* countKey = "";
    /// The member of a reply that holds a stock record.
    const char* record = "";
    /// The member of "training_info" that holds the count asked for.
    const char* askedKey = "";
};
constexpr Line kTroops{false,          "troops",  city::kTrainingQueues, "soldier_id",
                       "soldier_nums", "soldier", "request_soldier_nums"};
constexpr Line kTraps{true, "traps", city::kTrapQueues, "trap_id", "trap_nums", "trap", "rquest_trap_nums"};
using city::kHospitalQueues;
constexpr const char* kWounded = "wounded";

Json& stockOf(Context& c, const char* stock) { return c.player["army"][stock]; }

/// Whether the hospital holds wounded who wait to be healed, as the hospital's badge shows it.
Json holdsWounded(Context& c) {
    const Json& wounded = std::as_const(c.player)["army"][kWounded];
    return std::ranges::any_of(wounded.values(), [](const Json& count) { return count.asInt() > 0; });
}

const tips::Counters kArmyCounters({{"has_wounded_soldier", holdsWounded}});
Json& queuesOf(Context& c, const char* list) { return c.player["queue"][list]; }

int64_t total(const Json& counts) {
    int64_t sum = 0;
    for (const auto& [id, count] : counts.members()) sum += count.asInt();
    return sum;
}

// --- The tables

bool isTrap(const Json& row) { return row["type"].asInt() == kTrapType; }

const Json& requireRow(Context& c, const Line& line, const Json& id) {
    const Json& row = c.table("arms_des")[id];
    require(!row.isNull() && isTrap(row) == line.traps, kLocked);
    return row;
}

/// Whether every "id;level" of a cell is met.
template <class LevelOf>
bool meets(const Json& needs, LevelOf levelOf) {
    return std::ranges::all_of(needs.split('|'), [&](const Json& need) {
        const Json pair = need.split(';');
        return pair.size() < 2 || levelOf(pair.at(0).asInt()) >= pair.at(1).asInt();
    });
}

/// The research levels as the join reply's "research" sends them.
int64_t researchLevel(Context& c, int64_t scienceId) { return c.player["research"]["tree"][scienceId].asInt(); }

bool isUnlocked(Context& c, const Json& row) {
    return meets(row["need_building"], [&](int64_t type) { return city::level(c, static_cast<int32_t>(type)); }) &&
           meets(row["need_science"], [&](int64_t id) { return researchLevel(c, id); });
}

/// The sum of the effects that a cell lists ("3010|10029").
double effectSum(Context& c, const Json& ids) {
    double sum = 0;
    for (const Json& id : ids.split('|')) {
        if (id.asInt() > 0) sum += effects::total(c, static_cast<int32_t>(id.asInt()));
    }
    return sum;
}

/// The percent by which a type is trained or built faster. The training speeds count only for the troops that their
/// description lists.
double speedPercent(Context& c, const Json& row) {
    if (isTrap(row)) return effectSum(c, kTrapSpeeds);
    double sum = 0;
    for (const int32_t effect : kTrainingSpeeds) {
        if (c.table("effect")[effect]["param2"].asString().find(row["id"].asString()) != std::string::npos)
            sum += effects::total(c, effect);
    }
    return sum;
}

/// A job's time as its window works it out: each one's time at its speed, times their count. The window shows it
/// rounded up, which the job takes; done at once, it is priced cut to whole seconds.
struct Work {
    double seconds = 0;

    Work& add(double each, double percent, int64_t count) {
        seconds += effects::spedUp(each, percent) * static_cast<double>(count);
        return *this;
    }
    int64_t taken() const { return static_cast<int64_t>(std::ceil(seconds)); }
    int64_t priced() const { return static_cast<int64_t>(std::trunc(seconds)); }
};

Work trainingWork(Context& c, const Json& row, int64_t count) {
    return Work().add(row["time_train"].asDouble(), speedPercent(c, row), count);
}

/// The most of a type in one batch: the base effects' values, raised by the percents of the others.
int64_t batchLimit(Context& c, const Json& row) {
    const double base = std::trunc(effectSum(c, row["train_queue_base"]));
    return static_cast<int64_t>(std::trunc((effectSum(c, row["train_queue_add"]) + kWhole) * base / kWhole));
}

int64_t beds(Context& c) { return static_cast<int64_t>(std::trunc(effectSum(c, kBeds))); }

/// The traps that may still be built: the capacity, less those that stand and those under construction.
int64_t trapRoom(Context& c) {
    int64_t building = 0;
    for (const Json& queue : queuesOf(c, kTraps.queues)) {
        if (queue["status"].asInt() == kRunning) building += queue[kTraps.countKey].asInt();
    }
    const auto capacity = static_cast<int64_t>(std::trunc(effects::total(c, kTrapCapacity)));
    return capacity - total(stockOf(c, kTraps.stock)) - building;
}

/// How many of those asked for may be trained or built at once; refuses if none may.
int64_t allowed(Context& c, const Line& line, const Json& row, int64_t asked) {
    require(asked >= 1, kTooFew);
    require(isUnlocked(c, row), kLocked);
    const int64_t count = std::min(asked, line.traps ? trapRoom(c) : batchLimit(c, row));
    require(count >= 1, kNoRoom);
    return count;
}

// --- Costs

/// Resource amounts by id, from cost cells ("600003;20|600001;15") taken some number of times.
struct Costs {
    std::map<int32_t, int64_t> amounts;

    Costs& add(const Json& cell, int64_t times) {
        for (const Json& part : cell.split('|')) {
            const Json pair = part.split(';');
            if (pair.size() >= 2) amounts[static_cast<int32_t>(pair.at(0).asInt())] += pair.at(1).asInt() * times;
        }
        return *this;
    }
    std::string cell() const {
        std::string text;
        for (const auto& [id, amount] : amounts) text += fmt::format("{}{};{}", text.empty() ? "" : "|", id, amount);
        return text;
    }
    void pay(Context& c) const { city::pay(c, cell()); }
    void giveBack(Context& c) const {
        for (const auto& [id, amount] : amounts) city::give(c, id, amount);
    }
};

/// What a job done at once takes, as its window prices it, as a cost cell: what the city holds of its resources, and
/// diamonds for what it lacks and for its time.
std::string priceAtOnce(Context& c, const Costs& costs, int64_t seconds) {
    return city::atOnce(c, costs.cell(), city::diamondsForTime(c, seconds));
}

void payAtOnce(Context& c, const Costs& costs, int64_t seconds) { city::pay(c, priceAtOnce(c, costs, seconds)); }

// --- Records

/// The troops of each type that are out on the player's marches.
Json troopsAway(Context& c) {
    Json away = Json::object();
    for (const Json& march : marches::slots(c)) {
        for (const auto& [id, count] : march["march_content"].members()) away[id] = away[id].asInt() + count.asInt();
    }
    return away;
}

Json describeStock(Context& c, const Line& line, const Json& row, const Json& away) {
    const int64_t id = row["id"].asInt();
    Json record = {
        {line.idKey, id}, {line.countKey, stockOf(c, line.stock)[id]}, {"unlock", isUnlocked(c, row) ? 1 : 0}};
    if (!line.traps) record["military_nums"] = away[id].asInt();
    return record;
}

Json describeStock(Context& c, const Line& line, const Json& row) {
    return describeStock(c, line, row, line.traps ? Json::object() : troopsAway(c));
}

Json describeStocks(Context& c, const Line& line) {
    Json list = Json::array();
    const Json away = line.traps ? Json::object() : troopsAway(c);
    for (const Json& row : c.table("arms_des")) {
        if (isTrap(row) == line.traps) list.push(describeStock(c, line, row, away));
    }
    return list;
}

Json newQueue(Context& c) {
    return {{"id", c.nextId("queue")},
            {"uid", c.uid},
            {"process", 0},
            {"status", kIdle},
            {"starttime", 0},
            {"endtime", 0},
            {"boost_map", city::noBoosts()}};
}

Json newJobQueue(Context& c, const Line& line) { return newQueue(c).with({{line.idKey, 0}, {line.countKey, 0}}); }

Json& hospitalQueue(Context& c) {
    Json& list = queuesOf(c, kHospitalQueues);
    require(!list.empty(), kNoQueue);
    return *list.begin();
}

Json& requireQueue(Context& c, const char* list, const Json& id) {
    Json* queue = queuesOf(c, list).find("id", id);
    require(queue != nullptr, kNoQueue);
    return *queue;
}

bool isRunning(const Json& queue) { return queue["status"].asInt() == kRunning; }
bool isDue(const Context& c, const Json& queue) {
    return isRunning(queue) && queue["endtime"].asInt() <= c.nowSeconds();
}

void startJob(Context& c, Json& queue, int64_t seconds) {
    city::clearBoosts(queue);
    queue.merge({{"status", kRunning}, {"starttime", c.nowSeconds()}, {"endtime", c.nowSeconds() + seconds}});
}

void stopJob(Json& queue) {
    city::clearBoosts(queue);
    queue.merge({{"status", kIdle}, {"starttime", 0}, {"endtime", 0}});
}

// --- Training and building traps

/// Troops trained score for the events and count among the lord's deeds.
void countTrained(Context& c, int64_t count) {
    events::scoreWay(c, events::kTrainingWay, count);
    ranks::countDeed(c, "trained", count);
}

void finishJob(Context& c, const Line& line, Json& queue) {
    stockOf(c, line.stock)[queue[line.idKey]] += queue[line.countKey].asInt();
    if (!line.traps) countTrained(c, queue[line.countKey].asInt());
    stopJob(queue);
}

Json trainingInfo(const Line& line, int64_t id, int64_t count, int64_t asked) {
    return {{line.idKey, id}, {line.countKey, count}, {line.askedKey, asked}};
}

/// The queue and what its last job gave.
Json describeFinished(Context& c, const Line& line, const Json& queue) {
    const Json& row = requireRow(c, line, queue[line.idKey]);
    const int64_t count = queue[line.countKey].asInt();
    return {{"queue", city::describeQueue(queue)},
            {line.record, describeStock(c, line, row)},
            {"training_info", trainingInfo(line, row["id"].asInt(), count, count)}};
}

/// The queue that the request names, which must be able to train the row.
Json& requireQueueFor(Context& c, const Line& line, const Json& row) {
    Json& queue = requireQueue(c, line.queues, c.params["queueid"]);
    require(line.traps || queue["train_queue"].asInt() == row["train_queue"].asInt(), kNoQueue);
    return queue;
}

struct Order {
    const Json& row;
    Json& queue;
    int64_t asked;
    int64_t count;
};

Order takeOrder(Context& c, const Line& line) {
    const Json& row = requireRow(c, line, c.params[line.idKey]);
    Json& queue = requireQueueFor(c, line, row);
    const int64_t asked = c.params[line.countKey].asInt();
    return {row, queue, asked, allowed(c, line, row, asked)};
}

/// An order that waits for its queue, which must be idle.
Order takeQueuedOrder(Context& c, const Line& line) {
    const Order order = takeOrder(c, line);
    require(!isRunning(order.queue), kQueueFull);
    return order;
}

Json startOrder(Context& c, const Line& line, const Order& order) {
    order.queue.merge({{line.idKey, order.row["id"]}, {line.countKey, order.count}});
    startJob(c, order.queue, trainingWork(c, order.row, order.count).taken());
    return {{"queue", city::describeQueue(order.queue)},
            {"training_info", trainingInfo(line, order.row["id"].asInt(), order.count, order.asked)}};
}

Json train(Context& c, const Line& line) {
    const Order order = takeQueuedOrder(c, line);
    Costs().add(order.row["rss"], order.count).pay(c);
    return startOrder(c, line, order);
}

/// The resource that the boxes of a group hold.
int32_t resourceOfGroup(Context& c, int64_t group) {
    for (const Json& tier : c.table("resources_tier")) {
        if (tier["group"].asInt() == group) return static_cast<int32_t>(tier["id"].asInt());
    }
    return 0;
}

/// The resources that an order buys for what its boxes do not cover, by id, and the diamonds that buy them.
struct Purchase {
    std::map<int32_t, int64_t> resources;
    int64_t diamonds = 0;

    std::string cell() const { return fmt::format("{};{}", static_cast<int32_t>(city::kDiamonds), diamonds); }
};

Purchase purchaseOf(Context& c) {
    Purchase purchase;
    const Json bought = c.params["resources"];
    for (auto& [resource, amount] : bought.members()) {
        const auto id = static_cast<int32_t>(c.table("resources_tier").require(resource)["id"].asInt());
        const auto lacking = static_cast<int64_t>(amount.asDouble());
        if (lacking < 1) continue;
        purchase.diamonds += city::priceOfResource(c, id, lacking);
        purchase.resources[id] += lacking;
    }
    return purchase;
}

/// Trained with the given resource boxes, each opened into what it holds, and with resources bought with diamonds
/// for what the boxes do not cover; then paid as "st". A box that holds no resource, or too few of anything, refuses
/// the whole order.
Json trainWithPurchase(Context& c) {
    const Order order = takeQueuedOrder(c, kTroops);
    const Json boxes = c.params["items"];
    for (auto& [itemId, used] : boxes.members()) {
        const int64_t count = used.asInt();
        if (count < 1) continue;
        const Json& row = c.table("item").require(itemId);
        const int32_t resource = resourceOfGroup(c, row["view_type"].asInt());
        require(resource != 0 && row["para2"].asInt() > 0, items::kNotEnoughItems);
        items::take(c, static_cast<int32_t>(row["id"].asInt()), count);
        city::give(c, resource, row["para2"].asInt() * count);
    }
    const Purchase purchase = purchaseOf(c);
    for (const auto& [resource, amount] : purchase.resources) city::give(c, resource, amount);
    if (purchase.diamonds > 0) city::pay(c, purchase.cell());
    Costs().add(order.row["rss"], order.count).pay(c);
    if (!boxes.empty()) items::pushBag(c);
    return startOrder(c, kTroops, order).with({{"type", 0}, {"used_diamond", purchase.diamonds}});
}

/// An order done at once may name no queue (0), since it waits in none: the reply shows the first queue that could
/// have taken it.
Order takeOrderAtOnce(Context& c, const Line& line) {
    if (c.params["queueid"].asInt() != 0) return takeOrder(c, line);
    const Json& row = requireRow(c, line, c.params[line.idKey]);
    Json* queue = nullptr;
    for (Json& candidate : queuesOf(c, line.queues)) {
        if (line.traps || candidate["train_queue"].asInt() == row["train_queue"].asInt()) {
            queue = &candidate;
            break;
        }
    }
    require(queue != nullptr, kNoQueue);
    const int64_t asked = c.params[line.countKey].asInt();
    return {row, *queue, asked, allowed(c, line, row, asked)};
}

/// An order done at once, with what it costs and the seconds that it is priced for.
struct AtOnce {
    Order order;
    Costs costs;
    int64_t seconds;
};

AtOnce takeAtOnce(Context& c, const Line& line) {
    const Order order = takeOrderAtOnce(c, line);
    return {order, Costs().add(order.row["rss"], order.count), trainingWork(c, order.row, order.count).priced()};
}

std::string priceOfTraining(Context& c, const Line& line) {
    const AtOnce job = takeAtOnce(c, line);
    return priceAtOnce(c, job.costs, job.seconds);
}

Json trainAtOnce(Context& c, const Line& line) {
    const AtOnce job = takeAtOnce(c, line);
    const Order& order = job.order;
    payAtOnce(c, job.costs, job.seconds);
    stockOf(c, line.stock)[order.row["id"]] += order.count;
    if (!line.traps) countTrained(c, order.count);
    return {{"queue", city::describeQueue(order.queue)},
            {line.record, describeStock(c, line, order.row)},
            {"training_info", trainingInfo(line, order.row["id"].asInt(), order.count, order.asked)}};
}

/// Answered also once time has finished the job.
Json complete(Context& c, const Line& line) {
    Json& queue = requireQueue(c, line.queues, c.params["queueid"]);
    if (isRunning(queue)) {
        require(isDue(c, queue), kNotDone);
        finishJob(c, line, queue);
    }
    require(queue[line.idKey].asInt() != 0, kNoQueue);
    return describeFinished(c, line, queue);
}

/// Gives back all that the job cost.
Json cancel(Context& c, const Line& line) {
    Json& queue = requireQueue(c, line.queues, c.params["queueid"]);
    // A job that time has finished meanwhile is none to stop.
    require(isRunning(queue), kNoQueue);
    Costs().add(requireRow(c, line, queue[line.idKey])["rss"], queue[line.countKey].asInt()).giveBack(c);
    stopJob(queue);
    queue.merge({{line.idKey, 0}, {line.countKey, 0}});
    return {{"queue", city::describeQueue(queue)}};
}

/// What a dismissal of `count` of the type `id` of a line's stock `stock` leaves: so many of them there, and the lord's
/// power less what they held of it. Refuses a type of another line, and more than the stock holds.
struct Dismissal {
    int64_t left = 0;
    int64_t power = 0;
};

Dismissal dismissalOf(Context& c, const Line& line, const char* stock, const Json& id, int64_t count) {
    requireRow(c, line, id);
    const int64_t held = std::as_const(c.player)["army"][stock][id].asInt();
    require(count >= 1 && count <= held, kTooFew);
    Json dismissed = Json::object();
    dismissed[id] = count;
    return {held - count, powerOf(c, dismissed)};
}

/// What a dismissal must leave in the lord's state: the count of the stock, and his power, counted again.
Json dismissalDues(Context& c, const Line& line, const char* stock, const Json& id, int64_t count) {
    const Dismissal dismissal = dismissalOf(c, line, stock, id, count);
    const Json& user = std::as_const(c.player)["user"];
    const char* counted = line.traps ? "trap_power" : "troop_power";
    const std::string type = id.isString() ? id.asString() : id.dump();
    return Json::array({stateDue(fmt::format("player.army.{}.{}", stock, type), dismissal.left),
                        stateDue(fmt::format("player.user.{}", counted), user[counted].asInt() - dismissal.power),
                        stateDue("player.user.power", user["power"].asInt() - dismissal.power)});
}

Json dismiss(Context& c, const Line& line, const Json& id, int64_t count) {
    const Json& row = requireRow(c, line, id);
    stockOf(c, line.stock)[id] = dismissalOf(c, line, line.stock, id, count).left;
    return {{line.record, describeStock(c, line, row)}};
}

// --- Healing

Json describeHospitalReply(Context& c) {
    return {{"queue", city::describeQueue(hospitalQueue(c))}, {"hospital", describeHospital(c)}};
}

/// The wounded that the request names, as far as there are any, and what healing them costs and takes.
struct Patients {
    Json counts = Json::object();
    int64_t asked = 0;
    int64_t healed = 0;
    Costs costs;
    Work work;
};

Patients takePatients(Context& c) {
    Patients patients;
    const double speed = effects::total(c, kHealingSpeed);
    Json& wounded = stockOf(c, kWounded);
    for (const auto& [id, count] : c.params["soldiers"].members()) {
        const Json& row = requireRow(c, kTroops, id);
        const int64_t asked = count.asInt();
        require(asked >= 0, kTooFew);
        const int64_t taken = std::min(asked, wounded[id].asInt());
        patients.asked += asked;
        if (taken < 1) continue;
        patients.healed += taken;
        patients.counts[id] = taken;
        wounded[id] -= taken;
        patients.costs.add(row["rss_heal"], taken);
        patients.work.add(row["time_heal"].asDouble(), speed, taken);
    }
    require(patients.healed >= 1, kTooFew);
    return patients;
}

Json describeHealing(Context& c, const Patients& patients) {
    return describeHospitalReply(c).with(
        {{"request_soldier_total", patients.asked}, {"soldier_total", patients.healed}});
}

Json heal(Context& c) {
    Json& queue = hospitalQueue(c);
    require(!isRunning(queue), kBusy);
    const Patients patients = takePatients(c);
    patients.costs.pay(c);
    queue["content"] = patients.counts;
    queue["help_id"] = 0;
    startJob(c, queue, patients.work.taken());
    return describeHealing(c, patients);
}

void giveHealed(Context& c, const Json& counts) {
    for (const auto& [id, count] : counts.members()) stockOf(c, kTroops.stock)[id] += count.asInt();
}

Json healAtOnce(Context& c) {
    const Patients patients = takePatients(c);
    payAtOnce(c, patients.costs, patients.work.priced());
    giveHealed(c, patients.counts);
    return describeHealing(c, patients);
}

void finishHealing(Context& c, Json& queue) {
    giveHealed(c, queue["content"]);
    stopJob(queue);
}

/// The hospital's one queue, which the request must name, by either of its ids.
Json& requireHospitalQueue(Context& c) {
    Json& queue = hospitalQueue(c);
    require(queue["id"] == c.params["queueid"] || queue["queue_id"] == c.params["queueid"], kNoQueue);
    return queue;
}

Json completeHealing(Context& c) {
    Json& queue = requireHospitalQueue(c);
    if (isRunning(queue)) {
        require(isDue(c, queue), kNotDone);
        finishHealing(c, queue);
    }
    require(!queue["content"].empty(), kNoQueue);
    return describeHospitalReply(c);
}

Json cancelHealing(Context& c) {
    Json& queue = requireHospitalQueue(c);
    require(isRunning(queue), kNoQueue);
    Costs refund;
    for (const auto& [id, count] : queue["content"].members()) {
        refund.add(requireRow(c, kTroops, id)["rss_heal"], count.asInt());
        stockOf(c, kWounded)[id] += count.asInt();
    }
    refund.giveBack(c);
    stopJob(queue);
    queue["content"] = Json::object();
    return describeHospitalReply(c);
}

Json dismissWounded(Context& c) {
    const Json id = c.params["dismiss_soldier_id"];
    stockOf(c, kWounded)[id] = dismissalOf(c, kTroops, kWounded, id, c.params["dismiss_soldier_nums"].asInt()).left;
    return describeHospitalReply(c);
}

// --- Hooks

void give(Context& c, const char* stock, const std::map<int32_t, int64_t>& counts) {
    for (const auto& [id, count] : counts) stockOf(c, stock)[id] += count;
}

void create(Context& c) {
    std::set<int64_t> barracks;
    for (const Json& row : c.table("arms_des")) {
        if (!isTrap(row)) barracks.insert(row["train_queue"].asInt());
    }
    for (const int64_t number : barracks) {
        queuesOf(c, kTroops.queues).push(newJobQueue(c, kTroops).with({{"train_queue", number}}));
    }
    queuesOf(c, kTraps.queues).push(newJobQueue(c, kTraps));
    const Json queue = newQueue(c);
    queuesOf(c, kHospitalQueues)
        .push(queue.with({{"queue_id", queue["id"]}, {"content", Json::object()}, {"help_id", 0}}));
    for (const char* stock : {kTroops.stock, kTraps.stock, kWounded}) stockOf(c, stock) = Json::object();
    give(c, kTroops.stock, kStartingTroops);
    countPower(c);
}

/// Some of every type that the city can train or build.
void develop(Context& c) {
    for (const Json& row : c.table("arms_des")) {
        if (!isUnlocked(c, row)) continue;
        const Json id = row["id"];
        if (isTrap(row)) {
            stockOf(c, kTraps.stock)[id] += kDevelopedTraps;
        } else {
            stockOf(c, kTroops.stock)[id] += kDevelopedTroops;
            stockOf(c, kWounded)[id] += kDevelopedWounded;
        }
    }
    countPower(c);
}

void finishDueJobs(Context& c) {
    for (const Line* line : {&kTroops, &kTraps}) {
        for (Json& queue : queuesOf(c, line->queues)) {
            if (isDue(c, queue)) finishJob(c, *line, queue);
        }
    }
    for (Json& queue : queuesOf(c, kHospitalQueues)) {
        if (isDue(c, queue)) finishHealing(c, queue);
    }
    // A state of before the army counted in the power catches up too.
    countPower(c);
}

/// The queues go with the city's lists.
void join(Context& c, Json& reply) {
    reply["barracks"] = describeBarracks(c);
    reply["traps"] = describeTraps(c);
}

/// A job that was sped up but goes on. The client takes the queue from a cancellation's reply as it is, and tells the
/// screens.
template <const char* kReply>
void announceQueue(Context& c, const Json& queue) {
    c.push(kReply, {{"queue", city::describeQueue(queue)}});
}

constexpr char kTrainingCancelled[] = "ecst";
constexpr char kTrapsCancelled[] = "ectt";
constexpr char kHealingCancelled[] = "ecsr";

const bool kAnnouncesSpeedUps = [] {
    city::onSpedUp(kTroops.queues, announceQueue<kTrainingCancelled>);
    city::onSpedUp(kTraps.queues, announceQueue<kTrapsCancelled>);
    city::onSpedUp(kHospitalQueues, announceQueue<kHealingCancelled>);
    return true;
}();

template <const Line& kLine>
Json dismissStock(Context& c) {
    return dismiss(c, kLine, c.params[kLine.idKey], c.params[kLine.countKey].asInt());
}

/// Each command of the army counts the lord's power again once it is done, so that the troops trained, the traps
/// built and those dismissed or released show in it at once.
std::vector<Command> countingPower(std::vector<Command> commands) {
    for (Command& command : commands) {
        command.run = [run = std::move(command.run)](Context& c) {
            Json reply = run(c);
            countPower(c);
            return reply;
        };
    }
    return commands;
}

const Registration kArmy({
    .name = "army",
    .commands = countingPower({
        {"gsi", describeSoldiers},
        {"tas",
         [](Context& c) {
             give(c, kTroops.stock, kTutorialTroops);
             return describeSoldiers(c);
         }},
        {"st", [](Context& c) { return train(c, kTroops); }},
        {"stb", trainWithPurchase},
        {"sti", [](Context& c) { return trainAtOnce(c, kTroops); }},
        {"stc", [](Context& c) { return complete(c, kTroops); }},
        {"cst", [](Context& c) { return cancel(c, kTroops); }},
        {"sd", dismissStock<kTroops>},
        {"gwai",
         [](Context& c) {
             return Json{{"traps", describeTraps(c)}};
         }},
        {"tt", [](Context& c) { return train(c, kTraps); }},
        {"tti", [](Context& c) { return trainAtOnce(c, kTraps); }},
        {"ttc", [](Context& c) { return complete(c, kTraps); }},
        {"ctt", [](Context& c) { return cancel(c, kTraps); }},
        {"td", dismissStock<kTraps>},
        {"sr", heal},
        {"sri", healAtOnce},
        {"src", completeHealing},
        {"csr", cancelHealing},
        {"dhs", dismissWounded},
        {"op", describeHospitalReply},
        {"gshi",
         [](Context& c) {
             return Json{{"barracks", describeBarracks(c)},
                         {"traps", describeTraps(c)},
                         {"hospital", describeHospital(c)},
                         {"embassy", describeReinforcements(c)}};
         }},
    }),
    .operations = countingPower({
        {"give troops",
         [](Context& c) { giveTroops(c, int32_t(c.params["troop"].asInt()), c.params["count"].asInt()); }},
        // Troops at home hit in a battle: {"wounded"} are those that the hospital took in.
        {"wound troops",
         [](Context& c) {
             return Json{{"wounded", wound(c, int32_t(c.params["troop"].asInt()), c.params["count"].asInt())}};
         }},
    }),
    .prices =
        {
            {"stb", [](Context& c) { return purchaseOf(c).cell(); }},
            {"sti", [](Context& c) { return priceOfTraining(c, kTroops); }},
            {"tti", [](Context& c) { return priceOfTraining(c, kTraps); }},
            {"sr", [](Context& c) { return takePatients(c).costs.cell(); }},
            {"sri",
             [](Context& c) {
                 const Patients patients = takePatients(c);
                 return priceAtOnce(c, patients.costs, patients.work.priced());
             }},
        },
    // A dismissal gives nothing that the lord holds: it leaves fewer of the type, and frees the power that they held.
    .gifts =
        {
            {"sd",
             [](Context& c) {
                 return dismissalDues(c, kTroops, kTroops.stock, c.params[kTroops.idKey],
                                      c.params[kTroops.countKey].asInt());
             }},
            {"td",
             [](Context& c) {
                 return dismissalDues(c, kTraps, kTraps.stock, c.params[kTraps.idKey],
                                      c.params[kTraps.countKey].asInt());
             }},
            {"dhs",
             [](Context& c) {
                 return dismissalDues(c, kTroops, kWounded, c.params["dismiss_soldier_id"],
                                      c.params["dismiss_soldier_nums"].asInt());
             }},
        },
    .onNewPlayer = create,
    .onDevelop = develop,
    .onTimePassed = finishDueJobs,
    .onJoin = join,
});

}  // namespace

std::map<int32_t, double> upkeepPerHour(Context& c, const std::map<int32_t, double>& totals) {
    const auto percentOf = [&](int32_t effect) {
        const auto found = totals.find(effect);
        return found == totals.end() ? 0.0 : found->second;
    };
    // The percents of the effects that cover a troop, as their "param2" lists the troops.
    const Table& kinds = c.table("effect");
    const auto covering = [&](const std::string& troop, const auto& effects) {
        double percent = 0;
        for (const int32_t effect : effects) {
            if (kinds[effect]["param2"].asString().find(troop) != std::string::npos) percent += percentOf(effect);
        }
        return percent;
    };
    std::vector<int32_t> paid(kUpkeepEffectCount);
    std::iota(paid.begin(), paid.end(), kFirstUpkeepEffect);
    std::vector<int32_t> efficiency = {kUpkeepEfficiency};
    // The lord's own efficiency counts while he is in the city or just outside it.
    if (std::as_const(c.player)["general"]["status"].asInt() <= kLordOutside) efficiency.push_back(kLordEfficiency);

    const Json& home = std::as_const(c.player)["army"][kTroops.stock];
    Json away = Json::object();
    for (const Json& march : std::as_const(c.player)["marches"]["slots"]) {
        for (const auto& [id, count] : march["march_content"].members()) away[id] = away[id].asInt() + count.asInt();
    }
    std::map<int32_t, double> eaten;
    for (const Json& row : c.table("arms_des")) {
        const std::string id = row["id"].asString();
        const double upkeep = row["upkeep"].asDouble();
        if (isTrap(row) || upkeep <= 0) continue;
        const double paidPercent = std::max(0.0, kWhole - covering(id, paid));
        const double efficient = std::max(1.0, kWhole + covering(id, efficiency));
        double& total = eaten[static_cast<int32_t>(row["type_upkeep"].asInt())];
        for (const int64_t count : {home[id].asInt(), away[id].asInt()})
            total = std::trunc(upkeep * static_cast<double>(count) * paidPercent / efficient + total);
    }
    const double kept = std::max(0.0, kWhole - percentOf(kUpkeepReduction) - percentOf(kExtraUpkeepReduction));
    for (auto& [resource, amount] : eaten) amount = amount * kept / kWhole;
    return eaten;
}

int64_t troops(Context& c, int32_t soldierId) { return stockOf(c, kTroops.stock)[soldierId].asInt(); }

void giveTroops(Context& c, int32_t soldierId, int64_t amount) {
    Json& stock = stockOf(c, kTroops.stock)[soldierId];
    stock = std::max<int64_t>(stock.asInt() + amount, 0);
}

namespace {

/// The troops of the healing that runs; a finished one keeps its content only to answer a late finish.
Json beingHealed(Context& c) {
    Json& queue = hospitalQueue(c);
    return isRunning(queue) ? queue["content"] : Json::object();
}

/// The beds that neither the wounded nor those being healed take.
int64_t freeBeds(Context& c) {
    return std::max<int64_t>(beds(c) - total(stockOf(c, kWounded)) - total(beingHealed(c)), 0);
}

}  // namespace

int64_t wound(Context& c, int32_t soldierId, int64_t amount) {
    const int64_t hit = std::clamp<int64_t>(amount, 0, troops(c, soldierId));
    const int64_t taken = std::min(hit, freeBeds(c));
    giveTroops(c, soldierId, -hit);
    if (taken > 0) stockOf(c, kWounded)[soldierId] += taken;
    countPower(c);
    return taken;
}

Json admitWounded(Context& c, const Json& lost) {
    Json admitted = Json::object();
    int64_t room = freeBeds(c);
    for (const auto& [id, count] : lost.members()) {
        const int64_t taken = std::min(room, count.asInt());
        if (taken < 1) continue;
        stockOf(c, kWounded)[id] += taken;
        admitted[id] = taken;
        room -= taken;
        ranks::countDeed(c, "enter_hospital_troop", taken);
    }
    countPower(c);
    return admitted;
}

int64_t powerOf(Context& c, const Json& counts) {
    int64_t power = 0;
    for (const auto& [id, count] : counts.members()) power += c.table("arms_des")[id]["power"].asInt() * count.asInt();
    return power;
}

void countPower(Context& c) {
    const int64_t troops = powerOf(c, stockOf(c, kTroops.stock)) + powerOf(c, troopsAway(c)) +
                           powerOf(c, stockOf(c, kWounded)) + powerOf(c, beingHealed(c));
    const int64_t traps = powerOf(c, stockOf(c, kTraps.stock));
    const Json& counted = std::as_const(c.player)["user"];
    const int64_t gained = troops - counted["troop_power"].asInt() + traps - counted["trap_power"].asInt();
    if (troops == counted["troop_power"].asInt() && traps == counted["trap_power"].asInt()) return;
    Json& user = c.player["user"];
    user.merge({{"power", user["power"].asInt() + gained}, {"troop_power", troops}, {"trap_power", traps}});
    c.push("ppower", {{"power", user["power"]}});
}

Json describeBarracks(Context& c) { return describeStocks(c, kTroops); }

Json describeSoldiers(Context& c) { return superbeasts::describeAll(c).merge({{"barracks", describeBarracks(c)}}); }
Json describeTraps(Context& c) { return describeStocks(c, kTraps); }

// The troops being healed still lie in the hospital's beds until their healing ends.
Json describeHospital(Context& c) {
    Json content = Json::object();
    const Json healing = beingHealed(c);
    for (const Json* counts : {static_cast<const Json*>(&stockOf(c, kWounded)), &healing}) {
        for (const auto& [id, count] : counts->members()) {
            if (count.asInt() > 0) content[id] = content[id].asInt() + count.asInt();
        }
    }
    return {{"store_max", beds(c)}, {"content", content}};
}

// The allies' troops that stay in the city, as the headquarters counts them.
Json describeReinforcements(Context& c) {
    const Json soldiers = helps::reinforcingTroops(c);
    int64_t count = 0;
    for (const auto& [id, troops] : soldiers.members()) count += troops.asInt();
    return {{"reinforcement", count}, {"reinforcement_max", helps::roomFor(c)}, {"soldiers", soldiers}};
}

}  // namespace sandbox::army
