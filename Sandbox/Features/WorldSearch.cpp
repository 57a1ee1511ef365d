// What the world search offers: the kinds of target of the search table, in the table's order. The search itself
// ("mq") reads the map, in World.cpp.

#include <algorithm>
#include <utility>
#include <vector>

#include "Sandbox/Feature.h"

namespace sandbox {
namespace {

Json offerSearchKinds(Context& c) {
    std::vector<std::pair<int64_t, int64_t>> kinds;
    for (const Json& row : c.table("search")) kinds.emplace_back(row["order"].asInt(), row["id"].asInt());
    std::ranges::sort(kinds);
    Json ids = Json::array();
    for (const auto& [order, id] : kinds) ids.push(id);
    return {{"search_ids", ids}};
}

const Registration kWorldSearch({
    .name = "world_search",
    .commands = {{"omaasc", offerSearchKinds}},
});

}  // namespace
}  // namespace sandbox
