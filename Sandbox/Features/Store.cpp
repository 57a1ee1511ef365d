// The recharge store: its gem packs, the verification of what the test store sold, and the first-purchase gift.
//
// player["store"]: "purchases", each {"order_id", "product_id", "price", "diamond", "time"}; "first_gift", 0 once the
// first-purchase gift is claimed, and "first_gift_end", when its offer ends; "upsold", once the follow-up offer of a
// gift bag has been made, which comes only once; "extra", the purchase-extra campaign: {"start", "claimed"}, the tiers
// claimed.
// world("orders"): order id to the player whom it credited; an order counts once.
//
// The desktop's test store takes no money and signs nothing but its name. What it reports is still checked as a real
// store's would be: the order must be the one that the signed data names, of a pack on offer, and the payload must be
// the one that the client signed for this player.

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "Sandbox/Digest.h"
#include "Sandbox/Feature.h"
#include "Sandbox/Features/AllianceGifts.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Store.h"
#include "Secrets.h"

namespace sandbox {
namespace {

constexpr char kChannel[] = "googleplay_iab";
constexpr char kTestStore[] = "test-store";

/// The store's code for an order that was credited before: the client finishes it without a word.
constexpr int32_t kAlreadyCredited = 173;
constexpr int32_t kNotVerified = 20;
constexpr int32_t kStoreNothingToClaim = 21;

// The first-purchase gift's "first_purchase_status": running until this much gold has been bought, claimable then, and
// claimed. The gift gives as much gold again, beside its goods.
constexpr int64_t kStoreRunning = 1;
constexpr int64_t kStoreClaimable = 2;
constexpr int64_t kStoreClaimed = 0;
constexpr int64_t kFirstGiftGold = 1200;
/// The status of the gift goes out as its own reply, after the login and each purchase.
constexpr char kFirstGiftReply[] = "efps";
/// What the gift holds besides the gems, which it lists beside these.
const Json kFirstGiftReward = {
    {"rss", {{"600001", 50000}, {"600002", 50000}}},
    {"item_array",
     Json::array({{{"id", 1010105}, {"nums", 5}}, {{"id", 1020104}, {"nums", 2}}, {{"id", 1040401}, {"nums", 1}}})}};

/// The gem packs, as the exchange shop lists them: gift bags (type 1) with their bonus and rewards, and plain gem
/// offers (type 0). A bag's "endtime" is counted from the moment that the shop is described, "ends_in" ahead.
const Json kPacks = Json::array({
    {{"id", 1},
     {"type", 1},
     {"group", 1},
     {"product_id", "voz.gems.small"},
     {"dollar", 0.99},
     {"diamond", 100},
     {"name", "N33001"},
     {"des_bonus", "N33101"},
     {"num_bonus", 300},
     {"ends_in", 3 * 24 * 3600 * 1000LL},
     {"reward_content", {{"rss", {{"600001", 20000}, {"600002", 20000}}}}}},
    {{"id", 2},
     {"type", 1},
     {"group", 1},
     {"product_id", "voz.gems.medium"},
     {"dollar", 4.99},
     {"diamond", 550},
     {"name", "N33002"},
     {"des_bonus", "N33101"},
     {"num_bonus", 400},
     {"ends_in", 2 * 24 * 3600 * 1000LL},
     {"reward_content", {{"rss", {{"600001", 80000}, {"600003", 50000}, {"600004", 50000}}}}}},
    {{"id", 3},
     {"type", 4},
     {"group", 2},
     {"product_id", "voz.gems.large"},
     {"dollar", 9.99},
     {"diamond", 1200},
     {"name", "N33003"},
     {"des_bonus", "N33101"},
     {"num_bonus", 500},
     {"ends_in", 36 * 3600 * 1000LL},
     {"reward_content", {{"rss", {{"600002", 150000}, {"600000", 100000}}}}}},
    {{"id", 4},
     {"type", 1},
     {"group", 2},
     {"product_id", "voz.gems.chest"},
     {"dollar", 19.99},
     {"diamond", 2500},
     {"name", "N33004"},
     {"des_bonus", "N33101"},
     {"num_bonus", 600},
     {"ends_in", 12 * 3600 * 1000LL},
     {"reward_content", {{"rss", {{"600001", 400000}, {"600002", 400000}, {"600003", 200000}}}}}},
    {{"id", 5},
     {"type", 2},
     {"group", 0},
     {"product_id", "voz.bags.conqueror"},
     {"dollar", 29.99},
     {"diamond", 3600},
     {"name", "N33005"},
     {"des_bonus", "N33105"},
     {"num_bonus", 800},
     {"description", "D33005"},
     {"ends_in", 5 * 24 * 3600 * 1000LL},
     {"num_solo", 2},
     {"num_solo_available", 2},
     {"image1", "recharge_rich_bg_1"},
     {"image3", "recharge_rich_bg_2"},
     {"icon", "recharge_rich_icon_1"},
     {"icon1", "recharge_rich_icon_2"},
     {"ad_bg", "recharge_ad_bg_1"},
     {"ad_icon", "recharge_ad_icon_1"},
     {"show_json", 1},
     {"reward_content",
      {{"rss", {{"600001", 500000}, {"600002", 500000}, {"600003", 300000}, {"600004", 300000}, {"600000", 200000}}}}}},
    {{"id", 6},
     {"type", 3},
     {"group", 1},
     {"product_id", "voz.bags.siege"},
     {"dollar", 14.99},
     {"diamond", 1800},
     {"name", "N33006"},
     {"des_bonus", "N33105"},
     {"num_bonus", 650},
     {"description", "D33006"},
     {"ends_in", 4 * 24 * 3600 * 1000LL},
     {"image1", "recharge_rich_bg_1"},
     {"image3", "recharge_rich_bg_2"},
     {"icon", "recharge_rich_icon_3"},
     {"icon1", "recharge_rich_icon_2"},
     {"ad_bg", "recharge_ad_bg_2"},
     {"ad_icon", "recharge_ad_icon_2"},
     {"reward_content",
      {{"rss", {{"600000", 150000}, {"600001", 250000}}},
       {"item_array", Json::array({{{"id", 1010106}, {"nums", 3}}, {{"id", 1020104}, {"nums", 2}}})}}}},
    {{"id", 33000},
     {"type", 0},
     {"group", 3},
     {"product_id", "voz.gold.1"},
     {"dollar", 0.99},
     {"diamond", 60},
     {"name", "N33010"}},
    {{"id", 33001},
     {"type", 0},
     {"group", 3},
     {"product_id", "voz.gold.2"},
     {"dollar", 4.99},
     {"diamond", 330},
     {"name", "N33011"}},
    {{"id", 33002},
     {"type", 0},
     {"group", 3},
     {"product_id", "voz.gold.3"},
     {"dollar", 9.99},
     {"diamond", 700},
     {"name", "N33012"}},
    {{"id", 33003},
     {"type", 0},
     {"group", 3},
     {"product_id", "voz.gold.4"},
     {"dollar", 19.99},
     {"diamond", 1500},
     {"name", "N33013"}},
    {{"id", 33004},
     {"type", 0},
     {"group", 3},
     {"product_id", "voz.gold.5"},
     {"dollar", 49.99},
     {"diamond", 4000},
     {"name", "N33014"}},
});

/// The purchase score: a level for each this many gems bought, overall and in the weekend window.
constexpr int64_t kScoreStep = 1000;
constexpr int64_t kScoreLevels = 10;
/// The alliance gift that each level of the score sends the allies: a wooden gift, the first of the kinds.
constexpr int32_t kStreakGiftType = 1;
constexpr int32_t kStreakGift = alliance_gifts::kFirstGiftId + kStreakGiftType;
constexpr int64_t kWeekMs = 7 * 24 * 3600 * 1000LL;
constexpr int64_t kWeekendMs = 2 * 24 * 3600 * 1000LL;
/// The clock's first Monday began four days after it started, on a Thursday.
constexpr int64_t kFirstMondayMs = 4 * 24 * 3600 * 1000LL;

Json& store(Context& c) { return c.player["store"]; }

/// What a gift bag holds of each member that it may leave out.
const Json kBagMembers = {{"type", 0},
                          {"group", 0},
                          {"daily_discount", 0},
                          {"daily_price", 0.0},
                          {"sale_status", 0},
                          {"next_sale_timestamp", 0},
                          {"product_id", ""},
                          {"dollar", 0.0},
                          {"diamond", 0},
                          {"reward", 0},
                          {"gift_push_id", 0},
                          {"show", false},
                          {"starttime", 0},
                          {"endtime", 0},
                          {"name", ""},
                          {"description", ""},
                          {"des_bonus", ""},
                          {"num_bonus", 0},
                          {"image1", ""},
                          {"image2", ""},
                          {"image3", ""},
                          {"icon", ""},
                          {"icon1", ""},
                          {"icon2", ""},
                          {"json", ""},
                          {"ad_bg", ""},
                          {"ad_icon", ""},
                          {"num_solo", 0},
                          {"num_solo_available", 0},
                          {"num_server", 0},
                          {"num_server_available", 0},
                          {"num_globe", 0},
                          {"num_globe_available", 0},
                          {"show_json", 0}};

/// One gift of the type, as a bag or a purchase lists the gifts that the allies get.
Json allyGiftOf(int32_t type) {
    return {{"gift_id", alliance_gifts::kFirstGiftId + type}, {"gift_type", type}, {"gift_nums", 1}};
}

std::vector<store::ProductRules>& sellers() {
    static std::vector<store::ProductRules> rules;
    return rules;
}

/// The product that the order bought: a gem pack, or an offer of another feature, with the rules that credit it.
struct SoldProduct {
    Json offer;
    const store::ProductRules* rules = nullptr;
};

Json offeredBag(Context& c, Json bag);

/// The one-time offer that follows the first gift bag bought: the siege bag at a discount, for a few minutes, as a
/// product of its own, so that the shop's siege bag keeps its price.
constexpr int64_t kUpsellBagId = 7;
constexpr int64_t kUpsellDiscount = 30;
constexpr int64_t kUpsellMs = 15 * 60 * 1000LL;
constexpr char kUpsellProduct[] = "voz.bags.siege.offer";

Json upsellBag(Context& c) {
    constexpr int64_t kSiegeBagId = 6;
    Json bag = *kPacks.find("id", kSiegeBagId);
    const double price = bag["dollar"].asDouble() * static_cast<double>(100 - kUpsellDiscount) / 100;
    bag.merge({{"id", kUpsellBagId},
               {"product_id", kUpsellProduct},
               {"dollar", std::round(price * 100) / 100},
               {"starttime", store(c)["upsell_end"].asInt() - kUpsellMs},
               {"endtime", store(c)["upsell_end"]}});
    bag.erase("ends_in");
    return bag;
}

/// The offer is sold until its end, once. A purchase that began before its end (`begunAt`, by the signed payload) is
/// credited however late the store hands it over: the player paid while it was offered.
Json offeredUpsell(Context& c, int64_t begunAt) {
    if (!store(c)["upsold"].asBool() || store(c)["upsell_end"].asInt() <= std::min(c.now, begunAt)) return Json();
    for (const Json& purchase : store(c)["purchases"]) {
        if (purchase["product_id"] == kUpsellProduct) return Json();
    }
    return upsellBag(c);
}

/// A pack is sold while the shop offers it: a bag that the player has bought as often as it allows is not.
SoldProduct findProduct(Context& c, const std::string& productId, int64_t begunAt) {
    if (const Json* pack = kPacks.find("product_id", productId)) return {offeredBag(c, *pack), nullptr};
    if (productId == kUpsellProduct) return {offeredUpsell(c, begunAt), nullptr};
    for (const store::ProductRules& rules : sellers()) {
        Json offer = rules.offer(c, productId);
        if (!offer.isNull()) return {offer, &rules};
    }
    return {};
}

/// The score of gems bought, with its level and the score at which the next level comes.
Json scoreOf(int64_t gems, const char* prefix) {
    const int64_t level = std::min(gems / kScoreStep, kScoreLevels);
    const std::string p = prefix;
    return {{p + "score", gems},
            {p + "score_level", level},
            {p + "score_level_max", kScoreLevels},
            {p + "score_max", std::min(level + 1, kScoreLevels) * kScoreStep}};
}

/// The gems bought since the moment, all of them from 0.
int64_t gemsBoughtSince(Context& c, int64_t since) {
    int64_t gems = 0;
    for (const Json& purchase : store(c)["purchases"]) {
        if (purchase["time"].asInt() >= since) gems += purchase["diamond"].asInt();
    }
    return gems;
}

Json describeScore(Context& c) {
    // The week runs from Monday's start by the sandbox's clock; its weekend window is its last two days.
    const int64_t weekStart = c.now - (c.now - kFirstMondayMs) % kWeekMs;
    const int64_t weekendStart = weekStart + kWeekMs - kWeekendMs;
    Json score = scoreOf(gemsBoughtSince(c, 0), "");
    const Json week = scoreOf(gemsBoughtSince(c, weekendStart), "week_");
    for (const auto& [key, value] : week.members()) score[key] = value;
    score["week_starttime"] = weekendStart;
    score["week_endtime"] = weekStart + kWeekMs;
    return score;
}

/// The end of a bag's offer as this player sees it: it runs "ends_in" from the player's first look at the shop, and
/// comes again for as long once it has ended, so that its clock never starts over while it runs.
int64_t offerEnd(Context& c, const Json& bag) {
    const int64_t period = bag["ends_in"].asInt();
    Json& end = store(c)["offer_ends"][bag["id"].asString()];
    if (end.isNull()) end = c.now + period;
    if (end.asInt() <= c.now) end = end.asInt() + ((c.now - end.asInt()) / period + 1) * period;
    return end.asInt();
}

/// The bag as the shop lists it: with its end, and with what the player may still buy of a bag sold a few at a time,
/// counted from the start of the offer's current run; null once she has bought them all.
Json offeredBag(Context& c, Json bag) {
    if (!bag.has("ends_in")) return bag;
    const int64_t end = offerEnd(c, bag);
    bag["endtime"] = end;
    if (!bag.has("num_solo")) return bag;
    int64_t bought = 0;
    for (const Json& purchase : store(c)["purchases"]) {
        bought +=
            purchase["product_id"] == bag["product_id"] && purchase["time"].asInt() >= end - bag["ends_in"].asInt();
    }
    const int64_t left = bag["num_solo"].asInt() - bought;
    if (left <= 0) return Json();
    bag["num_solo_available"] = left;
    return bag;
}

/// Every bag that the shop sells now: its packs, and the one-time offer while it is sold, as it was pushed.
Json describeStoreShop(Context& c) {
    Json bags = Json::array();
    for (const Json& pack : kPacks) {
        if (Json bag = offeredBag(c, pack); !bag.isNull()) bags.push(store::listedBag(bag));
    }
    if (Json upsell = offeredUpsell(c, c.now); !upsell.isNull()) bags.push(store::listedBag(upsell));
    return {{"giftbag_list", bags}, {"purchase_score", describeScore(c)}};
}

// The purchase-extra campaign: the gems bought since it began count towards its tiers, each claimed once, in order.

constexpr int64_t kExtraMs = 14 * 24 * 3600 * 1000LL;
const Json kExtraTiers = Json::array({
    {{"gold", 50},
     {"reward", {{"rss", {{"600001", 30000}}}, {"item_array", Json::array({{{"id", 1010105}, {"nums", 2}}})}}}},
    {{"gold", 500},
     {"reward",
      {{"rss", {{"600001", 80000}, {"600002", 80000}}},
       {"item_array", Json::array({{{"id", 1010106}, {"nums", 2}}, {{"id", 1020104}, {"nums", 1}}})}}}},
    {{"gold", 2000},
     {"reward",
      {{"rss", {{"600000", 200000}, {"600003", 150000}}},
       {"item_array", Json::array({{{"id", 1010108}, {"nums", 1}}, {{"id", 1040401}, {"nums", 1}}})}}}},
});
enum ExtraStatus : int64_t { kExtraBelow = 1, kExtraClaimable = 2, kExtraClaimed = 3 };

Json& extra(Context& c) {
    Json& campaign = store(c)["extra"];
    if (!campaign.has("start")) campaign = {{"start", c.now}, {"claimed", 0}};
    return campaign;
}

/// The campaign as the client stores it: its current tier, that tier's state and the gems bought towards it.
Json describeExtra(Context& c) {
    const Json& campaign = extra(c);
    const int64_t start = campaign["start"].asInt();
    const int64_t tiers = static_cast<int64_t>(kExtraTiers.size());
    const int64_t claimed = campaign["claimed"].asInt();
    const int64_t index = std::min(claimed, tiers - 1);
    const int64_t bought = gemsBoughtSince(c, start);
    const int64_t status = claimed >= tiers                               ? kExtraClaimed
                           : bought >= kExtraTiers[index]["gold"].asInt() ? kExtraClaimable
                                                                          : kExtraBelow;
    Json golds = Json::array();
    Json rewards = Json::array();
    for (const Json& tier : kExtraTiers) {
        golds.push(tier["gold"]);
        rewards.push(tier["reward"]);
    }
    return {{"id", "purchase_ex_1"},
            {"purchase_ex_id", 1},
            {"purchase_ex_index", index},
            {"status", status},
            {"starttime", start},
            {"endtime", start + kExtraMs},
            {"purchase", bought},
            {"gold", golds},
            {"reward_contents", rewards},
            // The city's button shows the campaign in its own look: there is no other to fetch.
            {"json1", ""}};
}

Json getExtraStatus(Context& c) { return {{"purchase_ex", describeExtra(c)}}; }

/// Gives what a reward map holds: its resources and its items.
void giveReward(Context& c, const Json& reward) {
    for (const auto& [resource, amount] : reward["rss"].members()) city::give(c, std::stoi(resource), amount.asInt());
    for (const Json& goods : reward["item_array"])
        items::give(c, static_cast<int32_t>(goods["id"].asInt()), goods["nums"].asInt());
    if (!reward["item_array"].isNull()) items::pushBag(c);
}

Json claimExtra(Context& c) {
    const Json campaign = describeExtra(c);
    require(campaign["status"].asInt() == kExtraClaimable, kStoreNothingToClaim);
    giveReward(c, kExtraTiers[campaign["purchase_ex_index"].asInt()]["reward"]);
    extra(c)["claimed"] = extra(c)["claimed"].asInt() + 1;
    c.push("egpes", getExtraStatus(c));
    return {};
}

/// Names the order, as the store's client finishes or hands back each by its id.
[[noreturn]] void failVerification(const std::string& orderId) {
    refuseWith({{"response_status", status::kLogicError},
                {"response_c", kNotVerified},
                {"error_data_array", Json::array()},
                {"order_id", orderId}});
}

/// The payload that the client signed when the purchase began, if it is this player's and for this product.
bool isSignedPayload(const Context& c, const Json& payload, const std::string& productId) {
    const std::string text =
        fmt::format("k={}&p={}&ps={}&t={}&u={}", secrets::kPaymentSecret, payload["p"].asString(),
                    payload["push"].asString(), payload["t"].asString(), payload["uid"].asString());
    return payload["uid"].asString() == c.uid && payload["p"].asString() == productId &&
           isSameSecret(md5Hex(text), payload["s"].asString());
}

Json describeFirstGift(Context& c);
Json purchaseFigures(const Context& c);

/// Whether the reward holds items of the type that the alliance shares (14).
bool hasAllianceGiftItems(Context& c, const Json& reward) {
    constexpr int64_t kAllianceGiftItemType = 14;
    for (const Json& goods : reward["item_array"]) {
        const std::string id = goods["id"].asString();
        if (c.table("item").has(id) && c.table("item")[id]["type"].asInt() == kAllianceGiftItemType) return true;
    }
    return false;
}

/// What a purchase changes beyond the reply: the first-purchase gift, a purchase-score level reached, and after a gift
/// bag the follow-up offer of the siege bag at a discount. The campaign's progress is read when its page asks.
/// The wood that the levels of the score passed on the way from one level to another bring: 10,000 times each one's
/// number.
int64_t levelsWood(int64_t levelBefore, int64_t level) {
    int64_t wood = 0;
    for (int64_t passed = levelBefore + 1; passed <= level; ++passed) wood += 10000 * passed;
    return wood;
}

void tellStoreChanges(Context& c, const Json& offer, int64_t levelBefore) {
    c.push(kFirstGiftReply, describeFirstGift(c));
    // The player's record as the join gave it, with the figures that the coffers' levels ask of her purchases.
    c.push("pubi", std::as_const(c.player)["user"].pick({"id", "register_time"}).merge(purchaseFigures(c)));
    const int64_t level = describeScore(c)["score_level"].asInt();
    if (level > levelBefore) {
        // Each level brings its reward, paid as it is told: a purchase that passes several pays them all, in the one
        // window of the last. Each level's gift goes to every ally; the window lists them where there are allies.
        int64_t allies = 0;
        for (int64_t passed = levelBefore + 1; passed <= level; ++passed)
            allies = alliance_gifts::giveToAllies(c, kStreakGiftType);
        const Json reward{{"rss", {{std::to_string(city::kWood), levelsWood(levelBefore, level)}}}};
        giveReward(c, reward);
        c.push("ppsr", {{"reward_id", level},
                        {"level", level},
                        {"reward_content", reward},
                        {"alliance_gift",
                         allies > 0 ? Json::array({{{"gift_id", kStreakGift}, {"gift_nums", level - levelBefore}}})
                                    : Json::array()}});
    }
    constexpr int64_t kGiftBagType = 1;
    // A one-time offer: taken or let go, it does not come again.
    if (offer["type"].asInt() != kGiftBagType || store(c)["upsold"].asBool()) return;
    store(c)["upsold"] = true;
    store(c)["upsell_end"] = c.now + kUpsellMs;
    c.push("pus", {{"up_id", kUpsellBagId},
                   {"up_discount", kUpsellDiscount},
                   {"up_json", "upsell_ani"},
                   {"up_des", "205810"},
                   {"up_name", "N33006"},
                   {"up_gift_bag", store::listedBag(upsellBag(c))}});
}

/// The product of the order that the request hands over, which must be signed by the test store, not credited before
/// and still sold.
SoldProduct orderedProduct(Context& c) {
    const std::string orderId = c.params["order_id"].asString();
    if (c.params["verify_channel"].asString() != kChannel || c.params["gp_iab_signature"].asString() != kTestStore)
        failVerification(orderId);
    const Json purchase = Json::parse(c.params["gp_iab_signeddata"].asString()).value_or(Json());
    const Json payload = Json::parse(c.params["developerPayload"].asString()).value_or(Json());
    const std::string productId = purchase["productId"].asString();
    if (orderId.empty() || purchase["orderId"].asString() != orderId || !isSignedPayload(c, payload, productId))
        failVerification(orderId);

    // An order that was credited before is answered as such, even when its product is no longer sold, so that the
    // client finishes it rather than sending it again.
    if (!c.world("orders")[orderId].isNull()) {
        refuseWith({{"response_status", status::kLogicError},
                    {"response_c", kAlreadyCredited},
                    {"order_id", orderId},
                    {"error_data", {{"is_sub", 0}}}});
    }
    SoldProduct product = findProduct(c, productId, payload["t"].asInt(c.now));
    if (product.offer.isNull()) failVerification(orderId);
    return product;
}

Json verifyPurchase(Context& c) {
    const std::string orderId = c.params["order_id"].asString();
    const SoldProduct product = orderedProduct(c);
    const std::string productId =
        Json::parse(c.params["gp_iab_signeddata"].asString()).value_or(Json())["productId"].asString();
    c.world("orders")[orderId] = c.uid;

    const int64_t gems = product.offer["diamond"].asInt();
    const double price = product.offer["dollar"].asDouble();
    const int64_t levelBefore = describeScore(c)["score_level"].asInt();
    city::give(c, city::kDiamonds, gems);
    const Json& reward = product.offer["reward_content"];
    giveReward(c, reward);
    if (product.rules) product.rules->credit(c, productId);
    Json& purchases = store(c)["purchases"];
    if (purchases.isNull()) purchases = Json::array();
    purchases.push(
        {{"order_id", orderId}, {"product_id", productId}, {"price", price}, {"diamond", gems}, {"time", c.now}});
    const int32_t allyGift = store::allyGiftType(price);
    const int64_t allies = alliance_gifts::giveToAllies(c, allyGift);
    double highest = 0;
    for (const Json& earlier : purchases) highest = std::max(highest, earlier["price"].asDouble());
    tellStoreChanges(c, product.offer, levelBefore);
    return {{"order_id", orderId},
            {"product_id", productId},
            {"purchase_price", price},
            {"purchase_diamond", gems},
            {"purchase_price_max", highest},
            {"diamond", gems},
            {"reward_id", product.offer["id"].asInt()},
            {"reward_content", reward.isNull() ? Json::object() : reward},
            // What came of it, which the purchase's toast thanks the player for.
            {"reward_info", (reward.isNull() ? Json::object() : reward).with({{"diamond", gems}})},
            {"has_item_type_14", hasAllianceGiftItems(c, reward)},
            {"alliance_gift", allies > 0 ? Json::array({allyGiftOf(allyGift)}) : Json::array()}};
}

/// The offer runs for a week from the player's first look at it, and ends with the first purchase's gift claimed.
constexpr int64_t kFirstGiftMs = 7 * 24 * 3600 * 1000LL;

/// What the gift gives, as its window lists it: the gold that its target asks for once more, and the goods.
Json firstGiftReward() {
    Json reward = kFirstGiftReward;
    reward["rss"][std::to_string(static_cast<int32_t>(city::kDiamonds))] = kFirstGiftGold;
    return reward;
}

/// The gift's state: claimed, or claimable once the gold bought has reached its target.
int64_t firstGiftStatus(Context& c) {
    if (store(c)["first_gift"].asInt(kStoreRunning) == kStoreClaimed) return kStoreClaimed;
    return gemsBoughtSince(c, 0) >= kFirstGiftGold ? kStoreClaimable : kStoreRunning;
}

Json describeFirstGift(Context& c) {
    Json& end = store(c)["first_gift_end"];
    if (end.isNull()) end = c.now + kFirstGiftMs;
    return {{"first_purchase_status", firstGiftStatus(c)},
            {"first_purchase_expired_time", end.asInt()},
            {"first_purchase_diamond", gemsBoughtSince(c, 0)},
            {"first_purchase_diamond_max", kFirstGiftGold},
            {"first_purchase_reward", firstGiftReward()}};
}

Json claimFirstGift(Context& c) {
    require(firstGiftStatus(c) == kStoreClaimable, kStoreNothingToClaim);
    giveReward(c, firstGiftReward());
    store(c)["first_gift"] = kStoreClaimed;
    return describeFirstGift(c);
}

/// After a login the player hears of the first-purchase offer and of the campaign, as the city's menu shows both.
void tellOffers(Context& c) {
    c.push(kFirstGiftReply, describeFirstGift(c));
    c.push("egpes", getExtraStatus(c));
}

/// What the player has paid in all and at most at once.
Json purchaseFigures(const Context& c) {
    double sum = 0;
    double highest = 0;
    const Json& purchases = std::as_const(c.player)["store"]["purchases"];
    for (const Json& purchase : purchases.isArray() ? purchases : Json::array()) {
        sum += purchase["price"].asDouble();
        highest = std::max(highest, purchase["price"].asDouble());
    }
    return {{"purchase_sum", sum}, {"purchase_price_max", highest}};
}

/// The join's player record carries the figures.
void joinPurchases(Context& c, Json& reply) { reply["user"].merge(purchaseFigures(c)); }

const Registration kStore({
    .name = "store",
    .commands =
        {
            {"ones", describeStoreShop},
            {"ps", verifyPurchase},
            {"fps", describeFirstGift},
            {"fpr", claimFirstGift},
            {"gpes", getExtraStatus},
            {"per", claimExtra},
        },
    // The gems of the product that an order bought, the goods of its reward and what the levels that it passes bring.
    .gifts =
        {{"ps",
          [](Context& c) {
              const SoldProduct product = orderedProduct(c);
              const Json& offer = product.offer;
              Json goods =
                  Json::array({goodOf("resources", static_cast<int64_t>(city::kDiamonds), offer["diamond"].asInt())});
              const Json& reward = offer["reward_content"];
              for (const auto& [resource, amount] : reward["rss"].members())
                  goods.push(goodOf("resources", resource, amount.asInt()));
              for (const Json& item : reward["item_array"])
                  goods.push(goodOf("items", item["id"], item["nums"].asInt()));
              // The wood of the levels of the score that its gems pass.
              const int64_t bought = gemsBoughtSince(c, 0);
              const int64_t wood = levelsWood(scoreOf(bought, "")["score_level"].asInt(),
                                              scoreOf(bought + offer["diamond"].asInt(), "")["score_level"].asInt());
              if (wood > 0) goods.push(goodOf("resources", static_cast<int64_t>(city::kWood), wood));
              // What the feature that sells it credits besides.
              if (product.rules && product.rules->gifts) {
                  const std::string productId =
                      Json::parse(c.params["gp_iab_signeddata"].asString()).value_or(Json())["productId"].asString();
                  for (const Json& good : product.rules->gifts(c, productId)) goods.push(good);
              }
              return goods;
          }}},
    .onJoin = joinPurchases,
    .onLoggedIn = tellOffers,
});

}  // namespace

store::ProductRegistration::ProductRegistration(ProductRules rules) { sellers().push_back(rules); }

Json store::purchasePrices(Context& c) {
    Json prices = Json::array();
    for (const Json& purchase : std::as_const(c.player)["store"]["purchases"])
        prices.push(purchase["price"].asDouble());
    return prices;
}

double store::goldPerDollar() {
    const Json* plainest = nullptr;
    for (const Json& pack : kPacks) {
        if (pack["type"].asInt() == 0 && (!plainest || pack["dollar"].asDouble() < (*plainest)["dollar"].asDouble()))
            plainest = &pack;
    }
    return (*plainest)["diamond"].asDouble() / (*plainest)["dollar"].asDouble();
}

int32_t store::allyGiftType(double dollars) { return static_cast<int32_t>(1 + std::min(4.0, dollars / 10)); }

Json store::listedBag(Json bag) {
    if (bag.has("ends_in") && bag.has("endtime") && !bag.has("starttime"))
        bag["starttime"] = bag["endtime"].asInt() - bag["ends_in"].asInt();
    Json items = Json::array();
    for (const Json& goods : bag["reward_content"]["item_array"])
        items.push({{"item_id", goods["id"].asInt()}, {"item_nums", goods["nums"].asInt()}});
    bag["item"] = items;
    bag["alliance_gift"] = Json::array({allyGiftOf(allyGiftType(bag["dollar"].asDouble()))});
    for (const auto& [key, none] : kBagMembers.members()) {
        if (!bag.has(key)) bag[key] = none;
    }
    return bag;
}

}  // namespace sandbox
