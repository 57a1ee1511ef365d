#pragma once

// What each request of the spending table gives for what it takes, as the local server keeps it: the replays hold the
// first play of a request that takes something to changing one of these.

#include <array>
#include <string_view>

#include "Classes/Constants/Names/SpendingNames.h"

namespace sandbox {

/// A row's gift, any one of which its first play must change: a name of `kHoldings` grows ("items"), "holdings" any of
/// them grows, and any other name is a part of the state, as `changedPaths` names it ("player.queue", "players" for
/// another lord's record, "world/alliances"), that changes outside the holdings themselves and what changes with
/// every command (`kIncidental`).
struct Gift {
    std::string_view command;
    std::array<std::string_view, 3> gives{};
};

/// What changes along with whatever a command does, and is no gift: the counters of new ids, the moment of the last
/// production, the effects as they were last told.
inline constexpr std::string_view kIncidental[] = {"world/counters", "player.resources.time", "player.effects.sent"};

inline constexpr Gift kGifts[] = {
    // Buildings: a building that stands, moves, goes or produces otherwise, or the job that raises it; a speed-up
    // shortens a queue
    {"bnc", {"player.city.buildings", "player.queue"}},
    {"bnci", {"player.city.buildings"}},
    {"bu", {"player.queue", "player.city.buildings"}},
    {"bui", {"player.city.buildings"}},
    {"br", {"player.city.buildings", "player.queue"}},
    {"bbu", {"player.city.buildings"}},
    {"bep", {"player.city.buildings"}},
    {"bf", {"player.queue", "player.city.buildings"}},
    {"ub", {"player.city.buildings"}},
    {"srpr", {"player.city.buildings"}},
    // Research: the job, or the technology at once
    {"r", {"player.queue"}},
    {"ri", {"player.research"}},
    // Troops and traps: the job, or what it trains at once; a dismissal frees the power that they held
    {"st", {"player.queue"}},
    {"stb", {"player.queue", "troops"}},
    {"sti", {"troops"}},
    {"sd", {"player.user"}},
    {"sr", {"player.queue"}},
    {"sri", {"troops"}},
    {"dhs", {"player.user"}},
    {"tt", {"player.queue"}},
    {"tti", {"traps"}},
    {"td", {"player.user"}},
    // Items: what an item does, the item bought, the gift that another lord gets, the shortened queue
    {"ui", {"holdings", "player", "world"}},
    {"bi", {"holdings", "player", "world"}},
    {"si", {"players"}},
    {"sg", {"players"}},
    {"qabd", {"player.queue"}},
    // Marches: the march that sets out or turns home, the city that moves, the preset saved or reset
    {"m", {"player.marches"}},
    {"s", {"player.marches"}},
    {"rh", {"player.marches"}},
    {"rt", {"player.marches"}},
    {"mm", {"player.village", "world/map"}},
    {"pmu", {"player.presets"}},
    {"pmr", {"player.presets"}},
    // The lord and the hero
    {"lsp", {"player.general.skill_tree"}},
    {"plsp", {"player.hero_presets"}},
    {"pa", {"player.hero_presets", "player.general"}},
    {"pre", {"player.hero_presets", "player.forge.presets"}},
    {"rsp", {"skill points", "monster points", "player.general.skill_tree"}},
    {"mun", {"player.lord", "world/nicknames"}},
    {"mhn", {"player.general", "player.heroes"}},
    {"muh", {"player.lord", "player.user"}},
    {"sir", {"player.lord", "player.skins", "player.user"}},
    {"mhh", {"player.general", "player.heroes"}},
    {"rhe", {"player.general"}},
    {"rher", {"player.general", "player.heroes"}},
    {"uhl", {"player.general"}},
    {"uh", {"player.heroes"}},
    // The forge: the job, or what it makes at once; what a composition or a decomposition gives; the piece changed
    {"ef", {"player.queue"}},
    {"efi", {"equipment"}},
    {"ecf", {"player.queue"}},
    {"ecfi", {"equipment", "forge cores"}},
    {"umf", {"player.forge.formulas"}},
    {"emf", {"player.forge.equipment"}},
    {"eqmc", {"forge materials"}},
    {"egc", {"forge gems"}},
    {"ecc", {"forge cores"}},
    {"epc", {"forge pieces", "equipment"}},
    {"ed", {"forge materials", "forge cores", "forge pieces"}},
    {"eup", {"player.forge.equipment"}},
    {"eig", {"player.forge.equipment"}},
    {"erg", {"forge gems", "player.forge.equipment"}},
    {"pep", {"player.forge.presets"}},
    {"peu", {"player.forge.presets"}},
    // Beasts: the beast grown, its quest's reward
    {"fsb", {"player.beasts"}},
    {"usb", {"player.beasts"}},
    {"usbq", {"player.beasts"}},
    {"rsbq", {"holdings", "player.beast_quests", "player.beasts"}},
    {"lsbtep", {"player.beasts"}},
    {"rsbtep", {"player.beasts"}},
    {"abepm", {"player.beasts"}},
    {"dbuqr", {"holdings"}},
    // Special buildings
    {"tc", {"player.temples"}},
    {"cir", {"player.avatars"}},
    {"mchn", {"player.prison", "players"}},
    {"bfc", {"player.general", "players"}},
    {"cre", {"holdings"}},
    {"ccc", {"player.casino"}},
    {"ccr", {"holdings"}},
    // Alliances: the alliance joined, founded, applied to or changed; what its shop and gifts give; the help given
    {"aja", {"world/alliances"}},
    {"ja", {"world/alliances", "player.user"}},
    {"ca", {"world/alliances", "player.user"}},
    {"as", {"world/alliances"}},
    {"alsi", {"alliance stock"}},
    {"puai", {"holdings", "player.effects"}},
    {"agr", {"holdings"}},
    {"cah", {"world/alliances"}},
    {"dah", {"players", "holdings"}},
    {"sam", {"world/alliance_monsters"}},
    {"eatml", {"world/wars", "player.marches"}},
    // The black market's goods, the bid that stands, the deposit and what it pays back
    {"be", {"holdings"}},
    {"a", {"world/auctions"}},
    {"d", {"player.bank"}},
    {"dc", {"holdings"}},
    // Quests: the rewards, the quest started, finished or drawn anew, the pass's goods
    {"gcr", {"holdings"}},
    {"sdq", {"player.quests.daily.pools"}},
    {"dqc", {"player.quests.daily.pools"}},
    {"rdq", {"player.quests.daily.pools"}},
    {"dqr", {"holdings"}},
    {"dqrbvf", {"holdings"}},
    {"cqdr", {"holdings"}},
    {"bbpi", {"items", "holdings"}},
    {"bpqr", {"player.battle_pass"}},
    {"bplr", {"holdings"}},
    {"luwcr", {"player.lord_quest_group", "holdings"}},
    {"dlqr", {"holdings"}},
    // Prizes, wheels, the treasure, the calendar and the city's errands and games
    {"gopr", {"holdings"}},
    {"gspr", {"holdings"}},
    {"zr", {"holdings"}},
    {"rzhrm", {"player.wheel.flags"}},
    {"tr", {"holdings", "player.treasure"}},
    {"gttr", {"holdings"}},
    {"ctr", {"holdings"}},
    {"car", {"holdings"}},
    {"cu", {"player.checkin"}},
    {"scmes", {"holdings", "player.quests.events"}},
    {"gfer", {"energy"}},
    {"pgr", {"holdings"}},
    {"ot", {"player.bull"}},
    {"or", {"holdings"}},
    // Events: the camp chosen
    {"geca", {"player.events"}},
    // The store: the gems or the goods of the order, the offer or the pass that it buys, its extra rewards, VIP and the
    // gift codes' rewards
    {"ps", {"holdings", "player.offers", "player.battle_pass"}},
    {"per", {"holdings"}},
    {"fpr", {"holdings"}},
    {"vp", {"vip points", "player.vip"}},
    {"gecr", {"holdings"}},
    {"gfr", {"holdings"}},
    // Invitations, returning friends and sharing
    {"sic", {"player.invite", "players"}},
    {"sbc", {"player.recall", "players"}},
    {"gbr", {"holdings"}},
    {"fl", {"holdings"}},
    {"fbs", {"holdings"}},
    {"fgmgr", {"holdings"}},
    // Mail: what the letters carry
    {"lgar", {"holdings"}},
    {"lgara", {"holdings"}},
    // The king's powers: the buff, the battle, the letter, the tax, the name
    {"akb", {"world/kingdoms"}},
    {"okb", {"world/kingdoms"}},
    {"skl", {"players"}},
    {"skta", {"world/kingdoms"}},
    {"ssn", {"world/kingdoms"}},
};

/// A row that sells goods in a count, by its price list: the row of `table` that the request's parameter `row` names
/// gives, for each one of the count that its parameter `count` says (one where it says none), one of the good that the
/// row's column `good` names (the row's own id where none) into the holding `gives`, and takes the row's column
/// `price` of what `pays` names: a holding, with the id of its good after a dot ("resources.600005"). With its
/// parameter `unless` set, the goods are used as they are bought rather than kept; a good that the server uses as it is
/// bought without being asked to, as a preset's place opens its preset, shows in the part of the state `usedAt`
/// instead (as `changedPaths` names it). A row that is `listed` lists what it gives in its column `good`, and what it
/// takes in its column `price`, as goods of the holdings `gives` and `pays` with their counts ("1080001;2|1080002;1").
/// The replays hold a row's first play to giving and taking that much.
struct Goods {
    std::string_view command;
    std::string_view table;
    std::string_view row;
    std::string_view count;
    std::string_view gives;
    std::string_view good{};
    std::string_view pays{};
    std::string_view price{};
    std::string_view unless{};
    std::string_view usedAt{};
    bool listed = false;
};

inline constexpr Goods kGoods[] = {
    // An item for gold, and one for the member's loyalty in the alliance shop, each of which may be used at once
    {.command = "bi",
     .table = "item",
     .row = "item_id",
     .count = "item_nums",
     .gives = "items",
     .pays = "resources.600005",
     .price = "price",
     .unless = "use",
     .usedAt = "player.presets"},
    {.command = "puai",
     .table = "item",
     .row = "item_id",
     .count = "item_nums",
     .gives = "items",
     .pays = "loyalty",
     .price = "price_alliance",
     .unless = "use"},
    // The alliance shop's stock, for the alliance's points
    {.command = "alsi",
     .table = "item",
     .row = "item_id",
     .count = "item_nums",
     .gives = "alliance stock",
     .pays = "alliance points",
     .price = "price_alliance"},
    // The black market's exchanges of goods for goods
    {.command = "be",
     .table = "blackmarket",
     .row = "exchange_id",
     .count = "exchange_nums",
     .gives = "items",
     .good = "target",
     .pays = "items",
     .price = "cost",
     .listed = true},
    // The battle pass shop's offers, for season gold
    {.command = "bbpi",
     .table = "bp_shop",
     .row = "shop_id",
     .count = "nums",
     .gives = "items",
     .good = "item_id",
     .pays = "season gold",
     .price = "price"},
};

/// How a row's amounts are worked out: a training takes what its row costs for each one trained, and done at once
/// gives them; a speed-up cuts its job's time by what its item says for the count used (a march's by the item's share
/// of what is left of its way, for each one), or, for gold, by all that is left, and no job's by more than is left of
/// it; a composition takes four of a stack's level for each one of the next that it makes.
enum class Worked { kTraining, kSpeedUp, kComposition };

/// A row of the spending table whose amounts are worked out from its parameters, its tables and what the lord held
/// before it, rather than read from a price list: the replays hold its first play to giving, taking and cutting that
/// much, and to paying what its command's own rule prices it at (`Feature::prices`). A training is of the row of the
/// table `table` that its parameter `row` names, as many as `count` says (or the fewer that its answer says that it
/// trained, for want of room), and takes its row's column `costs` for each one; one done at once gives them into the
/// holding `gives`, and takes only what the lord holds of its costs, the rest being bought with the gold of its
/// price. A training may also open resource boxes, the items that its parameter `boxes` names with their counts, each
/// into its row's "para2" of the resource of its group ("view_type", the group of "resources_tier"), and buy
/// resources, those that its parameter `bought` names with their amounts, for the gold of its price: they give in the
/// same play, so that a cost is due less what they give of it, and what they give beyond it is due as given. A
/// speed-up by an item uses the item that `row` names, `count` times (one where it says none), from the bag,
/// unless it is bought with its parameter `unless` set; one without `row` pays in gold. A composition composes the
/// holding `gives`, whose stacks the forge keeps under `stacks` and whose rows are the table `table`.
struct WorkedOut {
    std::string_view command;
    Worked worked;
    std::string_view gives{};
    std::string_view row{};
    std::string_view count{};
    std::string_view table{};
    std::string_view costs{};
    std::string_view stacks{};
    std::string_view unless{};
    std::string_view boxes{};
    std::string_view bought{};
};

inline constexpr WorkedOut kWorkedOut[] = {
    // Troops and traps, trained in a queue (troops also with what boxes and gold make up of their costs) or at once
    {.command = "st",
     .worked = Worked::kTraining,
     .row = "soldier_id",
     .count = "soldier_nums",
     .table = "arms_des",
     .costs = "rss"},
    {.command = "tt",
     .worked = Worked::kTraining,
     .row = "trap_id",
     .count = "trap_nums",
     .table = "arms_des",
     .costs = "rss"},
    {.command = "stb",
     .worked = Worked::kTraining,
     .row = "soldier_id",
     .count = "soldier_nums",
     .table = "arms_des",
     .costs = "rss",
     .boxes = "items",
     .bought = "resources"},
    {.command = "sti",
     .worked = Worked::kTraining,
     .gives = "troops",
     .row = "soldier_id",
     .count = "soldier_nums",
     .table = "arms_des",
     .costs = "rss"},
    {.command = "tti",
     .worked = Worked::kTraining,
     .gives = "traps",
     .row = "trap_id",
     .count = "trap_nums",
     .table = "arms_des",
     .costs = "rss"},
    // Speed-ups
    {.command = "ui", .worked = Worked::kSpeedUp, .row = "item_id", .count = "item_nums"},
    {.command = "bi", .worked = Worked::kSpeedUp, .row = "item_id", .count = "item_nums", .unless = "use"},
    {.command = "qabd", .worked = Worked::kSpeedUp},
    // Compositions
    {.command = "eqmc",
     .worked = Worked::kComposition,
     .gives = "forge materials",
     .table = "material",
     .stacks = "materials"},
    {.command = "egc", .worked = Worked::kComposition, .gives = "forge gems", .table = "gem", .stacks = "gems"},
    {.command = "ecc", .worked = Worked::kComposition, .gives = "forge cores", .table = "core", .stacks = "cores"},
    {.command = "epc", .worked = Worked::kComposition, .gives = "forge pieces", .table = "piece", .stacks = "pieces"},
};

/// The row whose amounts are worked out, or null.
constexpr const WorkedOut* findWorkedOut(std::string_view command) {
    for (const WorkedOut& worked : kWorkedOut) {
        if (worked.command == command) return &worked;
    }
    return nullptr;
}

/// The goods that a row of the spending table sells in a count, or null.
constexpr const Goods* findGoods(std::string_view command) {
    for (const Goods& goods : kGoods) {
        if (goods.command == command) return &goods;
    }
    return nullptr;
}

/// The gift of a row of the spending table, or null.
constexpr const Gift* findGift(std::string_view command) {
    for (const Gift& gift : kGifts) {
        if (gift.command == command) return &gift;
    }
    return nullptr;
}

/// Whether every row of the spending table has its gift, and every gift its row.
constexpr bool everyRowHasItsGift() {
    for (const requests::Spending& row : requests::kSpending) {
        if (!findGift(row.command)) return false;
    }
    for (const Gift& gift : kGifts) {
        if (!requests::findSpending(gift.command) || gift.gives.front().empty()) return false;
    }
    for (const Goods& goods : kGoods) {
        if (!findGift(goods.command)) return false;
    }
    for (const WorkedOut& worked : kWorkedOut) {
        if (!findGift(worked.command)) return false;
    }
    return std::size(kGifts) == std::size(requests::kSpending);
}
static_assert(everyRowHasItsGift(),
              "a row of the spending table without its gift, or a gift, goods or worked-out row without their row");

}  // namespace sandbox
