// Beast eggs: an egg hatches into the beast whose "id_item" names it, for what the egg's "para1" and "para2" ask.
//
// Writes player["beasts"], whose records the special buildings keep (beast_id to {"beast_id", "status", "level",
// "exp", "quality"}): a hatched beast gets its record, at home.

#include "Sandbox/Features/BeastEggs.h"

#include <utility>
#include <vector>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/SuperBeasts.h"

namespace sandbox::beasts {
namespace {

/// What an egg of a beast that the player has already turns into.
constexpr int32_t kSoulStone = 1090010;
constexpr int64_t kSoulStonesOfAnEgg = 10;
constexpr int32_t kNoBeastInEgg = 111008;
/// A developed lord's eggs, what hatching them takes, and soul stones a little short of an exchange.
const std::vector<std::pair<int32_t, int64_t>> kDevelopedEggs = {{1090001, 2}, {1090002, 1}, {1090003, 1},
                                                                 {1090004, 1}, {1090000, 8}, {kSoulStone, 25}};
constexpr int32_t kOneEggAtATime = 111009;

/// The first beast, in the table's order, that hatches from the egg.
const Json& beastOfEgg(Context& c, int64_t eggId) {
    for (const Json& beast : c.table("monster_march")) {
        for (const Json& item : beast["id_item"].split('|')) {
            if (item.asInt() == eggId) return beast;
        }
    }
    static const Json kNone;
    return kNone;
}

void developEggs(Context& c) {
    for (const auto& [id, count] : kDevelopedEggs) items::give(c, id, count);
}

const Registration kBeastEggs({
    .name = "beast-eggs",
    .onDevelop = developEggs,
});

}  // namespace

Json hatch(Context& c, const Json& egg, Json& changedStacks) {
    require(c.params["item_nums"].asInt() == 1, kOneEggAtATime);
    const Json& beast = beastOfEgg(c, egg["id"].asInt());
    require(!beast.isNull(), kNoBeastInEgg);
    const int32_t need = static_cast<int32_t>(egg["para1"].asInt());
    if (need > 0 && egg["para2"].asInt() > 0) changedStacks.push(items::take(c, need, egg["para2"].asInt()));

    const int64_t beastId = beast["id"].asInt();
    Json& beasts = c.player["beasts"];
    Json reward;
    if (beasts.has(beastId)) {
        changedStacks.push(items::give(c, kSoulStone, kSoulStonesOfAnEgg));
        reward = {{"id", kSoulStone}, {"nums", kSoulStonesOfAnEgg}};
    } else {
        beasts[beastId] = {{"beast_id", beastId}, {"status", 0}, {"level", 1}, {"exp", 0}, {"quality", 1}};
        reward = {{"id", beastId}, {"nums", 1}};
        // The beast list changes with it, as the beastiary's screens read it.
        c.pushAfterReply("egbl", superbeasts::describeAll(c));
    }
    return {{"beast_id", beastId}, {"item_array", Json::array({reward})}};
}

}  // namespace sandbox::beasts
