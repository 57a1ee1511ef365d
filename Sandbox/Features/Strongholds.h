#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Sandbox/Context.h"
#include "Sandbox/Features/World.h"

// The places that alliances fight to hold (Strongholds.cpp): the kingdom city in its war (KingdomCity.cpp) and the
// wonders in their contests (Wonders.cpp). While no alliance holds one, or its holders have not fought there yet this
// time, a garrison of its own defends it. A lord's march or rally that beats those who hold it takes it for his
// alliance and stays there, occupying it, with the allies who come to reinforce it, until the fight for it ends, they
// are sent home, or another alliance beats them by the same rule of power against power.

namespace sandbox::strongholds {

/// One kind of stronghold: its march types, where it keeps its record, and when it may be fought for.
struct Stronghold {
    // The march types on it.
    int32_t attack = 0;
    int32_t backFromAttack = 0;
    int32_t occupying = 0;
    int32_t reinforce = 0;
    int32_t stationed = 0;
    int32_t backFromReinforcing = 0;
    /// The rally leader's march while his rally on it gathers.
    int32_t rallyWaits = 0;
    /// A stronghold of this kind stands at the place.
    bool (*isAt)(Context& c, const world::Place& place) = nullptr;
    /// Its record: "alliance", the alliance that holds it (none while the garrison does), and "since", when it took it;
    /// "garrison", what is left of the garrison's troops by soldier id, with "garrison_until", the end of the fight
    /// that they were left in (the whole garrison for another fight); "troops", the marches stationed there, {"uid",
    /// "queueid"}, the occupier's first.
    Json& (*record)(Context& c, const world::Place& place) = nullptr;
    /// Why the lord may not fight for it now, as a refusal code; 0 while he may.
    int32_t (*shut)(Context& c, const world::Place& place) = nullptr;
    /// When the fight for it ends, and the troops there go home.
    int64_t (*until)(Context& c, const world::Place& place) = nullptr;
    /// The garrison's troops by soldier id, and its name on the tile.
    Json (*garrison)(Context& c, const world::Place& place) = nullptr;
    const char* garrisonName = "";
    // The refusals: no such stronghold there; the player has no alliance; his alliance holds it; it does not; a
    // reinforcement would pass the room that its holders have.
    int32_t notThere = 0;
    int32_t noAlliance = 0;
    int32_t heldByOwnAlliance = 0;
    int32_t notHeldByOwnAlliance = 0;
    int32_t noRoom = 0;
    // What the reports of marches that found nothing to fight say.
    const char* overOnArrival = "";
    const char* lostOnArrival = "";
    /// Called when an alliance has taken it, if set.
    void (*taken)(Context& c, const world::Place& place) = nullptr;
};

/// Registers a kind of stronghold and the rules of its marches, as a constant at namespace scope.
class Registration {
public:
    explicit Registration(const Stronghold& stronghold);
};

/// The kind of stronghold at the place, or null.
const Stronghold* at(Context& c, const world::Place& place);
/// The kind of stronghold whose rallies gather with this march type, or null.
const Stronghold* ofRally(int64_t leaderWaits);

/// The alliance that holds the stronghold at the place; empty while its garrison does.
std::string holderOf(Context& c, const Stronghold& kind, const world::Place& place);
/// The power that holds it: what is left of the garrison, and the troops stationed there.
int64_t defenceOf(Context& c, const Stronghold& kind, const world::Place& place);
/// The marches stationed there now, as their owners keep them.
Json stationedAt(Context& c, const Stronghold& kind, const world::Place& place);
/// The fight for it is over: the troops stationed there go home.
void sendHome(Context& c, const Stronghold& kind, const world::Place& place);
/// The troops that hold or reinforce a place for the lord's alliance go home from there, as he leaves it.
void leaveWithLord(Context& lord);
/// What its tile shows: who holds it, with what power, and the troops stationed there ("kingdom_troops").
Json tileState(Context& c, const Stronghold& kind, const world::Place& place);
/// What scouts see of the troops that hold it: the garrison's and the occupiers' ("def_troops"), and the allies' who
/// reinforce them ("reinforce", with their lords' names in "reinforce_user"), as a scout report counts them.
Json sightOf(Context& c, const Stronghold& kind, const world::Place& place);
/// The lord may fight for the stronghold at the place now; refuses otherwise.
void requireOpen(Context& c, const Stronghold& kind, const world::Place& place);
/// A lord may march against the stronghold at the place, alone or with a rally: it may be fought for now, he has an
/// alliance, and it does not hold it. Refuses otherwise.
void requireEnemy(Context& c, const Stronghold& kind, const world::Place& place);

/// One march that strikes a stronghold.
struct Attacker {
    std::string uid;
    int64_t queueId = 0;
};
/// The marches strike the stronghold at the target as one, led by the first: all their power against the troops that
/// hold it. Winners take it for their alliance and stay there, occupying it; losers, and the beaten holders, go home.
/// Each march that fought files its report.
void assault(Context& c, const world::Place& target, const std::vector<Attacker>& attackers, bool rally);

}  // namespace sandbox::strongholds
