// Help between allies on the map: troops that go to stay in an ally's city for a while (reinforcements), and caravans
// that carry resources to an ally, who gets them less the tax of the sender's trade hall.
//
// player["embassy"]["stationed"]: the allies' marches in the player's city, as {"uid", "queueid"}.

#include "Sandbox/Features/Helps.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Mail.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/Ranks.h"
#include "Sandbox/Features/Tips.h"
#include "Sandbox/Features/World.h"

namespace sandbox {
namespace {

using world::Place;

// The march types of help.
constexpr int32_t kReinforce = 11;
constexpr int32_t kBackFromReinforcing = 12;
constexpr int32_t kStationed = 21;
constexpr int32_t kCaravan = 22;
constexpr int32_t kBackFromCaravan = 23;

// The refusal codes.
constexpr int32_t kNotAnAlly = 140009;
constexpr int32_t kNoRoom = 140010;
constexpr int32_t kTooHeavy = 140011;

/// Troops that one level of an embassy takes in; a city without one takes in as many as the first level.
constexpr int32_t kEmbassy = 101100;
constexpr int64_t kRoomPerLevel = 10000;
/// How long reinforcements stay before they go home.
constexpr int64_t kStayMs = 8 * kHourMs;

// What a caravan carries, from the sender's effects: the capacity (base, added, raised by a percent) and the tax.
constexpr int32_t kCaravanAdded = 2100;
constexpr int32_t kCaravanTaxAdded = 2101;
constexpr int32_t kCaravanBase = 2102;
constexpr int32_t kCaravanTax = 2103;
constexpr int32_t kCaravanRaised = 2104;

/// The alliance's news of a caravan sent.
constexpr int32_t kCaravanNews = 4;

constexpr int32_t kResourcesSent = 5;
constexpr int32_t kReinforcementSent = 6;
constexpr int32_t kReinforcementArrived = 36;
constexpr int32_t kReinforcementReturned = 37;
constexpr int32_t kResourcesArrived = 38;
constexpr int32_t kResourcesTurnedBack = 53;
constexpr int32_t kReinforcementTurnedBack = 54;

constexpr int32_t kResources[] = {city::kStone, city::kWood, city::kIron, city::kFood, city::kGold};

Json& stationed(Context& host) { return host.player["embassy"]["stationed"]; }

/// The ally whose city lies at a place: another player of the same alliance. Null when there is none.
std::string allyAt(Context& c, const Place& place) {
    const Json tile = world::tileAt(c, place);
    const std::string uid = tile["occupied"].asString();
    if (tile["type"].asInt() != world::kCity || uid == c.uid || !c.hasPlayer(uid)) return {};
    const std::string alliance = alliance::allianceOf(c);
    Context other = c.as(uid);
    return !alliance.empty() && alliance::allianceOf(other) == alliance ? uid : "";
}

int64_t troopCount(const Json& troops) {
    int64_t count = 0;
    for (const auto& [id, number] : troops.members()) count += number.asInt();
    return count;
}

int64_t roomOf(Context& host) { return std::max(city::level(host, kEmbassy), 1) * kRoomPerLevel; }

/// The part of a report that says who is helped and who helps.
Json helpParties(Context& helper, Context& host, const Json& march) {
    const Place from = world::cityOf(helper);
    const Place at = world::cityOf(host);
    return {{"be_nickname", marches::nameOf(host)},
            {"be_alliance_shortname", host.player["user"]["alliance_shortname"].asString()},
            {"be_x", at.x},
            {"be_y", at.y},
            {"be_world_server_id", at.serverId},
            {"nickname", marches::nameOf(helper)},
            {"alliance_shortname", helper.player["user"]["alliance_shortname"].asString()},
            {"head", helper.player["lord"]["head"].asInt(1)},
            {"world_server_id", from.serverId},
            {"x", from.x},
            {"y", from.y},
            {"power", helper.player["user"]["power"].asInt()},
            {"troops", march["march_content"]}};
}

/// The reports of help between allies, which the alliance's folder lists.
Json report(int32_t subtype, const char* topic, Json params) {
    return {{"type", mail::kAlliance}, {"subtype", subtype}, {"topic", topic}, {"params", std::move(params)}};
}

/// A caravan's report names the other side of the trade as its owner, whom its row in the folder names.
Json tradedWith(Json report, Context& other) {
    return report.with({{"owner", other.uid},
                        {"ownername", marches::nameOf(other)},
                        {"owner_aid", other.player["user"]["alliance_id"]},
                        {"owner_a_shortname", other.player["user"]["alliance_shortname"]}});
}

// --- Reinforcements.

bool hasRoomFor(Context& host, const Json& march) {
    return troopCount(helps::reinforcingTroops(host)) + troopCount(march["march_content"]) <= roomOf(host);
}

void reinforceDeparts(Context& c, Json& march, const Json& tile) {
    const std::string uid = allyAt(c, marches::endOf(march));
    require(march["march_type"].asInt() == kReinforce && !uid.empty(), kNotAnAlly);
    Context host = c.as(uid);
    require(hasRoomFor(host, march), kNoRoom);
    march["target_uid"] = tile["occupied"];
}

/// The ally whom a march set out to, by his name and his alliance's tag now, under the keys of its report; as the
/// march names him when he is no lord of the server.
Json targetOf(Context& c, const Json& march, const char* nameKey, const char* tagKey) {
    const Json& uid = march["target_uid"];
    if (uid.asString().empty() || !c.hasPlayer(uid)) return {{nameKey, march["target_name"]}, {tagKey, ""}};
    Context ally = c.as(uid);
    return {{nameKey, marches::nameOf(ally)}, {tagKey, ally.player["user"]["alliance_shortname"].asString()}};
}

void turnBackReinforcement(Context& c, Json& march, const char* tips) {
    const Place at = marches::endOf(march);
    Json params = targetOf(c, march, "be_nickname", "be_alliance_shortname")
                      .with({{"be_x", at.x},
                             {"be_y", at.y},
                             {"be_world_server_id", at.serverId},
                             {"troops", march["march_content"]},
                             {"tips", tips}});
    marches::fileReport(c, at, report(kReinforcementTurnedBack, "Reinforcements turned back", params));
    marches::turnHome(c, march, at);
}

/// The troops arrive in the ally's city and stay there; both lords hear of it.
void reinforceArrives(Context& c, Json& march) {
    const Place at = marches::endOf(march);
    const std::string uid = allyAt(c, at);
    if (uid.empty()) return turnBackReinforcement(c, march, "The city no longer belongs to an ally.");
    Context host = c.as(uid);
    if (!hasRoomFor(host, march)) return turnBackReinforcement(c, march, "The embassy is full.");
    stationed(host).push({{"uid", c.uid}, {"queueid", march["id"]}});
    march["march_type"] = kStationed;
    march["starttime"] = c.now;
    march["endtime"] = c.now + kStayMs;
    const Json parties = helpParties(c, host, march);
    marches::fileReport(c, at, report(kReinforcementSent, "Reinforcements sent", parties));
    mail::send(host, report(kReinforcementArrived, "Reinforcements arrived",
                            parties.with({{"be_nickname", marches::nameOf(c)}})));
}

/// The troops leave the ally's city for home, and report when they are back.
void leaveAlly(Context& c, Json& march) {
    const Place at = marches::endOf(march);
    const std::string uid = march["target_uid"].asString();
    if (c.hasPlayer(uid)) {
        Context host = c.as(uid);
        stationed(host).eraseIf(
            [&](const Json& entry) { return entry["uid"].asString() == c.uid && entry["queueid"] == march["id"]; });
        marches::carry(c, march["id"])["report"] =
            report(kReinforcementReturned, "Reinforcements returned", helpParties(c, host, march));
    }
    marches::turnHome(c, march, at);
}

// --- Caravans.

int64_t caravanCapacity(Context& c) {
    const double base = effects::total(c, kCaravanBase) + effects::total(c, kCaravanAdded);
    return static_cast<int64_t>(base * (1 + effects::total(c, kCaravanRaised) / 100));
}

double taxRate(Context& c) {
    return std::clamp((effects::total(c, kCaravanTax) + effects::total(c, kCaravanTaxAdded)) / 100, 0.0, 1.0);
}

double weightOf(Context& c, int32_t resource) {
    const double weight = c.table("resources_tier")[resource]["load"].asDouble();
    return weight > 0 ? weight : 1;
}

const char* resourceName(int32_t resource) {
    switch (resource) {
        case city::kStone: return "stone";
        case city::kWood: return "wood";
        case city::kIron: return "iron";
        case city::kFood: return "food";
        default: return "gold";
    }
}

std::string taxKey(int32_t resource) { return std::string(resourceName(resource)) + "_tax"; }

/// The load that a caravan asked for takes to an ally's city, by resource id: what the city holds of each, as far as
/// the caravan carries it once taxed.
Json cargoAsked(Context& c) {
    const Place target = marches::targetOf(c.params);
    require(!allyAt(c, target).empty(), kNotAnAlly);
    require(world::distance(world::cityOf(c), target) <= marches::kReach, marches::kTooFar);
    Json cargo = Json::object();
    double load = 0;
    for (const int32_t resource : kResources) {
        const int64_t amount = static_cast<int64_t>(c.params["rss"][resource].asDouble());
        require(amount >= 0 && amount <= city::amount(c, resource), city::kNotEnoughResources);
        if (amount == 0) continue;
        cargo[resource] = amount;
        load += amount * weightOf(c, resource);
    }
    require(!cargo.empty(), marches::kCannotGo);
    // The capacity is what may arrive: the tax comes off a load on the way.
    require(std::round(load * (1 - taxRate(c))) <= static_cast<double>(caravanCapacity(c)), kTooHeavy);
    return cargo;
}

/// "rh": loads a caravan of an idle slot and sends it to an ally's city.
Json sendResources(Context& c) {
    Json& march = marches::requireIdleSlot(c, c.params["queueid"]);
    const Place target = marches::targetOf(c.params);
    const Json cargo = cargoAsked(c);
    for (const auto& [resource, amount] : cargo.members()) {
        city::give(c, static_cast<int32_t>(Json(resource).asInt()), -amount.asInt());
    }
    const Json tile = world::tileAt(c, target);
    marches::setOut(c, march, kCaravan, target, Json::object(), marches::aimAt(tile));
    marches::carry(c, march["id"])["cargo"] = cargo;
    marches::track(c);
    alliance::writeNews(c, kCaravanNews, Json::array({marches::nameOf(c), tile["occupied_name"]}));
    return city::describeQueue(march);
}

/// The caravan unloads in the ally's city, less the tax, or brings its load home when the ally has gone.
void caravanArrives(Context& c, Json& march) {
    const Place at = marches::endOf(march);
    Json& load = marches::carry(c, march["id"]);
    const Json cargo = load["cargo"];
    const std::string uid = allyAt(c, at);
    if (uid.empty() || uid != march["target_uid"].asString()) {
        load["rss"] = cargo;
        marches::fileReport(c, at,
                            report(kResourcesTurnedBack, "Resources could not be delivered",
                                   targetOf(c, march, "nickname", "a_shortname")
                                       .with({{"target_x", at.x},
                                              {"target_y", at.y},
                                              {"target_world_server_id", at.serverId},
                                              {"tips", "The city no longer belongs to an ally."},
                                              {"rss", cargo}})));
        return marches::turnHome(c, march, at);
    }
    Context host = c.as(uid);
    host.passTime();
    const double tax = taxRate(c);
    Json delivered = Json::object();
    const Place from = world::cityOf(c);
    Json sent{{"behelped_nickname", marches::nameOf(host)},
              {"behelped_a_shortname", host.player["user"]["alliance_shortname"].asString()},
              {"behelped_x", at.x},
              {"behelped_y", at.y},
              {"power", c.player["user"]["power"].asInt()},
              {"helper_x", from.x},
              {"helper_y", from.y},
              {"helper_world_server_id", from.serverId}};
    for (const auto& [id, amount] : cargo.members()) {
        const int32_t resource = static_cast<int32_t>(Json(id).asInt());
        const int64_t taken = static_cast<int64_t>(std::floor(amount.asInt() * tax));
        delivered[id] = amount.asInt() - taken;
        sent[taxKey(resource)] = taken;
        city::give(host, resource, amount.asInt() - taken);
        ranks::countDeed(c, std::string("help_") + resourceName(resource), amount.asInt() - taken);
    }
    sent["rss"] = delivered;
    tips::tellResources(host, delivered, true);
    load.erase("cargo");
    marches::fileReport(c, at, tradedWith(report(kResourcesSent, "Resources sent", sent), host));
    mail::send(host, tradedWith(report(kResourcesArrived, "Resources arrived",
                                       {{"target_x", at.x},
                                        {"target_y", at.y},
                                        {"target_world_server_id", at.serverId},
                                        {"nickname", marches::nameOf(c)},
                                        {"rss", delivered}}),
                                c));
    marches::turnHome(c, march, at);
}

// --- The embassy.

Json describeEmbassy(Context& c) {
    Json list = Json::array();
    for (const Json& march : helps::reinforcementsOf(c)) list.push(march);
    const Json troops = helps::reinforcingTroops(c);
    return wholePage("reinforcement_list", list)
        .merge({{"reinforcement", troopCount(troops)}, {"reinforcement_max", roomOf(c)}, {"soldiers", troops}});
}

/// "rtbe": every ally's troops in the city go home.
/// Every ally's troops that stand in the city go home.
void sendStationedHome(Context& host) {
    const Json entries = stationed(host);
    for (const Json& entry : entries) {
        if (!host.hasPlayer(entry["uid"])) continue;
        Context owner = host.as(entry["uid"]);
        Json* march = marches::findSlot(owner, entry["queueid"].asInt());
        if (!march || (*march)["march_type"].asInt() != kStationed) continue;
        leaveAlly(owner, *march);
        marches::announce(owner, *march);
    }
    stationed(host) = Json::array();
}

Json sendAllHome(Context& c) {
    sendStationedHome(c);
    return describeEmbassy(c);
}

const marches::KindRegistration kReinforcements({
    .types = {kReinforce},
    .back = kBackFromReinforcing,
    .depart = reinforceDeparts,
    .arrive = reinforceArrives,
});
const marches::KindRegistration kStationedTroops({
    .types = {kStationed},
    .back = kBackFromReinforcing,
    .arrive = leaveAlly,
    .recall = leaveAlly,
});
const marches::KindRegistration kCaravans({.types = {kCaravan}, .back = kBackFromCaravan, .arrive = caravanArrives});
const marches::KindRegistration kHomeward({.types = {kBackFromReinforcing, kBackFromCaravan}});

const Registration kHelps({
    .name = "helps",
    .commands = {{"rh", sendResources}, {"oe", describeEmbassy}, {"rtbe", sendAllHome}},
    // The load, which leaves the city with the caravan.
    .prices = {{"rh",
                [](Context& c) {
                    std::vector<std::string> parts;
                    const Json cargo = cargoAsked(c);
                    for (const auto& [resource, amount] : cargo.members())
                        parts.push_back(fmt::format("{};{}", resource, amount.asInt()));
                    return Json(fmt::format("{}", fmt::join(parts, "|")));
                }}},
    // The caravan on its way to the ally's city, with the load asked for.
    .gifts = {{"rh",
               [](Context& c) {
                   const Json& march = marches::requireIdleSlot(c, c.params["queueid"]);
                   const Place target = marches::targetOf(c.params);
                   Json dues = marches::slotDues(c, march["id"],
                                                 marches::routeOf(c, kCaravan, target, Json::object())
                                                     .merge(marches::aimAt(world::tileAt(c, target))));
                   dues.push(
                       stateDue(fmt::format("player.marches.carry.{}.cargo", march["id"].asString()), cargoAsked(c)));
                   return dues;
               }}},
});

}  // namespace

Json helps::reinforcementsOf(Context& host) {
    Json list = Json::array();
    const Json entries = stationed(host);
    for (const Json& entry : entries) {
        if (!host.hasPlayer(entry["uid"])) continue;
        Context owner = host.as(entry["uid"]);
        if (const Json* march = marches::findSlot(owner, entry["queueid"].asInt());
            march && (*march)["march_type"].asInt() == kStationed)
            list.push(*march);
    }
    return list;
}

Json helps::reinforcingTroops(Context& host) {
    Json troops = Json::object();
    for (const Json& march : reinforcementsOf(host)) {
        for (const auto& [id, count] : march["march_content"].members())
            troops[id] = troops[id].asInt() + count.asInt();
    }
    return troops;
}

int64_t helps::roomFor(Context& host) { return roomOf(host); }

int64_t helps::reinforcingPower(Context& host) {
    int64_t power = 0;
    for (const Json& march : reinforcementsOf(host)) {
        Context owner = host.as(march["uid"]);
        power += marches::powerOf(owner, march);
    }
    return power;
}

void helps::leaveAlliance(Context& lord) {
    for (Json& march : marches::slots(lord)) {
        if (march["status"].asInt() != marches::kBusy || march["march_type"].asInt() != kStationed) continue;
        leaveAlly(lord, march);
        marches::announce(lord, march);
    }
    sendStationedHome(lord);
}

void helps::addReinforcementOf(Context& c, const world::Place& place, Json& tile) {
    const std::string uid = allyAt(c, place);
    if (uid.empty()) return;
    Context host = c.as(uid);
    tile["reinforce"] = troopCount(reinforcingTroops(host));
    tile["reinforce_max"] = roomOf(host);
}

}  // namespace sandbox
