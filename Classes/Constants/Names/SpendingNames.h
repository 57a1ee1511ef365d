#pragma once

// The requests that spend or commit, by command, and what each spends on: the one table that the game's requests and
// the local server's watch over them both read. It is data alone, so that the server may include it.

#include <array>
#include <cstdint>
#include <string_view>

#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"

namespace requests {

/// As long as a wait of the busy mark, in milliseconds: a spending request whose answer has not come by then is taken
/// as lost, and the next one for its target goes.
inline constexpr int64_t kLongestWaitMs = 30'000;

/// A command that spends or commits something (gold, gems, items, resources, tokens, chips, a purchase, an exchange,
/// a claim of a reward, an application, a forge, an upgrade, a speed-up, a use).
struct Spending {
    std::string_view command;
    /// The parameters that name what it spends on: two requests with the same values of these are the same purchase;
    /// with none, every request of the command is.
    std::array<std::string_view, 3> target{};
    /// A command that spends only now and then: its request spends when it gives one of these parameters, not empty,
    /// zero or false. With none, every request of the command spends.
    std::array<std::string_view, 3> when{};
    /// Where its answer names the target: for each parameter of `target`, the path of the value in the reply's
    /// parameters ("building.id"). An answer that names it answers the request for that target alone; without these,
    /// or where the reply lacks one (a refusal), it answers the oldest of the command that is not answered yet.
    std::array<std::string_view, 3> answer{};
    /// The command of which this is another way to the same purchase (the immediate form of a timed job): a request
    /// of either for one target waits for the other's answer. Empty: a purchase of its own.
    std::string_view purchase{};

