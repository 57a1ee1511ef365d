// The warehouse's protection of resources: how much of each resource the player has set aside from plunder.
//
// player["warehouse"]["protect"]: resource id (as text) to the protected amount.

#include "Sandbox/Features/Warehouse.h"

#include <string>
#include <utility>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Effects.h"

namespace sandbox {
namespace {

// The protection capacity: a value, raised by a percent.
constexpr int32_t kCapacityEffect = 2030;
constexpr int32_t kCapacityPercentEffect = 2039;
constexpr double kPercent = 100;

Json& protection(Context& c) { return c.player["warehouse"]["protect"]; }

int64_t capacity(Context& c) {
    const double base = effects::total(c, kCapacityEffect);
    return static_cast<int64_t>(base * (1 + effects::total(c, kCapacityPercentEffect) / kPercent));
}

/// The protected amounts as the client reads them beside the resources: [{"rss_id", "rss_protect"}].
Json describe(Context& c) {
    Json list = Json::array();
    for (auto& [id, amount] : protection(c).members()) {
        list.push({{"rss_id", Json(id).asInt()}, {"rss_protect", amount.asInt()}});
    }
    return list;
}

Json save(Context& c) {
    Json chosen = Json::object();
    int64_t sum = 0;
    for (auto& [id, amount] : c.params["protect"].members()) {
        c.table("resources_tier").require(id);
        const int64_t value = amount.asInt();
        require(value >= 0);
        sum += value;
        chosen[id] = value;
    }
    require(sum <= capacity(c));
    protection(c) = chosen;
    return {{"user_resource", describe(c)}};
}

const Registration kWarehouse({
    .name = "warehouse",
    .commands = {{"srp", save}},
    .onJoin =
        [](Context& c, Json& reply) {
            // The join's resource list carries each protected amount.
            for (Json& entry : reply["resource"]) {
                entry["rss_protect"] = protection(c)[entry["rss_id"].asString()].asInt();
            }
        },
});

}  // namespace

int64_t warehouse::protectedAmount(Context& c, int32_t resource) {
    return std::as_const(c.player)["warehouse"]["protect"][std::to_string(resource)].asInt();
}

}  // namespace sandbox
