// The heroes that a player owns, besides the lord's own record: which are unlocked and which one is active.
//
// player["heroes"]: hero id to {"hero_id", "active", "level", "skill_point", "monster_point"}.

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Items.h"

namespace sandbox {
namespace {

constexpr int32_t kFirstHero = 75900;
// The lord's status in the city.
constexpr int32_t kInTown = 0;

// The refusal codes, whose texts the client shows.
constexpr int32_t kNotOwned = 121010;
constexpr int32_t kOwnedAlready = 121011;
constexpr int32_t kLordAway = 121012;

Json& heroes(Context& c) { return c.player["heroes"]; }

Json newHero(int64_t id, int32_t active) {
    return {{"hero_id", id}, {"active", active}, {"level", 1}, {"skill_point", 0}, {"monster_point", 0}};
}

Json heroList(Context& c) { return {{"hero_list", heroes(c).values()}}; }

Json activate(Context& c) {
    const Json id = c.params["hero_id"];
    require(heroes(c).has(id.asString()), kNotOwned);
    require(c.player["general"]["status"].asInt() == kInTown, kLordAway);
    for (auto& [key, hero] : heroes(c).members()) hero["active"] = key == id.asString() ? 1 : 0;
    return heroList(c);
}

/// The charter that a hero's unlock asks for, "item,count", as the hero hall reads it.
Json charterOf(const Json& row) { return row["unlock_item"].split(','); }

Json unlock(Context& c) {
    const Json& row = c.table("hero").require(c.params["hero_id"]);
    const std::string id = row["id"].asString();
    require(!heroes(c).has(id), kOwnedAlready);
    // The hero's charter is spent on the unlock.
    if (const Json cost = charterOf(row); cost.size() == 2)
        items::take(c, static_cast<int32_t>(cost[0].asInt()), cost[1].asInt());
    heroes(c)[id] = newHero(row["id"].asInt(), 0);
    return {{"hero_item", heroes(c)[id]}};
}

const Registration kHeroes({
    .name = "heroes",
    .commands = {{"ghl", heroList}, {"ah", activate}, {"uh", unlock, spends("hero_id")}},
    .onNewPlayer =
        [](Context& c) {
            heroes(c)[std::to_string(kFirstHero)] = newHero(kFirstHero, 1);
            // A new lord holds one charter of each hero that asks for one.
            for (const Json& row : c.table("hero")) {
                if (const Json cost = charterOf(row); cost.size() == 2)
                    items::give(c, static_cast<int32_t>(cost[0].asInt()), cost[1].asInt());
            }
        },
});

}  // namespace
}  // namespace sandbox