    /// The name under which its requests count as one purchase.
    constexpr std::string_view purchaseName() const { return purchase.empty() ? command : purchase; }
    /// Whether a request spends, `given(name)` telling whether it gives a parameter that says something.
    template <class Given>
    constexpr bool spendsWhen(Given given) const {
        if (when.front().empty()) return true;
        for (std::string_view name : when) {
            if (!name.empty() && given(name)) return true;
        }
        return false;
    }
};

/// Reads, refreshes, messages, settings, the completion of a job whose time is up and the cancelling of one are not
/// here: sent twice, they cost nothing.
inline constexpr Spending kSpending[] = {
    // Buildings: building, unlocking, upgrading, moving and removing them, switching what they produce, and their
    // speed-ups. The answers name their building (by its plot for a new one) or their queue; those of an upgrade
    // also come as the pushes of a job that a speed-up or a help shortened.
    {"bnc", {"pos"}, {}, {"building.pos"}},
    {"bnci", {"pos"}, {}, {"building.pos"}, "bnc"},
    {"bu", {"id"}, {}, {"building.id"}},
    {"bui", {"id"}, {}, {"building.id"}, "bu"},
    {"br", {"id"}, {}, {"building.id"}},
    {"bbu", {"id"}, {}, {"id"}},
    {"bep", {"building_id"}},
    {"bf", {"queueid"}, {}, {"queue.id"}},
    {"ub", {"type", "building_id"}},
    {"srpr", {"building_id"}, {}, {"building.id"}},
    // Research: the answer of a research names its technology in the queue, as the pushes of a shortened job do
    {"r", {"techid"}, {}, {"queue.techid"}},
    {"ri", {"techid"}, {}, {}, "r"},
    // Troops and traps: training one queue, at once or with items, healing and dismissing. The answer of a training
    // in a queue names that queue and what it trains; one done at once may show another queue than it named.
    {"st", {"queueid", "soldier_id"}, {}, {"queue.id", "queue.soldier_id"}},
    {"stb", {"queueid", "soldier_id"}, {}, {}, "st"},
    {"sti", {"queueid", "soldier_id"}, {}, {}, "st"},
    {"sd", {"soldier_id"}},
    {"sr", {}},
    {"sri", {}, {}, {}, "sr"},
    {"dhs", {"dismiss_soldier_id"}},
    {"tt", {"queueid", "trap_id"}, {}, {"queue.id", "queue.trap_id"}},
    {"tti", {"queueid", "trap_id"}, {}, {}, "tt"},
    {"td", {"trap_id"}},
    // Items: using, buying, sending and giving them, and the speed-ups of queues
    {"ui", {"item_id", "item_params", "delete_item_key"}},
    {"bi", {"item_id", "item_params"}},
    {"si", {"item_id", "target_uid"}},
    {cmd::kSendGift, {"item_id", "target_uid"}},
    {"qabd", {"queue_type", "queue_id"}},
    // Marches: setting out, scouting, sending resources, calling a march home from its way (its answer names the
    // march) and moving the city; a march preset saved over a filled one, and reset, each paid with its item or its
    // price
    {"m", {"queueid"}},
    {"s", {"queueid"}},
    {"rh", {"queueid"}},
    {"rt", {"queueid"}, {}, {"id"}},
    {"mm", {}},
    {"pmu", {"presets_id"}},
    {"pmr", {"presets_id"}},
    // The lord and the hero: skills, names, portraits, revival and levels, and the hero presets' activation and reset,
    // each paid with its item, its price or loyalty
    {"lsp", {"skill_id"}},
    {"plsp", {"presets_id", "skill_id"}},
    {"pa", {"presets_id"}},
    {"pre", {"presets_id"}},
    {"rsp", {"reset_type"}},
    {"mun", {}},
    {"mhn", {}},
    {"muh", {"head"}},
    // A look set: the lord's head, paid for with its item or its price; the skins that it wears cost nothing
    {"sir", {"type"}},
    {"mhh", {}},
    {"rhe", {}},
    {"rher", {}},
    {"uhl", {}},
    {"uh", {"hero_id"}},
    // The forge: equipment, cores, formulas, compositions, upgrades and gems
    {"ef", {"equipment_id"}},
    {"efi", {"equipment_id"}, {}, {}, "ef"},
    {"ecf", {"core_id"}},
    {"ecfi", {"core_id"}, {}, {}, "ecf"},
    {"umf", {"magic_formula_id"}},
    {"emf", {"magic_formula_id", "equipment_id"}},
    {"eqmc", {"id"}},
    {"egc", {"id"}},
    {"ecc", {"id"}},
    {"epc", {"id"}},
    {"ed", {"equipment_id"}},
    {"eup", {"equipment_key"}},
    {"eig", {"equipment_id", "gem_position"}},
    {"erg", {"equipment_id", "gem_position"}},
    // A filled place of an equipment preset changed or emptied, for an item: the answer names the preset only
    {"pep", {"presets_id", "position"}},
    {"peu", {"presets_id", "position"}},
    // Beasts: the super beasts' growth and the unlock quests' rewards
    {"fsb", {"beast_id"}},
    {"usb", {"beast_id"}},
    {"usbq", {"beast_id"}},
    {"rsbq", {"beast_id"}},
    {"lsbtep", {"beast_id", "id"}},
    {"rsbtep", {"beast_id", "evolve_quality"}},
    {"abepm", {"beast_id", "qua"}},
    {"dbuqr", {"id"}},
    // Special buildings: the temple, the portraits' composition, the prison and the casino
    {"tc", {"temple_id"}},
    {"cir", {"icon_id"}},
    {"mchn", {"capture_id"}},
    {"bfc", {}},
    {cmd::kGetCasinoReward, {"casino_id"}},
    {cmd::kChooseCasinoChest, {"casino_id"}},
    {cmd::kClaimCasinoChestReward, {"casino_id"}},
    // Alliances: applying, joining and founding, renaming, the shop, gifts (one gift, or all of them by the batch),
    // the helps asked for and given, the monster and team attacks
    {"aja", {"alliance_id"}},
    {"ja", {"alliance_id"}},
    {"ca", {}},
    {"as", {}, {"name", "short_name", "banner1"}},
    {"alsi", {"item_id"}},
    {"puai", {"item_id"}},
    {"agr", {"giftid", "batch_num"}},
    {"cah", {"queue_type", "queue_id"}},
    {"dah", {"help_id", "mode"}},
    {"sam", {"monster_id"}},
    {"eatml", {"warid", "slot_type"}},
    // The black market's exchange and auctions, and the bank's deposits
    {"be", {"exchange_id"}},
    {"a", {"id"}},
    {cmd::kGoldStoreDeposit, {}},
    {cmd::kGoldStoreDepositComplete, {}},
    // Quests and their rewards: chapters, dailies, the battle pass and the lord's quests
    {"gcr", {"quest_detail_id"}},
    {"sdq", {"id"}},
    {"dqc", {"id"}},
    {"rdq", {"type"}},
    {"dqr", {"id"}},
    {"dqrbvf", {"id"}},
    {"cqdr", {"id"}},
    {"bbpi", {"shop_id"}},
    {"bpqr", {"id"}},
    {"bplr", {}},
    {"luwcr", {}},
    {"dlqr", {"id"}},
    // Prizes, wheels, the treasure, the calendar and the city's errands and games
    {"gopr", {}},
    {"gspr", {"secret_prize_id"}},
    {"zr", {"mode"}},
    {"rzhrm", {}},
    {"tr", {"mode"}},
    {"gttr", {"reward_index"}},
    {"ctr", {}},
    {"car", {"calendar_id", "para_id"}},
    {"cu", {"calendar_id"}},
    {"scmes", {"event_id", "event_status"}},
    {"gfer", {}},
    {"pgr", {"puzzle_select_id"}},
    {"ot", {"train_type"}},
    {"or", {}},
    // Events: choosing a camp
    {"geca", {"event_schedule_id"}},
    // The store: purchases, their extra rewards, VIP and the gift codes
    {"ps", {"order_id"}},
    {"per", {}},
    {cmd::kGetFirstPurchaseReward, {}},
    {cmd::kVipPromotion, {}},
    {"gecr", {"exchange_code"}},
    {"gfr", {"mail_id"}},
    // Invitations, returning friends and sharing
    {"sic", {}},
    {"sbc", {}},
    {"gbr", {}},
    {cmd::kFacebookLike, {}},
    {"fbs", {"share_id"}},
    {"fgmgr", {}},
    // Mail: collecting one letter's attachments, and those of a list or a folder, which is a purchase of its own
    {"lgar", {"letter_id"}},
    {"lgara", {"type", "ids"}},
    // The king's powers, which spend the kingdom's score
    {cmd::kActiveKingdomBuff, {"server_id", "kingdom_buff_id"}},
    {cmd::kStartKingdomBattle, {"target_server_id"}},
    {"skl", {"server_id"}},
    {"skta", {"server_id"}},
    // A kingdom's name is checked as it is typed, which spends nothing; a check asked again is the same question.
    {"ssn", {"server_id", "check", "server_name"}},
};

/// The table's row of the command, or null for a command that spends nothing.
constexpr const Spending* findSpending(std::string_view command) {
    for (const Spending& spending : kSpending) {
        if (spending.command == command) return &spending;
    }
    return nullptr;
}

/// Commands that spend nothing and may go again at once, but whose answers a wait must tell apart from a late answer
/// to an earlier request of the command: the answers name no target (or not always), and a screen learns from the
/// request they answer what they are about. Their requests are followed, in order, until their answers; every one of
/// them is answered, with a reply or a refusal. `target` names the parameters that a request is about.
inline constexpr Spending kFollowed[] = {
    // An invitation to the alliance, from its officers' list, the world map or the chat
    {"iam", {"target_uid"}},
    // An applicant accepted or refused, and an invitation withdrawn, from the officers' lists: the answers name no
    // applicant and no invitation
    {"maa", {"applicant_id"}},
    {"dai", {"invited_id"}},
    // A gift cleaned up, or all of them: both answers are the same list
    {"cag", {"mode", "giftid"}},
    // A leaderboard tab's first places, of the season and of the year: an empty answer lists no board
    {"gfrl", {"tab"}},
    {"gafrl", {"tab"}},
    // The hospital's data, asked for by the hospital and by the barracks' and the building details' windows: its
    // answer is the same notice that a healing's answer posts, and ends only the wait of the request that it answers
    {"op", {}},
};

/// The row of a command whose requests are followed until their answers: a spending one, or one of `kFollowed`.
constexpr const Spending* findFollowed(std::string_view command) {
    if (const Spending* spending = findSpending(command)) return spending;
    for (const Spending& followed : kFollowed) {
        if (followed.command == command) return &followed;
    }
    return nullptr;
}

}  // namespace requests
