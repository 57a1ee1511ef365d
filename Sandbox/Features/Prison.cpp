// The heroes' fates. A march that wins against another lord's city brings his lord, when he is in it, to its city's
// prison; a hero who leads a march that loses against a city is taken to its prison, or falls in the battle where it
// has none. A captive goes home at his release time, as the kingdom's rule of automatic release has it, when his keeper
// lets him go, or when a march wins against his keeper's city; whoever brought him home has the bounty that his owner
// offered, which goes back to the owner when nobody did. He dies when his keeper executes him, or when the hemlock that
// his owner gave him has run its course. A dead hero may be revived for a day; after that only a new hero takes his
// place. A developed city holds two lords from earlier wars, and remembers a lord it executed and a hero of its own
// that fell.
//
// Adds to player["prison"]["captures"] and to player["graves"]["execute_list"] / ["bekill_list"], which
// SpecialBuildings.cpp answers for. player["general"] (the player feature's record) gains, while the hero is held,
// "arrester_*", "capture_time", "execute_time", "release_time", "execute" and, once he has taken hemlock,
// "poison_end" (ms); while he is dead, "revive_starttime" and "revive_endtime" (ms).

#include "Sandbox/Features/Prison.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/HeroGrowth.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/Ranks.h"
#include "Sandbox/Features/Tips.h"
#include "Sandbox/Features/Vip.h"

