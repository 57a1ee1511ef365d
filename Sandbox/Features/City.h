#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Sandbox/Context.h"

// What the other features need of the city (City.cpp, Resources.cpp): its resources, its buildings and its queues.

namespace sandbox::city {

/// The resources as the tables' cost cells name them ("600001;500|600003;400").
enum Resource : int32_t { kStone = 600000, kWood, kIron, kFood, kGold, kDiamonds };

/// The refusal code of a cost that the player cannot pay.
constexpr int32_t kNotEnoughResources = 2;
/// A queue that is not there, or that has no job to shorten.
constexpr int32_t kNoQueue = 100007;
/// Buildings that stand lower than what is asked needs.
constexpr int32_t kMissingBuildings = 100006;

/// What the player has of one resource now, production included.
int64_t amount(Context& c, int32_t resource);
/// Adds an amount, or takes it when negative (never below 0), and pushes "pr".
void give(Context& c, int32_t resource, int64_t amount);
/// Takes a cost cell `times` over, and pushes "pr"; refuses with kNotEnoughResources if any part is short.
void pay(Context& c, const std::string& costs, int64_t times = 1);
/// The diamonds that buy `lacking` of a resource, priced by the resource packs of its group.
int64_t priceOfResource(Context& c, int32_t resource, int64_t lacking);
/// Pays a cost cell at once: what the player holds of each part, and diamonds for what he lacks besides `diamonds`;
/// pushes "pr".
void payWithDiamonds(Context& c, const std::string& costs, int64_t diamonds);
/// What paying a cost cell at once takes, as a cost cell: what the player holds of each part, up to what it asks, and
/// diamonds for what he lacks besides `diamonds`. What `payWithDiamonds` pays.
std::string atOnce(Context& c, const std::string& costs, int64_t diamonds);
/// Pushes "pr" with every resource.
void pushResources(Context& c);
/// The join reply's and "pr"'s list: [{"rss_id", "rss_value"}].
Json describeResources(Context& c);
/// What a resource grows by in an hour, and the most that production fills it to (0: it does not grow).
double productionPerHour(Context& c, int32_t resource);
double storageLimit(Context& c, int32_t resource);

/// A building's status ("status" of its record).
enum Status : int32_t { kAbsent = -1, kIdle = 0, kBuilding = 1, kUpgrading = 2, kRemoving = 3 };

struct Building {
    int64_t id = 0;
    int32_t type = 0;
    int32_t level = 0;
    int32_t pos = 0;
    /// kBuilding while it is first being built: its level does not count yet.
    int32_t status = kIdle;

    bool isBuilt() const { return status != kBuilding; }
    /// Its row of the "building" table.
    int64_t rowId() const { return type + level - 1; }
};
/// The buildings that stand, finished or not, in the order of their ids.
std::vector<Building> buildings(Context& c);
/// The sums of the "effects" cells of the built buildings' rows, by effect id.
std::map<int32_t, double> buildingEffects(Context& c);
/// The sums of the "effect" cells of the active temples (player["temples"]), by effect id.
std::map<int32_t, double> templeEffects(Context& c);
/// Those of the buildings and of the temples: what production and storage count.
std::map<int32_t, double> cityEffects(Context& c);
/// The highest level of a building type that the player has finished, 0 without one.
int32_t level(Context& c, int32_t buildingType);
/// Whether every building that a level of the type asks for ("build" of its row) stands at its level.
bool meetsPrerequisites(Context& c, int32_t buildingType, int32_t level);
/// Puts a finished level 1 of a type that is opened rather than built on the plot meant for it, and gives its record;
/// refuses where one stands already or no such plot is free.
Json open(Context& c, int32_t buildingType);
/// Takes away the buildings that are opened rather than built (a type with an "unlock_item"), from the plots meant for
/// them, as a lord has his city before he unlocks them; their plots stay free.
void freeSpecialPlots(Context& c);

/// The lists of player["queue"], each an array of queue records ({"id", "status", "starttime", "endtime", ...}; status
/// 0 is idle). Building queues count in milliseconds, the others in seconds. Every queue takes its id from
/// `c.nextId("queue")`, so that an id names one queue of any list.
constexpr const char* kBuildingQueues = "building_queue";
constexpr const char* kResearchQueues = "research_queue";
constexpr const char* kTrainingQueues = "training_queue";
constexpr const char* kTrapQueues = "trap_queue";
constexpr const char* kHospitalQueues = "hospital_queue";
/// The forge's one queue (Forge.cpp), whose times are seconds too.
constexpr const char* kForgeQueues = "equipment_forge_queue";
/// The queue of this id in any list, or null; `list` gets the list's name.
Json* findQueue(Context& c, int64_t queueId, std::string* list = nullptr);
/// The id of the running job that ends first among the queues of `lists`, or of every list above when it is empty;
/// 0 when none runs.
int64_t firstToEnd(Context& c, const std::vector<std::string>& lists = {});
/// Tells the client of a running job of `list` whose queue changed (sped up but not finished, or helped): the feature
/// that owns the list registers it.
using SpeedUpListener = void (*)(Context& c, const Json& queue);
void onSpedUp(const std::string& list, SpeedUpListener listener);
/// Shortens the job of any queue in player["queue"] (building, research, training, trap, hospital, forge) by `seconds`,
/// finishing it when that is all it had left; false if no queue has this id or it is idle. The time passes for the
/// other features at once, so that the one that owns the queue finishes its job within the same command. A building
/// queue's job is announced as "ebu" (still running, "source" 3) or "ebc" (finished).
bool speedUp(Context& c, int64_t queueId, int64_t seconds);
/// What a speed-up of `seconds` leaves of the job of a queue: where the queue is kept in the lord's record
/// ("queue.LIST.I"), its end in the queue's own unit (ms for a building's, else seconds), and whether that ends the
/// job; none where no queue has this id, it is idle or nothing is taken off.
struct Cut {
    std::string path;
    int64_t endtime = 0;
    bool done = false;
    bool inMs = false;
};
std::optional<Cut> cutOf(Context& c, int64_t queueId, int64_t seconds);
/// Records on a running job the alliance's help request for it, and tells the client; false if no queue has this id or
/// it is idle. The building and research queues are pushed whole as "pmui".
bool markHelped(Context& c, int64_t queueId, int64_t helpId);
/// The speed-ups of a timed job's record ("boost_map"): {"starttime", "endtime", "content": [{"t", "s"}]}, all in ms,
/// the job's start and end before the first speed-up and, for each, when it came and what it took off. A record holds
/// one from the start, of start and end 0 and no entries while nothing has sped its job up.
Json noBoosts();
/// Records on a running job a speed-up, from an item, gold or a fellow's help, that took `takenMs` off it now;
/// `msPerUnit` is what one of the record's own times counts (1000 for seconds).
void recordBoost(Context& c, Json& record, int64_t takenMs, int64_t msPerUnit);
/// Forgets the speed-ups of a job that has ended, or that starts anew.
void clearBoosts(Json& record);
/// A timed job's record as every reply and push carries it (queues, marches, timed quests): its speed-ups as the map
/// "boost_map", one of start and end 0 and no entries for a job that has none, and, once it has any, as the JSON text
/// "boost_info" too.
Json describeQueue(const Json& record);
/// Each record of a list, as `describeQueue` gives it.
Json describeQueues(const Json& records);

/// What finishing in `seconds` costs in diamonds: the store's speed-up items that would make up the time.
int64_t diamondsForTime(Context& c, int64_t seconds);

}  // namespace sandbox::city
