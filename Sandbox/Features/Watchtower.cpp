// The watchtower's view: the marches of other lords that are on their way to the player's city or to a tile that the
// player holds, as the march slots of their owners keep them. Its alarm sounds in the lord's game as such marches come
// and go: player["watchtower"]["alarm"], what the game was last told, which it is told whole as it logs in.

#include <algorithm>
#include <string>
#include <vector>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/World.h"

namespace sandbox {
namespace {

/// The march type of allies' troops that have arrived and stay in the city.
constexpr int64_t kWatchtowerStationed = 21;
/// The marches that strike the city itself: a lord's attack, and the leader's and the members' marches of a rally
/// against it.
constexpr int64_t kAttacksOnCity[] = {4, 18, 19};

/// Whether the march's target is the player's city or a tile that the player holds.
bool comesTo(Context& c, const Json& march) {
    const world::Place end = marches::endOf(march);
    return end == world::cityOf(c) || world::tileAt(c, end)["occupied"].asString() == c.uid;
}

/// "ost": the incoming marches, all on page 0, in the order of their arrival.
Json incomingMarches(Context& c) {
    std::vector<Json> incoming;
    for (const std::string& uid : c.getPlayerIds()) {
        if (uid == c.uid) continue;
        Context owner = c.as(uid);
        // A lord who is not logged in has no clock of his own: his marches that are due arrive now.
        if (!owner.isOnline() && std::ranges::any_of(marches::slots(owner), [&](const Json& march) {
                return march["status"].asInt() == marches::kBusy && march["endtime"].asInt() <= c.now;
            }))
            owner.passTime();
        for (const Json& march : marches::slots(owner)) {
            if (march["status"].asInt() == marches::kBusy && march["march_type"].asInt() != kWatchtowerStationed &&
                march["endtime"].asInt() > c.now && comesTo(c, march))
                incoming.push_back(city::describeQueue(marches::asShown(owner, march)));
        }
    }
    std::ranges::stable_sort(incoming, {}, [](const Json& march) { return march["endtime"].asInt(); });
    Json list = Json::array();
    for (Json& march : incoming) list.push(std::move(march));
    return wholePage("list", list);
}

/// The marches on their way to the lord, of enemies and of allies, as the alarm counts them, and of the enemies' those
/// that attack her city.
Json alarmOf(Context& c) {
    int64_t hostile = 0;
    int64_t friendly = 0;
    int64_t attacks = 0;
    const std::string own = alliance::allianceOf(c);
    const world::Place city = world::cityOf(c);
    for (const Json& uid : marches::lordsMarching(c)) {
        if (uid.asString() == c.uid || !c.hasPlayer(uid)) continue;
        Context owner = c.as(uid);
        const bool ally = !own.empty() && alliance::allianceOf(owner) == own;
        for (const Json& march : marches::slots(owner)) {
            const int64_t type = march["march_type"].asInt();
            if (march["status"].asInt() != marches::kBusy || type == kWatchtowerStationed ||
                march["endtime"].asInt() <= c.now || !comesTo(c, march))
                continue;
            ++(ally ? friendly : hostile);
            if (!ally && marches::endOf(march) == city &&
                std::ranges::find(kAttacksOnCity, type) != std::end(kAttacksOnCity))
                ++attacks;
        }
    }
    // No march of the sandbox's fights another at the lord's tiles.
    return {{"hostile", hostile}, {"clash", 0}, {"friendly", friendly}, {"attack_castle", attacks}};
}

/// Tells the lord's game when what comes at her changes.
void soundAlarm(Context& c) {
    if (!c.isOnline()) return;
    const Json alarm = alarmOf(c);
    Json& told = c.player["watchtower"]["alarm"];
    if (told == alarm) return;
    told = alarm;
    c.push("pmui_tower", {{"tips", {{"tower", alarm}}}});
}

const Registration kWatchtowerView({
    .name = "watchtower",
    .commands = {{"ost", incomingMarches}},
    .onTimePassed = soundAlarm,
    // A game that logs in is told the alarm as it stands among the main menu's counters, and each change after.
    .onLoggedIn =
        [](Context& c) {
            const Json alarm = alarmOf(c);
            c.player["watchtower"]["alarm"] = alarm;
            c.push("pmui", {{"tips", {{"tower", alarm}}}});
        },
});

}  // namespace
}  // namespace sandbox
