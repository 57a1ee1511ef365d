// The kingdoms as a whole: their war state, the server list, and kings' titles.
//
// world("kingdoms"): by server id, {"status", "starttime", "endtime"} of the phase of the war for the kingdom city
// that runs now, in milliseconds; its "king" (a uid, none until one is crowned: the first developed city's lord to log
// in is, and at the end of every war the leader of the alliance that took the kingdom city and holds it), the "titles"
// that the king gave (uid to title; a title has one holder; the king's own title is the king's, and is not kept there),
// "title_since" (uid to when the title was given), "reign_since" (when the king was crowned) and "reigns" (alliance id
// to the milliseconds that its kings ruled before the present one, each reign counted for the alliance of its king as
// it ended), "city" (the kingdom city's holder and troops: KingdomCity.cpp), whether the player's lord may be crowned
// (player["kingdom"]["developed"]) and the start of the phase that the player last heard of
// (player["kingdom"]["heard"]). The king's powers and battles are KingPowers.cpp's.
//
// The war comes round on the sandbox's own clock from the day the world was made: a peace of a day, then a war of six
// hours, and so on.

#include <algorithm>
#include <string>
#include <vector>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/AllianceNeighbours.h"
#include "Sandbox/Features/BattleServers.h"
#include "Sandbox/Features/Chat.h"
#include "Sandbox/Features/CustomHead.h"
#include "Sandbox/Features/KingPowers.h"
#include "Sandbox/Features/KingdomNames.h"
#include "Sandbox/Features/Kingdoms.h"
#include "Sandbox/Features/Vip.h"
#include "Sandbox/Features/World.h"

