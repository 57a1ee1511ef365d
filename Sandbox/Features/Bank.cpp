// The coffers, where gems earn interest for a day.
//
// player["bank"]: the deposit, as the client shows it ("bank_queue"); times in seconds. A deposit is made on the terms
// of a level of the coffers, or on the trial terms of "temp_deposit" (level -1), which each player may use a few
// times ("used_temp"). The record is sent with the prices of the player's purchases, as the coffers' levels ask for
// a purchase of a price.

#include <cmath>

#include <fmt/format.h>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Store.h"

namespace sandbox {
namespace {

constexpr int32_t kCoffers = 102900;

// The effects of the coffers' levels that set a deposit's terms.
constexpr char kSmallest[] = "2150";
constexpr char kLargest[] = "2151";
constexpr char kHours[] = "2152";
constexpr char kInterest[] = "2153";

// A deposit's "status".
constexpr int64_t kIdle = 0;
constexpr int64_t kRunning = 1;

constexpr int32_t kNoCoffers = 10;
constexpr int32_t kDepositBusy = 11;
constexpr int32_t kOutsideTerms = 12;
constexpr int32_t kNotDue = 13;
constexpr int32_t kNoDeposit = 14;
constexpr int32_t kTrialUsedUp = 19;

/// The level that a trial deposit is made under.
constexpr int64_t kTrialLevel = -1;

// --- The coffers

/// The terms of a level of the coffers, keyed by their effects, as the client reads them.
Json termsOf(Context& c, int64_t level) {
    Json terms = Json::object();
    const Json& row = c.table("building")[kCoffers + level - 1];
    for (const Json& effect : row["effects"].split('|')) {
        const Json parts = effect.split(';');
        if (parts.size() == 2) terms[parts.at(0).asString()] = parts.at(1).asDouble();
    }
    return terms;
}

/// The trial terms, in the same keys.
Json trialTerms(Context& c) {
    const Json& row = c.table("data_config")["temp_deposit"];
    return {{kSmallest, row["k1"].asDouble()},
            {kLargest, row["k2"].asDouble()},
            {kHours, row["k3"].asDouble()},
            {kInterest, row["k4"].asDouble()}};
}

Json termsAt(Context& c, int64_t level) { return level == kTrialLevel ? trialTerms(c) : termsOf(c, level); }

Json& deposit(Context& c) {
    Json& record = c.player["bank"];
    if (record.isNull()) {
        record = {{"id", fmt::format("bank_{}", c.uid)},
                  {"receipt", 0},
                  {"diamond", 0},
                  {"starttime", 0},
                  {"endtime", 0},
                  {"status", kIdle},
                  {"used_temp", 0},
                  {"building_level", 0}};
    }
    return record;
}

/// The deposit, with the terms that a new one would get, or that the running one was made on.
Json describeDeposit(Context& c) {
    Json record = deposit(c);
    const int64_t level =
        record["status"].asInt() == kRunning ? record["building_level"].asInt() : city::level(c, kCoffers);
    record["params"] = level > 0 || level == kTrialLevel ? termsAt(c, level).dump() : "";
    record["purchase_price_array"] = store::purchasePrices(c);
    return {{"bank_queue", record}};
}

/// The gems that a deposit puts in: the whole ones that the request names.
double depositedGems(Context& c) { return std::floor(c.params["diamond"].asDouble()); }

Json makeDeposit(Context& c) {
    const int64_t built = city::level(c, kCoffers);
    require(built > 0, kNoCoffers);
    require(deposit(c)["status"].asInt() == kIdle, kDepositBusy);
    const int64_t chosen = c.params["select_building_lv"].asInt(built);
    const bool trial = chosen == kTrialLevel;
    require(!trial || deposit(c)["used_temp"].asInt() < c.table("data_config")["temp_deposit"]["k5"].asInt(),
            kTrialUsedUp);
    const int64_t level = trial || (chosen >= 1 && chosen <= built) ? chosen : built;
    const Json terms = termsAt(c, level);
    const double gems = depositedGems(c);
    require(gems >= terms[kSmallest].asDouble() && gems <= terms[kLargest].asDouble(), kOutsideTerms);
    city::pay(c, fmt::format("{};{}", static_cast<int32_t>(city::kDiamonds), static_cast<int64_t>(gems)));
    const int64_t hours = std::llround(terms[kHours].asDouble());
    deposit(c).merge({{"receipt", c.params["receipt"].asInt()},
                      {"diamond", gems},
                      {"starttime", c.nowSeconds()},
                      {"endtime", c.nowSeconds() + hours * kHourMs / kSecondMs},
                      {"status", kRunning},
                      {"building_level", level}});
    if (trial) deposit(c)["used_temp"] = deposit(c)["used_temp"].asInt() + 1;
    return describeDeposit(c);
}

/// Gives back the gems, with their interest once the time is up.
Json endDeposit(Context& c, bool withInterest) {
    Json& record = deposit(c);
    require(record["status"].asInt() == kRunning, kNoDeposit);
    if (withInterest) require(record["endtime"].asInt() <= c.nowSeconds(), kNotDue);
    const double interest = withInterest ? termsAt(c, record["building_level"].asInt())[kInterest].asDouble() : 0;
    const double gems = record["diamond"].asDouble();
    city::give(c, city::kDiamonds, static_cast<int64_t>(std::ceil(gems * (100 + interest) / 100)));
    record.merge({{"diamond", 0}, {"starttime", 0}, {"endtime", 0}, {"status", kIdle}});
    return describeDeposit(c);
}

const Registration kBank({
    .name = "bank",
    .commands =
        {
            {"gbi", describeDeposit},
            {"d", makeDeposit},
            {"dc", [](Context& c) { return endDeposit(c, true); }},
            {"cd", [](Context& c) { return endDeposit(c, false); }},
        },
    // The gems that a deposit leaves in the coffers, running.
    .gifts = {{"d",
               [](Context& c) {
                   return Json::array(
                       {stateDue("player.bank.diamond", depositedGems(c)), stateDue("player.bank.status", kRunning)});
               }}},
});

}  // namespace
}  // namespace sandbox
