#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Sandbox/Context.h"
#include "Sandbox/Features/World.h"

// What the kingdom's other features (titles, powers, battles, wonders, the kingdom city's war) share of the kingdoms'
// state (Kingdoms.cpp, KingdomCity.cpp).

namespace sandbox::kingdoms {

/// The king's own title, which passes with the crown and is given by nobody.
constexpr int32_t kKingsTitle = 1;
/// The kingdom war's phases, as the client numbers them.
constexpr int32_t kPeace = 2;
constexpr int32_t kWar = 3;
/// The refusal of a march on the kingdom city while the kingdom is at peace.
constexpr int32_t kNotAtWar = 140120;
/// The refusals of a kingdom that the map does not hold, and of a place that the lord's alliance does not hold, which
/// the wonders' commands share with the kingdom's.
constexpr int32_t kNoSuchKingdom = 140101;
constexpr int32_t kNotHeld = 140103;

/// The kingdoms that nobody plays here, as the server list and the battle list describe them: their king and his
/// alliance (none for an empty name) with his face, whether they invade the players' kingdom, their age and
/// population, and the hours of protection from a king's battle that they had when the world was made (none for 0).
/// The battle kingdom is none of them.
struct Realm {
    int32_t id;
    const char* name;
    const char* shortName;
    const char* alliance;
    const char* king;
    int32_t kingHead;
    int32_t status;
    int64_t ageMs;
    int32_t population;
    int32_t shieldHours;
};
/// How crowded a kingdom is, as the server list tells it ("population") and the kingdom map words it.
enum Population : int32_t { kQuiet = 0, kBusy = 1, kCrowded = 2 };
/// A realm's "kingdom_status" in the server list: it invades the players' kingdom.
constexpr int32_t kEnemy = 1;
inline constexpr Realm kRealms[] = {
    {3, "Stormhold", "OAK", "Oakshield", "Brannoc", 2, kPeace, 400 * kDayMs, kCrowded, 0},
    {5, "Red Marches", "RAV", "Ravenclaw", "Sela the Grim", 3, kEnemy, 45 * kDayMs, kBusy, 10},
    {7, "", "", "", "", 0, kPeace, 3 * kHourMs, kQuiet, 0},
};
/// The realm of that id, or null.
const Realm* realmOf(int32_t id);

/// The kingdom named by "server_id", the player's own without one; refused if there is no such kingdom.
int32_t requireKingdom(Context& c);
/// The kingdom's record in world("kingdoms"), its war for the kingdom city brought up to now: a war that has ended
/// crowns the lord of the alliance that held the city.
Json& warOf(Context& c, int32_t kingdom);
/// The kingdom is at war now, so that its city may be fought for.
bool atWar(Context& c, int32_t kingdom);

/// How long the kings of the players' kingdom have ruled for an alliance, in seconds: the present king for his
/// alliance.
int64_t throneSeconds(Context& c, const std::string& allianceId);
/// The lord holds a ticket to the battle of the kingdom, without which he cannot fight for its wonders while they are
/// contested: the lords of the kingdom hold one to its own, and every lord one to the battle kingdom's.
bool holdsBattleTicket(Context& c, int32_t kingdom);
/// The kingdom of `requireKingdom`, refused unless the player is its king.
int32_t requireKing(Context& c);
/// The same for a kingdom that the command names otherwise, or that it does not name at all.
int32_t requireKing(Context& c, int32_t kingdom);
/// The kingdom's record as the client reads it: its war's phase, its titles, its king, the alliance on the kingdom's
/// side of its city (the king's, at war the alliance that holds the city: the city's window takes its members for
/// friends), its battle against another kingdom.
Json describeKingdom(Context& c, int32_t kingdom);
/// Tells every lord who plays how the kingdom stands now.
void tellKingdom(Context& c, int32_t kingdom);

/// The war for the kingdom city as the wonder list counts the contest for the Capital, which stands there, in the
/// wonders' numbering of a contest: kPeace while it waits for the war, until `statusTime`, when the war begins; kWar
/// while the war runs, `statusTime` then being its end. `contestTime` and `closeTime` are the war's start and end, at
/// peace the coming war's. Milliseconds.
struct CityContest {
    int32_t status = kPeace;
    int64_t statusTime = 0;
    int64_t contestTime = 0;
    int64_t closeTime = 0;
};
CityContest cityContest(Context& c, int32_t kingdom);

}  // namespace sandbox::kingdoms

// The kingdom city in its war (KingdomCity.cpp), a stronghold (Strongholds.h): who holds it and what its tile shows.

namespace sandbox::kingdomcity {

/// The kingdom city of a kingdom.
world::Place placeOf(int32_t kingdom);
/// The alliance that took the kingdom city in the war and holds it; empty while it is held as the war began.
std::string takerOf(Context& c, int32_t kingdom);
/// The alliance on whose side the kingdom city stands, as the kingdom's record and the Capital's row in the wonder
/// list name it: at war the alliance that holds it now (the king's from the war's start, until another takes it), at
/// peace the king's; empty for none.
std::string holderOf(Context& c, int32_t kingdom);
/// When the alliance that holds the city at war took it (ms); 0 when it has held it since the war began, and at peace.
int64_t takenAt(Context& c, int32_t kingdom);
/// The war is over: the city's troops are sent home and the garrison holds it again until the next war.
void endWar(Context& c, int32_t kingdom);
/// What the kingdom city's tile shows of the war: who holds it, with what power, and the troops stationed there.
Json tileState(Context& c, int32_t kingdom);

}  // namespace sandbox::kingdomcity