namespace sandbox {
namespace {

using kingdoms::describeKingdom;
using kingdoms::requireKing;
using kingdoms::requireKingdom;
using kingdoms::warOf;

using kingdoms::kPeace;
using kingdoms::kWar;

constexpr int64_t kPeaceMs = kDayMs;
constexpr int64_t kWarMs = 6 * kHourMs;
constexpr int64_t kRoundMs = kPeaceMs + kWarMs;
constexpr int32_t kOpened = 1;

// The refusal codes.
constexpr int32_t kNotKing = 140102;
constexpr int32_t kHoldsNoTitle = 140116;
constexpr int32_t kCrownsTitle = 140117;
/// The title that a new king gives first: a marshal's.
constexpr int32_t kMarshal = 3;
/// The kingdom's line of a title's grant, with the holder's name and the title.
constexpr char kTitleGrantedLine[] = "203601";
/// The alliance news of a title given to a member: one that commands others honours him, one that does not brands him.
constexpr int32_t kHonouredNews = 17;
constexpr int32_t kBrandedNews = 18;

void crownLord(Context& c, int32_t kingdom, const std::string& uid);

/// The alliance that the king of a kingdom belongs to now, none without a king.
std::string kingsAlliance(Context& c, const Json& war) {
    const std::string king = war["king"].asString();
    if (king.empty() || !c.hasPlayer(king)) return {};
    Context lord = c.as(king);
    return alliance::allianceOf(lord);
}

/// A new king's reign begins; the reign that it ends is added to the time that the alliance of the king who steps
/// down has held the throne.
void beginReign(Context& c, Json& war, const std::string& uid) {
    if (war["king"].asString() == uid) return;
    if (const std::string before = kingsAlliance(c, war); !before.empty())
        war["reigns"][before] = war["reigns"][before].asInt() + c.now - war["reign_since"].asInt(c.now);
    war["reign_since"] = c.now;
}

/// The cities of these lords show their titles anew to every lord who has them on his map.
void retitleCities(Context& c, const std::vector<std::string>& uids) {
    for (const std::string& uid : uids) {
        if (!c.hasPlayer(uid)) continue;
        Context lord = c.as(uid);
        world::tellWatchers(lord, world::cityOf(lord));
    }
}

/// The king and every lord who holds a title that he gave.
std::vector<std::string> titledLords(const Json& war) {
    std::vector<std::string> uids;
    if (const std::string king = war["king"].asString(); !king.empty()) uids.push_back(king);
    for (const auto& [uid, title] : war["titles"].members()) uids.push_back(uid);
    return uids;
}

}  // namespace

const kingdoms::Realm* kingdoms::realmOf(int32_t id) {
    const auto found = std::ranges::find(kRealms, id, &Realm::id);
    return found == std::end(kRealms) ? nullptr : &*found;
}

int32_t kingdoms::requireKingdom(Context& c) {
    const auto id = static_cast<int32_t>(c.params["server_id"].asInt(kServerId));
    require(std::ranges::find(world::kKingdoms, id) != std::end(world::kKingdoms), kingdoms::kNoSuchKingdom);
    return id;
}

/// The phase of the war that runs at `now`: its status and times.
Json phaseAt(int64_t created, int64_t now) {
    const int64_t round = created + std::max<int64_t>((now - created) / kRoundMs, 0) * kRoundMs;
    if (now < round + kPeaceMs) return {{"status", kPeace}, {"starttime", round}, {"endtime", round + kPeaceMs}};
    return {{"status", kWar}, {"starttime", round + kPeaceMs}, {"endtime", round + kRoundMs}};
}

/// The war for the kingdom city, brought up to now. A war that has ended since gives the crown to the alliance that
/// took the city and held it at its end.
Json& kingdoms::warOf(Context& c, int32_t kingdom) {
    Json& war = c.world("kingdoms")[kingdom];
    if (war["endtime"].asInt() > c.now) return war;
    const bool warEnded = war["status"].asInt() == kWar;
    war.merge(phaseAt(c.world("created").asInt(c.now), c.now));
    if (warEnded) {
        const std::string holder = kingdomcity::takerOf(c, kingdom);
        kingdomcity::endWar(c, kingdom);
        const std::string leader = c.world("alliances")[holder]["leader"].asString();
        if (!holder.empty() && c.hasPlayer(leader)) crownLord(c, kingdom, leader);
    }
    return c.world("kingdoms")[kingdom];
}

int64_t kingdoms::throneSeconds(Context& c, const std::string& allianceId) {
    const Json& war = warOf(c, kServerId);
    int64_t held = war["reigns"][allianceId].asInt();
    if (kingsAlliance(c, war) == allianceId) held += c.now - war["reign_since"].asInt(c.now);
    return held / kSecondMs;
}

bool kingdoms::atWar(Context& c, int32_t kingdom) { return warOf(c, kingdom)["status"].asInt() == kWar; }

bool kingdoms::holdsBattleTicket(Context&, int32_t kingdom) {
    return kingdom == kServerId || kingdom == world::kBattleKingdom;
}

/// Only the king of a kingdom rules it.
int32_t kingdoms::requireKing(Context& c) { return requireKing(c, requireKingdom(c)); }

int32_t kingdoms::requireKing(Context& c, int32_t kingdom) {
    require(warOf(c, kingdom)["king"].asString() == c.uid, kNotKing);
    return kingdom;
}

namespace {

/// The one kind of title that the kingdoms here give.
constexpr int32_t kCrossTitleType = 0;
/// A title lasts until the king takes it back.
constexpr int64_t kTitleForeverMs = 0;

/// The titles of the kingdom and their holders: the king with the king's own title, and those whom he gave one.
Json describeTitles(Context& c, int32_t kingdom) {
    Json list = Json::array();
    const Json& war = warOf(c, kingdom);
    const auto describe = [&](const std::string& uid, const Json& title) {
        if (!c.hasPlayer(uid)) return;
        Context holder = c.as(uid);
        list.push({{"uid", uid},
                   {"nickname", holder.player["user"]["nickname"]},
                   {"alliance_id", alliance::allianceOf(holder)},
                   {"alliance_shortname", holder.player["user"]["alliance_shortname"].asString()},
                   {"kingdom_title", title},
                   {"world_server_id", kingdom}});
    };
    describe(war["king"].asString(), kingdoms::kKingsTitle);
    for (const auto& [uid, title] : war["titles"].members()) describe(uid, title);
    return list;
}

/// The titles that the asking player holds: the king holds the king's own since his crowning, whose rank lets him
/// give and take back the titles of the lords beneath him.
Json describeOwnTitles(Context& c, int32_t kingdom) {
    Json list = Json::array();
    Json& war = warOf(c, kingdom);
    if (war["king"].asString() == c.uid) {
        list.push({{"title", kingdoms::kKingsTitle},
                   {"server_id", kingdom},
                   {"start_time", war["reign_since"].asInt()},
                   {"end_time", kTitleForeverMs}});
    }
    if (war["titles"].has(c.uid)) {
        list.push({{"title", war["titles"][c.uid]},
                   {"server_id", kingdom},
                   {"start_time", war["title_since"][c.uid].asInt()},
                   {"end_time", kTitleForeverMs}});
    }
    return list;
}

/// The king as the kingdom city shows the king: name, portrait, headline, VIP and city; a kingdom that nobody plays
/// names the king that the server list names, and one without a king nobody.
Json describeKing(Context& c, int32_t kingdom, const std::string& king) {
    if (!c.hasPlayer(king)) {
        const kingdoms::Realm* realm = kingdoms::realmOf(kingdom);
        return {{"kingdom_uid", ""},
                {"kingdom_nickname", realm ? realm->king : ""},
                {"kingdom_head", realm ? realm->kingHead : 0},
                {"kingdom_custom_head", ""},
                {"kingdom_headlines", ""},
                {"kingdom_vip", 0},
                {"kingdom_vip_status", 0},
                {"kingdom_server_id", kingdom},
                {"kingdom_x", 0},
                {"kingdom_y", 0}};
    }
    Context crowned = c.as(king);
    const int64_t vipLevel = vip::activeLevel(crowned);
    const Json& lord = crowned.player["lord"];
    return {{"kingdom_uid", king},
            {"kingdom_nickname", crowned.player["user"]["nickname"]},
            {"kingdom_head", lord.has("head") ? lord["head"].asInt() : crowned.player["user"]["head"].asInt()},
            {"kingdom_custom_head", custom_head::shown(crowned.player)},
            {"kingdom_headlines", lord["headlines"].asString()},
            {"kingdom_vip", vipLevel},
            {"kingdom_vip_status", vipLevel > 0 ? 1 : 0},
            {"kingdom_server_id", kingdom},
            {"kingdom_x", crowned.player["village"]["x"]},
            {"kingdom_y", crowned.player["village"]["y"]}};
}

/// The alliance on the kingdom's side of its city, its id, tag, name and flag, read from the alliance: the king's at
/// peace, at war the one that holds the city. A kingdom that nobody plays names the alliance that the server list
/// names while no alliance of the players holds its city.
Json describeSide(Context& c, int32_t kingdom) {
    const std::string allianceId = kingdomcity::holderOf(c, kingdom);
    const kingdoms::Realm* realm = kingdoms::realmOf(kingdom);
    if (allianceId.empty() && realm) {
        return {{"alliance_id", ""},
                {"alliance_shortname", realm->shortName},
                {"alliance_name", realm->alliance},
                {"banner1", 0},
                {"banner2", 0},
                {"banner3", 0}};
    }
    Json side = {{"alliance_id", allianceId},
                 {"alliance_shortname", alliance::shortNameOf(c, allianceId)},
                 {"alliance_name", alliance::nameOf(c, allianceId)}};
    side.merge(alliance::bannerOf(c, allianceId));
    return side;
}

}  // namespace

Json kingdoms::describeKingdom(Context& c, int32_t kingdom) {
    const Json war = warOf(c, kingdom);
    Json reply = war.pick({"status", "starttime", "endtime"});
    const Json titles = describeTitles(c, kingdom);
    // The next war starts when this peace ends, or a peace after this war.
    const int64_t nextWar = war["endtime"].asInt() + (war["status"].asInt() == kWar ? kPeaceMs : 0);
    reply.merge({{"server_id", kingdom},
                 {"kingdom_war_countdown", war["endtime"].asInt() - c.now},
                 {"next_starttime", nextWar},
                 {"kingdom_name_timestamp", war["name_timestamp"].asInt()},
                 {"kingdom_title_list", titles},
                 {"kingdom_title_used_list", titles},
                 {"kingdom_title_my_list", describeOwnTitles(c, kingdom)},
                 {"kingdom_title_assign_list",
                  Json::array({Json{{"server_id", kingdom}, {"cross_title_type", kCrossTitleType}}})},
                 {"cross_title_type", kCrossTitleType},
                 {"kingdom_battle_info", kingpowers::battleOf(c, kingdom)}});
    reply.merge(describeKing(c, kingdom, war["king"].asString()));
    reply.merge(describeSide(c, kingdom));
    return reply;
}

void kingdoms::tellKingdom(Context& c, int32_t kingdom) {
    for (const std::string& playerId : c.getPlayerIds()) {
        Context lord = c.as(playerId);
        if (lord.isOnline()) lord.push("pkwi", describeKingdom(lord, kingdom));
    }
}

kingdoms::CityContest kingdoms::cityContest(Context& c, int32_t kingdom) {
    const Json& war = warOf(c, kingdom);
    const int64_t end = war["endtime"].asInt();
    if (war["status"].asInt() == kWar)
        return {.status = kWar, .statusTime = end, .contestTime = war["starttime"].asInt(), .closeTime = end};
    return {.status = kPeace, .statusTime = end, .contestTime = end, .closeTime = end + kWarMs};
}

namespace {

/// Only the king gives and takes titles; a title given anew leaves its former holder.
Json setTitle(Context& c, bool given) {
    const int32_t kingdom = requireKing(c);
    const std::string target = c.params["target_uid"].asString();
    require(c.hasPlayer(target), kGeneralError);
    Json& war = warOf(c, kingdom);
    Json& titles = war["titles"];
    if (given) {
        const int64_t title = c.params["kingdom_title"].asInt();
        // Only the kingdom's own titles are given, those that its list offers: not the boards of a season's ranking.
        const Json& offered = c.table("title_des")[title];
        require(!offered.isNull() && offered["order"].asInt() >= 1 && offered["type"].asInt() == kCrossTitleType,
                kGeneralError);
        // The king's own title passes with the crown alone.
        require(title != kingdoms::kKingsTitle, kCrownsTitle);
        std::vector<std::string> formerHolders;
        for (const auto& [uid, held] : titles.members()) {
            if (held.asInt() == title && uid != target) formerHolders.push_back(uid);
        }
        for (const std::string& uid : formerHolders) {
            titles.erase(uid);
            war["title_since"].erase(uid);
        }
        titles[target] = title;
        war["title_since"][target] = c.now;
        formerHolders.push_back(target);
        retitleCities(c, formerHolders);
        // The holder's alliance reads of it: honoured by a title that commands, branded by one that does not.
        Context holder = c.as(target);
        const Json& row = c.table("title_des")[title];
        alliance::writeNews(holder, row["controller"].asInt() > 0 ? kHonouredNews : kBrandedNews,
                            Json::array({holder.player["user"]["nickname"], row["name"]}), title);
        // The kingdom's channel tells of the grant in the system's name.
        chat::announce(c, kTitleGrantedLine, Json::array({holder.player["user"]["nickname"], title}));
    } else {
        require(titles.has(target), kHoldsNoTitle);
        titles.erase(target);
        war["title_since"].erase(target);
        retitleCities(c, {target});
    }
    // The kingdom's lists of titles, and the holder's own, change for every lord who plays, as with a new king.
    kingdoms::tellKingdom(c, kingdom);
    return {{"server_id", kingdom}, {"kingdom_title_list", describeTitles(c, kingdom)}};
}

void kingdomInfo(Context& c) {
    const int32_t kingdom = requireKingdom(c);
    if (kingdom == kServerId) c.player["kingdom"]["heard"] = warOf(c, kingdom)["starttime"];
    c.push("pkwi", describeKingdom(c, kingdom));
}

/// A lord who plays hears of every new phase of his kingdom's war as it begins.
void tellPhase(Context& c) {
    const Json starttime = warOf(c, kServerId)["starttime"];
    if (c.player["kingdom"]["heard"] == starttime) return;
    c.player["kingdom"]["heard"] = starttime;
    c.push("pkwi", describeKingdom(c, kServerId));
}

/// `uid` rules the kingdom from now on; a new king gives the titles anew. Every lord who plays hears it.
void crownLord(Context& c, int32_t kingdom, const std::string& uid) {
    Json& war = c.world("kingdoms")[kingdom];
    beginReign(c, war, uid);
    std::vector<std::string> retitled = titledLords(war);
    if (war["king"].asString() != uid) {
        war["titles"] = Json::object();
        war["title_since"] = Json::object();
    }
    war["king"] = uid;
    retitled.push_back(uid);
    retitleCities(c, retitled);
    kingdoms::tellKingdom(c, kingdom);
}

/// The players' kingdom is busy from so many lords on, and crowded from so many.
constexpr size_t kBusyFrom = 50;
constexpr size_t kCrowdedFrom = 200;

kingdoms::Population populationOf(size_t lords) {
    if (lords >= kCrowdedFrom) return kingdoms::kCrowded;
    return lords >= kBusyFrom ? kingdoms::kBusy : kingdoms::kQuiet;
}

Json serverList(Context& c) {
    Json list = Json::array();
    const int64_t created = c.world("created").asInt(c.now);
    Json own = {{"id", kServerId},
                {"name", kingdoms::nameOf(c, kServerId, c.words("Kingdom #{0}", {std::to_string(kServerId)}))},
                {"activate_status", kOpened},
                {"activate_time", created},
                {"population", populationOf(c.getPlayerIds().size())},
                {"kingdom_status", warOf(c, kServerId)["status"]},
                {"battle_server_ticket", kingdoms::holdsBattleTicket(c, kServerId) ? 1 : 0}};
    const std::string king = warOf(c, kServerId)["king"].asString();
    if (c.hasPlayer(king)) {
        Context crowned = c.as(king);
        const std::string allianceId = alliance::allianceOf(crowned);
        own.merge({{"kingdom_uid", king},
                   {"kingdom_nickname", crowned.player["user"]["nickname"]},
                   {"kingdom_alliance_id", allianceId},
                   {"kingdom_alliance_shortname", crowned.player["user"]["alliance_shortname"].asString()},
                   {"kingdom_alliance_name", alliance::nameOf(c, allianceId)}});
    }
    list.push(own);
    for (const kingdoms::Realm& realm : kingdoms::kRealms) {
        Json entry = {{"id", realm.id},
                      {"name", kingdoms::nameOf(c, realm.id, realm.name)},
                      {"activate_status", kOpened},
                      // Founded so long before the world was made, and older by every day since.
                      {"activate_time", created - realm.ageMs},
                      {"population", realm.population},
                      {"kingdom_status", realm.status}};
        if (*realm.king != 0) {
            entry.merge({{"kingdom_alliance_shortname", realm.shortName},
                         {"kingdom_alliance_name", realm.alliance},
                         {"kingdom_nickname", realm.king}});
        }
        list.push(entry);
    }
    list.push({{"id", world::kBattleKingdom},
               {"name", c.words("Ember Fields")},
               {"activate_status", kOpened},
               {"activate_time", created},
               {"kingdom_status", kPeace},
               {"battle_server_status", battle::eventStatus(c)},
               {"battle_server_ticket", kingdoms::holdsBattleTicket(c, world::kBattleKingdom) ? 1 : 0}});
    return {{"list", list}};
}

/// A developed city's lord may be crowned; the neighbours whom nobody plays are developed too, but never log in.
void markDeveloped(Context& c) { c.player["kingdom"]["developed"] = true; }

/// The first developed city's lord to log in has won the kingdom city and rules the kingdom, so that its powers can be
/// used.
void crown(Context& c) {
    if (!c.player["kingdom"]["developed"].asBool()) return;
    Json& war = warOf(c, kServerId);
    if (!war["king"].asString().empty()) return;
    beginReign(c, war, c.uid);
    war["king"] = c.uid;
    // The new king names a marshal among the kingdom's grown lords, who settles near the king's city.
    for (const std::string& uid : c.getPlayerIds()) {
        if (uid == c.uid || !c.as(uid).player["kingdom"]["developed"].asBool()) continue;
        war["titles"][uid] = kMarshal;
        war["title_since"][uid] = c.now;
        neighbours::settleNear(c, uid);
        break;
    }
    retitleCities(c, titledLords(war));
}

const Registration kKingdoms({
    .name = "kingdoms",
    .commands =
        {
            {"gki", kingdomInfo},
            {"skt", [](Context& c) { return setTitle(c, true); }},
            {"ukt", [](Context& c) { return setTitle(c, false); }},
            {"gsl", serverList},
            {"et", acknowledge},
        },
    // The player rules the kingdom, as the leader of the alliance that held its city when a war ended.
    .operations = {{"crown lord", [](Context& c) { crownLord(c, kServerId, c.uid); }}},
    .onDevelop = markDeveloped,
    .onTimePassed = tellPhase,
    .onLoggedIn = crown,
});

}  // namespace

}  // namespace sandbox
