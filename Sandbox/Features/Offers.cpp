// The daily sale and the gold club: offers that the store sells for money.
//
// player["offers"]: "sale", bag id to the time of its next sale (milliseconds) once it was bought; a bag without one is
// on sale. "club": the membership, {"type", "start", "end"} (milliseconds) of the last package bought, and "given", how
// many of its days have given their reward.

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Store.h"

namespace sandbox {
namespace {

/// The refusal code of an offer that is not on sale now.
constexpr int64_t kOnSale = 1;
constexpr int64_t kWaitingForSale = 0;

/// The four bags of the daily sale, one a tab; each holds gems and goods.
const Json kSaleBags = Json::array({
    {{"id", 901},
     {"group", 1},
     {"product_id", "voz.sale.starter"},
     {"daily_discount", 60},
     {"daily_price", 4.99},
     {"dollar", 1.99},
     {"diamond", 300},
     {"reward", 1},
     {"goods",
      Json::array({{{"id", 1010105}, {"nums", 2}}, {{"id", 1020103}, {"nums", 3}}, {{"id", 1020203}, {"nums", 3}}})},
     {"rss", {{"600001", 20000}}}},
    {{"id", 902},
     {"group", 2},
     {"product_id", "voz.sale.builder"},
     {"daily_discount", 65},
     {"daily_price", 9.99},
     {"dollar", 3.49},
     {"diamond", 700},
     {"reward", 2},
     {"goods", Json::array({{{"id", 1010306}, {"nums", 2}},
                            {{"id", 1010305}, {"nums", 4}},
                            {{"id", 1020104}, {"nums", 2}},
                            {{"id", 1020204}, {"nums", 2}},
                            {{"id", 1040401}, {"nums", 1}}})},
     {"rss", {{"600000", 50000}, {"600001", 50000}}}},
    {{"id", 903},
     {"group", 3},
     {"product_id", "voz.sale.warlord"},
     {"daily_discount", 70},
     {"daily_price", 19.99},
     {"dollar", 5.99},
     {"diamond", 1500},
     {"reward", 3},
     {"goods", Json::array({{{"id", 1010506}, {"nums", 3}},
                            {{"id", 1030601}, {"nums", 1}},
                            {{"id", 1030701}, {"nums", 1}},
                            {{"id", 1010201}, {"nums", 2}},
                            {{"id", 1040501}, {"nums", 2}},
                            {{"id", 1020303}, {"nums", 5}},
                            {{"id", 1040601}, {"nums", 2}}})},
     {"rss", Json::object()}},
    {{"id", 904},
     {"group", 4},
     {"product_id", "voz.sale.emperor"},
     {"daily_discount", 80},
     {"daily_price", 49.99},
     {"dollar", 9.99},
     {"diamond", 4000},
     {"reward", 4},
     {"goods", Json::array({{{"id", 1010108}, {"nums", 2}},
                            {{"id", 1010107}, {"nums", 3}},
                            {{"id", 1040402}, {"nums", 1}},
                            {{"id", 1040702}, {"nums", 1}},
                            {{"id", 1010202}, {"nums", 3}},
                            {{"id", 1030600}, {"nums", 1}},
                            {{"id", 1030700}, {"nums", 1}},
                            {{"id", 1020105}, {"nums", 2}},
                            {{"id", 1020205}, {"nums", 2}},
                            {{"id", 1020305}, {"nums", 2}},
                            {{"id", 1040602}, {"nums", 2}}})},
     {"rss", {{"600003", 100000}}}},
});

// The gold club: its three packages, by the days that each lasts, its four effects and its eight rewards, one for each
// day of the week and one for the whole week.
struct ClubPackage {
    const char* product;
    int64_t exchangeId;
    double dollars;
    int64_t days;
};
constexpr std::array<ClubPackage, 3> kClubPackages{{
    {"gold11", 11, 4.99, 30},
    {"gold12", 12, 12.99, 90},
    {"gold13", 13, 22.99, 180},
}};
constexpr std::array<int64_t, 4> kClubEffects{2000, 2010, 3000, 3030};
constexpr std::array<double, 4> kClubEffectValues{10, 10, 10, 15};
constexpr std::array<int64_t, 8> kClubRewards{1010105, 1020103, 1020203, 1040401, 1010106, 1020303, 1040501, 1010108};
constexpr int64_t kDaysInWeek = 7;

Json& offers(Context& c) { return c.player["offers"]; }

/// A bag as the client lists it: on sale, or waiting for its next sale.
Json describeBag(Context& c, const Json& bag) {
    const int64_t nextSale = offers(c)["sale"][bag["id"].asString()].asInt();
    Json items = Json::array();
    Json itemMap = Json::object();
    for (const Json& goods : bag["goods"]) {
        items.push(goods);
        itemMap[goods["id"].asString()] = goods["nums"];
    }
    Json described =
        bag.pick({"id", "group", "product_id", "daily_discount", "daily_price", "dollar", "diamond", "reward"});
    described["sale_status"] = nextSale > c.now ? kWaitingForSale : kOnSale;
    described["next_sale_timestamp"] = nextSale > c.now ? nextSale : c.now;
    described["reward_content"] = {{"rss", bag["rss"]}, {"item_array", items}, {"item", itemMap}};
    return store::listedBag(described);
}

Json describeSale(Context& c) {
    Json list = Json::array();
    for (const Json& bag : kSaleBags) list.push(describeBag(c, bag));
    return {{"list", list}};
}

/// The next midnight of the server's clock, when a bought bag is on sale again.
int64_t nextMidnight(const Context& c) { return (c.now / kDayMs + 1) * kDayMs; }

Json offerBag(Context& c, const std::string& productId) {
    const Json* bag = kSaleBags.find("product_id", productId);
    if (!bag) return {};
    require(offers(c)["sale"][(*bag)["id"].asString()].asInt() <= c.now, kNotOnSale);
    // The store gives what the bag holds, and its window lists it.
    return bag->pick({"id", "dollar", "diamond"})
        .merge({{"reward_content", {{"rss", (*bag)["rss"]}, {"item_array", (*bag)["goods"]}}}});
}

/// A bag bought waits for its next sale.
void creditBag(Context& c, const std::string& productId) {
    offers(c)["sale"][(*kSaleBags.find("product_id", productId))["id"].asString()] = nextMidnight(c);
}

const ClubPackage* clubPackage(const std::string& productId) {
    for (const ClubPackage& package : kClubPackages) {
        if (productId == package.product) return &package;
    }
    return nullptr;
}

bool isClubInForce(const Context& c) {
    const Json& club = std::as_const(c.player)["offers"]["club"];
    return club["start"].asInt() <= c.now && c.now < club["end"].asInt();
}

/// The rewards due by `now` of a membership that began at `start`, from its day `given` on: one item a day, and the
/// week's own with each seventh day.
std::vector<int32_t> clubRewardsDue(int64_t start, int64_t given, int64_t now) {
    std::vector<int32_t> due;
    for (int64_t day = given; day <= (now - start) / kDayMs; ++day) {
        due.push_back(static_cast<int32_t>(kClubRewards[static_cast<size_t>(day % kDaysInWeek)]));
        if (day % kDaysInWeek == kDaysInWeek - 1) due.push_back(static_cast<int32_t>(kClubRewards.back()));
    }
    return due;
}

/// While the membership runs, each day's reward goes to the bag as the day begins, and with the seventh day of a week
/// the week's own reward besides; a day that began while the lord was away gives its reward when he comes back, also
/// when the membership has ended since.
void giveClubRewards(Context& c) {
    const Json bought = std::as_const(c.player)["offers"]["club"];
    const int64_t start = bought["start"].asInt();
    const int64_t until = std::min(c.now, bought["end"].asInt() - 1);
    if (bought.isNull() || until < start) return;
    const int64_t lastDay = (until - start) / kDayMs;
    if (bought["given"].asInt() > lastDay) return;
    for (const int32_t item : clubRewardsDue(start, bought["given"].asInt(), until)) items::give(c, item, 1);
    offers(c)["club"]["given"] = lastDay + 1;
    items::pushBag(c);
}

/// The membership's effects, while it runs.
effects::Amounts clubGrant(Context& c) {
    effects::Amounts amounts;
    if (!isClubInForce(c)) return amounts;
    for (size_t k = 0; k < kClubEffects.size(); ++k)
        amounts[static_cast<int32_t>(kClubEffects[k])] = kClubEffectValues[k];
    return amounts;
}

Json clubRead(Context& c) { return isClubInForce(c); }

const effects::SourceRegistration kClubEffectsSource("club", clubGrant, clubRead);

Json describeClub(Context& c) {
    const Json& club = offers(c)["club"];
    const int64_t start = club["start"].asInt();
    const int64_t end = club["end"].asInt();
    const bool inForce = start <= c.now && c.now < end;
    const int64_t day = inForce ? (c.now - start) / kDayMs : 0;
    // Each day's reward is given as the day begins, so the days of this week up to today are received.
    Json flags = Json::array();
    for (int64_t d = 0; d < kDaysInWeek; ++d) flags.push(inForce && d <= day % kDaysInWeek ? 1 : 0);
    Json rewards = Json::array();
    for (const int64_t item : kClubRewards) rewards.push(item);
    Json effects = Json::array();
    Json values = Json::array();
    for (size_t k = 0; k < kClubEffects.size(); ++k) {
        effects.push(kClubEffects[k]);
        values.push(kClubEffectValues[k]);
    }
    Json packages = Json::array();
    for (const ClubPackage& package : kClubPackages)
        packages.push(
            {{"exchange_id", package.exchangeId}, {"product_id", package.product}, {"dollar", package.dollars}});
    return {{"status", inForce ? 1 : 0},
            {"start_time", start},
            {"end_time", end},
            {"next_reward_time", inForce ? start + (day + 1) * kDayMs : 0},
            {"type", club["type"].asInt()},
            {"current_day", day},
            {"reward", flags},
            {"reward_item", rewards},
            {"effect_ids", effects},
            {"effect_values", values},
            {"purchase_cfg", packages}};
}

Json offerClub(Context& /*c*/, const std::string& productId) {
    const ClubPackage* package = clubPackage(productId);
    if (!package) return {};
    return {{"dollar", package->dollars}, {"diamond", 0}};
}

/// A package bought while the membership runs adds its days to the end.
void creditClub(Context& c, const std::string& productId) {
    const ClubPackage& package = *clubPackage(productId);
    Json& club = offers(c)["club"];
    const bool inForce = isClubInForce(c);
    if (!inForce) {
        club["start"] = c.now;
        club["given"] = 0;
    }
    club["end"] = (inForce ? club["end"].asInt() : c.now) + package.days * kDayMs;
    club["type"] = static_cast<int64_t>(&package - kClubPackages.data());
    giveClubRewards(c);
    effects::refresh(c);
}

const Registration kOffers({
    .name = "offers",
    .commands = {{"gds", describeSale}, {"ggc", describeClub}},
    .onTimePassed = giveClubRewards,
    // The city's subscription button shows what the club offers, which comes unasked once the player is in.
    .onLoggedIn = [](Context& c) { c.push("eggc", describeClub(c)); },
});

const store::ProductRegistration kSaleProducts({.offer = offerBag, .credit = creditBag});
/// The rewards that a package's membership gives as it is bought: a new one's first day's; one in force has given
/// today's already.
Json clubGifts(Context& c, const std::string&) {
    const Json& club = std::as_const(c.player)["offers"]["club"];
    const bool inForce = isClubInForce(c);
    Json goods = Json::array();
    for (const int32_t item :
         clubRewardsDue(inForce ? club["start"].asInt() : c.now, inForce ? club["given"].asInt() : 0, c.now))
        goods.push(goodOf("items", static_cast<int64_t>(item), 1));
    return goods;
}

const store::ProductRegistration kClubProducts({.offer = offerClub, .credit = creditClub, .gifts = clubGifts});

}  // namespace
}  // namespace sandbox
