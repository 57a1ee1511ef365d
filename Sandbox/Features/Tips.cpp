// memory("tips"): by player, the counters as he was last told them in this session.

#include "Sandbox/Features/Tips.h"

#include <utility>
#include <vector>

#include "Sandbox/Feature.h"

namespace sandbox {
namespace {

/// The notices of resources, by how they came or went, each a number that the game reads alike.
constexpr int32_t kResourcesAdded = 9;
constexpr int32_t kResourcesCut = 10;
/// After every other feature's time has passed, so that the counters count what fell due.
constexpr int32_t kCountersOrder = 1000;

std::vector<tips::Counter>& counters() {
    static std::vector<tips::Counter> all;
    return all;
}

/// Tells the lord every counter that differs from what he was told, or all of them.
void tellCounters(Context& lord, bool all) {
    if (!lord.isOnline()) return;
    Json counts = Json::object();
    for (const tips::Counter& counter : counters()) counts[counter.key] = counter.count(lord);
    const Json& told = std::as_const(lord.memory("tips"))[lord.uid];
    Json changed = Json::object();
    for (const auto& [key, count] : counts.members()) {
        if (all || told[key] != count) changed[key] = count;
    }
    if (changed.empty()) return;
    lord.memory("tips")[lord.uid] = std::move(counts);
    lord.push("pmui", {{"tips", std::move(changed)}});
}

const Registration kTips({
    .name = "tips",
    .order = kCountersOrder,
    .onTimePassed = [](Context& c) { tellCounters(c, false); },
    .onLoggedIn = [](Context& c) { tellCounters(c, true); },
});

}  // namespace

tips::Counters::Counters(std::initializer_list<Counter> added) {
    counters().insert(counters().end(), added.begin(), added.end());
}

void tips::recount(Context& lord) { tellCounters(lord, false); }

void tips::tell(Context& lord, Tip tip, Json params) {
    if (lord.isOnline()) lord.push("pmt", {{"type", static_cast<int32_t>(tip)}, {"params", std::move(params)}});
}

void tips::tellResources(Context& lord, const Json& amounts, bool added) {
    if (!lord.isOnline() || amounts.empty()) return;
    lord.push("pmt", {{"type", added ? kResourcesAdded : kResourcesCut},
                      {"params", {{"rss", amounts}, {"symbol", added ? "+" : "-"}}}});
}

}  // namespace sandbox
