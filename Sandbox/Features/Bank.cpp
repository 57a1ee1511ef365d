// The coffers, where gems earn interest for a day, and the black market's exchanges and auctions.
//
// player["bank"]: the deposit, as the client shows it ("bank_queue"); times in seconds.
// player["market"]: "exchanged", exchange id to how often the player has made it.
// world("auctions"): "list", the running auctions, one for each row of the auction table, and "history", those that
// ended, the latest first. A bid is paid in full; the bidder whom it outbids is paid back.

#include <cmath>

#include <fmt/format.h>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"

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
constexpr int32_t kExchangeUsedUp = 15;
constexpr int32_t kBidTooSmall = 16;
constexpr int32_t kNoSuchAuction = 17;

constexpr int64_t kAuctionMs = kDayMs;
/// The most that one bid may add, which keeps the sums far from overflowing.
constexpr int64_t kLargestRaise = 1'000'000'000;
constexpr size_t kHistoryLength = 50;
/// An auction's "type": paid with a resource of the city, or else with an item.
constexpr int64_t kPaidWithResource = 0;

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
    record["params"] = level > 0 ? termsOf(c, level).dump() : "";
    return {{"bank_queue", record}};
}

Json makeDeposit(Context& c) {
    const int64_t built = city::level(c, kCoffers);
    require(built > 0, kNoCoffers);
    require(deposit(c)["status"].asInt() == kIdle, kDepositBusy);
    const int64_t chosen = c.params["select_building_lv"].asInt(built);
    const int64_t level = chosen >= 1 && chosen <= built ? chosen : built;
    const Json terms = termsOf(c, level);
    const double gems = std::floor(c.params["diamond"].asDouble());
    require(gems >= terms[kSmallest].asDouble() && gems <= terms[kLargest].asDouble(), kOutsideTerms);
    city::pay(c, fmt::format("{};{}", static_cast<int32_t>(city::kDiamonds), static_cast<int64_t>(gems)));
    const int64_t hours = std::llround(terms[kHours].asDouble());
    deposit(c).merge({{"receipt", c.params["receipt"].asInt()},
                      {"diamond", gems},
                      {"starttime", c.nowSeconds()},
                      {"endtime", c.nowSeconds() + hours * kHourMs / kSecondMs},
                      {"status", kRunning},
                      {"building_level", level}});
    return describeDeposit(c);
}

/// Gives back the gems, with their interest once the time is up.
Json endDeposit(Context& c, bool withInterest) {
    Json& record = deposit(c);
    require(record["status"].asInt() == kRunning, kNoDeposit);
    if (withInterest) require(record["endtime"].asInt() <= c.nowSeconds(), kNotDue);
    const double interest = withInterest ? termsOf(c, record["building_level"].asInt())[kInterest].asDouble() : 0;
    const double gems = record["diamond"].asDouble();
    city::give(c, city::kDiamonds, static_cast<int64_t>(std::ceil(gems * (interest / 100 + 1))));
    record.merge({{"diamond", 0}, {"starttime", 0}, {"endtime", 0}, {"status", kIdle}});
    return describeDeposit(c);
}

// --- The black market

Json describeExchanges(Context& c) {
    Json list = Json::array();
    const Json& used = c.player["market"]["exchanged"];
    for (const Json& row : c.table("blackmarket")) {
        list.push({{"exchange_id", row["id"].asInt()}, {"count", used[row["id"]].asInt()}});
    }
    return list;
}

/// Pays the items of a cell ("item;count|...") `times` over, or gives them.
void moveItems(Context& c, const Json& cell, int64_t times, bool give) {
    for (const Json& part : cell.split('|')) {
        const Json fields = part.split(';');
        if (fields.size() < 2) continue;
        const auto item = static_cast<int32_t>(fields.at(0).asInt());
        const int64_t count = fields.at(1).asInt() * times;
        if (give) {
            items::give(c, item, count);
        } else {
            items::take(c, item, count);
        }
    }
}

Json exchange(Context& c) {
    const Json& row = c.table("blackmarket").require(c.params["exchange_id"]);
    const int64_t times = c.params["exchange_nums"].asInt(1);
    require(times >= 1 && times <= row["limit"].asInt(), kExchangeUsedUp);
    Json& used = c.player["market"]["exchanged"][row["id"]];
    require(used.asInt() + times <= row["limit"].asInt(), kExchangeUsedUp);
    moveItems(c, row["cost"], times, false);
    moveItems(c, row["target"], times, true);
    used = used.asInt() + times;
    items::pushBag(c);
    // What the exchange gave, for the windows that show it.
    Json given = Json::array();
    for (const Json& goods : row["target"].split('|')) {
        const Json fields = goods.split(';');
        if (fields.size() == 2) given.push({{"id", fields.at(0).asInt()}, {"nums", fields.at(1).asInt() * times}});
    }
    return {{"exchange_id", row["id"].asInt()}, {"count", used}, {"reward_content", {{"item_array", given}}}};
}

