// The VIP state: points, the level that they reach, when VIP is active, and the daily login streak.
//
// player["vip"]: "points", "starttime" and "endtime" (ms) of the active time, "login_days" and "login_day" (the day of
// the last login, in days since 1970), and "promotion_level": the level at which a promotion was offered, 0 for none.
//
// memory("vip_ended"): by player, the end of the active time that his game has been told has passed, in this session.
//
// A promotion is an offer, not the way every level is reached: while it runs the screens lead to it instead of to the
// VIP points items. It raises the level at which it was made with one item, and ends when it is used or the level
// changes otherwise. The developed city starts with one; a new player has none.

#include "Sandbox/Features/Vip.h"

#include <limits>
#include <map>
#include <utility>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Items.h"

namespace sandbox::vip {
namespace {

// The item table's amounts of VIP points ("type" 2, "para1" 107).
constexpr int64_t kAmountItem = 2;
constexpr int64_t kVipPoints = 107;

/// Each day of a login streak gives more points, up to a week's worth.
constexpr int64_t kLoginPoints = 20;
constexpr int64_t kLoginPointsPerDay = 10;
constexpr int64_t kLongestStreak = 7;

constexpr int64_t kDevelopedLevel = 3;
constexpr int64_t kDevelopedActiveDays = 7;

Json& state(Context& c) { return c.player["vip"]; }

int64_t pointsFor(Context& c, int64_t level) { return c.table("vip_des")[level]["point"].asInt(); }

int64_t levelOf(Context& c, int64_t points) {
    int64_t level = 1;
    for (const Json& row : c.table("vip_des")) {
        if (row["point"].asInt() <= points) level = std::max(level, row["level"].asInt());
    }
    return level;
}

int64_t highestLevel(Context& c) { return levelOf(c, std::numeric_limits<int64_t>::max()); }

int64_t loginPoints(int64_t streak) {
    return kLoginPoints + kLoginPointsPerDay * (std::min(streak, kLongestStreak) - 1);
}

/// The VIP-points item that makes up what the next level needs, or the largest there is.
int64_t promotionItem(Context& c, int64_t missing) {
    std::map<int64_t, int64_t> itemByPoints;
    for (const Json& item : c.table("item")) {
        if (item["type"].asInt() == kAmountItem && item["para1"].asInt() == kVipPoints)
            itemByPoints.try_emplace(item["para2"].asInt(), item["id"].asInt());
    }
    if (itemByPoints.empty()) return 0;
    const auto covering = itemByPoints.lower_bound(missing);
    return covering == itemByPoints.end() ? itemByPoints.rbegin()->second : covering->second;
}

/// Whether a promotion runs: offered at the player's level, with a level above it.
bool promotionRuns(Context& c, int64_t level) {
    return state(c)["promotion_level"].asInt() == level && level < highestLevel(c);
}

Json describe(Context& c) {
    const Json& vip = state(c);
    const int64_t points = vip["points"].asInt();
    const int64_t level = levelOf(c, points);
    const bool promotion = promotionRuns(c, level);
    return {{"vip", level},
            {"vip_points", points},
            {"vip_active", c.now < vip["endtime"].asInt() ? 1 : 0},
            {"promotion", promotion ? 1 : 0},
            {"item", promotion ? promotionItem(c, pointsFor(c, level + 1) - points) : 0},
            {"login_days", vip["login_days"].asInt()},
            {"next_login_points", loginPoints(vip["login_days"].asInt() + 1)},
            {"starttime", vip["starttime"].asInt() / kSecondMs},
            {"endtime", vip["endtime"].asInt() / kSecondMs},
            // The time within which a job may be finished for free, which the client takes from here.
            {"building_free_time", c.player["user"]["free_time"].asInt()}};
}

void pushState(Context& c) { c.push("pvi", describe(c)); }

/// The promotion on offer: the item that it takes, and the points that its item gives. Without one running there is
/// nothing on sale.
struct Promotion {
    int32_t item = 0;
    int64_t points = 0;
};

Promotion promotionOnOffer(Context& c) {
    const Json offer = describe(c);
    require(offer["promotion"].asInt() > 0, kNotOnSale);
    const auto item = static_cast<int32_t>(offer["item"].asInt());
    return {item, c.table("item")[item]["para2"].asInt()};
}

Json promote(Context& c) {
    const Promotion promotion = promotionOnOffer(c);
    items::take(c, promotion.item, 1);
    items::pushBag(c);
    state(c)["points"] += promotion.points;
    state(c)["promotion_level"] = 0;
    return describe(c);
}

/// The game shows the VIP as active from the state that it was last told: once the active time has run out, the lord
/// who plays is told so, once.
void tellEnd(Context& c, bool told) {
    const int64_t end = std::as_const(c.player)["vip"]["endtime"].asInt();
    if (end == 0 || end > c.now) return;
    Json& toldEnd = c.memory("vip_ended")[c.uid];
    if (toldEnd.asInt() == end) return;
    toldEnd = end;
    if (!told && c.isOnline()) pushState(c);
}

/// A login on a new day lengthens the streak, or starts it again after a day without one, and earns its points.
void countLogin(Context& c) {
    Json& vip = state(c);
    const int64_t today = c.now / kDayMs;
    const int64_t last = vip["login_day"].asInt();
    if (!vip.has("login_day") || today > last) {
        vip["login_days"] = today == last + 1 ? vip["login_days"].asInt() + 1 : 1;
        vip["login_day"] = today;
        vip["points"] += loginPoints(vip["login_days"].asInt());
    }
    pushState(c);
    tellEnd(c, true);
}

void develop(Context& c) {
    Json& vip = state(c);
    vip["points"] = std::max(vip["points"].asInt(), pointsFor(c, kDevelopedLevel));
    vip["promotion_level"] = levelOf(c, vip["points"].asInt());
    vip["starttime"] = c.now;
    vip["endtime"] = c.now + kDevelopedActiveDays * kDayMs;
}

const Registration kVip({
    .name = "vip",
    .commands = {{"gvi", pushState}, {"vp", promote}},
    .gifts = {{"vp", [](Context& c) { return Json::array({goodOf("vip points", {}, promotionOnOffer(c).points)}); }}},
    .onNewPlayer =
        [](Context& c) {
            state(c) = {{"points", 0}, {"starttime", 0}, {"endtime", 0}, {"login_days", 0}, {"promotion_level", 0}};
        },
    .onDevelop = develop,
    .onTimePassed = [](Context& c) { tellEnd(c, false); },
    // The join tells the lord's level with the rest of his record.
    .onJoin = [](Context& c, Json& reply) { reply["user"]["vip"] = levelOf(c, state(c)["points"].asInt()); },
    .onLoggedIn = countLogin,
});

}  // namespace

int64_t activeLevel(Context& c) {
    return c.now < state(c)["endtime"].asInt() ? levelOf(c, state(c)["points"].asInt()) : 0;
}

void addPoints(Context& c, int64_t points) {
    state(c)["points"] += points;
    pushState(c);
}

void addActiveTime(Context& c, int64_t seconds) {
    Json& vip = state(c);
    if (vip["endtime"].asInt() <= c.now) vip["starttime"] = c.now;
    vip["endtime"] = std::max(vip["endtime"].asInt(), c.now) + seconds * kSecondMs;
    pushState(c);
}

namespace {

/// The effects of the active VIP level, as its row lists them: the privileges (searching the bag, several speed-ups
/// put into a job at once) and the speeds and yields alike.
effects::Amounts privileges(Context& c) {
    effects::Amounts all;
    if (const int64_t level = activeLevel(c); level > 0) effects::addCell(all, c.table("vip_des")[level]["effect_a"]);
    return all;
}

/// The level follows from the points, whenever the time runs.
Json levelRead(Context& c) {
    const Json& vip = std::as_const(c.player)["vip"];
    return Json::array({vip["points"].asInt(), c.now < vip["endtime"].asInt()});
}

const effects::SourceRegistration kVipPrivileges("vip", privileges, levelRead);

}  // namespace
}  // namespace sandbox::vip
