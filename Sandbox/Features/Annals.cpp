// The kingdom's annals. world("annals")["list"] holds every record as the client reads it: {"id", "name", "des",
// "image", "type", "timestamp" (s), "name_params", "des_params"}; the kingdom's founding is the first.

#include "Sandbox/Features/Annals.h"

#include "Sandbox/Feature.h"

namespace sandbox {
namespace {

constexpr char kFoundedTitle[] = "600440";
constexpr char kFoundedText[] = "600441";
/// How long before the first player the kingdom opened.
constexpr int64_t kKingdomAgeMs = 30 * kDayMs;

Json& records(Context& c) { return c.world("annals")["list"]; }

void foundKingdom(Context& c) {
    Json& founding = annals::record(c, kFoundedTitle, kFoundedText, Json::array(),
                                    Json::array({std::to_string(kServerId)}), "annals_kingdom.png");
    founding["timestamp"] = (c.now - kKingdomAgeMs) / 1000;
}

/// Newest first, as the screen shows them.
Json newestRecords(Context& c) {
    Json newest = Json::array();
    const Json& all = records(c);
    for (size_t i = all.size(); i-- > 0;) newest.push(all.at(i));
    return {{"list", newest}};
}

const Registration kAnnalsFeature({
    .name = "annals",
    // Before the alliances that the new world seeds, whose founding it records.
    .order = -1,
    .commands = {{"ga", newestRecords}},
    .onNewWorld = foundKingdom,
});

}  // namespace

Json& annals::record(Context& c, const std::string& nameKey, const std::string& desKey, Json nameParams, Json desParams,
                     const std::string& image) {
    return records(c).push({{"id", c.nextId("annal")},
                            {"name", nameKey},
                            {"des", desKey},
                            {"image", image},
                            {"type", 1},
                            {"timestamp", c.nowSeconds()},
                            {"name_params", std::move(nameParams)},
                            {"des_params", std::move(desParams)}});
}

}  // namespace sandbox
