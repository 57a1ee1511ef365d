// The king's powers: what they cost, the kingdom score that pays for them, the tax, the king's buffs, which every lord
// of the kingdom enjoys while they run, the king's letter and the kingdom battles that a king opens against another
// kingdom.
//
// world("kingdoms")[id]["powers"]: {"score", "tax", "tax_timestamp", "letter_timestamp", "buffs"}, the buffs that the
// king has given as {"id", "item_id", "time_start", "time_end"}; world("kingdoms")[id]["battle"]: the battle that the
// king opened, as the client reads a kingdom battle (times in milliseconds), as it stood when it was opened: its first
// phase, which its second follows.

#include "Sandbox/Features/KingPowers.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Effects.h"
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
constexpr int32_t kRivalShielded = 140114;
constexpr int32_t kBattleUnderWay = 140115;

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

/// The effects that the king's buffs raise by their value, a percent: the builders', the gatherers' and the drill
/// masters' speed.
constexpr int32_t kConstructionSpeed = 2000;
constexpr int32_t kGatheringSpeed = 2080;
constexpr int32_t kTrainingSpeed = 3000;

/// The buffs that a king can give; their names hold "{0}", the value, by which they raise their effect.
struct KingBuff {
    int32_t id;
    const char* icon;
    int32_t cost;
    int32_t effect;
    int32_t value;
};
constexpr KingBuff kKingBuffs[] = {
    {101, "king_buff_build", 2000, kConstructionSpeed, 10},  {102, "king_buff_build", 5000, kConstructionSpeed, 20},
    {103, "king_buff_build", 20000, kConstructionSpeed, 30}, {201, "king_buff_gather", 1500, kGatheringSpeed, 15},
    {202, "king_buff_gather", 4000, kGatheringSpeed, 30},    {301, "king_buff_train", 3000, kTrainingSpeed, 10},
    {302, "king_buff_train", 60000, kTrainingSpeed, 25},
};

/// What a buff grants, as the tables' cells write it: "effect;value".
std::string effectsOf(const KingBuff& buff) { return std::to_string(buff.effect) + ";" + std::to_string(buff.value); }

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

