// The special gift bags: packs that windows outside the store sell by name ("gsg"), bought through the store.
//
// Owns no state: a bag's contents follow from the tables. An unlock pack holds what its building's description asks
// for its unlock, an egg pack the eggs of one beast type (a legendary beast's pack: what unlocking it takes), and the
// assorted pack one egg of each kind.

#include <string_view>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/BeastEggs.h"
#include "Sandbox/Features/Store.h"
#include "Sandbox/Features/SuperBeasts.h"

namespace sandbox {
namespace {

constexpr int32_t kBestiaryType = 103100;
constexpr int32_t kShowroomType = 103200;
constexpr int32_t kTempleType = 103300;
constexpr int64_t kEggsInAPack = 3;
constexpr char kEggPrefix[] = "egg_";

/// What a pack is made of.
enum class Holds { kUnlockItems, kEveryEgg, kItems };

struct SpecialPack {
    const char* name;
    int64_t id;
    Holds holds;
    /// The building, or the pack's own goods "id;count|...".
    int32_t building = 0;
    const char* goods = "";
    double dollar = 4.99;
    int64_t diamond = 500;
};

const SpecialPack kSpecialPacks[] = {
    {.name = "unlock_pound", .id = 29100, .holds = Holds::kUnlockItems, .building = kBestiaryType},
    {.name = "unlock_pound2", .id = 29101, .holds = Holds::kUnlockItems, .building = kBestiaryType},
    {.name = "unlock_pound3",
     .id = 29102,
     .holds = Holds::kUnlockItems,
     .building = kBestiaryType,
     .dollar = 9.99,
     .diamond = 1100},
    {.name = "unlock_showroom", .id = 29103, .holds = Holds::kUnlockItems, .building = kShowroomType},
    {.name = "unlock_temple", .id = 29104, .holds = Holds::kUnlockItems, .building = kTempleType},
    {.name = "more_egg", .id = 29105, .holds = Holds::kEveryEgg, .dollar = 9.99, .diamond = 1100},
    {.name = "casino_adv_pup",
     .id = 29106,
     .holds = Holds::kItems,
     .goods = "1020801;5|1020802;1",
     .dollar = 2.99,
     .diamond = 300},
};
/// The egg packs are numbered after the others, one for each beast type.
constexpr int64_t kFirstEggPackId = 29200;

Json goodsList(const Json& goods) {
    Json list = Json::array();
    for (const Json& entry : goods) {
        const Json fields = entry.split(';');
        if (fields.size() == 2 && fields.at(0).asInt() > 0)
            list.push({{"id", fields.at(0).asInt()}, {"nums", fields.at(1).asInt()}});
    }
    return list;
}

/// Every egg item, in the table's order.
Json everyEgg(Context& c) {
    Json list = Json::array();
    for (const Json& item : c.table("item")) {
        if (item["type"].asInt() == beasts::kEggItemType) list.push({{"id", item["id"].asInt()}, {"nums", 1}});
    }
    return list;
}

/// The eggs of the ordinary beasts of a type; for a legendary beast, what unlocking its first quality takes.
Json eggsOfType(Context& c, int64_t type) {
    Json list = Json::array();
    for (const Json& beast : c.table("monster_march")) {
        if (beast["type"].asInt() != type) continue;
        for (const Json& egg : beast["id_item"].split('|')) {
            if (egg.asInt() > 0) list.push({{"id", egg.asInt()}, {"nums", kEggsInAPack}});
        }
    }
    if (!list.empty()) return list;
    const Json& legendary = c.table("smonster_quality").find({{"type", type}, {"quality", 1}});
    return legendary.isNull() ? list : goodsList(legendary["unlock_item"].split('|'));
}

/// The bag as the store lists a gift bag, or null when it would hold nothing.
Json describeSpecialBag(const std::string& name, int64_t id, const Json& items, double dollar, int64_t diamond) {
    if (items.empty()) return {};
    return store::listedBag({{"id", id},
                             {"type", 1},
                             {"special_name", name},
                             {"product_id", "voz.special." + name},
                             {"name", "N33001"},
                             {"dollar", dollar},
                             {"diamond", diamond},
                             {"reward_content", {{"item_array", items}}}});
}

Json describeSpecialPack(Context& c, const SpecialPack& pack) {
    Json items;
    switch (pack.holds) {
        case Holds::kUnlockItems:
            items = goodsList(c.table("building_des")[pack.building]["unlock_item"].split('|'));
            break;
        case Holds::kEveryEgg: items = everyEgg(c); break;
        case Holds::kItems: items = goodsList(Json(pack.goods).split('|')); break;
    }
    return describeSpecialBag(pack.name, pack.id, items, pack.dollar, pack.diamond);
}

/// The named bag, or null when there is no such bag or it would hold nothing.
Json findSpecialBag(Context& c, const std::string& name) {
    for (const SpecialPack& pack : kSpecialPacks) {
        if (name == pack.name) return describeSpecialPack(c, pack);
    }
    if (name.rfind(kEggPrefix, 0) != 0) return {};
    const std::string digits = name.substr(sizeof(kEggPrefix) - 1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) return {};
    const int64_t type = std::stoll(digits);
    return describeSpecialBag(name, kFirstEggPackId + type % 10000, eggsOfType(c, type), 4.99, 500);
}

/// The bags asked for that exist, in the order asked; names of no bag are left out.
Json specialBags(Context& c) {
    Json bags = Json::array();
    for (const Json& name : c.params["name_array"]) {
        Json bag = findSpecialBag(c, name.asString());
        if (!bag.isNull()) bags.push(bag);
    }
    return {{"special_data", bags}};
}

constexpr char kSpecialProductPrefix[] = "voz.special.";

Json offerPack(Context& c, const std::string& productId) {
    if (productId.rfind(kSpecialProductPrefix, 0) != 0) return {};
    const Json bag = findSpecialBag(c, productId.substr(sizeof(kSpecialProductPrefix) - 1));
    return bag.isNull() ? Json() : bag.pick({"id", "dollar", "diamond", "reward_content"});
}

/// The store gives the pack's reward content with its gems; the beast keeper's pack also does the day's quest that
/// the player buys.
void creditPack(Context& c, const std::string& productId) {
    const std::string_view id = productId;
    if (id.starts_with(kSpecialProductPrefix) &&
        id.substr(sizeof(kSpecialProductPrefix) - 1) == superbeasts::kKeepersPack)
        superbeasts::keepersPackBought(c);
}

const store::ProductRegistration kSpecialProducts({.offer = offerPack, .credit = creditPack});

const Registration kSpecialBags({
    .name = "special-bags",
    .commands = {{"gsg", specialBags}},
});

}  // namespace
}  // namespace sandbox
