#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "Sandbox/Context.h"
#include "Sandbox/Features/World.h"

// What the world map (World.cpp) needs of the marches (Marches.cpp), and what the other kinds of march (Scouting.cpp,
// Helps.cpp, Rallies.cpp) share with them: the march slots, their troops, and the way out and home.

namespace sandbox::marches {

/// Every player's marches that start or end on a shown tile, as the map's march objects.
Json describeShown(Context& c, const std::function<bool(const world::Place&)>& shown);

/// The refusal codes that every kind of march shares.
constexpr int32_t kNoFreeSlot = 140001;
constexpr int32_t kNoTroops = 140002;
constexpr int32_t kCannotGo = 140003;
constexpr int32_t kTooFar = 140004;
/// The hero is away with another march, held captive or dead.
constexpr int32_t kLordAway = 140005;
constexpr int32_t kNotMarching = 140006;
constexpr int32_t kTooManyTroops = 140012;
/// A march of the lord's is out, which the city may not leave behind as it moves.
constexpr int32_t kMarchesOut = 140014;

/// A march slot's status while it is out.
constexpr int32_t kBusy = 1;
/// The farthest that a march goes, in tiles of the plane.
constexpr double kReach = 800;

/// What a kind of march that another file plays does, by its march types.
struct Rules {
    /// The types that these rules play.
    std::vector<int32_t> types;
    /// What a march of these types turns into on the way home.
    int32_t back = 0;
    /// For a march that "m" sends: checks the target and fills in what the kind needs, refusing by `require`. The
    /// march has its route, its troops and its times by then; `tile` is what lies at the target.
    void (*depart)(Context& c, Json& march, const Json& tile) = nullptr;
    /// The march's time is up. Null for a march on its way home, which is home then.
    void (*arrive)(Context& c, Json& march) = nullptr;
    /// "rt": turns the march back; null to turn it back the usual way.
    void (*recall)(Context& c, Json& march) = nullptr;
    /// A march of these types may go without troops.
    bool withoutTroops = false;
    /// A speed-up takes `takenMs` off the march's way, and off that of whatever goes with it; null to hasten the march
    /// alone.
    void (*hasten)(Context& c, Json& march, int64_t takenMs) = nullptr;
    /// The hero's energy that a march of these types to `target` takes as it sets out; null for none.
    int64_t (*energyAsked)(Context& c, const world::Place& target) = nullptr;
};
/// Registers rules, as a constant at namespace scope.
class KindRegistration {
public:
    explicit KindRegistration(Rules rules);
};

/// Sends out the march that the parameters ask for, as the player's march request does: "queueid", "march_type", the
/// target, "march_content" (troops by id) and "general". Gives the march, or a refusal.
Json sendMarch(Context& c);
/// Sends the lord's troops against the city at `target` from a free ordinary slot, as his own attack request would;
/// gives the march, or a refusal. For lords whom nobody plays, who march only when something makes them.
Json sendAttack(Context& c, const world::Place& target, const Json& troops);
/// The player's march slots.
Json& slots(Context& c);
/// The ids of the lords who have a march out.
Json lordsMarching(Context& c);
/// The slot of this id, or a refusal.
Json& requireSlot(Context& c, const Json& id);
/// A slot of the player's that is free, by the id asked for, or a refusal.
Json& requireIdleSlot(Context& c, const Json& id);
/// The player's march of this slot id, or null.
Json* findSlot(Context& c, int64_t id);
/// A march of `owner` as others see it: his name, alliance and hero as they are now, not as it left.
Json asShown(Context& owner, const Json& march);

world::Place startOf(const Json& march);
world::Place endOf(const Json& march);
/// The target of a request: "endX", "endY" and "to_server" of the parameters.
world::Place targetOf(const Json& params);

/// The player's name as others see it.
std::string nameOf(Context& c);
/// The power of a march's troops and lord, and the load that its troops carry.
int64_t powerOf(Context& c, const Json& march);
int64_t loadOf(Context& c, const Json& troops);
/// The pace of a march: its slowest troop, or its type's speed for one without troops.
double speedOf(Context& c, const Json& march);
/// The troops that a march asked for takes out of the city, by id, those of none left out; refuses if any is short or
/// there are none unless `lordAlone`.
Json troopsSent(Context& c, const Json& asked, bool lordAlone);
/// Takes the troops out of the city (`troopsSent`).
Json takeTroops(Context& c, const Json& asked, bool lordAlone);
/// The most troops one march may take: the march size of the buildings and research, raised by its percents.
int64_t marchSize(Context& c);
/// Sends the lord out with a march, or has him back in the city.
void sendLordOut(Context& c, bool out);
/// Losses of a share of every troop type; gives the losses.
Json lose(Json& troops, double share);
/// The "soldiers" of a battle report, from the troops before, their losses and those of them that lie wounded, and
/// the enemies that they slew (`slain`), shared among the troop types by their numbers.
Json soldiersReport(const Json& before, const Json& lost, const Json& wounded = Json::object(), int64_t slain = 0);
/// The simplest rule of war: the stronger side wins; the winner loses a few, the loser many.
bool wins(int64_t power, int64_t defence);
double lossesOf(bool won);
/// What a winner carries off of a player's city, as far as `room` goes: by resource id.
Json plunder(Context& c, const std::string& defender, int64_t room);

/// A fight against a lord's city: by one march, or by a rally that its leader led.
struct CityBattle {
    Context& leader;
    /// The city's tile as it was before the fight.
    const Json& tile;
    int64_t power = 0;
    int64_t defence = 0;
    bool won = false;
    bool rally = false;
};
/// The battle report for one march that fought: its soldiers' losses, and the loot that it carries off; and the
/// defence's soldiers, where it counts them.
Json cityBattleReport(const CityBattle& battle, const Json& march, const Json& soldiers, const Json& loot,
                      const Json& defenders = Json::object());
/// What a fight against the city of `defender` leaves for one march that fought, which has lost `lost`, of whom its
/// lord's hospital took in `wounded`: those count among its lord's losses, the defender's kills and the enemies whom
/// the defender sent to hospital, and when the march lost, a hero who led it is taken to the defender's prison or
/// falls (Prison.h), and the march comes home without him.
void afterCityBattle(Context& c, Json& march, const std::string& defender, const Json& lost, const Json& wounded,
                     bool won);
/// What a city's defence lost in a fight: how many fell, and its soldiers as a battle report counts them.
struct DefenceLoss {
    int64_t fallen = 0;
    Json soldiers = Json::object();
};
/// The troops that `defender` has at home lose their share of the fight, the wounded going to his hospital as far as
/// it has beds: they count among his losses and the kills of `attacker`, who led the fight, and those in hospital
/// among the enemies whom `attacker` sent there; they slew `slew` of the attackers.
DefenceLoss defenceLoses(Context& attacker, const std::string& defender, bool attackerWon, int64_t slew = 0);
/// The defender's own report of the fight against his city that `report` tells the attacker of: the same fight, seen
/// from the side that was attacked, filed to him at his city, or at `at` where he defended another place. Nothing
/// for a defender who is no lord of the server.
void fileDefenceReport(Context& attacker, const std::string& defender, const Json& report,
                       const std::optional<world::Place>& at = std::nullopt);

/// Most rounds that troops fight a monster.
constexpr int64_t kMostRounds = 10;
/// A fight against the monster of a tile: it loses the troops' power each round, for the rounds asked (-1 for the
/// most), and when slain leaves a hoard and one of the drops that its window shows.
struct MonsterFight {
    /// The tile as it was before the fight.
    Json tile;
    int64_t power = 0;
    int64_t rounds = 0;
    int64_t health = 0;
    int64_t left = 0;
    bool slain = false;
    /// Items by id: one of the drops that the monster's window shows, for a monster slain.
    Json items = Json::object();
};
MonsterFight fightMonster(Context& c, const world::Place& target, int64_t power, int64_t rounds);
/// The report of the fight for the player whose march fought, which slew `slew` of the pack (all that fell of it
/// when not given), and the report of a monster that had gone.
Json monsterReport(Context& c, const MonsterFight& fight, const Json& march,
                   std::optional<int64_t> slew = std::nullopt);
/// The troops of the monster's pack that fell in the fight: the dead and the wounded, whom its hunters slew.
int64_t packFallen(Context& c, const MonsterFight& fight);
/// The hunter's bag takes the drops of a monster that he slew, and the client hears of it.
void takeDrops(Context& c, const MonsterFight& fight);
Json monsterGone(const Json& monsterId);
/// The report of an attack that found nothing to fight, naming the lord whom it went against as he is now.
Json nothingToFight(Context& c, const Json& targetUid, const char* tips);

/// Whom a march to this tile is aimed at, as the march shows it: the lord who holds the tile, and what lies there.
Json aimAt(const Json& tile);
/// Sends a march out from the player's city: its route from home to `target`, status and times, and whom it is aimed
/// at (`aim`, as `aimAt` gives it), which the lords who watch its way see as it sets out. An attack, a scout or a
/// rally ends its lord's own magic shield.
void setOut(Context& c, Json& march, int32_t type, const world::Place& target, Json troops,
            const Json& aim = Json::object());
/// Where a march of `type` sets out from for `target` and with which troops, as its slot holds it once it has left
/// (`setOut`).
Json routeOf(Context& c, int32_t type, const world::Place& target, Json troops);
/// What the play of a request must leave on the lord's slot of the id `slotId`, by the slot's members: a due on the
/// state of each (`stateDue`), as the gifts of the commands that send marches out or call them home say it.
Json slotDues(Context& c, const Json& slotId, const Json& members);
/// Turns a march homeward from where it is now.
void turnHome(Context& c, Json& march, const world::Place& from);
/// What a march turned back as far as it has come holds of its way home (`turnBack`).
Json turnedBack(Context& c, const Json& march);
/// Turns a march that is on its way back as far as it has come, as a recall does.
void turnBack(Context& c, Json& march);
/// What calling a march home from its way takes: the recall item, bought at its price where the lord holds none.
void payForRecall(Context& c);
/// The march is home: its troops and what it carries are in the city, and its slot is free.
void arriveHome(Context& c, Json& march);
/// Tells the owner of a march, and the map, how it stands.
void announce(Context& owner, const Json& march);
/// Moves the player's city to the tile, which must be free, and tells the other players.
void relocate(Context& c, const world::Place& target);
/// The random teleport: the city moves to a free tile of its kingdom near where it stands, unless a march is out.
/// Gives what the client reads as the move's outcome ("success", "world_server_id", "x", "y").
Json moveRandomly(Context& c);
/// Takes `percent` off what is left of a march's way, as a march speed-up does; false for a march that is not on its
/// way (idle, gathering or camped).
bool hasten(Context& c, int64_t marchId, int64_t percent);
/// Notes for the map whether the player has marches out, after one has left.
void track(Context& c);
/// Gives a march what it brings home: resources by id ("rss") and a report to file then ("report").
Json& carry(Context& c, const Json& slotId);
/// Files a mail for the player about a place of the map.
void fileReport(Context& c, const world::Place& at, Json report);

}  // namespace sandbox::marches
