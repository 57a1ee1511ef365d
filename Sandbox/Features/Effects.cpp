// The effect totals that the client's formulas read, and the city's buffs.
//
// player["effects"]: "sent", the totals that the client was last told of (the records of "egel"); "buffs", the
// city's buffs ({"id", "uid", "buff_type", "starttime", "endtime", "status", "data": {"item_id"}}, in seconds). A
// buff's type is its "status" row, whose effects count while it runs.

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/MailReports.h"
#include "Sandbox/Features/Tips.h"
#include "Sandbox/Features/World.h"

namespace sandbox::effects {
namespace {

constexpr int32_t kPercent = 1;
/// The parts of a total that the client tells apart: what grants it.
constexpr const char* kParts[] = {"avatar", "building", "equipment", "item", "skill", "vip", "tech", "kingdom", "club"};
/// The status of a buff that counts down its time; 1 would mark one that runs without a countdown.
constexpr int32_t kCountingDown = 0;
/// The status type of the magic shield.
constexpr int64_t kShieldStatus = 8;
constexpr double kWhole = 100;
constexpr double kSlowestPercent = -99;

struct Registered {
    std::string part;
    Source source;
    Reads reads;
};

std::vector<Registered>& sources() {
    static std::vector<Registered> registered;
    return registered;
}

Json& buffs(Context& c) {
    Json& list = c.player["effects"]["buffs"];
    if (!list.isArray()) list = Json::array();
    return list;
}

/// The buffs for reading only, so that a look at them leaves the player's state as shared as it was.
const Json& seenBuffs(const Context& c) { return std::as_const(c.player)["effects"]["buffs"]; }

bool isRunning(const Context& c, const Json& buff) { return buff["endtime"].asInt() > c.nowSeconds(); }

/// A piece of an "a|b|c" cell as a number, an id or a value.
struct Piece {
    int64_t whole;
    double real;
};
using Pieces = std::vector<Piece>;
using Pairs = std::vector<std::pair<int32_t, double>>;

Pieces readPieces(const Json& cell) {
    Pieces pieces;
    for (const Json& piece : cell.split('|')) pieces.push_back({piece.asInt(), piece.asDouble()});
    return pieces;
}

Pairs readPairs(const Json& cell) {
    Pairs pairs;
    for (const Json& pair : cell.split('|')) {
        const Json parts = pair.split(';');
        if (parts.size() >= 2) pairs.emplace_back(static_cast<int32_t>(parts.at(0).asInt()), parts.at(1).asDouble());
    }
    return pairs;
}

/// What `read` makes of a cell. The tables never change, and the sources read the same few hundred cells whenever the
/// totals are asked for: each text is read once on a thread. A cell that is no text is read each time, into `loose`.
template <class Parsed>
const Parsed& once(const Json& cell, Parsed (*read)(const Json&), Parsed& loose) {
    thread_local std::unordered_map<std::string, Parsed> known;
    if (cell.isArray() || cell.isObject()) return loose = read(cell);
    const std::string* own = cell.findText();
    std::string text = own ? std::string() : cell.asString();
    if (const auto found = known.find(own ? *own : text); found != known.end()) return found->second;
    return known.emplace(own ? *own : text, read(cell)).first->second;
}

Amounts buffsGrant(Context& c) {
    Amounts amounts;
    for (const Json& buff : seenBuffs(c)) {
        if (!isRunning(c, buff)) continue;
        const Json& status = c.table("status")[buff["buff_type"]];
        addColumns(amounts, status["effect"], status["value"]);
    }
    return amounts;
}

/// The types of the buffs that run, in their order.
Json buffsRead(Context& c) {
    Json running = Json::array();
    for (const Json& buff : std::as_const(c.player)["effects"]["buffs"]) {
        if (isRunning(c, buff)) running.push(buff["buff_type"]);
    }
    return running;
}

Json templesRead(Context& c) { return std::as_const(c.player)["temples"]; }

const tips::Counters kBuffCounters({{"buff", runningBuffs}});

const SourceRegistration kBuildings("building", city::buildingEffects, readBuildings);
const SourceRegistration kTemples("avatar", city::templeEffects, templesRead);
const SourceRegistration kBuffs("item", buffsGrant, buffsRead);

/// An effect's record before any source's share: every part 0.
Json emptyTotal(Context& c, int32_t id) {
    Json record = {{"id", id}, {"uid", c.uid}, {"effect_id", id}, {"effect_value", 0}, {"effect_percent", 0}};
    for (const char* part : kParts) {
        record[std::string("detail_value_") + part] = 0;
        record[std::string("detail_percent_") + part] = 0;
    }
    return record;
}

/// The "egel" records: one for each effect that some source grants, with each source's share.
Json workOutTotals(Context& c) {
    std::map<int32_t, Json> records;
    const Table& kinds = c.table("effect");
    for (const Registered& registered : sources()) {
        const std::string& part = registered.part;
        for (const auto& [id, amount] : registered.source(c)) {
            if (amount == 0) continue;
            Json& record = records[id];
            if (record.isNull()) record = emptyTotal(c, id);
            const bool isPercent = kinds[id]["show_type"].asInt() == kPercent;
            const Json share = isPercent ? Json(amount) : Json(static_cast<int64_t>(std::llround(amount)));
            const std::string kind = isPercent ? "percent" : "value";
            record["effect_" + kind] += share;
            record["detail_" + kind + "_" + part] += share;
        }
    }
    Json list = Json::array();
    for (auto& [id, record] : records) list.push(std::move(record));
    return list;
}

/// The same, worked out again only when what the sources read has changed since the player's totals were last worked
/// out with these tables. Time passes for every player on each request that finds the clock moved, and the totals are
/// compared with those the client was told of each time.
Json describeTotals(Context& c) {
    Json reads = Json::array();
    std::vector<Reads> looked;
    for (const Registered& registered : sources()) {
        if (registered.reads == nullptr) return workOutTotals(c);
        if (std::ranges::find(looked, registered.reads) != looked.end()) continue;
        looked.push_back(registered.reads);
        reads.push(registered.reads(c));
    }
    struct Remembered {
        Json reads;
        Json totals;
    };
    thread_local std::map<std::pair<std::string, std::string>, Remembered> remembered;
    Remembered& last = remembered[{c.tablesVersion(), c.uid}];
    if (last.reads.isNull() || !(last.reads == reads)) {
        // Kept as a copy, which nothing has changed: what is told of it, and compared with it, then shares its content.
        const Json worked = workOutTotals(c);
        // Totals that came out the same are kept as they were, still shared with what the client was told of, which
        // each time that passes is compared with them.
        last = {std::move(reads), worked == last.totals ? last.totals : worked};
    }
    return last.totals;
}

void pushBuffs(Context& c) { c.push("pbl", {{"buff", buffs(c)}}); }

bool isShield(const Context& c, const Json& buff) {
    return c.table("status")[buff["buff_type"]]["type"].asInt() == kShieldStatus;
}

/// The map draws the city under its shield: whoever has its tile in view is told of it as the shield rises and falls.
void tellMapOfShield(Context& c) { world::markTile(c, world::cityOf(c), Json::object()); }

/// Drops the buffs that have ended, and tells the client of them and of what they granted.
void expire(Context& c) {
    const auto ended = [&](const Json& buff) { return !isRunning(c, buff); };
    const bool shieldFell =
        std::ranges::any_of(seenBuffs(c), [&](const Json& buff) { return ended(buff) && isShield(c, buff); });
    if (std::ranges::any_of(seenBuffs(c), ended) && buffs(c).eraseIf(ended) > 0) pushBuffs(c);
    if (shieldFell) tellMapOfShield(c);
    refresh(c);
}

/// The "egel" frame, reply or push: the totals, and the hero's experience bonus. No source of this server raises the
/// experience that the hero gains, so his bonus is none, as his rewards give.
Json effectList(Json totals) {
    return {{"effect", std::move(totals)}, {"hero_exp_effect", {{"value", 0}, {"percent", 0.0}}}};
}

Json getEffectList(Context& c) {
    Json totals = describeTotals(c);
    c.player["effects"]["sent"] = totals;
    return effectList(std::move(totals));
}

/// Ends the running buffs of a type at once.
Json finishBuff(Context& c) {
    bool ended = false;
    for (Json& buff : buffs(c)) {
        if (buff["buff_type"].asInt() != c.params["buff_type"].asInt() || !isRunning(c, buff)) continue;
        buff["endtime"] = c.nowSeconds();
        ended = true;
    }
    if (ended) expire(c);
    return {{"flag", ended}};
}

void join(Context& c, Json& reply) {
    reply["effect"] = getEffectList(c)["effect"];
    reply["buff"] = buffs(c);
}

const Registration kEffects({
    .name = "effects",
    // After the features whose jobs finish, so that what they built counts at once.
    .order = 50,
    .commands = {{"gel", getEffectList}, {"ffb", finishBuff}},
    // A status begun as an item or a power begins it, named by the item if one began it.
    .operations = {{"start buff",
                    [](Context& c) {
                        startBuff(c, int32_t(c.params["buff"].asInt()), int32_t(c.params["item"].asInt()));
                    }}},
    .onTimePassed = expire,
    .onJoin = join,
});

}  // namespace

Json readBuildings(Context& c) { return std::as_const(c.player)["city"]["buildings"]; }

Json runningBuffs(Context& c) {
    Json running = Json::array();
    for (const Json& buff : seenBuffs(c)) {
        if (isRunning(c, buff)) running.push(buff);
    }
    return running;
}

SourceRegistration::SourceRegistration(std::string part, Source source, Reads reads) {
    sources().push_back({std::move(part), source, reads});
}

void addCell(Amounts& amounts, const Json& cell, double times) {
    Pairs loose;
    for (const auto& [id, value] : once(cell, readPairs, loose)) amounts[id] += value * times;
}

void addColumns(Amounts& amounts, const Json& ids, const Json& values) {
    Pieces looseIds;
    Pieces looseValues;
    const Pieces& effects = once(ids, readPieces, looseIds);
    const Pieces& amountsOf = once(values, readPieces, looseValues);
    for (size_t index = 0; index < effects.size() && index < amountsOf.size(); ++index)
        amounts[static_cast<int32_t>(effects[index].whole)] += amountsOf[index].real;
}

double total(Context& c, int32_t effectId) {
    double sum = 0;
    for (const Registered& registered : sources()) {
        const Amounts amounts = registered.source(c);
        if (const auto found = amounts.find(effectId); found != amounts.end()) sum += found->second;
    }
    return sum;
}

Amounts totals(Context& c) {
    Amounts sums;
    for (const Registered& registered : sources()) {
        for (const auto& [id, amount] : registered.source(c)) sums[id] += amount;
    }
    return sums;
}

double spedUp(double seconds, double percent) {
    // In the client's order of operations, so that both come to the same double.
    return seconds / ((std::max(percent, kSlowestPercent) + kWhole) / kWhole);
}

double workTime(Context& c, double seconds, int32_t savedEffect, std::initializer_list<int32_t> speedEffects) {
    double percent = 0;
    for (const int32_t effect : speedEffects) percent += total(c, effect);
    return spedUp(std::max(seconds - total(c, savedEffect), 0.0), percent);
}

int64_t workSeconds(Context& c, double seconds, int32_t savedEffect, std::initializer_list<int32_t> speedEffects) {
    return static_cast<int64_t>(workTime(c, seconds, savedEffect, speedEffects));
}

void refresh(Context& c) {
    const auto sent = [&]() -> const Json& { return std::as_const(c.player)["effects"]["sent"]; };
    if (sent().isNull()) return;
    Json totals = describeTotals(c);
    if (totals == sent()) return;
    c.player["effects"]["sent"] = totals;
    c.push("egel", effectList(std::move(totals)));
}

void startBuff(Context& c, int32_t statusId, int32_t itemId) {
    const Json& row = c.table("status").require(statusId);
    reports::fileShieldRaised(c, statusId);
    buffs(c).eraseIf(
        [&](const Json& buff) { return c.table("status")[buff["buff_type"]]["type"].asInt() == row["type"].asInt(); });
    buffs(c).push({{"id", c.nextId("buff")},
                   {"uid", c.uid},
                   {"buff_type", statusId},
                   {"starttime", c.nowSeconds()},
                   {"endtime", c.nowSeconds() + row["time"].asInt()},
                   {"status", kCountingDown},
                   {"data", {{"item_id", itemId}}}});
    pushBuffs(c);
    if (row["type"].asInt() == kShieldStatus) tellMapOfShield(c);
    refresh(c);
}

Json runningBuffs(const Context& lord) {
    Json running = Json::array();
    for (const Json& buff : seenBuffs(lord)) {
        if (isRunning(lord, buff)) running.push(buff);
    }
    return running;
}

bool isShielded(const Context& lord) {
    return std::ranges::any_of(seenBuffs(lord), [&](const Json& buff) {
        return isRunning(lord, buff) && lord.table("status")[buff["buff_type"]]["type"].asInt() == kShieldStatus;
    });
}

Json endShield(Context& c) {
    if (!isShielded(c)) return {};
    Json ended;
    for (Json& buff : buffs(c)) {
        if (!isRunning(c, buff) || c.table("status")[buff["buff_type"]]["type"].asInt() != kShieldStatus) continue;
        buff["endtime"] = c.nowSeconds();
        ended = buff;
    }
    expire(c);
    return ended;
}

bool hasBuff(Context& c, int32_t statusId) {
    const Json& list = buffs(c);
    return std::ranges::any_of(
        list, [&](const Json& buff) { return buff["buff_type"].asInt() == statusId && isRunning(c, buff); });
}

int64_t buffEnd(Context& c, int32_t statusId) {
    for (const Json& buff : buffs(c)) {
        if (buff["buff_type"].asInt() == statusId && isRunning(c, buff)) return buff["endtime"].asInt();
    }
    return 0;
}

}  // namespace sandbox::effects
