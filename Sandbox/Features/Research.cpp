// The technologies of the academy and the research queue's jobs.
//
// player["research"]["tree"]: technology id to the level researched, as the join reply sends it. What the levels give
// to the lord's power is counted in player["user"]["research_power"], and added to his power.
// player["queue"]["research_queue"]: made by the city; this feature runs its jobs ({"status", "techid", "starttime",
// "endtime"}, times in seconds). A finished job keeps its "techid", so that a late completion is answered.

#include "Sandbox/Features/Research.h"

#include <utility>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Lord.h"

namespace sandbox::research {
namespace {

constexpr int32_t kBusy = 1;

// The refusal codes, whose texts the client shows.
constexpr int32_t kNoSuchTechnology = 122001;
constexpr int32_t kTopLevel = 122002;
constexpr int32_t kQueueBusy = 122004;
constexpr int32_t kNoQueue = 122005;
constexpr int32_t kNotDone = 122006;

Json& tree(Context& c) { return c.player["research"]["tree"]; }
Json& queues(Context& c) { return c.player["queue"][city::kResearchQueues]; }

Json& requireQueue(Context& c, const Json& id) {
    Json* queue = queues(c).find("id", id);
    require(queue != nullptr, kNoQueue);
    return *queue;
}

bool isBusy(const Json& queue) { return queue["status"].asInt() != 0; }

/// Each "id;level" of a cell is met by `levelOf`.
template <class LevelOf>
bool meets(const Json& cell, LevelOf levelOf) {
    for (const Json& part : cell.split('|')) {
        const Json pair = part.split(';');
        if (pair.size() >= 2 && levelOf(static_cast<int32_t>(pair.at(0).asInt())) < pair.at(1).asInt()) return false;
    }
    return true;
}

/// The row of the technology's next level, once its rules allow that level.
const Json& nextLevel(Context& c, const Json& techId) {
    const Json& desc = c.table("science_des").require(techId);
    const int64_t level = tree(c)[techId].asInt() + 1;
    require(level <= desc["max_level"].asInt(), kTopLevel);
    const Json& row = c.table("science")[techId.asInt() + level - 1];
    require(row["type"] == desc["id"] && row["lv_science"].asInt() == level, kNoSuchTechnology);
    const bool researched = meets(row["condition_science"], [&](int32_t id) { return tree(c)[id].asInt(); });
    const bool built = meets(row["condition_building"], [&](int32_t type) { return city::level(c, type); });
    require(researched && built, kMissingPrerequisites);
    require(std::ranges::none_of(queues(c), [&](const Json& q) { return isBusy(q) && q["techid"] == techId; }),
            kQueueBusy);
    return row;
}

/// The lord's power follows the technologies' levels, each row's figure counting the levels below it too: what they
/// give beyond what it counts of them is added to it, and the client is told. A state of before this count catches up.
void countResearchPower(Context& c) {
    int64_t power = 0;
    for (const auto& [id, level] : levels(c)) power += c.table("science")[id + level - 1]["power"].asInt();
    const int64_t counted = std::as_const(c.player)["user"]["research_power"].asInt();
    if (power == counted) return;
    Json& user = c.player["user"];
    user["research_power"] = power;
    user["power"] = user["power"].asInt() + power - counted;
    c.push("ppower", {{"power", user["power"]}});
}

/// Raises the technology a level, and gives the reply's "node"; what the level adds reaches the client with it, and
/// what it adds to the lord's power is told at once.
Json raise(Context& c, const Json& techId) {
    const double scouting = effects(c)[kScoutingEffect];
    tree(c)[techId] += 1;
    countResearchPower(c);
    effects::refresh(c);
    // The game reads how far its scouts see from the lord's own profile alone.
    if (effects(c)[kScoutingEffect] != scouting) lord::tellProfile(c);
    return {{techId.asString(), tree(c)[techId]}};
}

/// Ends a queue's job and gives the reply that tells of it.
Json finish(Context& c, Json& queue) {
    queue.merge({{"status", 0}, {"starttime", 0}, {"endtime", 0}});
    city::clearBoosts(queue);
    return {{"queue", city::describeQueue(queue)}, {"node", raise(c, queue["techid"])}};
}

// The effects that shorten a research: a flat saving, then speeds in percent.
constexpr int32_t kResearchSecondsSaved = 2011;
constexpr int32_t kResearchSpeed = 2010;
constexpr int32_t kEventResearchSpeed = 10026;

/// A level's research time as its window shows it.
int64_t researchSeconds(Context& c, const Json& row) {
    return effects::workSeconds(c, row["time"].asDouble(), kResearchSecondsSaved,
                                {kResearchSpeed, kEventResearchSpeed});
}

/// What a research in a queue takes: its level's costs.
std::string priceInQueue(Context& c) { return nextLevel(c, c.params["techid"])["rss"].asString(); }

Json research(Context& c) {
    const Json techId = c.params["techid"];
    const Json& row = nextLevel(c, techId);
    Json& queue = requireQueue(c, c.params["queueid"]);
    require(!isBusy(queue), kQueueBusy);
    city::pay(c, priceInQueue(c));
    const int64_t seconds = researchSeconds(c, row);
    queue.merge({{"status", kBusy},
                 {"techid", techId.asInt()},
                 {"starttime", c.nowSeconds()},
                 {"endtime", c.nowSeconds() + seconds},
                 {"help_id", 0}});
    if (seconds <= 0) return finish(c, queue);
    return {{"queue", city::describeQueue(queue)}};
}

/// What a research at once takes, as its window prices it, as a cost cell: what the city holds of the costs, and
/// diamonds for what it lacks and for the time.
std::string priceAtOnce(Context& c) {
    const Json& row = nextLevel(c, c.params["techid"]);
    return city::atOnce(c, row["rss"].asString(), city::diamondsForTime(c, researchSeconds(c, row)));
}

Json researchAtOnce(Context& c) {
    city::pay(c, priceAtOnce(c));
    return {{"node", raise(c, c.params["techid"])}};
}

Json complete(Context& c) {
    Json& queue = requireQueue(c, c.params["queueid"]);
    if (isBusy(queue)) {
        require(queue["endtime"].asInt() <= c.nowSeconds(), kNotDone);
        return finish(c, queue);
    }
    // Finished already, by time or a speed-up: tell how it ended.
    const Json techId = queue["techid"];
    require(techId.asInt() != 0, kNotDone);
    return {{"queue", city::describeQueue(queue)}, {"node", {{techId.asString(), tree(c)[techId]}}}};
}

/// What a cancelled research gives back of each of its costs, as its confirmation warns: half, in whole units.
constexpr int64_t kRefundShare = 2;

Json cancel(Context& c) {
    Json& queue = requireQueue(c, c.params["queueid"]);
    require(isBusy(queue), kNoQueue);
    const Json techId = queue["techid"];
    const int64_t level = tree(c)[techId].asInt() + 1;
    for (const Json& part : c.table("science")[techId.asInt() + level - 1]["rss"].split('|')) {
        const Json pair = part.split(';');
        if (pair.size() >= 2)
            city::give(c, static_cast<int32_t>(pair.at(0).asInt()), pair.at(1).asInt() / kRefundShare);
    }
    queue.merge({{"status", 0}, {"starttime", 0}, {"endtime", 0}, {"techid", 0}});
    city::clearBoosts(queue);
    return {{"queue", city::describeQueue(queue)}};
}

void finishDueJobs(Context& c) {
    for (Json& queue : queues(c)) {
        if (isBusy(queue) && queue["endtime"].asInt() <= c.nowSeconds()) c.push("erc", finish(c, queue));
    }
    countResearchPower(c);
}

void join(Context& c, Json& reply) {
    Json& levels = reply["research"]["tree"];
    levels = Json::object();
    levels.merge(tree(c));
}

const Registration kResearch({
    .name = "research",
    .commands = {{"r", research}, {"ri", researchAtOnce}, {"rc", complete}, {"cr", cancel}},
    .prices = {{"r", priceInQueue}, {"ri", priceAtOnce}},
    .onNewPlayer = [](Context& c) { tree(c) = Json::object(); },
    .onTimePassed = finishDueJobs,
    .onJoin = join,
});

/// A job that a speed-up shortened but did not finish is told as a research reply with its queue.
const bool kToldOfSpeedUps = (city::onSpedUp(city::kResearchQueues,
                                             [](Context& c, const Json& queue) {
                                                 c.push("er", {{"queue", city::describeQueue(queue)}});
                                             }),
                              true);

}  // namespace

std::map<int32_t, int32_t> levels(Context& c) {
    std::map<int32_t, int32_t> all;
    for (const auto& [id, level] : tree(c).members()) {
        if (level.asInt() > 0) all[static_cast<int32_t>(Json(id).asInt())] = static_cast<int32_t>(level.asInt());
    }
    return all;
}

std::map<int32_t, double> effects(Context& c) {
    std::map<int32_t, double> totals;
    for (const auto& [id, level] : levels(c)) effects::addCell(totals, c.table("science")[id + level - 1]["effects"]);
    return totals;
}

namespace {

/// What the researched levels give counts among the city's effects, as the research part of each.
Json treeRead(Context& c) { return std::as_const(c.player)["research"]["tree"]; }

const effects::SourceRegistration kResearchGrants("tech", effects, treeRead);

}  // namespace

}  // namespace sandbox::research
