// The taking of lords: a march that wins against another lord's city brings his lord to its city's prison. A developed
// city holds two lords from earlier wars, and remembers a lord it executed and a hero of its own that fell.
//
// Adds to player["prison"]["captures"] and to player["graves"]["execute_list"] / ["bekill_list"], which
// SpecialBuildings.cpp answers for.

#include "Sandbox/Features/Prison.h"

#include <algorithm>
#include <array>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/HeroGrowth.h"
#include "Sandbox/Features/Marches.h"

namespace sandbox {
namespace {

/// How long a captive waits for his execution to be allowed, and for his release when nobody executes him.
constexpr int64_t kExecutionWaitMs = 2 * kHourMs;
constexpr int64_t kReleaseWaitMs = 24 * kHourMs;
/// A captive's status while he sits in the prison.
constexpr int32_t kHeld = 0;
/// The status of a hero whom another lord holds, as his owner's record keeps it.
constexpr int32_t kCapturedHero = 2;
/// A grave record of a lord executed by this one, and of one that fell.
constexpr int32_t kExecutedGrave = 1;
constexpr int32_t kFallenGrave = 2;
/// The hero whom every lord starts with.
constexpr int32_t kFirstHeroRow = 75900;
/// The names that the lords of earlier wars gave their heroes, one lord after the other.
constexpr std::array<const char*, 3> kVeteranHeroNames = {"Halvard", "Sigrun", "Torben"};

Json& captures(Context& c) { return c.player["prison"]["captures"]; }

/// The name of a lord's hero: the one he gave it, or his first hero's.
std::string heroNameOf(Context& owner) {
    const std::string named = owner.player["general"]["name"].asString();
    return named.empty() ? owner.table("hero")[kFirstHeroRow]["name"].asString() : named;
}

Json captureOf(Context& keeper, Context& owner, int64_t since) {
    const Json& village = owner.player["village"];
    return {{"id", keeper.nextId("capture")},
            {"capture_uid", owner.uid},
            {"capture_server_id", owner.player["user"]["sid"].asInt()},
            {"hero_name", heroNameOf(owner)},
            {"nickname", marches::nameOf(owner)},
            {"alliance_short_name", owner.player["user"]["alliance_shortname"].asString()},
            {"head", std::max<int64_t>(owner.player["lord"]["head"].asInt(), 1)},
            {"level", std::max<int64_t>(owner.player["general"]["level"].asInt(), 1)},
            {"bounty", 0},
            {"capture_time", since},
            {"execute_time", since + kExecutionWaitMs},
            {"release_time", since + kReleaseWaitMs},
            {"queueid", 0},
            {"queue_starttime", 0},
            {"queue_endtime", 0},
            {"status", kHeld},
            {"x", village["x"].asInt()},
            {"y", village["y"].asInt()},
            {"world_server_id", owner.player["user"]["world_server_id"].asInt()},
            {"execute", true}};
}

/// The lords of the other players, as many as asked for.
std::vector<std::string> otherLords(Context& c, size_t count) {
    std::vector<std::string> lords;
    for (const std::string& uid : c.getPlayerIds()) {
        if (uid != c.uid && lords.size() < count) lords.push_back(uid);
    }
    return lords;
}

Json graveOf(Context& other, int32_t type, int64_t secondsAgo, int64_t nowSeconds) {
    return {{"id", other.nextId("grave")},
            {"hero_name", heroNameOf(other)},
            {"nickname", marches::nameOf(other)},
            {"alliance_short_name", other.player["user"]["alliance_shortname"].asString()},
            {"alliance_privilege", other.player["user"]["alliance_shortname"].asString().empty() ? 0 : 2},
            {"vip", 3},
            {"hero_head", std::max<int64_t>(other.player["lord"]["head"].asInt(), 1)},
            {"level", std::max<int64_t>(other.player["general"]["level"].asInt(), 1)},
            {"updatetime", nowSeconds - secondsAgo},
            {"type", type}};
}

/// Two lords from earlier wars: one whose execution is allowed by now, one who waits for his release. Each of the
/// lords has named his hero, so that the captives and the graves are told apart.
void developPrison(Context& c) {
    const std::vector<std::string> lords = otherLords(c, kVeteranHeroNames.size());
    if (lords.size() < 2 || city::level(c, prison::kPrison) < 1) return;
    for (size_t i = 0; i < lords.size(); ++i) {
        Json& hero = c.as(lords[i]).player["general"];
        if (hero["name"].asString().empty()) hero["name"] = kVeteranHeroNames[i];
    }
    Context first = c.as(lords[0]);
    Json executable = captureOf(c, first, c.now - 3 * kHourMs);
    captures(c).push(std::move(executable));
    Context second = c.as(lords[1]);
    Json waiting = captureOf(c, second, c.now - kHourMs / 2);
    waiting["execute"] = false;
    captures(c).push(std::move(waiting));
    const int64_t now = c.nowSeconds();
    c.player["graves"]["execute_list"].push(graveOf(first, kExecutedGrave, 3 * 24 * 3600, now));
    if (lords.size() > 2) {
        Context third = c.as(lords[2]);
        c.player["graves"]["bekill_list"].push(graveOf(third, kFallenGrave, 5 * 3600, now));
    }
}

const Registration kPrisonFeature({
    .name = "prison",
    .order = 10,
    .onDevelop = developPrison,
});

}  // namespace

bool prison::capture(Context& keeper, Context& owner) {
    if (city::level(keeper, kPrison) < 1 || keeper.uid == owner.uid) return false;
    if (captures(keeper).find("capture_uid", owner.uid) != nullptr) return false;
    Json record = captureOf(keeper, owner, keeper.now);
    // The owner's side: his hero is held, by whom and where, until the same times as the prison's record.
    Json& hero = owner.player["general"];
    const Json& village = keeper.player["village"];
    hero["status"] = kCapturedHero;
    hero["bounty"] = 0;
    hero["arrester_uid"] = keeper.uid;
    hero["arrester_nickname"] = marches::nameOf(keeper);
    hero["arrester_alliance_shortname"] = keeper.player["user"]["alliance_shortname"].asString();
    hero["arrester_x"] = village["x"].asInt();
    hero["arrester_y"] = village["y"].asInt();
    hero["arrester_server_id"] = keeper.player["user"]["sid"].asInt();
    hero["arrester_world_server_id"] = keeper.player["user"]["world_server_id"].asInt();
    hero["capture_time"] = keeper.nowSeconds();
    hero["execute_time"] = record["execute_time"];
    hero["release_time"] = record["release_time"];
    hero["execute"] = 1;
    captures(keeper).push(std::move(record));
    owner.push("eghi", heroes::describe(owner));
    return true;
}

void prison::addBounty(Context& owner, int64_t bounty) {
    const std::string keeper = owner.player["general"]["arrester_uid"].asString();
    if (keeper.empty() || !owner.hasPlayer(keeper)) return;
    Context held = owner.as(keeper);
    if (Json* record = captures(held).find("capture_uid", owner.uid)) (*record)["bounty"] = bounty;
}

}  // namespace sandbox
