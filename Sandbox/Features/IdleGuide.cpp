// The idle guide: what the steward says, or gives, to a lord who has left the city or the world map untouched a
// while. Its entries are those of the data file's idle guide reply ("ig"), each offered where its flags say (the city,
// the world map), from the headquarters' level "lv_sh" on, "num" times at most; of those that may be offered, the one
// of the lowest "order". An entry that shows a reward gives it as it is offered: the window's buttons only close it.
//
// player["idle_guide"]: entry id to {"times"}, how often it was offered.

#include <cstdint>
#include <iterator>
#include <utility>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"

namespace sandbox {
namespace {

constexpr int32_t kGuidesHeadquarters = 100000;
/// The places that ask, by the request's "type", and the flag of an entry that may be offered there.
const char* const kPlaceFlags[] = {"open_idle_city", "open_idle_world"};
/// An entry that shows a story line; the others show their reward.
constexpr int64_t kStoryLine = 0;

bool mayOffer(Context& c, const Json& entry, const char* place) {
    const Json& shown = std::as_const(c.player)["idle_guide"][entry["id"].asString()];
    return entry[place].asInt() == 1 && city::level(c, kGuidesHeadquarters) >= entry["lv_sh"].asInt() &&
           shown["times"].asInt() < entry["num"].asInt();
}

Json idleGuide(Context& c) {
    const int64_t type = c.params["type"].asInt();
    if (type < 0 || type >= static_cast<int64_t>(std::size(kPlaceFlags))) return Json::object();
    const Json entries = c.canned("ig")["idle_items"];
    const Json* chosen = nullptr;
    for (const Json& entry : entries) {
        if (mayOffer(c, entry, kPlaceFlags[type]) && (!chosen || entry["order"].asInt() < (*chosen)["order"].asInt()))
            chosen = &entry;
    }
    if (!chosen) return Json::object();
    Json& shown = c.player["idle_guide"][(*chosen)["id"].asString()];
    shown = {{"times", shown["times"].asInt() + 1}};
    if ((*chosen)["type_show"].asInt() != kStoryLine) {
        for (const Json& item : (*chosen)["reward_content"]["item_array"])
            items::give(c, static_cast<int32_t>(item["id"].asInt()), item["nums"].asInt());
        items::pushBag(c);
    }
    return {{"idle_item", *chosen}};
}

const Registration kIdleGuide({
    .name = "idle_guide",
    .commands = {{"ig", idleGuide}},
});

}  // namespace
}  // namespace sandbox
