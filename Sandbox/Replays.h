#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Sandbox/Gifts.h"
#include "Sandbox/Json.h"

// The server's own account of what spends: a request of the game, played twice in a row on a copy of the state that it
// met, and what the player holds after each play.

namespace sandbox {

class Tables;

/// One request played twice on a copy of the state, which is then forgotten; the request itself runs afterwards as
/// ever.
struct Replay {
    std::string command;
    Json params;
    /// Each play refused, as the server refuses what it will not do.
    bool firstRefused = false;
    bool secondRefused = false;
    /// What the first play answered, where it was not refused.
    Json firstReply;
    /// What the first play took of what the lord held, and what the second changed of it again, in words: empty
    /// where nothing.
    std::string firstTook;
    std::string secondChanged;
    /// What the first play gave of what the lord holds, and the marks of what he has claimed that it changed, in
    /// words: empty where nothing.
    std::string firstGave;
    std::string firstClaimed;
    /// What the first play changed of each count of what the lord holds, by its path among the holdings
    /// ({"items.1000411": -1, "loyalty": 30}), and what the row's price list says that it gives and takes
    /// (`dueOf`), null for a request that buys no goods in a count.
    Json firstChanges = Json::object();
    Json firstDue;
    /// How much earlier each of the lord's jobs ends after the first play, in milliseconds, by the job (`cutJobs`);
    /// and, for a row whose amounts are worked out (`kWorkedOut`), what it must give, take and cut (`workedDueOf`), in
    /// `firstDue`.
    Json firstCuts = Json::object();
    /// The members of the state that the first play changed, each once, by its path (`changedPaths`).
    std::vector<std::string> firstChanged;
    /// Where a play broke rather than refusing.
    std::string error;
    /// The server's clock as it played them, in milliseconds, and how long the plays took on the wall.
    int64_t now = 0;
    double seconds = 0;
};

/// One kind of what a lord holds that a command may take or give, where the lord's state (`lordState`) keeps it:
/// members by dots, "#" for each member of a record by id. The count is the number there, in whole units (the
/// fractions that production adds are no holding yet), or, with `by`, the records there, counted by that member's
/// value (the pieces of one kind of equipment).
struct Holding {
    std::string_view name;
    std::string_view path;
    std::string_view by{};
};
/// Everything that a lord holds, each kind once. A count that the save keeps and that is none of these is one of the
/// reasoned counts that are no holding (`Tests/Sandbox/HoldingsTest.cpp`).
inline constexpr Holding kHoldings[] = {
    {"resources", "player.resources.amounts.#"},
    {"items", "player.bag.#.item_nums"},
    {"troops", "player.army.troops.#"},
    {"traps", "player.army.traps.#"},
    {"wounded", "player.army.wounded.#"},
    {"loyalty", "player.user.contribution"},
    {"energy", "player.general.physical"},
    {"skill points", "player.general.skill_point"},
    {"monster points", "player.general.monster_point"},
    {"forge materials", "player.forge.materials.#.material_nums"},
    {"forge gems", "player.forge.gems.#.gem_nums"},
    {"forge cores", "player.forge.cores.#.core_nums"},
    {"forge pieces", "player.forge.pieces.#.piece_nums"},
    {"equipment", "player.forge.equipment.#", "equipment_id"},
    {"casino chips", "player.casino.user_casino.chips.#"},
    {"casino free attacks", "player.casino.user_casino.free_times"},
    {"wheel chips", "player.wheel.chip"},
    {"season gold", "player.battle_pass.season_gold"},
    {"season experience", "player.battle_pass.exp"},
    {"vip points", "player.vip.points"},
    {"treasure points", "player.treasure.point"},
    {"alliance points", "world/alliances.#.points"},
    {"alliance stock", "world/alliance_shops.#.inventory.#.item_nums"},
    {"alliance souls", "world/alliance_monsters.#.soul"},
    {"kingdom score", "world/kingdoms.#.powers.score"},
};

/// The marks by which features keep a claim, or a commitment such as a quest started, under names of their own rather
/// than as "claimed", "claims", "rewarded" or "used": each a part of the lord's state (`lordState`) as `foldPath`
/// names its paths. A play that changes anything at or under one has claimed.
inline constexpr std::string_view kClaimMarks[] = {
    "player.queue.building_queue[].status",
    "player.quests.daily.pools.daily[].status",
    "player.quests.daily.pools.alliance[].status",
    "player.quests.daily.pools.vip[].status",
    "player.alliance_gifts.gifts[].status",
    "player.battle_pass.flags",
    "player.battle_pass.tasks",
    "player.checkin.#.user_reward",
    "player.lord_quest_group.quest_upgrade",
    "player.prizes.online.tier",
    "player.store.first_gift",
    "player.invite.by",
    "player.recall.by",
    "player.gift_codes.redeemed",
    "player.mail.letters.#.attached",
    "player.casino.events.#.chest",
    "player.bank.status",
    "player.bull.pro_update_time",
    "player.beast_feeding.free_num",
    "player.beasts.#.tmp_evolve_property[].lock",
    "player.beasts.#.modify_evolve_property[].lock",
    "player.hero_presets.list[].hero_skill",
    "player.general.status",
    "player.user.alliance_id",
    "player.puzzle.#.puzzle_select_id",
    "player.wheel.flags",
    "world/alliances.#.applicants",
    "world/alliances.#.helps",
};

/// The part of the state that is a lord's, as the save names it: {"player": his own record, "world/alliances",
/// "world/alliance_monsters" and "world/alliance_shops": the records of the alliances named (by default his own),
/// "world/kingdoms": the
/// kingdoms, whose score their king spends, "orders": the store's orders that credited him}, read through `open`,
/// which gives a document by its name.
Json lordState(const std::string& uid, const std::function<const Json&(const std::string& name)>& open,
               const std::vector<std::string>& alliances = {});

/// What a lord holds, as one value, by the names of `kHoldings` and the ids of their records
/// ({"items": {"1000411": 3}}), from his state (`lordState`) or from his own record alone.
Json holdings(const Json& state);
/// What a lord's state `after` holds less of than `before` ("items.1000411 1 -> 0"), or, with `anyChange`, holds
/// otherwise at all: the holdings, and what is claimed (the counts, flags and lists that the features keep as
/// "claimed", "claims", "rewarded" or "used", wherever the player's record has changed, and the marks of
/// `kClaimMarks`, which count where they change at all).
std::string compareHoldings(const Json& before, const Json& after, bool anyChange);
/// What `after` holds more of than `before`, in the same words.
std::string gainedHoldings(const Json& before, const Json& after);
/// How each count of the holdings differs from `before` to `after`, by its path: {"items.1000411": -1}.
Json changedHoldings(const Json& before, const Json& after);
/// What a request of a row that sells goods in a count gives and takes by its price list, whose row `row` is:
/// {"gives": [{"holding", "good", "count"}...], "pays": [...]}, a good empty where the holding has none; nothing given
/// where the request uses the goods at once, and nothing paid where the row names no price.
Json dueOf(const Goods& goods, const Json& params, const Json& row);
/// What a request whose command prices it by a rule of its own (`Feature::prices`) must take, as `dueOf` says it:
/// the resources of the cost cell `price`, and what a price that takes goods of other holdings (`takingPrice`) takes
/// of them, each marked "all": taken exactly.
Json pricedDueOf(const Json& price);
/// When each job of the lord's record that is still to end at `now` ends, in milliseconds, by the job: its list's path
/// and its id ("queue.building_queue[]#12").
Json jobEnds(const Json& state, int64_t now);
/// How much earlier each job that had yet to end at `now` ends from `before` to `after`, in milliseconds; a job that
/// ended, or is no longer there, ended at `now`. Jobs whose end did not move are left out.
Json cutJobs(const Json& before, const Json& after, int64_t now);
/// What the first play of a row whose amounts are worked out must give and take, as `dueOf` says it, and cut:
/// {"gives", "pays", "cuts": [{"job", "ms"}]}, from its parameters, its tables, the lord `uid`'s state before it (a
/// training is of the count asked, or of the fewer that its answer, `reply`, says that it trained, as the game tells
/// the player), what the command's own rule prices it at (`price`, a cost cell of the resources, `Feature::prices`,
/// of which the goods that the tables already say are held to them) and, for a speed-up that names no job, the one job
/// whose end it moved (`cuts`). Null where the request is of no such kind (an item that speeds nothing up, one used for
/// another lord).
Json workedDueOf(const WorkedOut& worked, const Json& params, const Json& reply, const Json& price, Tables& tables,
                 const std::string& uid, const Json& before, const Json& cuts, int64_t now);
/// How much of a holding's good `changes` (`changedHoldings`) shows: the sum of the counts whose path begins with the
/// holding's name and, where a good is named, ends with its id.
int64_t changeOf(const Json& changes, std::string_view holding, std::string_view good);
/// The marks of claims that differ at all between the two states, in the same words.
std::string changedClaims(const Json& before, const Json& after);
/// Where two sets of documents differ, by name, each a member's path once ("player.queue.building_queue[0].endtime"):
/// the requesting lord's record is "player", any other document is named as it is ("player/10000013",
/// "world/alliances"); an item that the play added to an array is "[+]". At most `most` paths of each document.
std::vector<std::string> changedPaths(const std::string& uid, const std::map<std::string, Json>& before,
                                      const std::map<std::string, Json>& after, size_t most = 512);
/// The value at a path of a due on the state (`stateDue`) in a set of documents by name: the first member names the
/// document ("player" the lord `uid`'s own record), the rest its members by dots, an array's item by its index; null
/// where there is none.
Json valueAt(const std::string& uid, const std::map<std::string, Json>& documents, std::string_view path);
/// A path of `changedPaths` with its array items folded into "[]", its members named by a number into "#", and
/// another lord's record named "players": "players.bag.#.item_nums".
std::string foldPath(std::string_view path);
/// Whether a folded path lies in one of the holdings (`kHoldings`), or in the record by id that holds one.
bool isHeldPath(std::string_view folded);

/// Has every sandbox that starts from now on in this process play a sample of the requests that it receives twice
/// before it runs them, a few of each command and shape of parameters, and hand each play to `sink` (on the sandbox's
/// own thread); an empty one stops it.
void replayRequests(std::function<void(Replay)> sink);
/// Where a sandbox hands its plays; empty while none are asked for.
std::function<void(Replay)> replaySink();

}  // namespace sandbox