namespace sandbox {
namespace {

/// How long a captive waits for his execution to be allowed, and for his release when nobody executes him.
constexpr int64_t kExecutionWaitMs = 2 * kHourMs;
constexpr int64_t kReleaseWaitMs = 24 * kHourMs;
/// A captive's status while he sits in the prison.
constexpr int32_t kHeld = 0;
/// A hero's status, as his owner's record keeps it: in the city, out with a march, held by another lord, dead and
/// revivable, dead for good.
constexpr int32_t kHeroInTown = 0;
constexpr int32_t kPrisonCapturedHero = 2;
constexpr int32_t kHeroDead = 3;
constexpr int32_t kHeroDeadForGood = 4;
/// How long a dead hero may be revived.
constexpr int64_t kRevivalMs = kDayMs;
/// The city buff of the hemlock that a captive's owner may give him; its "status" list names its buffs.
constexpr int32_t kHemlockBuff = 1340;
/// A grave record of a lord executed by this one, and of one that fell.
constexpr int32_t kExecutedGrave = 1;
constexpr int32_t kFallenGrave = 2;
/// The hero whom every lord starts with.
constexpr int32_t kFirstHeroRow = 75900;
/// The names that the lords of earlier wars gave their heroes, one lord after the other.
constexpr std::array<const char*, 3> kVeteranHeroNames = {"Halvard", "Sigrun", "Torben"};

Json& captures(Context& c) { return c.player["prison"]["captures"]; }

/// Whether the prison holds another lord's hero, as the prison's badge shows it.
Json holdsCaptives(Context& c) { return !std::as_const(c.player)["prison"]["captures"].empty(); }

const tips::Counters kPrisonCounters({{"has_capture", holdsCaptives}});

void tellHero(Context& owner) { owner.push("eghi", heroes::describe(owner)); }

/// Neither held nor dead: in his city or out with a march.
bool heroIsFree(Context& owner) {
    const int64_t status = owner.player["general"]["status"].asInt();
    return status != kPrisonCapturedHero && status != kHeroDead && status != kHeroDeadForGood;
}

/// The prison that holds the hero of `owner` forgets him, and so does his record. The bounty offered for him goes to
/// `rescuer`, who brought him home, or back to the owner when nobody did.
void leavePrison(Context& owner, Context* rescuer) {
    Json& hero = owner.player["general"];
    const int64_t bounty = hero["bounty"].asInt();
    if (bounty > 0) city::give(rescuer != nullptr ? *rescuer : owner, city::kGold, bounty);
    if (bounty > 0 && rescuer != nullptr) ranks::countDeed(*rescuer, "bounty", bounty);
    const std::string keeper = hero["arrester_uid"].asString();
    if (!keeper.empty() && owner.hasPlayer(keeper)) {
        Context held = owner.as(keeper);
        captures(held).eraseIf([&](const Json& capture) { return capture["capture_uid"].asString() == owner.uid; });
    }
    hero["execute"] = 0;
    hero["bounty"] = 0;
    hero.erase("poison_end");
    // Held no more, he names no captor and waits for no execution or release.
    for (const char* held :
         {"arrester_uid", "arrester_nickname", "arrester_alliance_shortname", "arrester_x", "arrester_y",
          "arrester_server_id", "arrester_world_server_id", "capture_time", "execute_time", "release_time"})
        hero.erase(held);
}

/// The name of a lord's hero: the one he gave it, or his first hero's.
std::string heroNameOf(Context& owner) {
    const std::string named = owner.player["general"]["hero_name"].asString();
    return named.empty() ? owner.table("hero")[kFirstHeroRow]["name"].asString() : named;
}

/// What a prison's record tells of the captive's lord, which it reads from him: his name and alliance, and his hero's
/// face and level, whom the prison shows.
Json lordOf(Context& owner) {
    return {{"nickname", marches::nameOf(owner)},
            {"alliance_short_name", owner.player["user"]["alliance_shortname"].asString()},
            {"head", std::max<int64_t>(owner.player["general"]["hero_head"].asInt(), 1)},
            {"level", std::max<int64_t>(owner.player["general"]["level"].asInt(), 1)}};
}

Json captureOf(Context& keeper, Context& owner, int64_t since, const std::string& heroName) {
    const Json& village = owner.player["village"];
    return lordOf(owner).merge({{"id", keeper.nextId("capture")},
                                {"capture_uid", owner.uid},
                                {"capture_server_id", owner.player["user"]["sid"].asInt()},
                                {"hero_name", heroName},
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
                                {"execute", true}});
}

/// The lords of the other players, as many as asked for.
std::vector<std::string> otherLords(Context& c, size_t count) {
    std::vector<std::string> lords;
    for (const std::string& uid : c.getPlayerIds()) {
        if (uid != c.uid && lords.size() < count) lords.push_back(uid);
    }
    return lords;
}

/// What a grave tells of the other lord of a hero's fate, which it reads from him.
Json graveLordOf(Context& lord) {
    return {{"nickname", marches::nameOf(lord)},
            {"alliance_short_name", std::as_const(lord.player)["user"]["alliance_shortname"].asString()},
            {"alliance_privilege", alliance::rankOf(lord)},
            {"vip", vip::activeLevel(lord)}};
}

/// A record of the graves of `c` that names `other`, of a hero of his name and of the face and level of `other`'s hero.
Json graveOf(Context& c, Context& other, const std::string& heroName, int32_t type, int64_t secondsAgo) {
    return prison::graveRecord(other, heroName, other.player["general"]["hero_head"].asInt(),
                               other.player["general"]["level"].asInt(), type, c.nowSeconds() - secondsAgo)
        .merge({{"id", c.nextId("grave")}});
}

/// Two lords from earlier wars: one whose execution is allowed by now, one who waits for his release. The heroes of
/// those wars went by names of their own, so that the captives and the graves are told apart; the heroes that the
/// lords lead now keep theirs.
void developPrison(Context& c) {
    const std::vector<std::string> lords = otherLords(c, kVeteranHeroNames.size());
    if (lords.size() < 2 || city::level(c, prison::kPrison) < 1) return;
    Context first = c.as(lords[0]);
    Json executable = captureOf(c, first, c.now - 3 * kHourMs, kVeteranHeroNames[0]);
    captures(c).push(std::move(executable));
    Context second = c.as(lords[1]);
    Json waiting = captureOf(c, second, c.now - kHourMs / 2, kVeteranHeroNames[1]);
    waiting["execute"] = false;
    captures(c).push(std::move(waiting));
    c.player["graves"]["execute_list"].push(graveOf(c, first, kVeteranHeroNames[0], kExecutedGrave, 3 * 24 * 3600));
    if (lords.size() > 2) {
        Context third = c.as(lords[2]);
        c.player["graves"]["bekill_list"].push(graveOf(c, third, kVeteranHeroNames[2], kFallenGrave, 5 * 3600));
    }
    // The two held and the one executed were all taken.
    ranks::countDeed(c, "capture_hero", 3);
}

/// The hemlock's end once the owner has given it: the first of its buffs that runs.
void watchPoison(Context& c, Json& hero) {
    if (hero.has("poison_end")) return;
    for (const Json& status : c.table("citybuff_des")[kHemlockBuff]["status"].split('|')) {
        const int64_t end = effects::buffEnd(c, static_cast<int32_t>(status.asInt()));
        if (end > 0) {
            hero["poison_end"] = end * kSecondMs;
            return;
        }
    }
}

/// Whether a captive's release time has come; one held without a time waits until he is let go.
bool releaseIsDue(const Context& c, const Json& releaseTime) {
    return releaseTime.asInt() > 0 && releaseTime.asInt() <= c.now;
}

/// The owner's side: a captive's poison or release, and a dead hero's time for revival.
void passHeroTime(Context& c) {
    Json& hero = c.player["general"];
    const int64_t status = hero["status"].asInt();
    if (status == kPrisonCapturedHero) {
        watchPoison(c, hero);
        if (hero.has("poison_end") && hero["poison_end"].asInt() <= c.now) {
            // The keeper is named as he is called now.
            const std::string keeper = hero["arrester_uid"].asString();
            if (c.hasPlayer(keeper)) {
                Context lord = c.as(keeper);
                prison::heroDies(c, lord);
            } else {
                prison::heroDies(c, hero["arrester_nickname"].asString());
            }
        } else if (releaseIsDue(c, hero["release_time"])) {
            prison::setFree(c, nullptr);
        }
    } else if (status == kHeroDead && hero["revive_endtime"].asInt() > 0 && hero["revive_endtime"].asInt() <= c.now) {
        hero["status"] = kHeroDeadForGood;
        tellHero(c);
    }
}

/// The keeper's side: the captives whose release time has come go home.
void releaseDue(Context& c) {
    const Json held = captures(c);
    for (const Json& capture : held) {
        const std::string owner = capture["capture_uid"].asString();
        if (!releaseIsDue(c, capture["release_time"]) || !c.hasPlayer(owner)) continue;
        if (c.as(owner).player["general"]["arrester_uid"].asString() == c.uid) {
            Context captive = c.as(owner);
            prison::setFree(captive, nullptr);
        }
    }
    captures(c).eraseIf([&](const Json& capture) { return releaseIsDue(c, capture["release_time"]); });
}

/// The prison of the lord "by" takes the player's hero, as when his march won against the player's city; {"taken"} is
/// false where it could not (no such lord, no prison, or the hero is not free).
Json heroTaken(Context& c) {
    const std::string keeper = c.params["by"].asString();
    if (!c.hasPlayer(keeper)) return {{"taken", false}};
    Context held = c.as(keeper);
    return {{"taken", prison::capture(held, c)}};
}

const Registration kPrisonFeature({
    .name = "prison",
    .order = 10,
    .operations = {{"hero taken", heroTaken},
                   {"hero falls", [](Context& c) { prison::heroDies(c, c.params["killer"].asString()); }}},
    .onDevelop = developPrison,
    .onTimePassed =
        [](Context& c) {
            passHeroTime(c);
            releaseDue(c);
        },
});

}  // namespace

Json prison::describeCapture(Context& keeper, const Json& record) {
    const std::string owner = record["capture_uid"].asString();
    if (!keeper.hasPlayer(owner)) return record;
    Context lord = keeper.as(owner);
    return record.with(lordOf(lord));
}

bool prison::capture(Context& keeper, Context& owner) {
    if (city::level(keeper, kPrison) < 1 || keeper.uid == owner.uid) return false;
    if (captures(keeper).find("capture_uid", owner.uid) != nullptr) return false;
    if (!heroIsFree(owner)) return false;
    Json record = captureOf(keeper, owner, keeper.now, heroNameOf(owner));
    // The owner's side: his hero is held, by whom and where, until the same times as the prison's record.
    Json& hero = owner.player["general"];
    const Json& village = keeper.player["village"];
    hero["status"] = kPrisonCapturedHero;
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
    hero.erase("poison_end");
    captures(keeper).push(std::move(record));
    ranks::countDeed(keeper, "capture_hero", 1);
    ranks::countDeed(owner, "capture_self_hero", 1);
    tellHero(owner);
    return true;
}

void prison::cityFalls(Context& winner, Context& owner) {
    if (owner.player["general"]["status"].asInt() == kHeroInTown) capture(winner, owner);
    rescueCaptives(winner, owner);
}

void prison::heroLosesBattle(Context& winner, Context& owner) {
    if (!capture(winner, owner) && heroIsFree(owner)) heroDies(owner, winner);
}

void prison::setFree(Context& owner, Context* rescuer) {
    if (owner.player["general"]["status"].asInt() != kPrisonCapturedHero) return;
    leavePrison(owner, rescuer);
    owner.player["general"]["status"] = kHeroInTown;
    tellHero(owner);
}

std::string prison::heroName(Context& owner) { return heroNameOf(owner); }

namespace {

/// The hero of `owner` dies; his grave's record names the lord who killed him.
void dies(Context& owner, const Json& killer) {
    Json& hero = owner.player["general"];
    if (!heroIsFree(owner) && hero["status"].asInt() != kPrisonCapturedHero) return;
    if (hero["status"].asInt() == kPrisonCapturedHero) leavePrison(owner, nullptr);
    hero.merge({{"status", kHeroDead}, {"revive_starttime", owner.now}, {"revive_endtime", owner.now + kRevivalMs}});
    owner.player["graves"]["bekill_list"].push(Json{
        {"id", owner.nextId("grave")},
        {"hero_name", heroNameOf(owner)},
        {"hero_head", std::max<int64_t>(hero["hero_head"].asInt(), 1)},
        {"level", std::max<int64_t>(hero["level"].asInt(), 1)},
        {"updatetime", owner.nowSeconds()},
        {"type", kFallenGrave}}.merge(killer));
    tellHero(owner);
}

}  // namespace

void prison::heroDies(Context& owner, Context& killer) {
    dies(owner, graveLordOf(killer).merge({{"lord_uid", killer.uid}}));
}

void prison::heroDies(Context& owner, const std::string& killerName) {
    dies(owner, {{"nickname", killerName}, {"alliance_short_name", ""}, {"alliance_privilege", 0}, {"vip", 0}});
}

Json prison::graveRecord(Context& lord, const std::string& heroName, int64_t heroHead, int64_t heroLevel, int32_t type,
                         int64_t updateTime) {
    return graveLordOf(lord).merge({{"lord_uid", lord.uid},
                                    {"hero_name", heroName},
                                    {"hero_head", std::max<int64_t>(heroHead, 1)},
                                    {"level", std::max<int64_t>(heroLevel, 1)},
                                    {"updatetime", updateTime},
                                    {"type", type}});
}

Json prison::describeGrave(Context& c, const Json& record) {
    const std::string uid = record["lord_uid"].asString();
    if (uid.empty() || !c.hasPlayer(uid)) return record;
    Context lord = c.as(uid);
    return record.with(graveLordOf(lord));
}

void prison::rescueCaptives(Context& winner, Context& keeper) {
    const Json held = captures(keeper);
    for (const Json& capture : held) {
        const std::string owner = capture["capture_uid"].asString();
        if (!keeper.hasPlayer(owner)) continue;
        Context captive = keeper.as(owner);
        if (captive.player["general"]["arrester_uid"].asString() == keeper.uid) setFree(captive, &winner);
    }
}

bool prison::heroIsLost(Context& owner) { return !heroIsFree(owner); }

void prison::addBounty(Context& owner, int64_t bounty) {
    const std::string keeper = owner.player["general"]["arrester_uid"].asString();
    if (keeper.empty() || !owner.hasPlayer(keeper)) return;
    Context held = owner.as(keeper);
    if (Json* record = captures(held).find("capture_uid", owner.uid)) (*record)["bounty"] = bounty;
}

}  // namespace sandbox
