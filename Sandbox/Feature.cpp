/*
 * Keeps the list of features sorted while registrations fill it, and sums up the goods that a
 * command takes.
 */
#include "Sandbox/Feature.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

namespace sandbox {
namespace {

// Changes only while the program is being loaded.
std::vector<Feature>& features() {
    // Made on first use, so registrations in other source files may run in whatever order.
    static std::vector<Feature> list;
    return list;
}

}  // namespace

Registration::Registration(Feature feature) {
    // Inserting before the first later feature keeps the list sorted: order -1 lands ahead of 0,
    // and equals stay in order of arrival.
    const auto later = std::find_if(features().begin(), features().end(), [&](const Feature& other) {
        return std::tie(feature.order, feature.name) < std::tie(other.order, other.name);
    });
    features().insert(later, std::move(feature));
}

const std::vector<Feature>& getFeatures() { return features(); }

Json takingPrice(const std::string& cell, const std::vector<Taken>& takes) {
    // Keys view the holdings' texts in `takes`, which outlives the map.
    std::map<std::pair<std::string_view, int64_t>, int64_t> counts;
    for (const Taken& taken : takes) {
        if (taken.count > 0) counts[{taken.holding, taken.good}] += taken.count;
    }
    Json listed = Json::array();
    for (const auto& [good, count] : counts) listed.push(goodOf(good.first, Json(good.second), count));
    return {{"resources", cell}, {"takes", listed}};
}

}  // namespace sandbox
