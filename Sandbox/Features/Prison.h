#pragma once

#include <string>

#include "Sandbox/Context.h"

// What the marches (Marches.cpp, Rallies.cpp) and the prison's commands (SpecialBuildings.cpp) need of the heroes'
// fates: a lord whose city falls to a march is taken with it, and a hero who leads a march that loses against a city
// is taken or falls, where the winner has a prison or has none. A captive goes home when he is let go, when his
// keeper's city falls or when his release time comes, and dies when he is executed or his hemlock has run its course.
// The prison's records are player["prison"]["captures"] (SpecialBuildings.cpp answers for them).

namespace sandbox::prison {

/// The type of the prison building.
constexpr int32_t kPrison = 101500;

/// Takes the lord of `owner` into the prison of `keeper`, once: a lord already held there stays as he is, and a hero
/// who is held elsewhere or dead is not taken. The owner's hero is then captured, and the owner is told. False when
/// nothing was taken (no prison, or held already).
bool capture(Context& keeper, Context& owner);

/// The hero of `owner` led a march that lost against the city of `winner`: he is taken to its prison when it has one,
/// and falls in the battle when it has none.
void heroLosesBattle(Context& winner, Context& owner);

/// The hero of `owner`, held captive, goes home: the prison that held him lets him go, and the owner is told. The
/// bounty that the owner offered goes to `rescuer`, who brought him home (his keeper, or the winner of a battle against
/// the keeper's city), or back to the owner when nobody did (null).
void setFree(Context& owner, Context* rescuer);

/// A march of `winner` has won against the city of `owner`: the lord's hero is taken to the winner's prison when he
/// is in the city (one out with a march stays with it), and the captives of the city's own prison go home.
void cityFalls(Context& winner, Context& owner);

/// A march of `winner` has won against the city of `keeper`: the captives of its prison go home, and their bounties
/// are the winner's.
void rescueCaptives(Context& winner, Context& keeper);

/// The hero of `owner` dies, at the hands of `killer`: he leaves any prison that held him, the owner may revive him
/// for a day, and the owner's graves remember him and his killer.
void heroDies(Context& owner, Context& killer);
/// The same at the hands of a lord whom the server does not keep, known only by his name.
void heroDies(Context& owner, const std::string& killerName);

/// A grave's record of a hero, which names the other lord of his fate: whom its owner executed, or who killed the
/// owner's own hero. `lord` is that lord, whose name, alliance and VIP the record then shows as they are now.
Json graveRecord(Context& lord, const std::string& heroName, int64_t heroHead, int64_t heroLevel, int32_t type,
                 int64_t updateTime);
/// A grave's record as a game is shown it: the lord whom it names as he is now.
Json describeGrave(Context& c, const Json& record);

/// The name of the hero of `owner`: the one that he gave it, or his first hero's.
std::string heroName(Context& owner);

/// Whether the hero of `owner` is held captive or dead.
bool heroIsLost(Context& owner);

/// A prison's record of a captive as his keeper's game is shown it: his lord's name, portrait, alliance and level as
/// they are now, whatever changed since he was taken.
Json describeCapture(Context& keeper, const Json& record);

/// Writes the bounty that `owner` now offers for his hero into the record of the prison that holds him.
void addBounty(Context& owner, int64_t bounty);

}  // namespace sandbox::prison
