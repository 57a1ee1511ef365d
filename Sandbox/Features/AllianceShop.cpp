// The alliance shop: what officers stock with the alliance's loyalty points, and what members buy with their own
// contribution.
//
// world("alliance_shops"): by alliance id, "inventory" (by item id: "id", "item_id", "item_nums"), "favorites" (by
// item id, the ids of the members who starred it), "history" (the purchases and stockings, newest first: "item_id",
// "item_nums", "updatetime" in seconds, "uid" and "nickname", the name that he bore then) and "spent" (by user id, the
// contribution spent in the shop). The alliance's loyalty points are its record's "points" (Alliance.cpp); a member's
// contribution is player["user"]["contribution"].

#include <algorithm>
#include <cmath>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/Items.h"

namespace sandbox {
namespace {

// Refusal codes
constexpr int32_t kShopNotSelling = 123001;
constexpr int32_t kShopBadCount = 123002;
constexpr int32_t kShopTooLittleLoyalty = 123003;
constexpr int32_t kShopTooFewPoints = 123004;
constexpr int32_t kShopSoldOut = 123005;

/// Stocking the shop.
constexpr int32_t kShopStockPrivilege = 1606;
/// What a developed city's lord has earned for the shop.
constexpr int64_t kShopDevelopedLoyalty = 2500;
/// The history keeps this many entries.
constexpr size_t kShopHistoryLength = 50;

Json& shopOf(Context& c) { return c.world("alliance_shops")[alliance::ownAlliance(c)["id"].asString()]; }

/// The item's row, refusing an item without a price in loyalty. The shop lists those always on sale and those that
/// officers stock; the others are bought with loyalty where the game offers them.
const Json& shopItem(Context& c, int64_t itemId) {
    const auto& items = c.table("item");
    require(items.has(itemId) && items[itemId]["price_alliance"].asInt() > 0, kShopNotSelling);
    return items[itemId];
}

/// Whether officers must stock the item before members can buy it; the others are always on sale.
bool isStockedInShop(const Json& item) { return item["num_alliance"].asInt() == 1; }

int64_t requireShopCount(Context& c) {
    const int64_t count = c.params["item_nums"].asInt();
    require(count >= 1, kShopBadCount);
    return count;
}

Json shopInventoryReply(Context& c) {
    const Json& alliance = alliance::ownAlliance(c);
    return {{"inventory", shopOf(c)["inventory"].values()}, {"points", alliance["points"].asInt()}};
}

void rememberInShop(Context& c, int64_t itemId, int64_t count) {
    Json& history = shopOf(c)["history"];
    Json entries = Json::array();
    entries.push({{"item_id", itemId},
                  {"item_nums", count},
                  {"updatetime", c.nowSeconds()},
                  {"uid", c.uid},
                  {"nickname", c.player["user"]["nickname"]}});
    if (!history.isArray()) history = Json::array();
    for (const Json& entry : history) {
        if (entries.size() < kShopHistoryLength) entries.push(entry);
    }
    history = std::move(entries);
}

/// "puai": the member pays with contribution; a stocked item also comes out of the alliance's stock. With "use" the
/// items are used as they are bought.
Json purchaseFromShop(Context& c) {
    const int64_t itemId = c.params["item_id"].asInt();
    const Json& item = shopItem(c, itemId);
    const int64_t count = requireShopCount(c);
    Json& shop = shopOf(c);
    if (isStockedInShop(item)) {
        Json& stock = shop["inventory"][itemId];
        require(stock["item_nums"].asInt() >= count, kShopSoldOut);
        stock["item_nums"] = stock["item_nums"].asInt() - count;
        if (stock["item_nums"].asInt() == 0) shop["inventory"].erase(itemId);
    }
    const auto cost = static_cast<int64_t>(std::floor(item["price_alliance"].asDouble() * static_cast<double>(count)));
    require(c.player["user"]["contribution"].asInt() >= cost, kShopTooLittleLoyalty);
    alliance::giveLoyalty(c, -cost);
    shop["spent"][c.uid] = shop["spent"][c.uid].asInt() + cost;
    items::give(c, static_cast<int32_t>(itemId), count);
    // Bought to use at once, as a city buff bought from the kingdom's boosts: it starts rather than waiting in the bag.
    if (c.params["use"].asBool()) items::useBought(c, static_cast<int32_t>(itemId), count, Json::object());
    items::pushBag(c);
    rememberInShop(c, itemId, count);
    alliance::tell(c);
    return shopInventoryReply(c).merge({{"item_id", itemId}, {"item_nums", count}});
}

/// "alsi": an officer stocks the shop with the alliance's loyalty points.
Json stockShop(Context& c) {
    alliance::requirePrivilege(c, kShopStockPrivilege);
    const int64_t itemId = c.params["item_id"].asInt();
    const Json& item = shopItem(c, itemId);
    require(isStockedInShop(item), kShopNotSelling);
    const int64_t count = requireShopCount(c);
    const auto cost = static_cast<int64_t>(std::floor(item["price_alliance"].asDouble() * static_cast<double>(count)));
    Json& points = alliance::ownAlliance(c)["points"];
    require(points.asInt() >= cost, kShopTooFewPoints);
    points = points.asInt() - cost;
    Json& stock = shopOf(c)["inventory"][itemId];
    if (stock.isNull()) stock = {{"id", c.nextId("alliance_stock")}, {"item_id", itemId}, {"item_nums", 0}};
    stock["item_nums"] = stock["item_nums"].asInt() + count;
    rememberInShop(c, itemId, count);
    return shopInventoryReply(c).merge({{"item_id", itemId}, {"item_nums", count}});
}

/// The starred items with the nicknames of the members who starred them; members who left no longer count.
Json shopFavoriteList(Context& c) {
    const Json& members = alliance::ownAlliance(c)["members"];
    Json list = Json::array();
    for (const auto& [itemId, uids] : shopOf(c)["favorites"].members()) {
        Json names = Json::array();
        for (const Json& uid : uids) {
            if (members.has(uid)) names.push(alliance::lordName(c, uid.asString(), members[uid]["nickname"]));
        }
        if (names.size() > 0) list.push({{"item_id", std::stoll(itemId)}, {"subscribe_nickname", names}});
    }
    return {{"favorite_item_list", list}};
}

/// "gasph": the purchases and stockings, newest first, each naming its lord as he is called now.
Json shopHistory(Context& c) {
    Json listed = Json::array();
    const Json& history = shopOf(c)["history"];
    if (history.isArray()) {
        for (Json entry : history) {
            entry["nickname"] = alliance::lordName(c, entry["uid"].asString(), entry["nickname"]);
            listed.push(std::move(entry));
        }
    }
    return {{"history", listed}};
}

/// "sfai" and "ufai": the player stars an item or takes the star back.
Json starShopItem(Context& c, bool starred) {
    const int64_t itemId = c.params["item_id"].asInt();
    require(isStockedInShop(shopItem(c, itemId)), kShopNotSelling);
    Json& uids = shopOf(c)["favorites"][itemId];
    if (!uids.isArray()) uids = Json::array();
    uids.eraseIf([&c](const Json& uid) { return uid == c.uid; });
    if (starred) uids.push(c.uid);
    return shopFavoriteList(c);
}

/// "gamps": each member's contribution for the shop, what is held and what was spent.
Json shopPointsSummary(Context& c) {
    Json& shop = shopOf(c);
    Json list = Json::array();
    for (const auto& [uid, member] : alliance::ownAlliance(c)["members"].members()) {
        const int64_t spent = shop["spent"][uid].asInt();
        const int64_t held = uid == c.uid       ? c.player["user"]["contribution"].asInt()
                             : c.hasPlayer(uid) ? c.as(uid).player["user"]["contribution"].asInt()
                                                : 0;
        list.push({{"nickname", alliance::lordName(c, uid, member["nickname"])},
                   {"valid_add_contribution", held + spent},
                   {"valid_consume_contribution", spent}});
    }
    return {{"points_summary", list}};
}

const Registration kAllianceShop({
    .name = "alliance_shop",
    .commands =
        {
            {"gasi", shopInventoryReply},
            {"puai", purchaseFromShop},
            {"alsi", stockShop},
            {"gfail", shopFavoriteList},
            {"sfai", [](Context& c) { return starShopItem(c, true); }},
            {"ufai", [](Context& c) { return starShopItem(c, false); }},
            {"gasph", shopHistory},
            {"gamps", shopPointsSummary},
        },
    .onDevelop = [](Context& c) { c.player["user"]["contribution"] = kShopDevelopedLoyalty; },
});

}  // namespace
}  // namespace sandbox
