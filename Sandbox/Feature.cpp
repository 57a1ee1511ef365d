#include "Sandbox/Feature.h"

#include <algorithm>
#include <tuple>

namespace sandbox {
namespace {

// Changes only while the program is being loaded.
std::vector<Feature>& features() {
    static std::vector<Feature> list;
    return list;
}

}  // namespace

Registration::Registration(Feature feature) {
    const auto later = std::find_if(features().begin(), features().end(), [&](const Feature& other) {
        return std::tie(feature.order, feature.name) < std::tie(other.order, other.name);
    });
    features().insert(later, std::move(feature));
}

const std::vector<Feature>& getFeatures() { return features(); }

}  // namespace sandbox
