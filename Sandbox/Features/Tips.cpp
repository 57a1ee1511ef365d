#include "Sandbox/Features/Tips.h"

namespace sandbox {
namespace {

/// The notices of resources, by how they came or went, each a number that the game reads alike.
constexpr int32_t kResourcesAdded = 9;
constexpr int32_t kResourcesCut = 10;

}  // namespace

void tips::tell(Context& lord, Tip tip, Json params) {
    if (lord.isOnline()) lord.push("pmt", {{"type", static_cast<int32_t>(tip)}, {"params", std::move(params)}});
}

void tips::tellResources(Context& lord, const Json& amounts, bool added) {
    if (!lord.isOnline() || amounts.empty()) return;
    lord.push("pmt", {{"type", added ? kResourcesAdded : kResourcesCut},
                      {"params", {{"rss", amounts}, {"symbol", added ? "+" : "-"}}}});
}

}  // namespace sandbox
