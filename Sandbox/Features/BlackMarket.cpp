// The black market: its exchanges, and its two auctions, one paid with a resource of the city and one with an item.
//
// player["market"]: "exchanged", exchange id to how often the player has made it on "exchange_day" (20240301), the
// limits being the day's; "messages", the player's auction messages, the latest last.
// world("auctions"): "list", the running auctions, one for each type; "history", those that ended, the latest first.
// A bid is paid in full and the bidder whom it outbids is paid back. A little after a player's bid, a lord whom nobody
// plays outbids him once in each auction.

#include <fmt/format.h>

#include "Sandbox/Features/BlackMarket.h"

#include "Sandbox/Feature.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/MailLetters.h"
#include "Sandbox/Features/Marches.h"

namespace sandbox {
namespace {

constexpr int32_t kBlackMarket = 103400;
/// What the exchanges cost, of which a developed city has saved some.
constexpr int32_t kDucat = 1080001;
constexpr int64_t kDevelopedDucats = 30;

constexpr int32_t kExchangeUsedUp = 15;
constexpr int32_t kBidTooSmall = 16;
constexpr int32_t kNoSuchAuction = 17;
constexpr int32_t kMarketTooLow = 18;

constexpr int64_t kAuctionMs = 5 * kMinuteMs;
/// How long after a player's bid the rival bids.
constexpr int64_t kRivalDelayMs = 5 * kSecondMs;
/// The most that one bid may add, which keeps the sums far from overflowing.
constexpr int64_t kLargestRaise = 1'000'000'000;
constexpr size_t kHistoryLength = 50;
constexpr int64_t kPageSize = 10;
/// An auction's "type": paid with a resource of the city, or else with an item.
constexpr int64_t kPaidWithResource = 0;
constexpr int64_t kAuctionTypes[] = {0, 1};
/// The history's tabs: the player's messages, and who won what.
constexpr int64_t kMyHistory = 0;

// The mail templates of the auction messages.
constexpr int64_t kBidPlaced = 40201;
constexpr int64_t kOutbid = 40202;
constexpr int64_t kWon = 40203;

// --- The exchanges

/// The exchanges made today, by exchange id: a new day starts them again.
Json& exchangedToday(Context& c) {
    Json& market = c.player["market"];
    if (market["exchange_day"].asInt() != utcDate(c.now)) {
        market["exchange_day"] = utcDate(c.now);
        market["exchanged"] = Json::object();
    }
    return market["exchanged"];
}

/// The exchanges left today on each limited row; a row without a limit has no record.
Json describeExchanges(Context& c) {
    Json list = Json::array();
    const Json& used = exchangedToday(c);
    for (const Json& row : c.table("blackmarket")) {
        const int64_t limit = row["limit"].asInt();
        if (limit <= 0) continue;
        list.push(
            {{"exchange_id", row["id"].asInt()}, {"count", std::max<int64_t>(0, limit - used[row["id"]].asInt())}});
    }
    return list;
}

/// Moves the items of a cell ("item;count|...") `times` over, out of the bag or into it; gives what moved.
Json moveItems(Context& c, const Json& cell, int64_t times, bool give) {
    Json moved = Json::array();
    for (const Json& part : cell.split('|')) {
        const Json fields = part.split(';');
        if (fields.size() != 2) continue;
        const auto item = static_cast<int32_t>(fields.at(0).asInt());
        const int64_t count = fields.at(1).asInt() * times;
        if (give) {
            items::give(c, item, count);
        } else {
            items::take(c, item, count);
        }
        moved.push({{"id", item}, {"nums", count}});
    }
    return moved;
}

void tellSigns(Context& c, bool always);

Json exchange(Context& c) {
    const Json& row = c.table("blackmarket").require(c.params["exchange_id"]);
    require(city::level(c, kBlackMarket) >= row["building_lv"].asInt(), kMarketTooLow);
    const int64_t times = c.params["exchange_nums"].asInt(1);
    const int64_t limit = row["limit"].asInt();
    Json& used = exchangedToday(c)[row["id"]];
    require(times >= 1 && (limit <= 0 || used.asInt() + times <= limit), kExchangeUsedUp);
    moveItems(c, row["cost"], times, false);
    const Json gained = moveItems(c, row["target"], times, true);
    used = used.asInt() + times;
    // The bag follows the reply, so that the game counts the exchanges left before it redraws.
    items::pushBagAfterReply(c);
    tellSigns(c, false);
    Json reply = {{"exchange_id", row["id"].asInt()}, {"reward_content", {{"item_array", gained}}}};
    if (limit > 0) reply["count"] = limit - used.asInt();
    return reply;
}

// --- The auctions

Json& auctions(Context& c) { return c.world("auctions"); }

/// The rows of an auction type, by id.
std::vector<const Json*> rowsOfType(Context& c, int64_t type) {
    std::vector<const Json*> rows;
    for (const Json& row : c.table("auction")) {
        if (row["type"].asInt() == type) rows.push_back(&row);
    }
    return rows;
}

/// The least that a bid must add to the price.
int64_t stepOf(const Json& row, int64_t chip) {
    for (const Json& band : row["add_price"].split('|')) {
        const Json fields = band.split(';');
        if (fields.size() == 2 && (fields.at(0).asInt() < 0 || chip < fields.at(0).asInt()))
            return fields.at(1).asInt();
    }
    return 1;
}

Json newAuction(Context& c, const Json& row, int64_t start) {
    return {{"id", c.nextId("auction")},
            {"auction_id", row["id"].asInt()},
            {"type", row["type"].asInt()},
            {"start_time", start},
            {"end_time", start + kAuctionMs},
            {"winner", ""},
            {"winner_nickname", ""},
            {"chip", 0},
            {"anonymous", 0},
            {"times", 0},
            {"add_price", row["base_price"].asInt()},
            {"bidders", Json::array()},
            {"rival_at", 0},
            {"rival_bid", false}};
}

/// The name key of what the bids are paid in.
std::string currencyKey(Context& c, const Json& row) {
    const bool resource = row["type"].asInt() == kPaidWithResource;
    return c.table(resource ? "resources_tier" : "item")[row["type_price"]]["name"].asString();
}

std::string goodsKey(Context& c, const Json& row) {
    return c.table("item")[row["target"].split('|').at(0).split(';').at(0)]["name"].asString();
}

/// Files an auction message for the player: a mail template and its values, each marked "1" where it is a text key.
void fileMessage(Context& c, int64_t type, int64_t mail, const Json& values, const Json& keys) {
    Json params = {{"mailid", mail}, {"str_params", values}, {"str_params_type", keys}};
    c.player["market"]["messages"].push({{"id", c.nextId("auction_message")},
                                         {"type1", type},
                                         {"params", params.dump()},
                                         {"datatime", c.nowSeconds()}});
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

/// Makes `uid` the leader at the auction's next price, paying back the one outbid; the rival pays nothing.
void lead(Context& c, Json& auction, const Json& row, const std::string& uid, int64_t price, int64_t anonymous) {
    const std::string previous = auction["winner"].asString();
    const int64_t leading = auction["chip"].asInt();
    if (!previous.empty() && c.hasPlayer(previous) && letters::isPlayed(c, previous)) {
        Context outbid = c.as(previous);
        payBid(outbid, row, -leading);
        Context bidder = c.as(uid);
        fileMessage(outbid, row["type"].asInt(), kOutbid,
                    Json::array({marches::nameOf(bidder), goodsKey(c, row), leading, currencyKey(c, row)}),
                    Json::array({"0", "1", "0", "1"}));
    }
    Context bidder = c.as(uid);
    auction.merge({{"winner", uid},
                   {"winner_nickname", marches::nameOf(bidder)},
                   {"chip", price},
                   {"anonymous", anonymous},
                   {"times", auction["times"].asInt() + 1},
                   {"add_price", price + stepOf(row, price)}});
}

/// An auction as the game reads it, in the list and after a bid alike.
Json shownAuction(const Json& auction) {
    return auction.pick(
        {"id", "auction_id", "start_time", "end_time", "winner", "chip", "anonymous", "times", "add_price"});
}

/// The price that a bid offers: what its request adds it up to.
int64_t bidOffered(Context& c) { return c.params["add_price"].asInt(); }

Json bid(Context& c) {
    Json* auction = auctions(c)["list"].find("id", c.params["id"].asInt());
    require(auction != nullptr && (*auction)["start_time"].asInt() <= c.now && (*auction)["end_time"].asInt() > c.now,
            kNoSuchAuction);
    const Json& row = c.table("auction").require((*auction)["auction_id"]);
    const int64_t price = bidOffered(c);
    require(price >= (*auction)["add_price"].asInt() && price <= (*auction)["chip"].asInt() + kLargestRaise,
            kBidTooSmall);
    payBid(c, row, price);
    lead(c, *auction, row, c.uid, price, c.params["anonymous"].asInt());
    if (!(*auction)["bidders"].contains(c.uid)) (*auction)["bidders"].push(c.uid);
    (*auction)["rival_at"] = c.now + kRivalDelayMs;
    fileMessage(c, row["type"].asInt(), kBidPlaced, Json::array({price, currencyKey(c, row), goodsKey(c, row)}),
                Json::array({"0", "1", "1"}));
    return {{"auction", shownAuction(*auction)}};
}

/// A lord whom nobody plays, if there is one.
std::string rivalOf(Context& c) {
    for (const std::string& uid : c.getPlayerIds()) {
        if (uid != c.uid && !letters::isPlayed(c, uid)) return uid;
    }
    return {};
}

/// The rival's bid, due a little after a player's.
void outbid(Context& c, Json& auction, const Json& row) {
    const int64_t due = auction["rival_at"].asInt();
    if (due == 0 || due > c.now || auction["end_time"].asInt() <= c.now || auction["rival_bid"].asBool()) return;
    auction["rival_at"] = 0;
    auction["rival_bid"] = true;
    const std::string rival = rivalOf(c);
    if (rival.empty() || auction["winner"].asString() == rival) return;
    lead(c, auction, row, rival, auction["add_price"].asInt(), 0);
}

/// Ends an auction: the winner gets the goods, everyone who bid hears the result, and the history keeps it.
/// The name of an auction's leader as he is called now, or as he bid where he is no lord of the sandbox.
Json winnerName(Context& c, const Json& line) {
    const std::string winner = line["winner"].asString();
    if (winner.empty() || !c.hasPlayer(winner)) return line["winner_nickname"];
    Context lord = c.as(winner);
    return marches::nameOf(lord);
}

void settle(Context& c, const Json& auction, const Json& row) {
    const std::string winner = auction["winner"].asString();
    const Json result = {{"type", row["type"].asInt()},
                         {"chip", auction["chip"].asInt()},
                         {"item_id", row["target"].split('|').at(0).split(';').at(0).asInt()},
                         {"type_price", row["type_price"].asInt()},
                         {"winner", winner},
                         {"winner_nickname", winnerName(c, auction)}};
    if (!winner.empty() && c.hasPlayer(winner)) {
        Context buyer = c.as(winner);
        moveItems(buyer, row["target"], 1, true);
        items::pushBag(buyer);
        if (letters::isPlayed(c, winner)) {
            fileMessage(buyer, row["type"].asInt(), kWon,
                        Json::array({goodsKey(c, row), auction["chip"].asInt(), currencyKey(c, row)}),
                        Json::array({"1", "0", "1"}));
        }
    }
    for (const Json& bidder : auction["bidders"]) {
        if (c.hasPlayer(bidder.asString())) c.as(bidder.asString()).push("pas", result);
    }
    Json& history = auctions(c)["history"];
    Json kept = Json::array({{{"id", auction["id"]},
                              {"auction_id", auction["auction_id"]},
                              {"winner", winner},
                              {"winner_nickname", auction["winner_nickname"]},
                              {"chip", auction["chip"]},
                              {"anonymous", auction["anonymous"]},
                              {"timestamp", auction["end_time"]}}});
    for (const Json& earlier : history) {
        if (kept.size() < kHistoryLength) kept.push(earlier);
    }
    history = kept;
}

/// Keeps one auction of each type running: the rival bids, those that are due end, and the next rows follow.
void runAuctions(Context& c) {
    Json& list = auctions(c)["list"];
    if (list.isNull()) list = Json::array();
    for (const int64_t type : kAuctionTypes) {
        const std::vector<const Json*> rows = rowsOfType(c, type);
        if (rows.empty()) continue;
        Json* auction = list.find("type", type);
        if (auction == nullptr) auction = &list.push(newAuction(c, *rows.front(), c.now));
        while (true) {
            const Json& row = c.table("auction")[(*auction)["auction_id"]];
            outbid(c, *auction, row);
            if ((*auction)["end_time"].asInt() > c.now) break;
            settle(c, *auction, row);
            size_t next = 0;
            for (size_t i = 0; i < rows.size(); ++i) {
                if ((*rows[i])["id"].asInt() == row["id"].asInt()) next = (i + 1) % rows.size();
            }
            // An auction that ended long ago starts its next one now, so that a day away is not replayed an hour at
            // a time.
            const int64_t start = std::max((*auction)["end_time"].asInt(), c.now - kAuctionMs + kMinuteMs);
            *auction = newAuction(c, *rows[next], start);
        }
    }
}

}  // namespace

void market::endAuctionsIn(Context& c, int64_t ms) {
    runAuctions(c);
    for (Json& auction : auctions(c)["list"]) {
        if (auction["start_time"].asInt() <= c.now && auction["end_time"].asInt() > c.now)
            auction["end_time"] = c.now + ms;
    }
}

namespace {

/// The auctions as they stand, with their bids; the join gives them as well.
Json auctionList(Context& c) {
    runAuctions(c);
    Json list = Json::array();
    for (const Json& auction : auctions(c)["list"]) list.push(shownAuction(auction));
    return list;
}

Json describeAuctions(Context& c) { return {{"list", auctionList(c)}, {"exchange_list", describeExchanges(c)}}; }

/// The signs over the city's market: an exchange that its level allows with some left today, and an auction of
/// each kind that runs.
Json signsOf(Context& c) {
    const int64_t level = city::level(c, kBlackMarket);
    const Json& used = exchangedToday(c);
    bool exchanges = false;
    for (const Json& row : c.table("blackmarket")) {
        const int64_t limit = row["limit"].asInt();
        if (row["building_lv"].asInt() <= level && (limit <= 0 || used[row["id"]].asInt() < limit)) exchanges = true;
    }
    Json signs = {{"ex", exchanges ? 1 : 0}, {"au_rss", 0}, {"au_item", 0}};
    for (const Json& auction : auctions(c)["list"]) {
        if (auction["start_time"].asInt() > c.now || auction["end_time"].asInt() <= c.now) continue;
        signs[auction["type"].asInt() == kPaidWithResource ? "au_rss" : "au_item"] = 1;
    }
    return signs;
}

/// Tells the lord's game the signs when they differ from those that it was told last in this session, or always.
void tellSigns(Context& c, bool always) {
    if (!c.isOnline()) return;
    Json signs = signsOf(c);
    Json& told = c.memory("market signs")[c.uid];
    if (!always && told == signs) return;
    told = signs;
    c.push("pbms", std::move(signs));
}

/// One page, the latest first.
Json pageOf(const std::vector<const Json*>& lines, int64_t page) {
    Json out = Json::array();
    for (int64_t i = page * kPageSize; i < (page + 1) * kPageSize && i < static_cast<int64_t>(lines.size()); ++i) {
        out.push(*lines[static_cast<size_t>(i)]);
    }
    return out;
}

Json auctionHistory(Context& c) {
    const int64_t tab = c.params["type"].asInt();
    const int64_t type = c.params["type1"].asInt();
    const int64_t page = std::max<int64_t>(0, c.params["page"].asInt());
    std::vector<const Json*> lines;
    Json won = Json::array();
    if (tab == kMyHistory) {
        const Json& messages = c.player["market"]["messages"];
        for (size_t i = messages.size(); i-- > 0;) {
            if (messages.at(i)["type1"].asInt() == type) lines.push_back(&messages.at(i));
        }
    } else {
        // Who won each, under his name as it is now.
        for (const Json& line : auctions(c)["history"]) {
            if (c.table("auction")[line["auction_id"]]["type"].asInt() == type)
                won.push(line.with({{"winner_nickname", winnerName(c, line)}}));
        }
        for (const Json& line : won) lines.push_back(&line);
    }
    Json reply = {{"type", tab},
                  {"type1", type},
                  {"page", page},
                  {"item_count", static_cast<int64_t>(lines.size())},
                  {"per_page_limit", kPageSize}};
    reply[tab == kMyHistory ? "my_history" : "auction_history"] = pageOf(lines, page);
    return reply;
}

const Registration kBlackMarketFeature({
    .name = "black_market",
    .commands =
        {
            {"be", exchange},
            {"gaul", describeAuctions},
            {"gauhl", auctionHistory},
            {"a", bid},
        },
    .operations = {{"auctions end in", [](Context& c) { market::endAuctionsIn(c, c.params["ms"].asInt()); }}},
    // The bid that leads its auction after a bid: the lord's, at the price that he offered.
    .gifts = {{"a",
               [](Context& c) {
                   const Json& list = std::as_const(auctions(c))["list"];
                   const Json* auction = list.find("id", c.params["id"].asInt());
                   if (!auction) return Json();
                   const std::string path = fmt::format("world/auctions.list.{}.", auction - list.begin());
                   return Json::array({stateDue(path + "chip", bidOffered(c)), stateDue(path + "winner", c.uid)});
               }}},
    .onDevelop = [](Context& c) { items::give(c, kDucat, kDevelopedDucats); },
    .onTimePassed =
        [](Context& c) {
            runAuctions(c);
            tellSigns(c, false);
        },
    // The city's market shows its signs, and tells whether an auction is open, from the join on.
    .onJoin =
        [](Context& c, Json& reply) {
            reply["auction"] = {{"list", auctionList(c)}};
        },
    .onLoggedIn = [](Context& c) { tellSigns(c, true); },
});

}  // namespace
}  // namespace sandbox
