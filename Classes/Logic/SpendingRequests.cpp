#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>

#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Time.h"
#include "Classes/Logic/SentRequests.h"
#include "Classes/Plugin/SFSClient.h"
#include "Engine/Core/Singleton.h"

namespace requests {
namespace {

/// The requests that spend or commit, by command, and what each spends on. A second request of a command for the
/// same target does not leave while the first waits for its answer. Reads, refreshes, messages, settings, the
/// completion of a job whose time is up and the cancelling of one are not here: sent twice, they cost nothing.
const Spending kSpending[] = {
    // Buildings: building, unlocking, upgrading, moving and removing them, and their speed-ups
    {"bnc", {"pos"}},
    {"bnci", {"pos"}},
    {"bu", {"id"}},
    {"bui", {"id"}},
    {"br", {"id"}},
    {"bbu", {"id"}},
    {"bep", {"building_id"}},
    {"bf", {"queueid"}},
    {"ub", {"type", "building_id"}},
    // Research
    {"r", {"techid"}},
    {"ri", {"techid"}},
    // Troops and traps: training, healing and dismissing
    {"st", {"queueid", "soldier_id"}},
    {"stb", {"queueid", "soldier_id"}},
    {"sti", {"queueid", "soldier_id"}},
    {"sd", {"soldier_id"}},
    {"sr", {}},
    {"sri", {}},
    {"dhs", {"dismiss_soldier_id"}},
    {"tt", {"queueid", "trap_id"}},
    {"tti", {"queueid", "trap_id"}},
    {"td", {"trap_id"}},
    // Items: using, buying, sending and giving them, and the speed-ups of queues
    {"ui", {"item_id", "item_params", "delete_item_key"}},
    {"bi", {"item_id", "item_params"}},
    {"si", {"item_id", "target_uid"}},
    {cmd::kSendGift, {"item_id", "target_uid"}},
    {"qabd", {"queue_type", "queue_id"}},
    // Marches: setting out, scouting, sending resources and moving the city
    {"m", {"queueid"}},
    {"s", {"queueid"}},
    {"rh", {"queueid"}},
    {"mm", {}},
    // The lord and the hero: skills, names, portraits, revival and levels
    {"lsp", {"skill_id"}},
    {"plsp", {"presets_id", "skill_id"}},
    {"rsp", {"reset_type"}},
    {"mun", {}},
    {"mhn", {}},
    {"muh", {}},
    {"mhh", {}},
    {"rhe", {}},
    {"rher", {}},
    {"uhl", {}},
    {"uh", {"hero_id"}},
    // The forge: equipment, cores, formulas, compositions, upgrades and gems
    {"ef", {"equipment_id"}},
    {"efi", {"equipment_id"}},
    {"ecf", {"core_id"}},
    {"ecfi", {"core_id"}},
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
    // Beasts: the super beasts' growth and the unlock quests' rewards
    {"fsb", {"beast_id"}},
    {"usb", {"beast_id"}},
    {"usbq", {"beast_id"}},
    {"rsbq", {"beast_id"}},
    {"lsbtep", {"beast_id", "id"}},
    {"rsbtep", {"beast_id"}},
    {"abepm", {"beast_id"}},
    {"dbuqr", {"id"}},
    // Special buildings: the temple, the portraits' composition, the prison and the casino
    {"tc", {"temple_id"}},
    {"cir", {"icon_id"}},
    {"mchn", {"capture_id"}},
    {"bfc", {}},
    {cmd::kGetCasinoReward, {"casino_id"}},
    {cmd::kChooseCasinoChest, {"casino_id"}},
    {cmd::kClaimCasinoChestReward, {"casino_id"}},
    // Alliances: applying, joining and founding, renaming, the shop, gifts, helps, the monster and team attacks
    {"aja", {"alliance_id"}},
    {"ja", {"alliance_id"}},
    {"ca", {}},
    {"as", {}, {"name", "short_name"}},
    {"alsi", {"item_id"}},
    {"puai", {"item_id"}},
    {"agr", {"giftid", "batch_num"}},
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
    {"ot", {}},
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
    // Mail: collecting attachments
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

/// As long as a wait of the busy mark: an answer that has not come by then is taken as lost.
constexpr int64_t kLongestWaitMs = 30'000;

/// A request of a command of the table that has not been answered yet.
struct Pending {
    std::string command;
    /// What it spends on; none for a request of the command that spends nothing, which is kept only so that the
    /// answers of the command are matched to their requests.
    std::optional<std::string> target;
    int64_t sentAt = 0;
    uint64_t session = 0;
};

struct Unanswered {
    std::mutex mutex;
    std::deque<Pending> requests;
};

Unanswered& unanswered() { return engine::processState<Unanswered>(); }

/// A value as text, maps with their keys in order, so that equal values read alike however they were built.
void appendValue(std::string& text, const Value& value) {
    if (value.isMap()) {
        std::vector<const ValueMap::value_type*> entries;
        for (const auto& entry : value.asValueMap()) entries.push_back(&entry);
        std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
        text.append("{");
        for (const auto* entry : entries) {
            text.append(entry->first).append(":");
            appendValue(text, entry->second);
            text.append(",");
        }
        text.append("}");
    } else if (value.isVector()) {
        text.append("[");
        for (const Value& element : value.asValueVector()) {
            appendValue(text, element);
            text.append(",");
        }
        text.append("]");
    } else {
        text.append(value.asString());
    }
}

std::string targetOf(const Spending& spending, const ValueMap& params) {
    std::string target;
    for (std::string_view name : spending.target) {
        target.append(name).append("=");
        if (const auto value = params.find(name); value != params.end()) appendValue(target, value->second);
        target.append(";");
    }
    return target;
}

/// Whether a parameter is given and says something: neither empty, nor zero, nor false.
bool isGiven(const ValueMap& params, std::string_view name) {
    const auto value = params.find(name);
    if (value == params.end() || value->second.isNull()) return false;
    if (value->second.isString()) return !value->second.asString().empty();
    if (value->second.isMap() || value->second.isVector()) return true;
    return value->second.asDouble() != 0;
}

bool spends(const Spending& spending, const ValueMap& params) {
    return spending.when.empty() || std::any_of(spending.when.begin(), spending.when.end(),
                                                [&](std::string_view name) { return isGiven(params, name); });
}

/// Forgets what waits longer than a wait may, or was sent before the connection last changed.
void forgetStale(std::deque<Pending>& pending, int64_t now, uint64_t session) {
    std::erase_if(pending, [&](const Pending& request) {
        return request.session != session || now - request.sentAt >= kLongestWaitMs;
    });
}

}  // namespace

const Spending* findSpending(std::string_view command) {
    const auto* row = std::find_if(std::begin(kSpending), std::end(kSpending),
                                   [&](const Spending& spending) { return spending.command == command; });
    return row == std::end(kSpending) ? nullptr : row;
}

bool admit(std::string_view command, const ValueMap& params) {
    const Spending* spending = findSpending(command);
    if (!spending) return true;
    std::optional<std::string> target;
    if (spends(*spending, params)) target = targetOf(*spending, params);
    const int64_t now = client_timestamp();
    const uint64_t session = SFSClient::getInstance()->getSession();
    Unanswered& state = unanswered();
    std::lock_guard lock(state.mutex);
    forgetStale(state.requests, now, session);
    const bool waiting =
        target && std::any_of(state.requests.begin(), state.requests.end(), [&](const Pending& request) {
            return request.command == command && request.target == target;
        });
    if (waiting) return false;
    state.requests.push_back({std::string(command), std::move(target), now, session});
    return true;
}

void answered(std::string_view replyCommand) {
    if (replyCommand.size() < 2 || replyCommand.front() != 'e') return;
    const std::string_view command = replyCommand.substr(1);
    if (!findSpending(command)) return;
    Unanswered& state = unanswered();
    std::lock_guard lock(state.mutex);
    // The server answers one connection's requests in order: the oldest of the command is the one answered.
    const auto request = std::find_if(state.requests.begin(), state.requests.end(),
                                      [&](const Pending& waiting) { return waiting.command == command; });
    if (request != state.requests.end()) state.requests.erase(request);
}

void forgetPending() {
    Unanswered& state = unanswered();
    std::lock_guard lock(state.mutex);
    state.requests.clear();
}

bool refuses(const ValueMap& refusal, std::string_view command) {
    const auto replyCommand = refusal.find("cmd");
    if (replyCommand == refusal.end() || command.empty()) return false;
    const std::string& name = replyCommand->second.asString();
    return name.size() == command.size() + 1 && name.front() == 'e' && name.compare(1, std::string::npos, command) == 0;
}

}  // namespace requests
