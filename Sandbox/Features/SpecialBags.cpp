// The special gift bags: packs that windows outside the store sell by name ("gsg"), bought through the store.
//
// Owns no state: a bag's contents follow from the tables. An unlock pack holds what its building's description asks
// for its unlock, an egg pack the eggs of one beast type (a legendary beast's pack: what unlocking it takes), and the
// assorted pack one egg of each kind. The great wheel's pack holds its key, the treasure hunt's the chips of ten
// rolls, and a skin's pack the item that grants the skin: the game asks for a kind of skin ("attack", "defeat") and
// hears of a bag for each skin of it, "attack_" or "defeat_" and the skin's id.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/BeastEggs.h"
#include "Sandbox/Features/ProfileSkins.h"
#include "Sandbox/Features/Store.h"
#include "Sandbox/Features/SuperBeasts.h"
#include "Sandbox/Features/Wheels.h"

namespace sandbox {
namespace {

constexpr int32_t kBestiaryType = 103100;
constexpr int32_t kShowroomType = 103200;
constexpr int32_t kTempleType = 103300;
constexpr int64_t kEggsInAPack = 3;
constexpr char kEggPrefix[] = "egg_";

/// What a pack costs and the gems that come with it, unless its row says otherwise.
constexpr double kPackDollars = 4.99;
constexpr int64_t kPackGems = 500;

/// What a pack is made of: the kind of goods that its look names.
enum class Holds { kUnlockItems, kEveryEgg, kEggsOfType, kItems, kWheelKey, kTreasureChips, kSkinItem };

/// How the purchase window shows a kind of pack: its name, its description and its icon, in the store's art.
struct PackLook {
    Holds holds;
    const char* name;
    const char* description;
    const char* icon;
};
constexpr PackLook kPackLooks[] = {
    {Holds::kUnlockItems, "N33020", "D33020", "recharge_special_unlock"},
    {Holds::kEveryEgg, "N33021", "D33021", "recharge_special_egg"},
    {Holds::kEggsOfType, "N33021", "D33021", "recharge_special_egg"},
    {Holds::kItems, "N33022", "D33022", "recharge_special_casino"},
    {Holds::kWheelKey, "N33023", "D33023", "recharge_special_key"},
    {Holds::kTreasureChips, "N33024", "D33024", "recharge_special_chip"},
    {Holds::kSkinItem, "N33025", "D33025", "recharge_special_skin"},
};

struct SpecialPack {
    const char* name;
    int64_t id;
    Holds holds;
    /// The building, or the pack's own goods "id;count|...".
    int32_t building = 0;
    const char* goods = "";
    double dollar = kPackDollars;
    int64_t diamond = kPackGems;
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
    {.name = "limit_casino_mode_b", .id = 29107, .holds = Holds::kWheelKey, .dollar = 2.99, .diamond = 300},
    {.name = "buy_treasure", .id = 29108, .holds = Holds::kTreasureChips},
};
/// The egg packs are numbered after the others, one for each beast type, and the skins' packs after them, by skin.
constexpr int64_t kFirstEggPackId = 29200;
constexpr int64_t kFirstSkinPackId = 290000;

/// The kinds of skin whose packs the game asks for by the kind's name, by the avatar hall's type of their rows.
struct SkinPackKind {
    const char* name;
    int64_t type;
};
constexpr SkinPackKind kSkinPackKinds[] = {{"attack", skins::kMarchSkin}, {"defeat", skins::kDefeatSkin}};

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

/// How much more than its price a pack is worth, in percent: its gems and the gold price of its goods, against the
/// gold that its price buys in the store.
int64_t bonusPercent(Context& c, const Json& items, double dollar, int64_t diamond) {
    double worth = static_cast<double>(diamond);
    for (const Json& goods : items)
        worth += c.table("item")[goods["id"].asString()]["price"].asDouble() * goods["nums"].asDouble();
    return std::max<int64_t>(0, std::lround(worth / (dollar * store::goldPerDollar()) * 100) - 100);
}

/// The bag as the store lists a gift bag, or null when it would hold nothing. It is the day's offer: its window counts
/// down to the day's end, when the next day's begins.
Json describeSpecialBag(Context& c, const std::string& name, int64_t id, Holds holds, const Json& items, double dollar,
                        int64_t diamond) {
    if (items.empty()) return {};
    const PackLook& look = *std::ranges::find(kPackLooks, holds, &PackLook::holds);
    const int64_t dayStart = c.now - c.now % kDayMs;
    return store::listedBag({{"id", id},
                             {"type", 1},
                             {"special_name", name},
                             {"product_id", "voz.special." + name},
                             {"name", look.name},
                             {"description", look.description},
                             {"des_bonus", "N33105"},
                             {"num_bonus", bonusPercent(c, items, dollar, diamond)},
                             {"image1", "recharge_rich_bg_1"},
                             {"image3", "recharge_rich_bg_2"},
                             {"icon", look.icon},
                             {"icon1", look.icon},
                             {"starttime", dayStart},
                             {"endtime", dayStart + kDayMs},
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
        // The key of the great wheel, which its window offers where the player has none.
        case Holds::kWheelKey: items = Json::array({{{"id", wheels::kWheelKey}, {"nums", 1}}}); break;
        // What ten rolls of the hunt cost, as its own record has it.
        case Holds::kTreasureChips: items = goodsList(Json::array({c.canned("gti")["cost_d10"]})); break;
        // Packs of rows of their own, which no row of the list makes.
        case Holds::kEggsOfType:
        case Holds::kSkinItem: break;
    }
    return describeSpecialBag(c, pack.name, pack.id, pack.holds, items, pack.dollar, pack.diamond);
}

/// The skin's pack: the item that grants it, one. Null for a skin that no item grants.
Json describeSkinPack(Context& c, const SkinPackKind& kind, const Json& skin) {
    const int64_t item = skin["item"].asInt();
    if (item <= 0) return {};
    return describeSpecialBag(c, fmt::format("{}_{}", kind.name, skin["id"].asInt()),
                              kFirstSkinPackId + skin["id"].asInt(), Holds::kSkinItem,
                              Json::array({{{"id", item}, {"nums", 1}}}), kPackDollars, kPackGems);
}

/// The number that follows the prefix, or -1 where the name is not the prefix and digits.
int64_t numberAfter(const std::string& name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return -1;
    const std::string digits = name.substr(prefix.size());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) return -1;
    return std::stoll(digits);
}

/// The named bag, or null when there is no such bag or it would hold nothing.
Json findSpecialBag(Context& c, const std::string& name) {
    for (const SpecialPack& pack : kSpecialPacks) {
        if (name == pack.name) return describeSpecialPack(c, pack);
    }
    for (const SkinPackKind& kind : kSkinPackKinds) {
        const int64_t id = numberAfter(name, fmt::format("{}_", kind.name));
        if (id < 0) continue;
        const Json& skin = c.table("avatarhall").find({{"id", id}, {"type", kind.type}});
        return skin.isNull() ? Json() : describeSkinPack(c, kind, skin);
    }
    const int64_t type = numberAfter(name, kEggPrefix);
    if (type < 0) return {};
    // A legendary beast hatches from no egg: its pack holds what unlocking it takes, and looks as an unlock pack.
    const bool ofEggs = c.table("smonster_quality").find({{"type", type}}).isNull();
    return describeSpecialBag(c, name, kFirstEggPackId + type % 10000,
                              ofEggs ? Holds::kEggsOfType : Holds::kUnlockItems, eggsOfType(c, type), kPackDollars,
                              kPackGems);
}

/// The bags that a name asks for: the named one, or for a kind of skin the pack of each of its skins.
void addBagsNamed(Context& c, const std::string& name, Json& bags) {
    for (const SkinPackKind& kind : kSkinPackKinds) {
        if (name != kind.name) continue;
        for (const Json& skin : c.table("avatarhall")) {
            if (skin["type"].asInt() != kind.type) continue;
            if (Json bag = describeSkinPack(c, kind, skin); !bag.isNull()) bags.push(bag);
        }
        return;
    }
    if (Json bag = findSpecialBag(c, name); !bag.isNull()) bags.push(bag);
}

/// The bags asked for that exist, in the order asked; names of no bag are left out.
Json specialBags(Context& c) {
    Json bags = Json::array();
    for (const Json& name : c.params["name_array"]) addBagsNamed(c, name.asString(), bags);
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
