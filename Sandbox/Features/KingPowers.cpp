// The king's powers: what they cost, the kingdom score that pays for them, the tax, the king's buffs, the king's
// letter and the kingdom battles that a king opens against another kingdom.
//
// world("kingdoms")[id]["powers"]: {"score", "tax", "tax_timestamp", "letter_timestamp", "buffs"}, the buffs that the
// king has given as {"id", "item_id", "time_start", "time_end"}; world("kingdoms")[id]["battle"]: the battle that the
// king opened, as the client reads a kingdom battle (times in milliseconds).

#include "Sandbox/Features/KingPowers.h"

#include <algorithm>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/KingdomNames.h"
#include "Sandbox/Features/Kingdoms.h"
#include "Sandbox/Features/Mail.h"
#include "Sandbox/Features/World.h"

namespace sandbox {
namespace {

using kingdoms::requireKing;
using kingdoms::requireKingdom;
using kingdoms::warOf;

// The refusal codes.
constexpr int32_t kShortOfScore = 140110;
constexpr int32_t kPowerCooling = 140111;
constexpr int32_t kNoSuchPower = 140112;
constexpr int32_t kBadTax = 140113;
constexpr int32_t kNoBattle = 140105;

/// What a kingdom holds when its king first looks at it.
constexpr int64_t kFirstScore = 12000;
constexpr int64_t kScoreMax = 50000;
/// Kingdom score costs are multiplied by it.
constexpr int64_t kScoreRatio = 1;
constexpr int64_t kTaxMax = 5;
constexpr int64_t kTaxCooldownMs = kDayMs;
constexpr int64_t kLetterCooldownMs = 6 * kHourMs;
constexpr int64_t kKingBuffMs = kDayMs;
/// Items that add kingdom score.
constexpr int32_t kTributeItem = 1087001;
constexpr int32_t kTreasuryItem = 1087002;

/// The powers, by the key that the client opens them with.
struct Power {
    int32_t key;
    const char* icon;
    int32_t cost;
    int32_t cooldownSeconds;
};
constexpr Power kPowers[] = {
    {kingpowers::kRename, "king_power_rename", 1000, 0},     {kingpowers::kTax, "king_power_tax", 500, 0},
    {kingpowers::kLetter, "king_power_letter", 200, 0},      {kingpowers::kBuffs, "king_power_buffs", 0, 0},
    {kingpowers::kBattle, "king_power_battle", 5000, 86400}, {kingpowers::kRights, "king_power_rights", 0, 0},
    {kingpowers::kScore, "king_power_score", 0, 0},
};

/// The buffs that a king can give; their names hold "{0}", the value.
struct KingBuff {
    int32_t id;
    const char* icon;
    int32_t cost;
    int32_t value;
};
constexpr KingBuff kKingBuffs[] = {
    {101, "king_buff_build", 2000, 10},  {102, "king_buff_build", 5000, 20},  {103, "king_buff_build", 20000, 30},
    {201, "king_buff_gather", 1500, 15}, {202, "king_buff_gather", 4000, 30}, {301, "king_buff_train", 3000, 10},
    {302, "king_buff_train", 60000, 25},
};

/// The kingdoms that the players' kingdom may fight, with their kings and their state at the world's making.
struct Rival {
    int32_t id;
    const char* alliance;
    const char* king;
    int32_t head;
    /// Hours of protection left, none for 0.
    int32_t shieldHours;
};
constexpr Rival kRivals[] = {
    {3, "Oakshield", "Brannoc", 2, 0},
    {5, "Ravenclaw", "Sela the Grim", 3, 10},
    {7, "", "", 0, 0},
};

Json& powersOf(Context& c, int32_t kingdom) {
    Json& powers = warOf(c, kingdom)["powers"];
    if (!powers.has("score")) powers.merge({{"score", kFirstScore}, {"tax", 0}, {"buffs", Json::array()}});
    return powers;
}

const Power& requirePower(int32_t key) {
    const auto found = std::ranges::find(kPowers, key, &Power::key);
    require(found != std::end(kPowers), kNoSuchPower);
    return *found;
}

Json powerRows() {
    Json rows = Json::array();
    int32_t order = 0;
    for (const Power& power : kPowers) {
        rows.push({{"id", power.key / 100},
                   {"icon", power.icon},
                   {"name", "king_power_" + std::to_string(power.key)},
                   {"lock", 0},
                   {"cost", power.cost},
                   {"cd_time", power.cooldownSeconds},
                   {"order", ++order},
                   {"key", power.key},
                   {"open_time", 0}});
    }
    return rows;
}

Json buffRows() {
    Json rows = Json::array();
    int32_t order = 0;
    for (const KingBuff& buff : kKingBuffs) {
        rows.push({{"id", buff.id},
                   {"icon", buff.icon},
                   {"name", "king_buff_" + std::to_string(buff.id / 100)},
                   {"cost", buff.cost},
                   {"order", ++order},
                   {"value", buff.value}});
    }
    return rows;
}

/// A running buff with its row, and the kind of the city's buffs that it belongs to, as the buffs' window names them.
Json describeBuff(Context& c, const Json& buff) {
    const auto row = std::ranges::find(kKingBuffs, static_cast<int32_t>(buff["id"].asInt()), &KingBuff::id);
    if (row == std::end(kKingBuffs)) return buff;
    Json kind;
    for (const Json& desc : c.table("citybuff_des")) {
        for (const Json& id : desc["kingdom_buff"].split('|')) {
            if (id.asInt() == row->id) kind = desc;
        }
    }
    return buff.with({{"type", row->id / 100},
                      {"icon", row->icon},
                      {"name", "king_buff_" + std::to_string(row->id / 100)},
                      {"cost", row->cost},
                      {"order", static_cast<int32_t>(row - std::begin(kKingBuffs)) + 1},
                      {"time", kKingBuffMs / kSecondMs},
                      {"effects", std::to_string(row->value)},
                      {"type_name", kind["name"].asString()},
                      {"type_tips", kind["description"].asString()}});
}

Json buffsRunning(Context& c, int32_t kingdom) {
    Json running = Json::array();
    const Json buffs = powersOf(c, kingdom)["buffs"];
    for (const Json& buff : buffs) {
        if (buff["time_end"].asInt() > c.now) running.push(describeBuff(c, buff));
    }
    return running;
}

Json kingPower(Context& c) {
    const int32_t kingdom = requireKingdom(c);
    const Json powers = powersOf(c, kingdom);
    return {{"server_id", kingdom},
            {"kingdom_name", kingdoms::nameOf(c, kingdom, c.words("Kingdom #{0}", {std::to_string(kingdom)}))},
            {"kingdom_name_timestamp", warOf(c, kingdom)["name_timestamp"].asInt()},
            {"kingdom_score", powers["score"].asInt()},
            {"kingdom_score_max", kScoreMax},
            {"kingdom_score_ratio", kScoreRatio},
            {"kingdom_tax", powers["tax"].asInt()},
            {"kingdom_tax_max", kTaxMax},
            {"kingdom_tax_timestamp", powers["tax_timestamp"].asInt()},
            {"kingdom_letter_timestamp", powers["letter_timestamp"].asInt()},
            {"king_manage_cfg", powerRows()},
            {"kingdom_buff_cfg", buffRows()},
            {"kingdom_buff_list", buffsRunning(c, kingdom)}};
}

/// The king gives the kingdom a buff for a day, paid from the kingdom score.
void activateBuff(Context& c) {
    const int32_t kingdom = requireKing(c);
    const auto id = static_cast<int32_t>(c.params["kingdom_buff_id"].asInt());
    const auto buff = std::ranges::find(kKingBuffs, id, &KingBuff::id);
    require(buff != std::end(kKingBuffs), kNoSuchPower);
    kingpowers::spendScore(c, kingdom, buff->cost);
    Json& buffs = powersOf(c, kingdom)["buffs"];
    Json kept = Json::array();
    // A buff of the same kind takes the place of the one running.
    for (const Json& running : buffs) {
        if (running["id"].asInt() / 100 != id / 100 && running["time_end"].asInt() > c.now) kept.push(running);
    }
    kept.push({{"id", id}, {"item_id", id}, {"time_start", c.now}, {"time_end", c.now + kKingBuffMs}});
    buffs = kept;
    // Every lord of the kingdom who plays sees the kingdom's buffs change.
    for (const std::string& uid : c.getPlayerIds()) {
        Context lord = uid == c.uid ? c : c.as(uid);
        if (lord.isOnline() && world::cityOf(lord).serverId == kingdom) kingdoms::tellBuffs(lord);
    }
}

void setTax(Context& c) {
    const int32_t kingdom = requireKing(c);
    const int64_t rate = c.params["kingdom_tax"].asInt(-1);
    require(rate >= 0 && rate <= kTaxMax, kBadTax);
    Json& powers = powersOf(c, kingdom);
    require(powers["tax_timestamp"].asInt() <= c.now, kPowerCooling);
    kingpowers::spendScore(c, kingdom, requirePower(kingpowers::kTax).cost);
    powers["tax"] = rate;
    powers["tax_timestamp"] = c.now + kTaxCooldownMs;
}

/// The king's letter goes to every lord of the kingdom, the king included.
Json writeAsKing(Context& c) {
    const int32_t kingdom = requireKing(c);
    Json& powers = powersOf(c, kingdom);
    require(powers["letter_timestamp"].asInt() <= c.now, kPowerCooling);
    require(!c.params["topic"].asString().empty() && !c.params["message"].asString().empty());
    mail::requireComposable(c.params);
    kingpowers::spendScore(c, kingdom, requirePower(kingpowers::kLetter).cost);
    powers["letter_timestamp"] = c.now + kLetterCooldownMs;
    const Json letter = {{"type", mail::kSystem},
                         {"topic", c.params["topic"]},
                         {"message", c.params["message"]},
                         {"sender", c.uid},
                         {"params", c.params["params"].isNull() ? Json::object() : c.params["params"]}};
    for (const std::string& id : c.getPlayerIds()) {
        Context lord = c.as(id);
        mail::send(lord, letter);
    }
    return {{"server_id", kingdom}};
}

/// A kingdom's battle state, as the battle list gives it: its own battle, or its protection.
Json battleInfo(Context& c, int32_t kingdom, int64_t shieldEnd) {
    Json battle = warOf(c, kingdom)["battle"];
    if (battle.isNull() || battle["status_end_time"].asInt() <= c.now) {
        const int64_t lastOpen = battle["last_open_time"].asInt();
        battle = {{"world_server_id", kingdom},
                  {"vs_world_server_id", 0},
                  {"status", 0},
                  {"type", -1},
                  {"status_end_time", 0},
                  {"shield_end_time", shieldEnd},
                  {"last_open_time", lastOpen}};
    }
    return battle;
}

int64_t shieldOf(Context& c, const Rival& rival) {
    return rival.shieldHours > 0 ? c.world("created").asInt(c.now) + rival.shieldHours * kHourMs : 0;
}

/// The kingdom as the battle list names it: its record, with the names of the rival's king whom nobody plays.
Json battleEntry(Context& c, int32_t kingdom) {
    Json entry = kingdoms::describeKingdom(c, kingdom);
    const auto rival = std::ranges::find(kRivals, kingdom, &Rival::id);
    if (rival != std::end(kRivals) && entry["kingdom_uid"].asString().empty()) {
        entry.merge(
            {{"alliance_name", rival->alliance}, {"kingdom_nickname", rival->king}, {"kingdom_head", rival->head}});
    }
    return entry;
}

}  // namespace

Json kingpowers::battleOf(Context& c, int32_t kingdom) {
    const auto rival = std::ranges::find(kRivals, kingdom, &Rival::id);
    return battleInfo(c, kingdom, rival == std::end(kRivals) ? 0 : shieldOf(c, *rival));
}

namespace {

/// While the kingdom fights, the list holds the two sides, the one that opened the battle first; otherwise the
/// kingdoms that it may choose from.
Json describeBattles(Context& c) {
    const int32_t own = kServerId;
    const Json mine = kingpowers::battleOf(c, own);
    Json list = Json::array();
    if (mine["status"].asInt() != 0) {
        list.push(battleEntry(c, own));
        list.push(battleEntry(c, static_cast<int32_t>(mine["vs_world_server_id"].asInt())));
    } else {
        for (const Rival& rival : kRivals) list.push(battleEntry(c, rival.id));
    }
    return {{"my_kingdom_battle_info", mine}, {"kingdom_battle_list", list}};
}

/// The king opens a battle of his own kingdom against another, which runs for the first phase of the throne's battle:
/// the request names only the other ("target_server_id").
Json openBattle(Context& c) {
    const int32_t kingdom = requireKing(c, kServerId);
    const auto target = static_cast<int32_t>(c.params["target_server_id"].asInt());
    const auto rival = std::ranges::find(kRivals, target, &Rival::id);
    require(target != kingdom && rival != std::end(kRivals), kNoBattle);
    require(shieldOf(c, *rival) <= c.now, kNoBattle);
    const Power& power = requirePower(kingpowers::kBattle);
    Json& battle = warOf(c, kingdom)["battle"];
    require(battle["status_end_time"].asInt() <= c.now, kNoBattle);
    require(battle["last_open_time"].asInt() + power.cooldownSeconds * kSecondMs <= c.now, kPowerCooling);
    kingpowers::spendScore(c, kingdom, power.cost);
    const int64_t phaseSeconds = c.table("data_config")["world_king2"]["k2"].asInt(8 * 3600);
    battle = {{"world_server_id", kingdom},
              {"vs_world_server_id", target},
              {"status", 1},
              {"type", 0},
              {"status_end_time", c.now + phaseSeconds * kSecondMs},
              {"shield_end_time", 0},
              {"last_open_time", c.now}};
    return describeBattles(c);
}

/// The king of a developed city holds some items that add kingdom score.
void giveScoreItems(Context& c) {
    items::give(c, kTributeItem, 3);
    items::give(c, kTreasuryItem, 1);
}

const Registration kKingPowers({
    .name = "king powers",
    .commands =
        {
            {"gkm", kingPower},
            {"akb", activateBuff},
            {"skta", setTax},
            {"skl", writeAsKing},
            {"kbl", describeBattles},
            {"okb", openBattle},
        },
    .onDevelop = giveScoreItems,
});

}  // namespace

void kingpowers::spendScore(Context& c, int32_t kingdom, int64_t cost) {
    Json& powers = powersOf(c, kingdom);
    const int64_t price = cost * kScoreRatio;
    require(powers["score"].asInt() >= price, kShortOfScore);
    powers["score"] = powers["score"].asInt() - price;
}

void kingpowers::addScore(Context& c, int32_t kingdom, int64_t score) {
    Json& powers = powersOf(c, kingdom);
    powers["score"] = std::min(powers["score"].asInt() + std::max<int64_t>(score, 0), kScoreMax);
}

int64_t kingpowers::renameCost() { return requirePower(kRename).cost; }

Json kingpowers::runningBuffs(Context& c, int32_t kingdom) { return buffsRunning(c, kingdom); }

}  // namespace sandbox