Json& auctions(Context& c) { return c.world("auctions"); }

Json newAuction(Context& c, const Json& row, int64_t start) {
    return {{"id", c.nextId("auction")},
            {"auction_id", row["id"].asInt()},
            {"start_time", start},
            {"end_time", start + kAuctionMs},
            {"winner", ""},
            {"chip", row["base_price"].asInt()},
            {"anonymous", 0},
            {"times", 0},
            {"add_price", 0}};
}

/// The least that a bid must add to the leading one.
int64_t stepOf(const Json& row, int64_t chip) {
    for (const Json& band : row["add_price"].split('|')) {
        const Json fields = band.split(';');
        if (fields.size() == 2 && (fields.at(0).asInt() < 0 || chip <= fields.at(0).asInt()))
            return fields.at(1).asInt();
    }
    return 1;
}

/// Pays a bid, or pays it back when `amount` is negative.
void payBid(Context& c, const Json& row, int64_t amount) {
    const auto currency = static_cast<int32_t>(row["type_price"].asInt());
    if (row["type"].asInt() == kPaidWithResource) {
        if (amount > 0) city::pay(c, fmt::format("{};{}", currency, amount));
        if (amount < 0) city::give(c, currency, -amount);
        return;
    }
    if (amount > 0) items::take(c, currency, amount);
    if (amount < 0) items::give(c, currency, -amount);
    items::pushBag(c);
}

Json bid(Context& c) {
    Json* auction = auctions(c)["list"].find("id", c.params["id"].asInt());
    require(auction != nullptr && (*auction)["end_time"].asInt() > c.now, kNoSuchAuction);
    const Json& row = c.table("auction").require((*auction)["auction_id"]);
    const int64_t added = c.params["add_price"].asInt();
    const int64_t leading = (*auction)["chip"].asInt();
    require(added >= stepOf(row, leading) && added <= kLargestRaise, kBidTooSmall);
    const std::string previous = (*auction)["winner"].asString();
    if (!previous.empty()) {
        Context outbid = c.as(previous);
        payBid(outbid, row, -leading);
    }
    payBid(c, row, leading + added);
    auction->merge({{"winner", c.uid},
                    {"chip", leading + added},
                    {"anonymous", c.params["anonymous"].asInt()},
                    {"times", (*auction)["times"].asInt() + 1},
                    {"add_price", added}});
    return {{"auction", *auction}};
}

/// Ends the auctions that are due, hands the winners their goods, and starts the next ones.
void settleAuctions(Context& c) {
    Json& list = auctions(c)["list"];
    if (list.isNull()) list = Json::array();
    for (const Json& row : c.table("auction")) {
        if (list.find("auction_id", row["id"].asInt()) == nullptr) list.push(newAuction(c, row, c.now));
    }
    for (Json& auction : list) {
        if (auction["end_time"].asInt() > c.now) continue;
        const Json& row = c.table("auction")[auction["auction_id"]];
        const std::string winner = auction["winner"].asString();
        if (!winner.empty() && c.hasPlayer(winner)) {
            Context buyer = c.as(winner);
            moveItems(buyer, row["target"], 1, true);
            items::pushBag(buyer);
            buyer.push("pas", {{"auction", auction}});
        }
        Json& history = auctions(c)["history"];
        Json kept = Json::array({auction});
        for (const Json& earlier : history) {
            if (kept.size() < kHistoryLength) kept.push(earlier);
        }
        history = kept;
        auction = newAuction(c, row, auction["end_time"].asInt());
    }
}

Json describeAuctions(Context& c) {
    settleAuctions(c);
    return {{"list", auctions(c)["list"]}, {"exchange_list", describeExchanges(c)}};
}

Json auctionHistory(Context& c) {
    const Json& history = auctions(c)["history"];
    return {
        {"type", c.params["type"]}, {"page", c.params["page"]}, {"list", history.isNull() ? Json::array() : history}};
}

const Registration kBank({
    .name = "bank",
    .commands =
        {
            {"gbi", describeDeposit},
            {"d", makeDeposit},
            {"dc", [](Context& c) { return endDeposit(c, true); }},
            {"cd", [](Context& c) { return endDeposit(c, false); }},
            {"be", exchange},
            {"gaul", describeAuctions},
            {"gauhl", auctionHistory},
            {"a", bid},
        },
    .onTimePassed = settleAuctions,
});

}  // namespace
}  // namespace sandbox