/// A running buff with its row, and the kind of the city's buffs that it belongs to, as the buffs' window names them:
/// the kind is its type, which the kingdom's buffs are grouped by under the kind's name, and its own name says what it
/// grants, its value written in.
Json describeBuff(Context& c, const Json& buff) {
    const auto row = std::ranges::find(kKingBuffs, static_cast<int32_t>(buff["id"].asInt()), &KingBuff::id);
    if (row == std::end(kKingBuffs)) return buff;
    Json kind;
    for (const Json& desc : c.table("citybuff_des")) {
        for (const Json& id : desc["kingdom_buff"].split('|')) {
            if (id.asInt() == row->id) kind = desc;
        }
    }
    return buff.with({{"type", kind["id"].asInt()},
                      {"icon", row->icon},
                      {"name", "king_buff_" + std::to_string(row->id)},
                      {"cost", row->cost},
                      {"order", static_cast<int32_t>(row - std::begin(kKingBuffs)) + 1},
                      {"time", kKingBuffMs / kSecondMs},
                      {"effects", effectsOf(*row)},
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

/// The king's buffs once he has given the buff `id` now: it runs for a day, in the place of one of its kind that runs,
/// and those that have run out are gone.
Json buffsGiven(Context& c, const Json& buffs, int32_t id) {
    Json kept = Json::array();
    for (const Json& running : buffs) {
        if (running["id"].asInt() / 100 != id / 100 && running["time_end"].asInt() > c.now) kept.push(running);
    }
    kept.push({{"id", id}, {"item_id", id}, {"time_start", c.now}, {"time_end", c.now + kKingBuffMs}});
    return kept;
}

/// Where a kingdom's powers are kept, as the spending replays name a part of the state.
std::string powersPath(int32_t kingdom, std::string_view member) {
    return "world/kingdoms." + std::to_string(kingdom) + ".powers." + std::string(member);
}

/// The buff that the request asks the king to give.
const KingBuff& requireBuff(Context& c) {
    const auto id = static_cast<int32_t>(c.params["kingdom_buff_id"].asInt());
    const auto buff = std::ranges::find(kKingBuffs, id, &KingBuff::id);
    require(buff != std::end(kKingBuffs), kNoSuchPower);
    return *buff;
}

/// The king gives the kingdom a buff for a day, paid from the kingdom score.
void activateBuff(Context& c) {
    const int32_t kingdom = requireKing(c);
    const KingBuff& buff = requireBuff(c);
    kingpowers::spendScore(c, kingdom, buff.cost);
    Json& buffs = powersOf(c, kingdom)["buffs"];
    buffs = buffsGiven(c, buffs, buff.id);
    // Every lord of the kingdom who plays sees the kingdom's buffs change.
    for (const std::string& uid : c.getPlayerIds()) {
        Context lord = uid == c.uid ? c : c.as(uid);
        if (!lord.isOnline() || world::cityOf(lord).serverId != kingdom) continue;
        kingdoms::tellBuffs(lord);
        effects::refresh(lord);
    }
}

/// The tax that the king sets now, and when he may set it again.
struct KingdomTax {
    int64_t rate = 0;
    int64_t until = 0;
};

KingdomTax taxAsked(Context& c) {
    const int64_t rate = c.params["kingdom_tax"].asInt(-1);
    require(rate >= 0 && rate <= kTaxMax, kBadTax);
    return {rate, c.now + kTaxCooldownMs};
}

void setTax(Context& c) {
    const int32_t kingdom = requireKing(c);
    const KingdomTax tax = taxAsked(c);
    Json& powers = powersOf(c, kingdom);
    require(powers["tax_timestamp"].asInt() <= c.now, kPowerCooling);
    kingpowers::spendScore(c, kingdom, requirePower(kingpowers::kTax).cost);
    powers["tax"] = tax.rate;
    powers["tax_timestamp"] = tax.until;
}

/// The king's letter as the request writes it, to whom it goes (every lord of the kingdom, the king included), and when
/// the king may write again.
struct KingsLetter {
    Json letter;
    std::vector<std::string> lords;
    int64_t until = 0;
};

KingsLetter kingsLetterAsked(Context& c) {
    require(!c.params["topic"].asString().empty() && !c.params["message"].asString().empty());
    mail::requireComposable(c.params);
    // A letter that the king signs, which every lord's inbox lists and opens as a lord's letter.
    return {
        .letter = mail::signedBy(c, {{"type", mail::kInbox},
                                     {"subtype", mail::letterKind(mail::kInbox)},
                                     {"topic", c.params["topic"]},
                                     {"message", c.params["message"]},
                                     {"params", c.params["params"].isNull() ? Json::object() : c.params["params"]}}),
        .lords = c.getPlayerIds(),
        .until = c.now + kLetterCooldownMs};
}

Json writeAsKing(Context& c) {
    const int32_t kingdom = requireKing(c);
    Json& powers = powersOf(c, kingdom);
    require(powers["letter_timestamp"].asInt() <= c.now, kPowerCooling);
    const KingsLetter asked = kingsLetterAsked(c);
    kingpowers::spendScore(c, kingdom, requirePower(kingpowers::kLetter).cost);
    powers["letter_timestamp"] = asked.until;
    for (const std::string& id : asked.lords) {
        Context lord = c.as(id);
        // The king's own copy is one that he has read.
        mail::send(lord, id == c.uid ? asked.letter.with({{"viewed", 1}}) : asked.letter);
    }
    return {{"server_id", kingdom}};
}

/// The phases of a battle between kingdoms, as the client numbers them: none, the first, and the second, in which the
/// two kingdoms are paired; and the sides, the kingdom whose king opened it and the one that he chose.
enum BattleStatus : int32_t { kNoPhase = 0, kFirstPhase = 1, kSecondPhase = 2 };
enum BattleSide : int32_t { kNoSide = -1, kOpener = 0, kChosen = 1 };

/// How long a phase lasts, by its column of the configuration's "world_king2".
int64_t phaseMs(Context& c, const char* column, int64_t seconds) {
    return c.table("data_config")["world_king2"][column].asInt(seconds) * kSecondMs;
}

/// The battle as it stands now: once its first phase is over, its second runs.
Json battleNow(Context& c, Json battle) {
    if (battle["status"].asInt() == kFirstPhase && battle["status_end_time"].asInt() <= c.now) {
        battle["status"] = kSecondPhase;
        battle["status_end_time"] = battle["status_end_time"].asInt() + phaseMs(c, "k3", 4 * 3600);
    }
    return battle;
}

bool isUnderWay(Context& c, const Json& battle) {
    return battle["status"].asInt() != kNoPhase && battle["status_end_time"].asInt() > c.now;
}

/// A kingdom's battle state, as the battle list gives it: its own battle, or its protection.
Json battleInfo(Context& c, int32_t kingdom, int64_t shieldEnd) {
    Json battle = battleNow(c, warOf(c, kingdom)["battle"]);
    if (!isUnderWay(c, battle)) {
        const int64_t lastOpen = battle["last_open_time"].asInt();
        battle = {{"world_server_id", kingdom}, {"vs_world_server_id", 0},
                  {"status", kNoPhase},         {"type", kNoSide},
                  {"status_end_time", 0},       {"shield_end_time", shieldEnd},
                  {"last_open_time", lastOpen}};
    }
    return battle;
}

int64_t shieldOf(Context& c, const kingdoms::Realm& rival) {
    return rival.shieldHours > 0 ? c.world("created").asInt(c.now) + rival.shieldHours * kHourMs : 0;
}

}  // namespace

Json kingpowers::battleOf(Context& c, int32_t kingdom) {
    const kingdoms::Realm* rival = kingdoms::realmOf(kingdom);
    if (rival == nullptr) return battleInfo(c, kingdom, 0);
    // The kingdom that the players' king chose fights the same battle, from the other side.
    const Json opened = battleNow(c, warOf(c, kServerId)["battle"]);
    if (isUnderWay(c, opened) && opened["vs_world_server_id"].asInt() == kingdom) {
        return opened.with({{"world_server_id", kingdom}, {"vs_world_server_id", kServerId}, {"type", kChosen}});
    }
    return battleInfo(c, kingdom, shieldOf(c, *rival));
}

namespace {

/// While the kingdom fights, the list holds the two sides, the one that opened the battle first; otherwise the
/// kingdoms that it may choose from.
Json describeBattles(Context& c) {
    const int32_t own = kServerId;
    const Json mine = kingpowers::battleOf(c, own);
    Json list = Json::array();
    if (mine["status"].asInt() != kNoPhase) {
        list.push(kingdoms::describeKingdom(c, own));
        list.push(kingdoms::describeKingdom(c, static_cast<int32_t>(mine["vs_world_server_id"].asInt())));
    } else {
        for (const kingdoms::Realm& rival : kingdoms::kRealms) list.push(kingdoms::describeKingdom(c, rival.id));
    }
    return {{"my_kingdom_battle_info", mine}, {"kingdom_battle_list", list}};
}

/// The battle that the king of `kingdom` opens now against `target`, in its first phase.
Json battleOpened(Context& c, int32_t kingdom, int32_t target) {
    return {{"world_server_id", kingdom},
            {"vs_world_server_id", target},
            {"status", kFirstPhase},
            {"type", kOpener},
            {"status_end_time", c.now + phaseMs(c, "k2", 8 * 3600)},
            {"shield_end_time", 0},
            {"last_open_time", c.now}};
}

int32_t targetAsked(Context& c) { return static_cast<int32_t>(c.params["target_server_id"].asInt()); }

/// The king opens a battle of his own kingdom against another, which runs for the two phases of the throne's battle,
/// one after the other: the request names only the other ("target_server_id").
Json openBattle(Context& c) {
    const int32_t kingdom = requireKing(c, kServerId);
    const int32_t target = targetAsked(c);
    const kingdoms::Realm* rival = kingdoms::realmOf(target);
    require(target != kingdom && rival != nullptr, kNoBattle);
    require(shieldOf(c, *rival) <= c.now, kRivalShielded);
    const Power& power = requirePower(kingpowers::kBattle);
    Json& battle = warOf(c, kingdom)["battle"];
    require(!isUnderWay(c, battleNow(c, battle)), kBattleUnderWay);
    require(battle["last_open_time"].asInt() + power.cooldownSeconds * kSecondMs <= c.now, kPowerCooling);
    kingpowers::spendScore(c, kingdom, power.cost);
    battle = battleOpened(c, kingdom, target);
    return describeBattles(c);
}

/// The king's buffs that run in the kingdom where the lord's city stands, each by its id; it only reads the state.
std::vector<const KingBuff*> grantedTo(Context& c) {
    std::vector<const KingBuff*> granted;
    const Json& buffs = std::as_const(c.world("kingdoms"))[world::cityOf(c).serverId]["powers"]["buffs"];
    for (const Json& buff : buffs) {
        const auto row = std::ranges::find(kKingBuffs, static_cast<int32_t>(buff["id"].asInt()), &KingBuff::id);
        if (row != std::end(kKingBuffs) && buff["time_end"].asInt() > c.now) granted.push_back(&*row);
    }
    return granted;
}

/// Every lord of the kingdom enjoys what its king's buffs grant while they run.
effects::Amounts kingBuffGrants(Context& c) {
    effects::Amounts amounts;
    for (const KingBuff* buff : grantedTo(c)) effects::addCell(amounts, Json(effectsOf(*buff)));
    return amounts;
}

Json kingBuffsRead(Context& c) {
    Json ids = Json::array();
    for (const KingBuff* buff : grantedTo(c)) ids.push(buff->id);
    return ids;
}

const effects::SourceRegistration kKingBuffGrants("kingdom", kingBuffGrants, kingBuffsRead);

/// The king of a developed city holds some items that add kingdom score.
void giveScoreItems(Context& c) {
    items::give(c, kTributeItem, 3);
    items::give(c, kTreasuryItem, 1);
}

/// A lord of a kingdom that fights a battle hears of it as the game starts.
void tellBattle(Context& c) {
    if (kingpowers::battleOf(c, kServerId)["status"].asInt() != kNoPhase) c.push("pkbl", describeBattles(c));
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
    // What each power takes of the kingdom score.
    .prices =
        {
            {"akb", [](Context& c) { return kingpowers::scorePrice(requireKing(c), requireBuff(c).cost); }},
            {"skta",
             [](Context& c) { return kingpowers::scorePrice(requireKing(c), requirePower(kingpowers::kTax).cost); }},
            {"skl",
             [](Context& c) { return kingpowers::scorePrice(requireKing(c), requirePower(kingpowers::kLetter).cost); }},
            {"okb",
             [](Context& c) {
                 return kingpowers::scorePrice(requireKing(c, kServerId), requirePower(kingpowers::kBattle).cost);
             }},
        },
    // What each power leaves in the kingdom's record, and the king's letter in each lord's mail, under the ids that
    // the letters filed next are given, in the order in which they go.
    .gifts =
        {
            {"akb",
             [](Context& c) {
                 const int32_t kingdom = requireKing(c);
                 return Json::array({stateDue(powersPath(kingdom, "buffs"),
                                              buffsGiven(c, powersOf(c, kingdom)["buffs"], requireBuff(c).id))});
             }},
            {"skta",
             [](Context& c) {
                 const int32_t kingdom = requireKing(c);
                 const KingdomTax tax = taxAsked(c);
                 return Json::array({stateDue(powersPath(kingdom, "tax"), tax.rate),
                                     stateDue(powersPath(kingdom, "tax_timestamp"), tax.until)});
             }},
            {"skl",
             [](Context& c) {
                 const int32_t kingdom = requireKing(c);
                 const KingsLetter asked = kingsLetterAsked(c);
                 Json dues = Json::array({stateDue(powersPath(kingdom, "letter_timestamp"), asked.until)});
                 int64_t id = std::as_const(c.world("counters"))["mail"].asInt();
                 for (const std::string& lord : asked.lords) {
                     const std::string letter = "player/" + lord + ".mail.letters." + std::to_string(++id) + ".";
                     for (const char* field : {"topic", "message", "owner"})
                         dues.push(stateDue(letter + field, asked.letter[field]));
                 }
                 return dues;
             }},
            {"okb",
             [](Context& c) {
                 const int32_t kingdom = requireKing(c, kServerId);
                 return Json::array({stateDue("world/kingdoms." + std::to_string(kingdom) + ".battle",
                                              battleOpened(c, kingdom, targetAsked(c)))});
             }},
        },
    .onDevelop = giveScoreItems,
    .onLoggedIn = tellBattle,
});

}  // namespace

namespace {

/// What a power of that cost takes of the kingdom score.
int64_t scoreTaken(int64_t cost) { return cost * kScoreRatio; }

}  // namespace

void kingpowers::spendScore(Context& c, int32_t kingdom, int64_t cost) {
    Json& powers = powersOf(c, kingdom);
    const int64_t price = scoreTaken(cost);
    require(powers["score"].asInt() >= price, kShortOfScore);
    powers["score"] = powers["score"].asInt() - price;
}

void kingpowers::addScore(Context& c, int32_t kingdom, int64_t score) {
    Json& powers = powersOf(c, kingdom);
    powers["score"] = std::min(powers["score"].asInt() + std::max<int64_t>(score, 0), kScoreMax);
}

Json kingpowers::scorePrice(int32_t kingdom, int64_t cost) {
    return takingPrice("", {{"kingdom score", kingdom, scoreTaken(cost)}});
}

int64_t kingpowers::renameCost() { return requirePower(kRename).cost; }

Json kingpowers::runningBuffs(Context& c, int32_t kingdom) { return buffsRunning(c, kingdom); }

}  // namespace sandbox
