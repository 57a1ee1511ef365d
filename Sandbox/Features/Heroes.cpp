// The heroes that a player owns, besides the lord's own record: which are unlocked and which one is active.
//
// player["heroes"]: hero id to {"hero_id", "hero_name", "hero_head", "active", "level", "exp", "exp_max",
// "skill_point", "monster_point"}.

#include <string>
#include <utility>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Forge.h"
#include "Sandbox/Features/HeroGrowth.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Lord.h"

namespace sandbox {
namespace {

constexpr int32_t kFirstHero = 75900;
/// The portrait of a hero whose row names none.
constexpr int64_t kFirstHead = 1;
/// The names that the heroes come with, as the player may later change them; the table holds only their text keys.
constexpr std::pair<int64_t, const char*> kHeroNames[] = {{75900, "Aldric"}, {75901, "Maren"}};
// The lord's status in the city.
constexpr int32_t kInTown = 0;

// The refusal codes, whose texts the client shows.
constexpr int32_t kNotOwned = 121010;
constexpr int32_t kOwnedAlready = 121011;
constexpr int32_t kLordAway = 121012;

Json& heroes(Context& c) { return c.player["heroes"]; }

/// The first portrait of the hero's row.
int64_t headOf(const Json& row) {
    const std::string heads = row["avatarhall_id"].asString();
    return heads.empty() ? kFirstHead : Json(heads.substr(0, heads.find('|'))).asInt(kFirstHead);
}

std::string nameOf(int64_t heroId) {
    for (const auto& [id, name] : kHeroNames) {
        if (id == heroId) return name;
    }
    return "";
}

/// A hero at level 1, with the name that it comes with and the portrait of its row, at the start of its first level.
Json newHero(const Json& row, int32_t active) {
    return {{"hero_id", row["id"].asInt()},
            {"hero_name", nameOf(row["id"].asInt())},
            {"hero_head", headOf(row)},
            {"active", active},
            {"level", 1},
            {"exp", 0},
            {"exp_max", heroes::experienceFor(1)},
            {"skill_point", 0},
            {"monster_point", 0}};
}

/// What is a hero's own, which the lord's record (player["general"]) holds of the active one and the hall keeps of
/// the others.
constexpr const char* kOwnFields[] = {"hero_name", "hero_head",   "level",        "exp",
                                      "exp_max",   "skill_point", "monster_point"};
/// Of these, what the hall's record of a resting hero keeps besides.
constexpr const char* kKeptFields[] = {"skill_tree", "upgrade_item"};

Json& lordsHero(Context& c) { return c.player["general"]; }

/// The active hero's own figures as the lord's record has them now.
Json ownOf(const Json& general) {
    Json own = Json::object();
    for (const char* field : kOwnFields) {
        if (general.has(field)) own[field] = general[field];
    }
    return own;
}

/// A hero as the hall reads it, the player's: these heroes wear nothing, stay in town and are never taken, which only
/// the lord's own hero is. The active one is the lord's hero, as his own record has him.
Json describeHero(Context& c, const Json& hero) {
    Json described = hero.with({{"equipment", forge::describeBare(c)}, {"target_id", c.uid}, {"status", kInTown}});
    if (hero["active"].asInt() == 1 && std::as_const(c.player)["general"]["hero_id"] == hero["hero_id"])
        described.merge(ownOf(std::as_const(c.player)["general"]));
    for (const char* field : kKeptFields) described.erase(field);
    return heroes::atRest(described);
}

Json heroList(Context& c) {
    Json list = Json::array();
    for (const Json& hero : heroes(c).values()) list.push(describeHero(c, hero));
    return {{"hero_list", std::move(list)}};
}

/// The hero leads in the lord's record: the one who led goes to rest in the hall with what is his own, and the new one
/// brings his. The game is told the lord's hero anew.
Json activate(Context& c) {
    const Json id = c.params["hero_id"];
    require(heroes(c).has(id.asString()), kNotOwned);
    require(c.player["general"]["status"].asInt() == kInTown, kLordAway);
    Json& general = lordsHero(c);
    const std::string leading = general["hero_id"].asString();
    if (leading != id.asString()) {
        if (heroes(c).has(leading)) {
            Json& resting = heroes(c)[leading];
            resting.merge(ownOf(general));
            for (const char* field : kKeptFields) {
                if (general.has(field)) resting[field] = general[field];
            }
        }
        const Json& coming = heroes(c)[id.asString()];
        general.merge(ownOf(coming));
        general["hero_id"] = Json(id.asString()).asInt();
        general["skill_tree"] = coming.has("skill_tree") ? coming["skill_tree"] : Json::object();
        if (coming.has("upgrade_item")) {
            general["upgrade_item"] = coming["upgrade_item"];
        } else {
            general.erase("upgrade_item");
        }
        c.push("eghi", heroes::describe(c));
        lord::presetsFollowLeader(c, Json(leading).asInt());
    }
    for (auto& [key, hero] : heroes(c).members()) hero["active"] = key == id.asString() ? 1 : 0;
    return heroList(c);
}

/// The charter that a hero's unlock asks for, "item,count", as the hero hall reads it.
Json charterOf(const Json& row) { return row["unlock_item"].split(','); }

/// The row of the hero that an unlock asks for, one that the player does not own yet.
const Json& heroToUnlock(Context& c) {
    const Json& row = c.table("hero").require(c.params["hero_id"]);
    require(!heroes(c).has(row["id"].asString()), kOwnedAlready);
    return row;
}

/// An unlocked hero comes to the hall resting: the lord's own hero leads until the player makes another lead.
constexpr int32_t kResting = 0;

Json unlock(Context& c) {
    const Json& row = heroToUnlock(c);
    const std::string id = row["id"].asString();
    // The hero's charter is spent on the unlock.
    if (const Json cost = charterOf(row); cost.size() == 2) {
        items::take(c, static_cast<int32_t>(cost[0].asInt()), cost[1].asInt());
        // The bag learns of the spent charter.
        items::pushBag(c);
    }
    heroes(c)[id] = newHero(row, kResting);
    return {{"hero_item", describeHero(c, heroes(c)[id])}};
}

const Registration kHeroes({
    .name = "heroes",
    .commands = {{"ghl", heroList}, {"ah", activate}, {"uh", unlock}},
    // The hero that an unlock brings to the hall.
    .gifts = {{"uh",
               [](Context& c) {
                   const Json& row = heroToUnlock(c);
                   return Json::array({stateDue("player.heroes." + row["id"].asString(), newHero(row, kResting))});
               }}},
    .onNewPlayer =
        [](Context& c) {
            heroes(c)[std::to_string(kFirstHero)] = newHero(c.table("hero").require(kFirstHero), 1);
            // A new lord holds one charter of each hero that asks for one.
            for (const Json& row : c.table("hero")) {
                if (const Json cost = charterOf(row); cost.size() == 2)
                    items::give(c, static_cast<int32_t>(cost[0].asInt()), cost[1].asInt());
            }
        },
});

}  // namespace
}  // namespace sandbox
