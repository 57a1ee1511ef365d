// The city's resources, which its buildings produce as time passes.
//
// player["resources"]: "amounts" (resource id to the amount, with its fraction) and "time", when they were last brought
// up to date. Production and storage are the totals of the effects that the resource's "resources_tier" row names, as
// every source of effects gives them (the buildings, the temples, the research, the buffs and the rest, as the game is
// told them): the amount grows by the hourly production, less what the troops eat of it, until it reaches the storage
// limit, and an amount above the limit neither grows nor falls back to it, as the game projects it.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Army.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Effects.h"

namespace sandbox::city {
namespace {

constexpr double kPercent = 100;

// Silver enough for a new lord to scout a developed neighbour in the first hour. The steward's welcome, which comes as
// he is made, brings 2,000 wood and food more: 3,000 of each in all.
const Json kStartingAmounts = {{Json(kStone).asString(), 1000}, {Json(kWood).asString(), 1000},
                               {Json(kIron).asString(), 500},   {Json(kFood).asString(), 1000},
                               {Json(kGold).asString(), 10000}, {Json(kDiamonds).asString(), 500}};
/// The resources that the village names, as the join reply's "village" holds them.
constexpr std::pair<Resource, const char*> kVillageNames[] = {
    {kWood, "wood"}, {kIron, "iron"}, {kFood, "food"}, {kGold, "gold"}, {kStone, "stone"}};
constexpr int64_t kDevelopedAmount = 20'000'000;
constexpr int64_t kDevelopedDiamonds = 1'000'000;

double sumOf(const std::map<int32_t, double>& effects, const Json& cell) {
    double total = 0;
    for (const Json& id : cell.split('|')) {
        if (const auto found = effects.find(static_cast<int32_t>(id.asInt())); found != effects.end())
            total += found->second;
    }
    return total;
}

struct Rates {
    double perHour = 0;
    double limit = 0;
};

Rates workOutRates(Context& c, const std::map<int32_t, double>& effects, int32_t resource) {
    const Json& tier = c.table("resources_tier")[resource];
    if (tier.isNull()) return {};
    const double percent = std::max(0.0, kPercent + sumOf(effects, tier["effect_production_add"]));
    return {.perHour = sumOf(effects, tier["effect_production_base"]) * percent / kPercent,
            .limit = sumOf(effects, tier["effect_store"])};
}

/// Time passes before every command, and each time every resource asks for its rates: those worked out last serve
/// again while the tables and the effects are the same.
Rates ratesOf(Context& c, const std::map<int32_t, double>& effects, int32_t resource) {
    struct Kept {
        std::string tablesVersion;
        std::map<int32_t, double> effects;
        std::map<int32_t, Rates> rates;
    };
    thread_local Kept kept;
    if (kept.tablesVersion != c.tablesVersion() || kept.effects != effects) kept = {c.tablesVersion(), effects, {}};
    if (const auto found = kept.rates.find(resource); found != kept.rates.end()) return found->second;
    return kept.rates[resource] = workOutRates(c, effects, resource);
}

/// The amount after `elapsed` milliseconds, by the same rule as the client's projection.
double grown(double held, const Rates& rates, int64_t elapsed) {
    const double change = rates.perHour * static_cast<double>(elapsed) / static_cast<double>(kHourMs);
    const double projected = held + change;
    if (projected < rates.limit) return std::max(projected, 0.0);
    return change < 0 ? projected : std::max(held, rates.limit);
}

Json& amounts(Context& c) { return c.player["resources"]["amounts"]; }

/// Brings every amount up to now.
void produce(Context& c) {
    Json& state = c.player["resources"];
    const int64_t elapsed = c.now - state["time"].asInt(c.now);
    state["time"] = c.now;
    if (elapsed <= 0) return;
    const auto totals = effects::totals(c);
    const auto eaten = army::upkeepPerHour(c, totals);
    for (auto& [id, held] : state["amounts"].members()) {
        const auto resource = static_cast<int32_t>(Json(id).asInt());
        Rates rates = ratesOf(c, totals, resource);
        if (const auto upkeep = eaten.find(resource); upkeep != eaten.end()) rates.perHour -= upkeep->second;
        held = grown(held.asDouble(), rates, elapsed);
    }
}

int64_t whole(const Json& held) { return static_cast<int64_t>(std::floor(held.asDouble())); }

/// The parts of a cost cell, "600001;500|600003;400", each `times` over.
std::map<int32_t, int64_t> costsOf(const std::string& cell, int64_t times) {
    std::map<int32_t, int64_t> costs;
    for (const Json& part : Json(cell).split('|')) {
        const Json pair = part.split(';');
        if (pair.size() < 2) continue;
        costs[static_cast<int32_t>(pair.at(0).asInt())] += pair.at(1).asInt() * times;
    }
    return costs;
}

void start(Context& c) { c.player["resources"] = {{"amounts", kStartingAmounts}, {"time", c.now}}; }

void developResources(Context& c) {
    for (auto& [id, held] : amounts(c).members())
        held = Json(id).asInt() == kDiamonds ? kDevelopedDiamonds : kDevelopedAmount;
}

const Registration kResources({
    .name = "resources",
    .order = -60,
    .commands = {{"syncr", [](Context& c) { pushResources(c); }}},
    .onNewPlayer = start,
    .onDevelop = developResources,
    .onTimePassed = produce,
    .onJoin =
        [](Context& c, Json& reply) {
            reply["resource"] = describeResources(c);
            // The village tells the same amounts by name.
            for (const auto& [resource, name] : kVillageNames)
                reply["village"][name] = whole(std::as_const(amounts(c))[static_cast<int32_t>(resource)]);
        },
});

}  // namespace

int64_t amount(Context& c, int32_t resource) {
    produce(c);
    return whole(amounts(c)[resource]);
}

void give(Context& c, int32_t resource, int64_t amount) {
    produce(c);
    Json& held = amounts(c)[resource];
    held = std::max(0.0, held.asDouble() + static_cast<double>(amount));
    pushResources(c);
}

void pay(Context& c, const std::string& costs, int64_t times) {
    produce(c);
    const auto parts = costsOf(costs, times);
    for (const auto& [resource, needed] : parts) require(whole(amounts(c)[resource]) >= needed, kNotEnoughResources);
    for (const auto& [resource, needed] : parts) {
        Json& held = amounts(c)[resource];
        held = held.asDouble() - static_cast<double>(needed);
    }
    pushResources(c);
}

Json describeResources(Context& c) {
    produce(c);
    Json list = Json::array();
    for (const auto& [id, held] : amounts(c).members())
        list.push({{"rss_id", Json(id).asInt()}, {"rss_value", whole(held)}});
    return list;
}

void pushResources(Context& c) { c.push("pr", {{"resource", describeResources(c)}}); }

double productionPerHour(Context& c, int32_t resource) { return ratesOf(c, effects::totals(c), resource).perHour; }

double storageLimit(Context& c, int32_t resource) { return ratesOf(c, effects::totals(c), resource).limit; }

}  // namespace sandbox::city
