// The forge and the lord's equipment: the materials, gems, cores and pieces that the player holds, the equipment made
// from them, the one forge queue, what the hero and the hero presets wear, and the magic formulas.
//
// player["forge"]: "equipment" (record id to piece), "materials", "gems", "cores" and "pieces" (kind id to stack,
// {"id", "uid", "<kind>_id", "<kind>_nums"}), "worn" and "presets" (position key "pos1".."pos7" to piece id; presets
// by their id), "formulas" (the magic formula ids owned), "room" (the places that armoury chests added to the bag).
// player["queue"]["equipment_forge_queue"]: the one forge queue, among the city's queues so that speed-ups reach it;
// times in seconds; its "job" says what it makes, from what, and the record id that the piece will have.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Forge.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Lord.h"
#include "Sandbox/Features/Research.h"

namespace sandbox {
namespace {

// The refusal codes, whose texts the client shows.
constexpr int32_t kForgeBusy = 102001;
constexpr int32_t kNothingToCollect = 102002;
constexpr int32_t kNotDone = 102003;
constexpr int32_t kNoSuchPiece = 102004;
constexpr int32_t kLordTooLow = 102005;
constexpr int32_t kBadPosition = 102006;
constexpr int32_t kTopQuality = 102007;
constexpr int32_t kTooFewMaterials = 102008;
constexpr int32_t kBadSocket = 102009;
constexpr int32_t kBadFormula = 102010;
constexpr int32_t kPieceIsWorn = 102011;
constexpr int32_t kBagFull = 102012;
constexpr int32_t kTooManyPieces = 102013;
constexpr int32_t kSamePieceType = 102014;
constexpr int32_t kCoreAboveTheForge = 102015;
constexpr int32_t kNoPiece = 102016;

/// The alliance's news of a piece forged: the smith, the piece's equipment and its quality.
constexpr int32_t kForgedNews = 1;

constexpr int32_t kForgeSpeed = 2050;
constexpr int32_t kForgeSecondsSaved = 2051;
constexpr int32_t kForgeDiscount = 2052;
constexpr int32_t kFormulaDuration = 2053;
constexpr int32_t kFormulaCost = 2054;
constexpr int32_t kCoreDuration = 2090;
/// A core's quality must stay below this effect's value, which the forge raises with its level.
constexpr int32_t kCoreQualityLimit = 18;
constexpr int32_t kForgeType = 101400;
constexpr int32_t kForgeLevelsPerCoreQuality = 4;
constexpr double kWhole = 100;

/// Stacks of one level compose into one of the next.
constexpr int64_t kComposeCost = 4;
constexpr int32_t kHighestColor = 5;
constexpr int32_t kPieceSlots = 3;
constexpr int64_t kBagLimit = 200;
constexpr int32_t kSockets = 4;
/// The equipment type that each position takes, from position 1.
constexpr std::array<int32_t, 7> kPositionTypes = {1, 4, 2, 4, 0, 3, 4};

enum QueueStatus : int32_t { kForgeIdle = 0, kForgeRunning = 1 };

/// What the player holds of one kind of stack, where its rows are, and the holding that it is of what a price takes.
struct Kind {
    const char* member;
    const char* table;
    const char* idKey;
    const char* countKey;
    std::string_view holding;
};
constexpr Kind kMaterials{"materials", "material", "material_id", "material_nums", "forge materials"};
constexpr Kind kGems{"gems", "gem", "gem_id", "gem_nums", "forge gems"};
constexpr Kind kCores{"cores", "core", "core_id", "core_nums", "forge cores"};
constexpr Kind kPieces{"pieces", "piece", "piece_id", "piece_nums", "forge pieces"};

Json& forge(Context& c) { return c.player["forge"]; }
Json& stacks(Context& c, const Kind& kind) { return forge(c)[kind.member]; }
Json& equipment(Context& c) { return forge(c)["equipment"]; }

/// Reads without making the members that it looks for.
const Json& reading(const Json& json) { return json; }

int64_t held(Context& c, const Kind& kind, int64_t id) { return reading(stacks(c, kind))[id][kind.countKey].asInt(); }

void give(Context& c, const Kind& kind, int64_t id, int64_t count) {
    Json& stack = stacks(c, kind)[id];
    if (stack.isNull()) stack = {{"id", c.nextId(kind.member)}, {"uid", c.uid}, {kind.idKey, id}, {kind.countKey, 0}};
    stack[kind.countKey] += count;
}

void take(Context& c, const Kind& kind, int64_t id, int64_t count) {
    require(count > 0 && held(c, kind, id) >= count, kTooFewMaterials);
    Json& stack = stacks(c, kind)[id];
    stack[kind.countKey] -= count;
    if (stack[kind.countKey].asInt() == 0) stacks(c, kind).erase(id);
}

/// Takes what a price says that a forge takes of the stacks.
void takeAll(Context& c, const std::vector<Taken>& takes) {
    for (const Taken& taken : takes) {
        for (const Kind* kind : {&kMaterials, &kGems, &kCores, &kPieces}) {
            if (kind->holding == taken.holding) take(c, *kind, taken.good, taken.count);
        }
    }
}

/// A kind's stacks as the client lists them; a material's stack ships the row of its material ("config"), which the
/// client takes over its own.
Json list(Context& c, const Kind& kind) {
    Json listed = stacks(c, kind).values();
    if (&kind != &kMaterials) return listed;
    for (Json& stack : listed) stack["config"] = c.table(kind.table)[stack[kind.idKey]];
    return listed;
}

/// The pieces as the client lists them, each with the row of its equipment ("config").
Json listEquipment(Context& c) {
    Json listed = equipment(c).values();
    for (Json& piece : listed) piece["config"] = c.table("equipment")[piece["equipment_id"]];
    return listed;
}

/// An effect's total split as the client reads it: its percent, or its flat value, by the effect's `show_type`.
struct Share {
    double value = 0;
    double percent = 0;
};
Share shareOf(Context& c, int32_t effectId) {
    constexpr int32_t kPercentShow = 1;
    const double total = effects::total(c, effectId);
    if (c.table("effect")[effectId]["show_type"].asInt() == kPercentShow) return {.percent = total};
    return {.value = static_cast<double>(std::llround(total))};
}

bool isCore(Context& c, const Json& equipmentId) { return c.table("equipment")[equipmentId]["type_core"].asInt() == 1; }

/// How long a piece of core equipment lasts once it is first worn, as the core forge shows it: its row's duration at
/// its quality, lengthened by the percent of the core duration effect. Other equipment lasts for ever (0).
int64_t coreSeconds(Context& c, int64_t equipmentId, int64_t quality) {
    if (!isCore(c, equipmentId)) return 0;
    const Json durations = c.table("equipment")[equipmentId]["duration"].split('|');
    if (quality < 0 || quality >= std::ssize(durations)) return 0;
    const double seconds = durations.at(static_cast<size_t>(quality)).asDouble();
    return static_cast<int64_t>(seconds * ((shareOf(c, kCoreDuration).percent + kWhole) / kWhole));
}

Json& requirePiece(Context& c, const Json& id) {
    require(equipment(c).has(id), kNoSuchPiece);
    return equipment(c)[id];
}

/// How many pieces the bag holds: its own places and those that armoury chests made.
int64_t bagLimit(Context& c) { return kBagLimit + reading(forge(c))["room"].asInt(); }

/// A new piece under the record id given, or under a new one.
Json& makePiece(Context& c, int64_t equipmentId, int64_t quality, const std::string& effect = "", int64_t id = 0) {
    require(std::ssize(equipment(c)) < bagLimit(c), kBagFull);
    if (id == 0) id = c.nextId("equipment");
    return equipment(c)[id] = {{"id", id},
                               {"uid", c.uid},
                               {"equipment_id", equipmentId},
                               {"equipment_quality", quality},
                               {"equipment_status", 0},
                               {"gem1", 0},
                               {"gem2", 0},
                               {"gem3", 0},
                               {"gem4", 0},
                               {"timestamp", 0},
                               {"duration", coreSeconds(c, equipmentId, quality)},
                               {"effect", effect},
                               {"magic_formula_id", 0},
                               {"new_flag", 1}};
}

/// A piece made or given up may complete or break a showroom set, whose effects then come with the reply.
void madeOrLost(Context& c) { effects::refresh(c); }

/// A piece that the forge made, at once or at its job's end: the smith's alliance hears of it.
Json& forgePiece(Context& c, int64_t equipmentId, int64_t quality, const std::string& effect = "", int64_t id = 0) {
    Json& piece = makePiece(c, equipmentId, quality, effect, id);
    alliance::writeNews(c, kForgedNews, Json::array({c.player["user"]["nickname"], equipmentId, quality}));
    madeOrLost(c);
    return piece;
}

// --- The queue

Json& queue(Context& c) {
    Json& list = c.player["queue"][city::kForgeQueues];
    if (list.size() == 0) {
        list = Json::array({{{"id", c.nextId("queue")},
                             {"uid", c.uid},
                             {"process", 0},
                             {"status", kForgeIdle},
                             {"equipment_id", 0},
                             {"equipment_quality", 0},
                             {"starttime", 0},
                             {"endtime", 0},
                             {"help_id", 0},
                             {"boost_map", city::noBoosts()}}});
    }
    return *list.begin();
}

/// As the client reads it: the times and the materials as texts.
Json describeQueue(Context& c) {
    Json record = city::describeQueue(queue(c));
    record["starttime"] = record["starttime"].asString();
    record["endtime"] = record["endtime"].asString();
    const Json& job = record["job"];
    if (job["materials"].isObject()) {
        record["materials"] = job["materials"].dump();
    } else if (job.has("core_id")) {
        record["materials"] = Json{{"core_id", job["core_id"]}, {"pieces", job["pieces"]}}.dump();
    } else {
        record["materials"] = "{}";
    }
    record.erase("job");
    return record;
}

Json& requireQueue(Context& c, const Json& queueId) {
    Json& record = queue(c);
    require(record["id"].asInt() == queueId.asInt(), kNothingToCollect);
    return record;
}

void startJob(Context& c, int64_t equipmentId, int64_t quality, int64_t seconds, Json job) {
    Json& record = requireQueue(c, c.params["queueid"]);
    require(record["status"].asInt() == kForgeIdle, kForgeBusy);
    record.merge({{"status", kForgeRunning},
                  {"process", 1},
                  {"equipment_id", equipmentId},
                  {"equipment_quality", quality},
                  {"starttime", c.nowSeconds()},
                  {"endtime", c.nowSeconds() + seconds}});
    record["job"] = std::move(job);
}

void endJob(Context& c) {
    Json& record = queue(c);
    record.merge({{"status", kForgeIdle}, {"process", 0}});
    record.erase("job");
    city::clearBoosts(record);
}

// --- Costs

void requireLordLevel(Context& c, const Json& row) {
    require(reading(c.player)["general"]["level"].asInt() >= row["level"].asInt(), kLordTooLow);
}

/// What the forge's effects make of a gold price and a time.
int64_t discountedGold(Context& c, int64_t gold) {
    return static_cast<int64_t>(std::ceil(gold * ((kWhole - effects::total(c, kForgeDiscount)) / kWhole)));
}

/// A forge's time at the forge's speed, as its window works it out. The queue takes it rounded; done at once, it is
/// priced as the window prices it, in whole seconds cut short.
double spedUpSeconds(Context& c, int64_t seconds) {
    const double shortened = std::max(static_cast<double>(seconds) - effects::total(c, kForgeSecondsSaved), 0.0);
    return effects::spedUp(shortened, effects::total(c, kForgeSpeed));
}
int64_t queuedSeconds(double seconds) { return std::llround(seconds); }
int64_t pricedSeconds(double seconds) { return static_cast<int64_t>(std::trunc(seconds)); }

/// A forge's gold, as a cost cell.
std::string goldCell(int64_t gold) { return fmt::format("{};{}", static_cast<int32_t>(city::kGold), gold); }

void payGold(Context& c, int64_t gold) { city::pay(c, goldCell(gold)); }

/// A forge at once, as its window prices it, as a cost cell: the gold that the city holds, and diamonds for the gold
/// that it lacks and for the time.
std::string priceAtOnce(Context& c, int64_t gold, int64_t seconds) {
    const int64_t held = std::min(gold, city::amount(c, city::kGold));
    const int64_t diamonds = city::priceOfResource(c, city::kGold, gold - held) + city::diamondsForTime(c, seconds);
    return fmt::format("{}|{};{}", goldCell(held), static_cast<int32_t>(city::kDiamonds), diamonds);
}

void payGoldAtOnce(Context& c, int64_t gold, int64_t seconds) { city::pay(c, priceAtOnce(c, gold, seconds)); }

// --- Forging equipment

/// The chosen stacks, named by their record ids, as counts by material id.
std::map<int64_t, int64_t> chosenMaterials(Context& c) {
    std::map<int64_t, int64_t> chosen;
    for (const auto& [recordId, count] : c.params["materials"].members()) {
        const Json* found = nullptr;
        for (const auto& [materialId, stack] : stacks(c, kMaterials).members()) {
            if (stack["id"].asString() == recordId) found = &stack;
        }
        require(found != nullptr && count.asInt() > 0, kTooFewMaterials);
        chosen[(*found)["material_id"].asInt()] += count.asInt();
    }
    return chosen;
}

/// Whether the chosen materials, summed by type, meet each count of the recipe. A recipe short of counts meets none.
bool meetsRecipe(Context& c, const Json& row, const std::map<int64_t, int64_t>& chosen) {
    const Json types = row["material"].split('|');
    const Json counts = row["num"].split('|');
    if (counts.size() < types.size()) return false;
    for (size_t index = 0; index < types.size(); ++index) {
        int64_t sum = 0;
        for (const auto& [materialId, count] : chosen) {
            if (c.table("material")[materialId]["type"].asInt() == types.at(index).asInt()) sum += count;
        }
        if (sum < counts.at(index).asInt()) return false;
    }
    return true;
}

/// The recipe's time: every chosen piece of material but one of the finest lengthens it by its colour, as the forge's
/// window counts it, up to a time that no count of pieces passes.
double forgeSeconds(Context& c, const Json& row, const std::map<int64_t, int64_t>& chosen) {
    std::map<int64_t, int64_t> piecesByColor;
    for (const auto& [materialId, count] : chosen)
        piecesByColor[c.table("material")[materialId]["color"].asInt()] += count;
    if (piecesByColor.empty()) return 0;
    --piecesByColor.rbegin()->second;
    constexpr int64_t kLongest = std::numeric_limits<int32_t>::max();
    int64_t seconds = row["level"].asInt() * row["time"].asInt();
    for (const auto& [color, pieces] : piecesByColor) {
        for (int64_t piece = 0; piece < pieces && color > 0 && seconds < kLongest; ++piece)
            seconds = std::min(seconds * (color + 1), kLongest);
    }
    return spedUpSeconds(c, std::max(seconds, row["time_min"].asInt()));
}

/// What a forge of equipment takes of the stacks: every chosen material, as many as chosen.
std::vector<Taken> materialsTaken(const std::map<int64_t, int64_t>& chosen) {
    std::vector<Taken> takes;
    for (const auto& [materialId, count] : chosen) takes.push_back({kMaterials.holding, materialId, count});
    return takes;
}

/// Each chosen material is as likely as the others to give its quality to the piece.
int64_t rollQuality(Context& c, const std::map<int64_t, int64_t>& chosen) {
    int64_t units = 0;
    for (const auto& [materialId, count] : chosen) units += count;
    int64_t pick = c.random(1, units);
    for (const auto& [materialId, count] : chosen) {
        if ((pick -= count) <= 0) return c.table("material")[materialId]["color"].asInt();
    }
    return 0;
}

struct Forging {
    const Json& row;
    std::map<int64_t, int64_t> materials;
    double seconds = 0;
    int64_t quality = 0;
};

/// Checks a forge of equipment and takes its materials; the caller pays.
Forging prepareForge(Context& c) {
    const Json& row = c.table("equipment").require(c.params["equipment_id"]);
    requireLordLevel(c, row);
    Forging forging{row, chosenMaterials(c)};
    require(meetsRecipe(c, row, forging.materials), kTooFewMaterials);
    takeAll(c, materialsTaken(forging.materials));
    forging.seconds = forgeSeconds(c, row, forging.materials);
    forging.quality = rollQuality(c, forging.materials);
    return forging;
}

Json materialsJob(const std::map<int64_t, int64_t>& materials) {
    Json counts = Json::object();
    for (const auto& [materialId, count] : materials) counts[materialId] = count;
    return {{"materials", counts}};
}

/// The piece's record id is given now, so that the forged piece's window can name it when the job is done.
Json forgeEquipment(Context& c) {
    const Forging forging = prepareForge(c);
    payGold(c, discountedGold(c, forging.row["gold"].asInt()));
    Json job = materialsJob(forging.materials);
    job["piece"] = c.nextId("equipment");
    const Json key = job["piece"];
    startJob(c, forging.row["id"].asInt(), forging.quality, queuedSeconds(forging.seconds), std::move(job));
    return {{"equipment_forge_queue", describeQueue(c)},
            {"material", list(c, kMaterials)},
            {"equipment", listEquipment(c)},
            {"equipment_key", key}};
}

Json forgeEquipmentAtOnce(Context& c) {
    const Forging forging = prepareForge(c);
    payGoldAtOnce(c, discountedGold(c, forging.row["gold"].asInt()), pricedSeconds(forging.seconds));
    const Json& piece = forgePiece(c, forging.row["id"].asInt(), forging.quality);
    return {{"equipment_forge_queue", describeQueue(c)},
            {"equipment", listEquipment(c)},
            {"material", list(c, kMaterials)},
            {"equipment_key", piece["id"]}};
}

// --- Forging cores

struct CoreForging {
    const Json& core;
    Json pieces;
    double seconds = 0;
    std::string effect;
};

/// Adds a value between the row's bounds for each of its effects to what the core and its pieces give.
void rollEffects(Context& c, const Json& row, Json& rolled) {
    const Json ids = row["effect"].split('|');
    const Json lowest = row["value_min"].split('|');
    const Json highest = row["value_max"].split('|');
    for (size_t index = 0; index < ids.size() && index < lowest.size() && index < highest.size(); ++index) {
        const int64_t value =
            c.random(lowest.at(index).asInt(), std::max(lowest.at(index).asInt(), highest.at(index).asInt()));
        rolled[ids.at(index).asString()] = rolled[ids.at(index).asString()].asInt() + value;
    }
}

/// What a forge around a core takes, on what it asks for and before anything is taken: the gold of the core and of
/// each piece at the forge's discount, and their time at its speed.
struct CoreCosts {
    int64_t gold = 0;
    double seconds = 0;
};

CoreCosts coreForgeCosts(Context& c) {
    const Json& core = c.table("core").require(c.params["core_id"]);
    int64_t gold = core["silver"].asInt();
    int64_t seconds = core["time"].asInt();
    const Json pieces = c.params["pieces"];
    for (const Json& pieceId : pieces) {
        const Json& piece = c.table("piece").require(pieceId);
        gold += piece["silver"].asInt();
        seconds += piece["time"].asInt();
    }
    return {discountedGold(c, gold), spedUpSeconds(c, seconds)};
}

/// What a forge around a core takes of the stacks: the core and each piece that it names, one of each.
std::vector<Taken> coreForgeTakes(Context& c) {
    std::vector<Taken> takes{{kCores.holding, c.table("core").require(c.params["core_id"])["id"].asInt(), 1}};
    const Json pieces = c.params["pieces"];
    for (const Json& pieceId : pieces)
        takes.push_back({kPieces.holding, c.table("piece").require(pieceId)["id"].asInt(), 1});
    return takes;
}

/// A forge around a core as a cost cell: its gold in the queue, or done at once as `priceAtOnce` prices it.
std::string priceOfCoreForge(Context& c, bool atOnce) {
    const CoreCosts costs = coreForgeCosts(c);
    return atOnce ? priceAtOnce(c, costs.gold, pricedSeconds(costs.seconds)) : goldCell(costs.gold);
}

/// Checks a forge around a core and takes the core and the pieces; the caller pays.
CoreForging prepareCoreForge(Context& c) {
    const Json& core = c.table("core").require(c.params["core_id"]);
    requireLordLevel(c, core);
    CoreForging forging{core, c.params["pieces"]};
    require(forging.pieces.size() >= 1, kNoPiece);
    require(forging.pieces.size() <= static_cast<size_t>(kPieceSlots), kTooManyPieces);
    require(core["color"].asInt() < effects::total(c, kCoreQualityLimit), kCoreAboveTheForge);
    std::vector<int64_t> types;
    for (const Json& pieceId : forging.pieces) types.push_back(c.table("piece").require(pieceId)["type"].asInt());
    std::ranges::sort(types);
    require(std::ranges::adjacent_find(types) == types.end(), kSamePieceType);
    takeAll(c, coreForgeTakes(c));
    // What the piece will give: each effect of the core and its pieces summed, as the client reads it (a JSON object
    // of effect id to value, in text).
    Json rolled = Json::object();
    rollEffects(c, core, rolled);
    for (const Json& pieceId : forging.pieces) rollEffects(c, c.table("piece").require(pieceId), rolled);
    forging.effect = rolled.dump();
    forging.seconds = coreForgeCosts(c).seconds;
    return forging;
}

Json coreJob(const CoreForging& forging) {
    return {{"core_id", forging.core["id"]}, {"pieces", forging.pieces}, {"effect", forging.effect}};
}

Json forgeCore(Context& c) {
    const CoreForging forging = prepareCoreForge(c);
    city::pay(c, priceOfCoreForge(c, false));
    // The piece's record id is given now, as for any forge, so that the finished piece's window can name it.
    Json job = coreJob(forging);
    job["piece"] = c.nextId("equipment");
    const Json key = job["piece"];
    startJob(c, forging.core["id_equ"].asInt(), forging.core["color"].asInt(), queuedSeconds(forging.seconds),
             std::move(job));
    return {{"equipment_forge_queue", describeQueue(c)},
            {"core", list(c, kCores)},
            {"piece", list(c, kPieces)},
            {"equipment_key", key}};
}

Json forgeCoreAtOnce(Context& c) {
    const CoreForging forging = prepareCoreForge(c);
    city::pay(c, priceOfCoreForge(c, true));
    const Json& piece = forgePiece(c, forging.core["id_equ"].asInt(), forging.core["color"].asInt(), forging.effect);
    return {{"equipment_forge_queue", describeQueue(c)},
            {"core", list(c, kCores)},
            {"piece", list(c, kPieces)},
            {"equipment", listEquipment(c)},
            {"equipment_key", piece["id"]}};
}

// --- The job's end

Json collect(Context& c) {
    Json& record = requireQueue(c, c.params["queueid"]);
    require(record["status"].asInt() == kForgeRunning, kNothingToCollect);
    require(record["endtime"].asInt() <= c.nowSeconds(), kNotDone);
    forgePiece(c, record["equipment_id"].asInt(), record["equipment_quality"].asInt(),
               record["job"]["effect"].asString(), record["job"]["piece"].asInt());
    endJob(c);
    return {{"equipment_forge_queue", describeQueue(c)}, {"equipment", listEquipment(c)}};
}

/// Gives back what the job was made from; the gold stays spent.
Json cancel(Context& c) {
    Json& record = requireQueue(c, c.params["queueid"]);
    require(record["status"].asInt() == kForgeRunning, kNothingToCollect);
    const Json job = record["job"];
    for (const auto& [materialId, count] : job["materials"].members())
        give(c, kMaterials, Json(materialId).asInt(), count.asInt());
    if (job.has("core_id")) give(c, kCores, job["core_id"].asInt(), 1);
    for (const Json& pieceId : job["pieces"]) give(c, kPieces, pieceId.asInt(), 1);
    endJob(c);
    return {{"equipment_forge_queue", describeQueue(c)},
            {"material", list(c, kMaterials)},
            {"core", list(c, kCores)},
            {"piece", list(c, kPieces)}};
}

// --- Composing

/// The held stack named by its record id, as the client names it.
const Json& requireStack(Context& c, const Kind& kind, const Json& recordId) {
    for (const auto& [kindId, stack] : stacks(c, kind).members()) {
        if (stack["id"].asString() == recordId.asString()) return stack;
    }
    refuse(status::kLogicError, kTooFewMaterials);
}

/// Four of a stack's level make one of the next of the same type: once, as many as the stack makes ("compose_max"),
/// or as many as can be made level after level up to the quality "compose_level" (the next level's included), each
/// level taking in what the one below made with what it held, as the combine window counts it: a level that makes
/// nothing passes nothing on, and the next makes what its own stack gives. The reply names the finest level made.
Json compose(Context& c, const Kind& kind, const char* replyKey) {
    const auto& table = c.table(kind.table);
    const Json& row = table.require(requireStack(c, kind, c.params["id"])[kind.idKey]);
    const int64_t target = c.params["compose_level"].asInt();
    const bool chained = !c.params["compose_max"].asBool() && target > row["color"].asInt();
    int64_t from = row["id"].asInt();
    int64_t last = 0;
    int64_t lastMade = 0;
    do {
        const Json& current = table[from];
        const Json& next = table.find({{"type", current["type"]}, {"color", current["color"].asInt() + 1}});
        require(!next.isNull(), kTopQuality);
        const int64_t made = c.params["compose_max"].asBool() || chained ? held(c, kind, from) / kComposeCost : 1;
        if (last == 0) require(made > 0, kTooFewMaterials);
        if (made > 0) {
            take(c, kind, from, made * kComposeCost);
            give(c, kind, next["id"].asInt(), made);
            last = next["id"].asInt();
            lastMade = made;
        }
        from = next["id"].asInt();
    } while (chained && table[from]["color"].asInt() < target);
    return {{replyKey, list(c, kind)}, {std::string("compose_") + replyKey, last}, {"compose_nums", lastMade}};
}

// --- Owned pieces

Json describeAll(Context& c);

/// The first material of a type and quality in the table.
int64_t materialOf(Context& c, int64_t type, int64_t color) {
    return c.table("material").find({{"type", type}, {"color", std::min<int64_t>(color, kHighestColor)}})["id"].asInt();
}

bool isWorn(Context& c, const Json& pieceId) {
    const Json& worn = forge(c)["worn"];
    return std::ranges::any_of(worn.keys(), [&](const std::string& key) { return worn[key] == pieceId; });
}

/// What the decomposition of the piece that the request names gives back of materials, as the reward lists them
/// ({"id", "nums"}...): half of each material of its row, rounded up, of the piece's quality.
Json decomposition(Context& c) {
    const Json piece = requirePiece(c, c.params["equipment_id"]);
    require(!isWorn(c, piece["id"]), kPieceIsWorn);
    const Json& row = c.table("equipment")[piece["equipment_id"]];
    const Json types = row["material"].split('|');
    const Json counts = row["num"].split('|');
    Json given = Json::array();
    for (size_t index = 0; index < types.size() && index < counts.size(); ++index) {
        const int64_t material = materialOf(c, types.at(index).asInt(), piece["equipment_quality"].asInt());
        if (material != 0) given.push({{"id", material}, {"nums", (counts.at(index).asInt() + 1) / 2}});
    }
    return given;
}

/// The gems in the sockets of the piece that the request names, which go back to their stacks as it is broken up.
std::vector<int64_t> socketGems(Context& c) {
    const Json piece = requirePiece(c, c.params["equipment_id"]);
    std::vector<int64_t> gems;
    for (int32_t socket = 1; socket <= kSockets; ++socket) {
        if (const int64_t gem = piece["gem" + std::to_string(socket)].asInt(); gem != 0) gems.push_back(gem);
    }
    return gems;
}

/// Half of the recipe comes back, in the piece's quality, and the gems of its sockets go back to their stacks: what it
/// gave lists the materials first, as the window shows the first. The reply's lists leave the gems out, so the client
/// hears of them with the forge's data after it.
Json decompose(Context& c) {
    const Json id = c.params["equipment_id"];
    const Json piece = requirePiece(c, id);
    Json given = decomposition(c);
    for (const Json& material : given) give(c, kMaterials, material["id"].asInt(), material["nums"].asInt());
    const std::vector<int64_t> gems = socketGems(c);
    for (const int64_t gem : gems) {
        give(c, kGems, gem, 1);
        given.push({{"id", gem}, {"nums", 1}});
    }
    const bool gemsBack = !gems.empty();
    equipment(c).erase(id);
    // The places of the presets that held it are empty now, and the preset screens are told so.
    bool inPresets = false;
    for (const std::string& presetId : reading(forge(c))["presets"].keys()) {
        Json& set = forge(c)["presets"][presetId];
        for (const std::string& key : set.keys()) {
            if (set[key] != piece["id"]) continue;
            set.erase(key);
            inPresets = true;
        }
    }
    if (inPresets) lord::tellPresets(c);
    madeOrLost(c);
    if (gemsBack) c.pushAfterReply("eob", describeAll(c));
    return {{"equipment", listEquipment(c)},
            {"material", list(c, kMaterials)},
            {"core", list(c, kCores)},
            {"piece", list(c, kPieces)},
            {"decompose_reward", {{"item_array", given}}}};
}

/// The showroom raises a piece by one quality for the step's building level ("building_upto" of the next quality,
/// type;level) and its items and materials ("item_upto", id;count|...). Everything is checked before anything is taken.
/// The quality to which an upgrade raises a piece: the next.
int64_t raisedQuality(const Json& piece) { return piece["equipment_quality"].asInt() + 1; }

Json upgrade(Context& c) {
    Json& piece = requirePiece(c, c.params["equipment_key"]);
    const int64_t quality = piece["equipment_quality"].asInt();
    require(quality < kHighestColor, kTopQuality);
    const Json& row = c.table("equipment")[piece["equipment_id"]];
    const std::string step = std::to_string(quality + 2);
    const Json building = row["building_upto" + step].split(';');
    if (building.size() == 2)
        require(city::level(c, building.at(0).asInt()) >= building.at(1).asInt(), city::kMissingBuildings);
    std::vector<std::tuple<bool, int32_t, int64_t>> costs;
    for (const Json& entry : row["item_upto" + step].split('|')) {
        const Json pair = entry.split(';');
        require(pair.size() == 2, kTooFewMaterials);
        const auto id = static_cast<int32_t>(pair.at(0).asInt());
        const int64_t count = pair.at(1).asInt();
        const bool isItem = c.table("item").has(id);
        require(count > 0 && (isItem ? items::count(c, id) : held(c, kMaterials, id)) >= count, kTooFewMaterials);
        costs.emplace_back(isItem, id, count);
    }
    // The stacks of the bag that the step took, as they are left.
    Json spent = Json::array();
    for (const auto& [isItem, id, count] : costs) {
        if (isItem) {
            spent.push(items::take(c, id, count));
        } else {
            take(c, kMaterials, id, count);
        }
    }
    if (!spent.empty()) items::pushBag(c);
    piece["equipment_quality"] = raisedQuality(piece);
    effects::refresh(c);
    return {{"equipment", listEquipment(c)}, {"material", list(c, kMaterials)}, {"item_list", spent}};
}

std::string socketKey(const Json& position) {
    const int64_t socket = position.asInt();
    require(socket >= 1 && socket <= kSockets, kBadSocket);
    return "gem" + std::to_string(socket);
}

/// The effect that opens the fourth socket, by equipment type, of plain and of core equipment.
constexpr std::array<int32_t, 5> kFourthSocketEffects = {88, 85, 86, 87, 89};
constexpr std::array<int32_t, 5> kCoreFourthSocketEffects = {83, 80, 81, 82, 84};

bool hasFourthSocket(Context& c, const Json& piece) {
    const Json& row = c.table("equipment")[piece["equipment_id"]];
    const int64_t type = row["type"].asInt();
    if (type < 0 || type >= std::ssize(kFourthSocketEffects)) return false;
    const auto& effects = row["type_core"].asInt() == 1 ? kCoreFourthSocketEffects : kFourthSocketEffects;
    return effects::total(c, effects.at(static_cast<size_t>(type))) >= 1;
}

/// The gem of the player's stack whose record id the game names: the game sends its stack's record, not the gem.
const Json& gemOfStack(Context& c, const Json& recordId) {
    for (const Json& stack : reading(stacks(c, kGems)).values()) {
        if (stack["id"] == recordId) return c.table("gem").require(stack["gem_id"]);
    }
    refuse(status::kLogicError, kTooFewMaterials);
}

/// A gem of slot kind 1 goes only into the fourth socket, which the player's research opens; the others into the
/// first three.
int64_t gemToInlay(Context& c) {
    const Json& piece = requirePiece(c, c.params["equipment_id"]);
    require(piece[socketKey(c.params["gem_position"])].asInt() == 0, kBadSocket);
    const Json& gem = gemOfStack(c, c.params["gem_id"]);
    const bool fourth = c.params["gem_position"].asInt() == kSockets;
    require(!fourth || hasFourthSocket(c, piece), kBadSocket);
    require((gem["slot"].asInt() == 1) == fourth, kBadSocket);
    return gem["id"].asInt();
}

Json inlayGem(Context& c) {
    const int64_t gem = gemToInlay(c);
    take(c, kGems, gem, 1);
    requirePiece(c, c.params["equipment_id"])[socketKey(c.params["gem_position"])] = gem;
    effects::refresh(c);
    return {{"equipment", listEquipment(c)}, {"gem", list(c, kGems)}};
}

/// The gem goes back to its stack. A removal with a tool ("pay_item") spends the tool, or buys it ("purchase").
/// The gem in the socket that the request names, which taking it out gives back.
int64_t gemInSocket(Context& c) {
    const Json& piece = requirePiece(c, c.params["equipment_id"]);
    const int64_t gem = piece[socketKey(c.params["gem_position"])].asInt();
    require(gem != 0, kBadSocket);
    return gem;
}

Json removeGem(Context& c) {
    const int64_t gem = gemInSocket(c);
    Json& piece = requirePiece(c, c.params["equipment_id"]);
    const auto tool = static_cast<int32_t>(c.params["pay_item"].asInt());
    if (tool != 0) items::spend(c, tool, c.params["purchase"].asBool());
    give(c, kGems, gem, 1);
    piece[socketKey(c.params["gem_position"])] = 0;
    effects::refresh(c);
    Json reply{{"equipment", listEquipment(c)}, {"gem", list(c, kGems)}};
    // A tool is used up as any item is, one of it, and gives nothing of its own.
    if (tool != 0) reply.merge({{"item_id", tool}, {"item_nums", 1}, {"reward_content", Json::object()}});
    return reply;
}

// --- Wearing

std::string positionKey(const Json& position) {
    const int64_t number = position.asInt();
    require(number >= 1 && number <= std::ssize(kPositionTypes), kBadPosition);
    return "pos" + std::to_string(number);
}

/// Puts a piece on in a set of positions, taking it off another position of the same set.
void wear(Context& c, Json& set) {
    const std::string key = positionKey(c.params["position"]);
    const Json& piece = requirePiece(c, c.params["equipment_id"]);
    const int64_t type = c.table("equipment")[piece["equipment_id"]]["type"].asInt();
    require(type == kPositionTypes.at(static_cast<size_t>(c.params["position"].asInt() - 1)), kBadPosition);
    for (const std::string& other : set.keys()) {
        if (set[other] == piece["id"]) set.erase(other);
    }
    set[key] = piece["id"];
}

/// What the client reads of a set: each position's piece, none in it told as a piece of all noughts, and whether the
/// seventh is open.
Json describeSet(Context& c, const Json& set) {
    static const Json kNone{{"id", 0},   {"equipment_id", 0}, {"equipment_quality", 0}, {"gem1", 0}, {"gem2", 0},
                            {"gem3", 0}, {"gem4", 0}};
    Json described{{"pos7_unlock", true}};
    for (int32_t position = 1; position <= std::ssize(kPositionTypes); ++position)
        described["pos" + std::to_string(position)] = kNone;
    for (const std::string& key : set.keys()) {
        if (equipment(c).has(set[key])) described[key] = reading(equipment(c))[set[key]];
    }
    return described;
}

/// A piece of core equipment begins to wear out when it is first put on. The answer tells only what the hero wears,
/// so the client hears of the piece's new end with the forge's data, ahead of it.
Json putOn(Context& c) {
    wear(c, forge(c)["worn"]);
    Json& piece = equipment(c)[c.params["equipment_id"]];
    const bool starts =
        piece["duration"].asInt() >= 1 && piece["timestamp"].asInt() == 0 && isCore(c, piece["equipment_id"]);
    if (starts) piece["timestamp"] = c.now + piece["duration"].asInt() * kSecondMs;
    effects::refresh(c);
    if (starts) c.push("eob", describeAll(c));
    return {{"general_equipment", describeSet(c, forge(c)["worn"])}};
}

Json takeOff(Context& c) {
    forge(c)["worn"].erase(positionKey(c.params["position"]));
    effects::refresh(c);
    return {{"general_equipment", describeSet(c, forge(c)["worn"])}};
}

Json& preset(Context& c) {
    require(c.params["presets_id"].asInt() >= 1, kBadPosition);
    return forge(c)["presets"][c.params["presets_id"]];
}

/// The preset's own status is the lord's business; it is reported as it stands.
Json describePreset(Context& c, const Json& set) {
    const Json* lordPreset = reading(c.player)["hero_presets"]["list"].find("id", c.params["presets_id"]);
    return {{"presets_id", c.params["presets_id"]},
            {"status", lordPreset ? (*lordPreset)["status"].asInt() : 0},
            {"hero_equipment", describeSet(c, set)}};
}

/// Filling an empty place of a preset is free; changing a filled one, or emptying it, spends one preset change, or
/// its price where the lord holds none: the client buys it on the spot with the change.
constexpr int32_t kPresetChangeItem = 1000211;

void spendPresetChange(Context& c) { items::spend(c, kPresetChangeItem, items::count(c, kPresetChangeItem) < 1); }

/// A place is filled while the piece that it names is the lord's; one broken up leaves it empty, as it is shown.
bool isFilled(Context& c, const Json& set, const std::string& key) {
    return set.has(key) && reading(equipment(c)).has(set[key]);
}

/// The preset's places once the piece asked for is put in the place asked for.
Json presetWorn(Context& c) {
    Json changed = preset(c);
    wear(c, changed);
    return changed;
}

Json putOnPreset(Context& c) {
    Json& set = preset(c);
    const Json changed = presetWorn(c);
    // A filled place changed costs its item; the piece that it holds put there again changes nothing.
    if (isFilled(c, set, positionKey(c.params["position"])) && !changed.sameText(set)) spendPresetChange(c);
    set = changed;
    return describePreset(c, set);
}

/// The place of the preset that a removal empties, one that holds a piece.
std::string placeToEmpty(Context& c) {
    const std::string key = positionKey(c.params["position"]);
    require(isFilled(c, preset(c), key), kBadPosition);
    return key;
}

Json takeOffPreset(Context& c) {
    const std::string key = placeToEmpty(c);
    Json& set = preset(c);
    spendPresetChange(c);
    set.erase(key);
    return describePreset(c, set);
}

// --- Magic formulas

Json& formulas(Context& c) {
    Json& owned = forge(c)["formulas"];
    if (!owned.isArray()) owned = Json::array();
    return owned;
}

Json ownedFormulas(Context& c) { return {{"user_magic_formula", formulas(c)}}; }

// A formula's "unlock_type": what its "unlock_param" asks for ("id;amount" entries).
enum FormulaUnlock : int32_t { kByResearch = 0, kByItems = 1, kByBuilding = 2 };

/// The "id;amount" entries of a formula's column.
std::vector<std::pair<int32_t, int64_t>> formulaEntries(const Json& column) {
    std::vector<std::pair<int32_t, int64_t>> entries;
    for (const Json& entry : column.split('|')) {
        const Json parts = entry.split(';');
        if (parts.size() != 2) continue;
        entries.emplace_back(static_cast<int32_t>(parts.at(0).asInt()), parts.at(1).asInt());
    }
    return entries;
}

/// Takes every item of the entries, or refuses before any is taken when one is short; the bag is pushed.
void spendItems(Context& c, const std::vector<std::pair<int32_t, int64_t>>& entries) {
    for (const auto& [item, amount] : entries) require(items::count(c, item) >= amount, kTooFewMaterials);
    for (const auto& [item, amount] : entries) {
        if (amount > 0) items::take(c, item, amount);
    }
    items::pushBag(c);
}

/// The formulas that the lord knows once he learns the one of `row`.
Json formulasLearned(Context& c, const Json& row) {
    Json learned = formulas(c);
    learned.push(row["id"].asInt());
    return learned;
}

/// The row of the formula that an unlock asks for, one that the lord does not know yet.
const Json& formulaToLearn(Context& c) {
    const Json& row = c.table("magic_formula").require(c.params["magic_formula_id"]);
    require(!formulas(c).contains(row["id"].asInt()), kBadFormula);
    return row;
}

/// A formula is learned once, when its research or buildings stand high enough, or for its items.
Json unlockFormula(Context& c) {
    const Json& row = formulaToLearn(c);
    const auto needs = formulaEntries(row["unlock_param"]);
    const int64_t type = row["unlock_type"].asInt();
    require(!needs.empty() && type >= kByResearch && type <= kByBuilding, kBadFormula);
    if (type == kByItems) {
        spendItems(c, needs);
    } else {
        const std::map<int32_t, int32_t> researched =
            type == kByResearch ? research::levels(c) : std::map<int32_t, int32_t>{};
        for (const auto& [id, level] : needs) {
            if (type == kByBuilding) {
                require(city::level(c, id) >= level, city::kMissingBuildings);
            } else {
                const auto found = researched.find(id);
                require(found != researched.end() && found->second >= level, research::kMissingPrerequisites);
            }
        }
    }
    formulas(c) = formulasLearned(c, row);
    return ownedFormulas(c);
}

/// How long a formula lasts, as its window shows it: its time lengthened by the percent of the duration effect.
int64_t formulaSeconds(Context& c, const Json& row) {
    return static_cast<int64_t>(row["time"].asDouble() * ((shareOf(c, kFormulaDuration).percent + kWhole) / kWhole));
}

/// What a formula takes of one of its items, as its window counts it: the cost effect, where its "param2" is empty
/// or names the item anywhere in its text, changes the count by its flat value and then by its percent.
std::vector<std::pair<int32_t, int64_t>> formulaCosts(Context& c, const Json& row) {
    auto entries = formulaEntries(row["cost"]);
    const std::string covered = c.table("effect")[kFormulaCost]["param2"].asString();
    const Share share = shareOf(c, kFormulaCost);
    for (auto& [item, count] : entries) {
        if (!covered.empty() && covered.find(std::to_string(item)) == std::string::npos) continue;
        const double base = std::max(0.0, static_cast<double>(count) + share.value);
        count = static_cast<int64_t>(std::ceil(base * std::max(0.0, (share.percent + kWhole) / kWhole)));
    }
    return entries;
}

/// What a piece holds of the formula of `row` that goes on it now: the formula, its time and its end.
Json formulaAtWork(Context& c, const Json& row) {
    const int64_t seconds = formulaSeconds(c, row);
    return {{"magic_formula_id", row["id"].asInt()}, {"duration", seconds}, {"timestamp", c.now + seconds * kSecondMs}};
}

/// A learned formula goes on a piece for its time, for its cost in items; it takes the place of one at work there.
/// The row of the formula that a use asks for, one that the lord knows, for a piece that it may go on.
const Json& formulaToUse(Context& c) {
    const Json& row = c.table("magic_formula").require(c.params["magic_formula_id"]);
    require(formulas(c).contains(row["id"].asInt()), kBadFormula);
    // A core piece's time is its own wearing out, which the formula's would overwrite; the magic house lists none.
    require(!isCore(c, requirePiece(c, c.params["equipment_id"])["equipment_id"]), kBadFormula);
    return row;
}

Json useFormula(Context& c) {
    const Json& row = formulaToUse(c);
    spendItems(c, formulaCosts(c, row));
    requirePiece(c, c.params["equipment_id"]).merge(formulaAtWork(c, row));
    effects::refresh(c);
    return {{"equipment", listEquipment(c)}};
}

Json resetNewFlags(Context& c) {
    for (const Json& id : c.params["equipment_ids"]) {
        if (equipment(c).has(id)) equipment(c)[id]["new_flag"] = 0;
    }
    return {{"equipment_ids", c.params["equipment_ids"]}};
}

Json describeAll(Context& c) {
    return {{"general_equipment", describeSet(c, forge(c)["worn"])},
            {"equipment_forge_queue", describeQueue(c)},
            {"equipment", listEquipment(c)},
            {"material", list(c, kMaterials)},
            {"gem", list(c, kGems)},
            {"equipment_bag_limit", bagLimit(c)},
            {"piece", list(c, kPieces)},
            {"core", list(c, kCores)},
            {"forge_piece_nums", kPieceSlots},
            {"material_level_max", kHighestColor},
            {"gem_level_max", kHighestColor},
            {"core_level_max", kHighestColor},
            {"piece_level_max", kHighestColor}};
}

// --- What the worn equipment grants

/// A core piece's effects as stored: a JSON object of effect id to value, in text; "effect;value|..." in older saves.
void addStoredEffects(effects::Amounts& amounts, const Json& stored) {
    const std::string text = stored.asString();
    if (!text.starts_with('{')) return effects::addCell(amounts, stored);
    const Json parsed = Json::parse(text).value_or(Json::object());
    for (const auto& [id, value] : parsed.members())
        amounts[static_cast<int32_t>(Json(id).asInt())] += value.asDouble();
}

effects::Amounts wornGrant(Context& c) {
    effects::Amounts amounts;
    const Json& worn = forge(c)["worn"];
    for (const std::string& key : worn.keys()) {
        const Json& piece = reading(equipment(c))[worn[key]];
        if (piece.isNull()) continue;
        const Json& row = c.table("equipment")[piece["equipment_id"]];
        const bool running = piece["timestamp"].asInt() > c.now;
        if (row["type_core"].asInt() != 1) {
            effects::addColumns(amounts, row["effect"],
                                row["value" + std::to_string(piece["equipment_quality"].asInt() + 1)]);
        } else if (running) {
            // Core equipment gives what its core and pieces rolled, until it has worn out.
            addStoredEffects(amounts, piece["effect"]);
        }
        for (int32_t socket = 1; socket <= kSockets; ++socket) {
            const Json& gem = piece["gem" + std::to_string(socket)];
            if (gem.asInt() != 0) effects::addCell(amounts, c.table("gem")[gem]["effects"]);
        }
        if (running && piece["magic_formula_id"].asInt() != 0)
            effects::addCell(amounts, c.table("magic_formula")[piece["magic_formula_id"]]["effect"]);
    }
    return amounts;
}

/// The pieces worn, each with whether its formula still works.
Json wornRead(Context& c) {
    const Json& worn = std::as_const(c.player)["forge"]["worn"];
    Json read = Json::array({worn});
    for (const std::string& key : worn.keys()) {
        const Json& piece = std::as_const(c.player)["forge"]["equipment"][worn[key]];
        read.push(Json::array({piece, piece["timestamp"].asInt() > c.now}));
    }
    return read;
}

const effects::SourceRegistration kWornEquipment("equipment", wornGrant, wornRead);

/// The forge takes a finer core every four levels.
effects::Amounts coreQualityGrant(Context& c) {
    const int32_t forgeLevel = city::level(c, kForgeType);
    if (forgeLevel < 1) return {};
    return {{kCoreQualityLimit, forgeLevel / kForgeLevelsPerCoreQuality + 1}};
}

const effects::SourceRegistration kCoreForgeQualities("building", coreQualityGrant, effects::readBuildings);

// --- What the showroom's sets grant

constexpr size_t kSetPlaces = 7;
constexpr int32_t kDisplayLevels = 6;
/// Display level N of every set opens with this effect plus N, which the showroom's levels grant.
constexpr int32_t kDisplayOpening = 33;

/// The display level that a set reaches with the pieces that the player owns, worn or not: each of its seven places
/// takes the best piece of its equipment that no other place took, and the lowest quality among them opens the levels
/// up to one above it, of those that the showroom has opened. 0 while a place stays empty or no level is open.
int32_t reachedLevel(Context& c, const Json& set, const effects::Amounts& opened) {
    const Json places = set["gear"].split('|');
    if (places.size() < kSetPlaces) return 0;
    const Json& owned = reading(equipment(c));
    const std::vector<std::string> keys = owned.keys();
    std::vector<std::string> taken;
    int64_t lowest = kHighestColor;
    for (size_t place = 0; place < kSetPlaces; ++place) {
        const std::string* best = nullptr;
        for (const std::string& key : keys) {
            const Json& piece = owned[key];
            if (piece["equipment_id"].asInt() != places.at(place).asInt() ||
                std::ranges::find(taken, key) != taken.end())
                continue;
            if (!best || piece["equipment_quality"].asInt() > owned[*best]["equipment_quality"].asInt()) best = &key;
        }
        if (!best) return 0;
        taken.push_back(*best);
        lowest = std::min(lowest, owned[*best]["equipment_quality"].asInt());
    }
    for (int32_t level = kDisplayLevels; level >= 1; --level) {
        const auto opening = opened.find(kDisplayOpening + level);
        if (opening != opened.end() && opening->second >= 1 && lowest >= level - 1) return level;
    }
    return 0;
}

/// Every set grants the effects of the display level that it reaches.
effects::Amounts setsGrant(Context& c) {
    effects::Amounts amounts;
    if (reading(equipment(c)).empty()) return amounts;
    const effects::Amounts opened = city::buildingEffects(c);
    for (const Json& set : c.table("gear_set")) {
        if (const int32_t level = reachedLevel(c, set, opened); level > 0)
            effects::addColumns(amounts, set["effect" + std::to_string(level)], set["value" + std::to_string(level)]);
    }
    return amounts;
}

/// The pieces owned, and the buildings that open the display levels.
Json setsRead(Context& c) {
    return Json::array({std::as_const(c.player)["forge"]["equipment"], effects::readBuildings(c)});
}

const effects::SourceRegistration kShowroomSets("equipment", setsGrant, setsRead);

// --- Hooks

/// A developed city's forge has every material of the two plainest colours but silk, which is bought.
constexpr int64_t kBoughtMaterialType = 5;

/// A developed city has a stock of each material, gems, a core with its pieces, and a sword on.
void develop(Context& c) {
    for (const Json& material : c.table("material")) {
        if (material["color"].asInt() <= 1 && material["type"].asInt() != kBoughtMaterialType)
            give(c, kMaterials, material["id"].asInt(), 6);
    }
    for (const Json& gem : c.table("gem")) {
        if (gem["color"].asInt() == 0) give(c, kGems, gem["id"].asInt(), 2);
    }
    for (const Json& core : c.table("core")) give(c, kCores, core["id"].asInt(), 1);
    for (const Json& piece : c.table("piece")) give(c, kPieces, piece["id"].asInt(), 2);
    const Json& sword = makePiece(c, c.table("equipment").find({{"type", kPositionTypes[4]}})["id"].asInt(), 1);
    forge(c)["worn"]["pos5"] = sword["id"];
}

void join(Context& c, Json& reply) {
    reply["queue"]["equipment_forge_queue"] = Json::array({describeQueue(c)});
    reply["general"]["equipment"] = describeSet(c, forge(c)["worn"]);
}

/// A speed-up that leaves the job running tells the client of the queue's new end.
void tellSpedUp(Context& c, const Json& /*queue*/) { c.push("eob", describeAll(c)); }

const bool kToldOfSpeedUps = (city::onSpedUp(city::kForgeQueues, tellSpedUp), true);

const Registration kForge({
    .name = "forge",
    .commands =
        {
            {"ob", describeAll},
            {"ef", forgeEquipment},
            {"efi", forgeEquipmentAtOnce},
            {"ecf", forgeCore},
            {"ecfi", forgeCoreAtOnce},
            {"efc", collect},
            {"cef", cancel},
            {"eqmc", [](Context& c) { return compose(c, kMaterials, "material"); }},
            {"egc", [](Context& c) { return compose(c, kGems, "gem"); }},
            {"ecc", [](Context& c) { return compose(c, kCores, "core"); }},
            {"epc", [](Context& c) { return compose(c, kPieces, "piece"); }},
            {"ed", decompose},
            {"eup", upgrade},
            {"eig", inlayGem},
            {"erg", removeGem},
            {"ep", putOn},
            {"eu", takeOff},
            {"pep", putOnPreset},
            {"peu", takeOffPreset},
            {"egfi", ownedFormulas},
            {"umf", unlockFormula},
            {"emf", useFormula},
            {"ernf", resetNewFlags},
        },
    // A material, gem, core or piece found, as a hunt or a chest gives one; {"given"} is false for an id of no kind.
    .operations = {{"give to forge",
                    [](Context& c) {
                        return Json{{"given", forge::giveStack(c, c.params["id"].asInt(), c.params["count"].asInt())}};
                    }}},
    // A forge of equipment, priced on what it asks for without taking its materials or drawing its quality.
    .prices = {{"ef",
                [](Context& c) {
                    const Json& row = c.table("equipment").require(c.params["equipment_id"]);
                    return takingPrice(goldCell(discountedGold(c, row["gold"].asInt())),
                                       materialsTaken(chosenMaterials(c)));
                }},
               {"efi",
                [](Context& c) {
                    const Json& row = c.table("equipment").require(c.params["equipment_id"]);
                    const std::map<int64_t, int64_t> chosen = chosenMaterials(c);
                    const double seconds = forgeSeconds(c, row, chosen);
                    return takingPrice(priceAtOnce(c, discountedGold(c, row["gold"].asInt()), pricedSeconds(seconds)),
                                       materialsTaken(chosen));
                }},
               // A forge around a core, priced on the core and the pieces that it names without taking them or
               // drawing their effects.
               {"ecf", [](Context& c) { return takingPrice(priceOfCoreForge(c, false), coreForgeTakes(c)); }},
               {"ecfi", [](Context& c) { return takingPrice(priceOfCoreForge(c, true), coreForgeTakes(c)); }}},
    // The materials that a decomposition gives back with the gems of its sockets, and the gem that comes out of its
    // socket.
    .gifts = {{"ed",
               [](Context& c) {
                   Json goods = Json::array();
                   for (const Json& material : decomposition(c))
                       goods.push(goodOf("forge materials", material["id"], material["nums"].asInt()));
                   for (const int64_t gem : socketGems(c)) goods.push(goodOf("forge gems", gem, 1));
                   return goods;
               }},
              {"erg", [](Context& c) { return Json::array({goodOf("forge gems", gemInSocket(c), 1)}); }},
              // The quality that an upgrade leaves its piece at.
              {"eup",
               [](Context& c) {
                   const Json& piece = requirePiece(c, c.params["equipment_key"]);
                   return Json::array({stateDue(
                       fmt::format("player.forge.equipment.{}.equipment_quality", c.params["equipment_key"].asString()),
                       raisedQuality(piece))});
               }},
              // The gem that an inlay leaves in its socket.
              {"eig",
               [](Context& c) {
                   const int64_t gem = gemToInlay(c);
                   return Json::array(
                       {stateDue(fmt::format("player.forge.equipment.{}.{}", c.params["equipment_id"].asString(),
                                             socketKey(c.params["gem_position"])),
                                 gem)});
               }},
              // A preset's places with the piece put in one, or with one emptied.
              {"pep",
               [](Context& c) {
                   return Json::array({stateDue(
                       fmt::format("player.forge.presets.{}", c.params["presets_id"].asString()), presetWorn(c))});
               }},
              {"peu",
               [](Context& c) {
                   return Json::array({stateDue(
                       fmt::format("player.forge.presets.{}.{}", c.params["presets_id"].asString(), placeToEmpty(c)),
                       Json())});
               }},
              // The formulas known once one is learned, and what a piece holds of one that goes on it.
              {"umf",
               [](Context& c) {
                   return Json::array({stateDue("player.forge.formulas", formulasLearned(c, formulaToLearn(c)))});
               }},
              {"emf",
               [](Context& c) {
                   const Json& row = formulaToUse(c);
                   Json dues = Json::array();
                   const Json atWork = formulaAtWork(c, row);
                   for (const auto& [field, value] : atWork.members())
                       dues.push(stateDue(
                           fmt::format("player.forge.equipment.{}.{}", c.params["equipment_id"].asString(), field),
                           value));
                   return dues;
               }}},
    .onDevelop = develop,
    .onJoin = join,
});

}  // namespace

Json forge::describeWorn(Context& c) { return describeSet(c, c.player["forge"]["worn"]); }

Json forge::describeBare(Context& c) { return describeSet(c, Json::object()); }

bool forge::giveStack(Context& c, int64_t id, int64_t count) {
    for (const Kind* kind : {&kMaterials, &kGems, &kCores, &kPieces}) {
        if (c.table(kind->table)[id].isNull()) continue;
        give(c, *kind, id, count);
        c.push("eob", describeAll(c));
        return true;
    }
    return false;
}

void forge::makeRoom(Context& c, const Json& chest, int64_t chests) {
    Json& room = c.player["forge"]["room"];
    room = room.asInt() + chest["para2"].asInt() * chests;
    c.push("eob", describeAll(c));
}

void forge::givePiece(Context& c, int64_t equipmentId, int64_t quality) {
    c.table("equipment").require(equipmentId);
    makePiece(c, equipmentId, quality);
    madeOrLost(c);
    c.push("eob", describeAll(c));
}

Json forge::describePresetSet(Context& c, const Json& presetId) {
    const Json& set = reading(c.player)["forge"]["presets"][presetId];
    return describeSet(c, set.isObject() ? set : Json::object());
}

}  // namespace sandbox
