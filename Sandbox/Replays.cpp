#include "Sandbox/Replays.h"

#include "Sandbox/Tables.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace sandbox {
namespace {

struct Sink {
    std::mutex mutex;
    std::function<void(Replay)> sink;
};

Sink& sink() {
    static Sink shared;
    return shared;
}

/// Every number under `value` by its path ("items.1000411").
void flatten(const Json& value, const std::string& path, std::map<std::string, int64_t>& numbers) {
    if (value.isNumber()) {
        numbers[path] = value.asInt();
        return;
    }
    for (const auto& [key, member] : value.members()) flatten(member, path.empty() ? key : path + "." + key, numbers);
}

/// The members that count what a player has claimed, wherever a feature keeps them: a count, a flag, or what has
/// been claimed by id.
constexpr std::string_view kClaimKeys[] = {"claimed", "claims", "rewarded", "used"};

/// A count of claims as a number: a count or a flag as it stands, a list or record by its size.
int64_t claimCount(const Json& value) {
    if (value.isNumber()) return value.asInt();
    if (value.isObject() || value.isArray()) return static_cast<int64_t>(value.size());
    return value.asBool() ? 1 : 0;
}

/// The claims that differ between two states of a player, each by its path. Only what an edit has touched is looked
/// at: a part that both still share is the same.
void compareClaims(const Json& was, const Json& is, const std::string& path, bool anyChange,
                   std::vector<std::string>& changes) {
    if (was.sharesContent(is)) return;
    std::set<std::string> keys;
    for (const Json* value : {&was, &is}) {
        for (std::string& key : value->keys()) keys.insert(std::move(key));
    }
    for (const std::string& key : keys) {
        const Json& from = was[key];
        const Json& to = is[key];
        if (from.sharesContent(to)) continue;
        const std::string at = path.empty() ? key : path + "/" + key;
        if (std::ranges::find(kClaimKeys, key) != std::end(kClaimKeys) && !from.isString() && !to.isString()) {
            const int64_t before = claimCount(from);
            const int64_t after = claimCount(to);
            if (after < before || (anyChange && after != before))
                changes.push_back(fmt::format("claimed.{} {} -> {}", at, before, after));
        } else if (from.isObject() || to.isObject()) {
            compareClaims(from, to, at, anyChange, changes);
        }
    }
}

/// A lord's state, or the state of which a record given alone is the player's own.
Json lordOf(const Json& state) { return state.has("player") ? state : Json{{"player", state}}; }

/// The player's own record in a lord's state, or the record itself where it is given alone.
const Json& playerOf(const Json& state) { return state.has("player") ? state["player"] : state; }

/// Counts a holding at the steps of its path from `at` on into `held`, by the ids that its "#" steps pass.
void countHolding(const Holding& holding, const Json& value, const std::vector<std::string_view>& steps, size_t step,
                  Json& held) {
    if (step == steps.size()) {
        if (!holding.by.empty()) {
            if (value.isObject()) {
                Json& count = held[value[holding.by].asString()];
                count = count.asInt() + 1;
            }
        } else if (value.isNumber()) {
            held = static_cast<int64_t>(std::floor(value.asDouble()));
        }
        return;
    }
    if (steps[step] == "#") {
        for (const auto& [id, member] : value.members()) {
            Json& into = holding.by.empty() || step + 1 < steps.size() ? held[id] : held;
            countHolding(holding, member, steps, step + 1, into);
        }
        return;
    }
    if (value.isObject()) {
        for (const auto& [key, member] : value.members()) {
            if (key == steps[step]) countHolding(holding, member, steps, step + 1, held);
        }
    }
}

/// Every value at the steps of a mark under `value`, by its path with the ids and places that its "#" and "[]" pass,
/// and the records in which its last step was looked for.
void collectMarked(const Json& value, std::string_view steps, const std::string& path,
                   std::map<std::string, const Json*>& found, std::set<std::string>& records) {
    if (steps.empty()) {
        found[path] = &value;
        return;
    }
    const size_t dot = std::min(steps.find('.'), steps.size());
    std::string_view step = steps.substr(0, dot);
    const std::string_view rest = dot < steps.size() ? steps.substr(dot + 1) : std::string_view();
    const bool each = step.ends_with("[]");
    if (each) step.remove_suffix(2);
    const auto descend = [&](const Json& member, const std::string& at) {
        if (!each) return collectMarked(member, rest, at, found, records);
        for (size_t index = 0; member.isArray() && index < member.size(); ++index)
            collectMarked(member.at(index), rest, fmt::format("{}[{}]", at, index), found, records);
    };
    if (!value.isObject()) return;
    if (rest.empty() && !each) records.insert(path);
    for (const auto& [key, member] : value.members()) {
        if (step == "#" || key == step) descend(member, path.empty() ? key : path + "." + key);
    }
}

/// Whether a mark's value is what a record starts with: nothing claimed yet.
bool isUnmarked(const Json* value) {
    if (!value || value->isNull()) return true;
    if (value->isNumber()) return value->asInt() == 0;
    if (value->isString()) return value->asString().empty();
    if (value->isObject() || value->isArray()) return value->empty();
    return !value->asBool();
}

/// The marks of `kClaimMarks` that differ between two states of a lord (`lordState`), each once. A record that comes
/// with its mark unset (a letter that arrives) or goes whole (a letter deleted, or the oldest that a full folder lets
/// go) claims nothing; a mark that comes or goes in a record that stays does, whatever its value.
void compareMarks(const Json& was, const Json& is, std::vector<std::string>& changes) {
    if (was.sharesContent(is)) return;
    for (std::string_view mark : kClaimMarks) {
        std::map<std::string, const Json*> before;
        std::map<std::string, const Json*> after;
        std::set<std::string> recordsBefore;
        std::set<std::string> recordsAfter;
        collectMarked(was, mark, "", before, recordsBefore);
        collectMarked(is, mark, "", after, recordsAfter);
        std::set<std::string> paths;
        for (const auto* values : {&before, &after}) {
            for (const auto& entry : *values) paths.insert(entry.first);
        }
        const bool changed = std::ranges::any_of(paths, [&](const std::string& path) {
            const Json* from = before.contains(path) ? before[path] : nullptr;
            const Json* to = after.contains(path) ? after[path] : nullptr;
            if (from && to) return !from->sameText(*to);
            const std::string record = path.substr(0, path.rfind('.'));
            if (to) return !isUnmarked(to) || recordsBefore.contains(record);
            return recordsAfter.contains(record);
        });
        if (changed) changes.push_back(fmt::format("claimed.{}", mark));
    }
}

/// The store's orders that credited the lord, which his state lists (`lordState`), as claims.
void compareOrders(const Json& before, const Json& after, bool anyChange, std::vector<std::string>& changes) {
    const size_t was = before["orders"].size();
    const size_t is = after["orders"].size();
    if (is < was || (anyChange && is != was)) changes.push_back(fmt::format("claimed.orders {} -> {}", was, is));
}

enum class Direction { kLess, kMore, kAny };

/// The holdings that changed in the direction between two states, in words.
std::vector<std::string> holdingChanges(const Json& before, const Json& after, Direction direction) {
    std::map<std::string, int64_t> was;
    std::map<std::string, int64_t> is;
    flatten(holdings(before), "", was);
    flatten(holdings(after), "", is);
    std::set<std::string> paths;
    for (const auto* numbers : {&was, &is}) {
        for (const auto& entry : *numbers) paths.insert(entry.first);
    }
    std::vector<std::string> changes;
    for (const std::string& path : paths) {
        const int64_t from = was.contains(path) ? was[path] : 0;
        const int64_t to = is.contains(path) ? is[path] : 0;
        const bool counts = direction == Direction::kLess   ? to < from
                            : direction == Direction::kMore ? to > from
                                                            : to != from;
        if (counts) changes.push_back(fmt::format("{} {} -> {}", path, from, to));
    }
    return changes;
}

/// The paths of what differs between two values; an item added to an array is "[+]", whatever its place, so that two
/// plays that add the same kind of item change the same paths.
void diffPaths(const Json& was, const Json& is, const std::string& path, size_t most, std::set<std::string>& paths) {
    if (paths.size() >= most || was.sharesContent(is)) return;
    static const Json kNothing;
    if (was.isObject() || is.isObject()) {
        if (!(was.isObject() || was.isNull()) || !(is.isObject() || is.isNull())) {
            paths.insert(path);
            return;
        }
        std::map<std::string, const Json*> from;
        std::map<std::string, const Json*> to;
        for (const auto& [key, member] : was.members()) from.emplace(key, &member);
        for (const auto& [key, member] : is.members()) to.emplace(key, &member);
        std::set<std::string> keys;
        for (const auto* members : {&from, &to}) {
            for (const auto& entry : *members) keys.insert(entry.first);
        }
        // An empty record that comes or goes changes no member, but changes the state.
        if (keys.empty() && was.isNull() != is.isNull()) paths.insert(path);
        for (const std::string& key : keys) {
            const Json& a = from.contains(key) ? *from[key] : kNothing;
            const Json& b = to.contains(key) ? *to[key] : kNothing;
            diffPaths(a, b, path + "." + key, most, paths);
        }
        return;
    }
    if (was.isArray() && is.isArray()) {
        for (size_t index = 0; index < std::max(was.size(), is.size()); ++index) {
            diffPaths(index < was.size() ? was.at(index) : kNothing, index < is.size() ? is.at(index) : kNothing,
                      index < was.size() ? fmt::format("{}[{}]", path, index) : path + "[+]", most, paths);
        }
        return;
    }
    if (!was.sameText(is)) paths.insert(path);
}

}  // namespace

Json lordState(const std::string& uid, const std::function<const Json&(const std::string& name)>& open,
               const std::vector<std::string>& alliances) {
    const Json& player = open("player/" + uid);
    Json state{{"player", player}, {"world/kingdoms", open("world/kingdoms")}};
    // The store's orders that credited him, each of which counts once: what a purchase claims.
    Json orders = Json::array();
    for (const auto& [order, credited] : open("world/orders").members()) {
        if (credited.asString() == uid) orders.push(order);
    }
    state["orders"] = orders;
    std::vector<std::string> named = alliances;
    if (named.empty()) named.push_back(player["user"]["alliance_id"].asString());
    for (const std::string& alliance : named) {
        if (alliance.empty()) continue;
        for (const char* kind : {"world/alliances", "world/alliance_monsters", "world/alliance_shops"}) {
            const Json& record = open(kind)[alliance];
            if (!record.isNull()) state[kind][alliance] = record;
        }
    }
    return state;
}

Json valueAt(const std::string& uid, const std::map<std::string, Json>& documents, std::string_view path) {
    static const Json kNothing;
    const size_t dot = std::min(path.find('.'), path.size());
    const std::string name(path.substr(0, dot));
    const auto document = documents.find(name == "player" ? "player/" + uid : name);
    if (document == documents.end()) return kNothing;
    const Json* value = &document->second;
    for (size_t from = dot + 1; from <= path.size() && dot < path.size();) {
        const size_t end = std::min(path.find('.', from), path.size());
        const std::string step(path.substr(from, end - from));
        if (value->isArray()) {
            const size_t index = std::strtoull(step.c_str(), nullptr, 10);
            value = index < value->size() ? &value->at(index) : &kNothing;
        } else {
            value = &(*value)[step];
        }
        from = end + 1;
    }
    return *value;
}

Json holdings(const Json& state) {
    const Json& lord = state.has("player") ? state : Json{{"player", state}};
    Json held = Json::object();
    for (const Holding& holding : kHoldings) {
        std::vector<std::string_view> steps;
        for (size_t from = 0; from <= holding.path.size();) {
            const size_t dot = std::min(holding.path.find('.', from), holding.path.size());
            steps.push_back(holding.path.substr(from, dot - from));
            from = dot + 1;
        }
        countHolding(holding, lord, steps, 0, held[holding.name]);
    }
    return held;
}

std::string compareHoldings(const Json& before, const Json& after, bool anyChange) {
    std::vector<std::string> changes = holdingChanges(before, after, anyChange ? Direction::kAny : Direction::kLess);
    compareClaims(playerOf(before), playerOf(after), "", anyChange, changes);
    if (anyChange) compareMarks(lordOf(before), lordOf(after), changes);
    compareOrders(before, after, anyChange, changes);
    return fmt::format("{}", fmt::join(changes, ", "));
}

std::string gainedHoldings(const Json& before, const Json& after) {
    return fmt::format("{}", fmt::join(holdingChanges(before, after, Direction::kMore), ", "));
}

Json changedHoldings(const Json& before, const Json& after) {
    std::map<std::string, int64_t> was;
    std::map<std::string, int64_t> is;
    flatten(holdings(before), "", was);
    flatten(holdings(after), "", is);
    for (const auto& [path, count] : was) is.try_emplace(path, 0);
    Json changes = Json::object();
    for (const auto& [path, count] : is) {
        const int64_t from = was.contains(path) ? was[path] : 0;
        if (count != from) changes[path] = count - from;
    }
    return changes;
}

namespace {

/// The goods of a cell of a price list that lists them ("1080001;2|1080002;1"), each so many times over, into a
/// holding.
void listGoods(const Json& cell, std::string_view holding, int64_t times, Json& into) {
    for (const Json& part : cell.split('|')) {
        const Json fields = part.split(';');
        if (fields.size() != 2) continue;
        into.push({{"holding", holding}, {"good", fields.at(0).asString()}, {"count", fields.at(1).asInt() * times}});
    }
}

}  // namespace

Json dueOf(const Goods& goods, const Json& params, const Json& row) {
    const Json& asked = params[goods.count];
    const int64_t count = asked.isNull() ? 1 : asked.asInt();
    Json due{{"gives", Json::array()}, {"pays", Json::array()}};
    if (goods.listed) {
        listGoods(row[goods.good], goods.gives, count, due["gives"]);
        listGoods(row[goods.price], goods.pays, count, due["pays"]);
        return due;
    }
    if (goods.unless.empty() || !params[goods.unless].asBool()) {
        const Json& good = goods.good.empty() ? row["id"] : row[goods.good];
        due["gives"].push({{"holding", goods.gives}, {"good", good.asString()}, {"count", count}});
    }
    const double price = goods.price.empty() ? 0 : row[goods.price].asDouble();
    if (price > 0) {
        const size_t dot = std::min(goods.pays.find('.'), goods.pays.size());
        due["pays"].push({{"holding", goods.pays.substr(0, dot)},
                          {"good", dot < goods.pays.size() ? goods.pays.substr(dot + 1) : std::string_view()},
                          {"count", static_cast<int64_t>(std::floor(price * static_cast<double>(count)))}});
    }
    return due;
}

namespace {

/// The parts of the lord's record that hold jobs that end: the city's queues, the marches, the timed quests and the
/// forge.
constexpr std::string_view kJobRoots[] = {"queue", "marches", "quests", "forge"};
/// An end below this is in seconds, above it in milliseconds.
constexpr int64_t kLeastEndInMs = 100'000'000'000;

/// Every job under `value` with its end in milliseconds, by its list's path and its id.
void collectEnds(const Json& value, const std::string& path, Json& into) {
    if (value.isArray()) {
        for (const Json& item : value) collectEnds(item, path + "[]", into);
        return;
    }
    if (!value.isObject()) return;
    if (value["endtime"].isNumber() && value.has("id") && value.has("status")) {
        const int64_t end = value["endtime"].asInt();
        into[fmt::format("{}#{}", path, value["id"].asString())] = end < kLeastEndInMs ? end * 1000 : end;
    }
    for (const auto& [key, member] : value.members()) collectEnds(member, path + "." + key, into);
}

Json endsOf(const Json& state) {
    const Json& player = playerOf(state);
    Json ends = Json::object();
    for (std::string_view root : kJobRoots) collectEnds(player[root], std::string(root), ends);
    return ends;
}

/// The "queue_type" of the marches and of the timed quests, whose queue ids are theirs.
constexpr int64_t kMarchQueue = 5;
constexpr int64_t kTimedQuestQueue = 7;

/// The job whose id is `id`, among those that `ends` knows, by its key: of the marches or the timed quests where the
/// queue's type is theirs, else of the city's. Empty where none.
std::string jobNamed(const Json& ends, const Json& id, int64_t queueType) {
    const std::string_view root = queueType == kMarchQueue ? "marches" : queueType == kTimedQuestQueue ? "quests" : "";
    for (const std::string& key : ends.keys()) {
        if (!key.ends_with("#" + id.asString())) continue;
        const bool ofOthers = key.starts_with("marches") || key.starts_with("quests");
        if (root.empty() ? !ofOthers : key.starts_with(root)) return key;
    }
    return "";
}

/// An item's "type" that speeds up a job, and its "para3", the seconds that one takes off; or, of the kind ("para1")
/// that speeds up a march, its "para2", the share in percent of what is left of the way that one takes off.
constexpr int64_t kSpeedUpItem = 1;
constexpr int64_t kMarchSpeedUp = 2;
constexpr int64_t kWhole = 100;
/// Four of a stack's level make one of the next.
constexpr int64_t kComposedFrom = 4;

Json speedUpDue(const WorkedOut& worked, const Json& params, Tables& tables, const std::string& uid, const Json& before,
                const Json& cuts, int64_t now) {
    Json due{{"gives", Json::array()}, {"pays", Json::array()}, {"cuts", Json::array()}};
    int64_t most = INT64_MAX;
    int64_t share = 0;
    int64_t count = 1;
    Json target = params;
    if (!worked.row.empty()) {
        const Json& item = tables.get("item")[params[worked.row]];
        if (item["type"].asInt() != kSpeedUpItem) return {};
        if (item["para1"].asInt() == kMarchSpeedUp) {
            share = std::min(item["para2"].asInt(), kWhole);
            if (share <= 0) return {};
        } else if (item["para3"].asInt() <= 0) {
            return {};
        }
        if (!worked.unless.empty() && !params[worked.unless].asBool()) return {};
        target = params["item_params"];
        const std::string owner = target["target_uid"].asString();
        if (!owner.empty() && owner != uid) return {};
        count = params[worked.count].isNull() ? 1 : params[worked.count].asInt();
        if (share == 0) most = item["para3"].asInt() * count * 1000;
        if (worked.unless.empty()) {
            due["pays"].push({{"holding", "items"}, {"good", item["id"].asString()}, {"count", count}});
        }
    }
    const Json ends = jobEnds(before, now);
    std::string job;
    if (target.has("queue_id")) {
        job = jobNamed(ends, target["queue_id"], target["queue_type"].asInt());
    } else if (cuts.size() == 1 && share == 0) {
        // Used from the bag, it speeds up the job of its kind that ends first, which is the one that moved.
        job = cuts.keys().front();
    }
    if (job.empty() || (share > 0 && !job.starts_with("marches"))) return {};
    int64_t left = ends[job].asInt() - now;
    int64_t cut = std::min(most, left);
    if (share > 0) {
        // Each item takes its share of what the ones before it left of the way, in whole milliseconds.
        cut = 0;
        for (int64_t each = 0; each < count; ++each) {
            const int64_t step = left * share / kWhole;
            cut += step;
            left -= step;
        }
    }
    due["cuts"].push({{"job", job}, {"ms", cut}});
    return due;
}

/// Adds a good to a list of what is due, to its entry where the list has one.
void addDue(Json& list, const Json& part) {
    for (Json& entry : list) {
        if (entry["holding"] != part["holding"] || entry["good"] != part["good"]) continue;
        entry["count"] = entry["count"].asInt() + part["count"].asInt();
        return;
    }
    list.push(part);
}

/// What the boxes that a training opens and the resources that it buys give in the same play, before its costs are
/// taken, counted against its due: the boxes are taken, each cost is due less what they give of it, and what they give
/// beyond it is due as given.
void countOpened(const WorkedOut& worked, const Json& params, Tables& tables, Json& due) {
    const Table& tiers = tables.get("resources_tier");
    std::map<std::string, int64_t> given;
    const Json boxes = params[worked.boxes];
    for (const auto& [itemId, used] : boxes.members()) {
        if (used.asInt() < 1) continue;
        const Json& box = tables.get("item")[itemId];
        addDue(due["pays"], {{"holding", "items"}, {"good", itemId}, {"count", used.asInt()}});
        given[tiers.find({{"group", box["view_type"]}})["id"].asString()] += box["para2"].asInt() * used.asInt();
    }
    const Json bought = params[worked.bought];
    for (const auto& [resource, amount] : bought.members()) {
        const auto lacking = static_cast<int64_t>(amount.asDouble());
        if (lacking >= 1) given[tiers[resource]["id"].asString()] += lacking;
    }
    Json pays = Json::array();
    for (const Json& cost : due["pays"]) {
        const auto found =
            cost["holding"].asString() == "resources" ? given.find(cost["good"].asString()) : given.end();
        if (found == given.end()) {
            pays.push(cost);
            continue;
        }
        const int64_t left = cost["count"].asInt() - found->second;
        if (left >= 0) pays.push(cost.with({{"count", left}}));
        if (left < 0) addDue(due["gives"], cost.with({{"count", -left}}));
        given.erase(found);
    }
    for (const auto& [good, count] : given)
        addDue(due["gives"], {{"holding", "resources"}, {"good", good}, {"count", count}});
    due["pays"] = std::move(pays);
}

Json trainingDue(const WorkedOut& worked, const Json& params, const Json& reply, Tables& tables, const Json& before) {
    // The server may train fewer than asked where there is no room for more, and says so in its answer, which the
    // game tells the player.
    const int64_t asked = params[worked.count].asInt();
    const Json& trained = reply["training_info"][worked.count];
    const int64_t count = trained.isNumber() ? std::min(asked, trained.asInt()) : asked;
    Json due{{"gives", Json::array()}, {"pays", Json::array()}};
    const bool atOnce = !worked.gives.empty();
    if (atOnce)
        due["gives"].push({{"holding", worked.gives}, {"good", params[worked.row].asString()}, {"count", count}});
    const Json held = holdings(before)["resources"];
    const Json& row = tables.get(std::string(worked.table))[params[worked.row]];
    Json costs = Json::array();
    listGoods(row[worked.costs], "resources", count, costs);
    for (Json& cost : costs) {
        // Done at once, what the city lacks of a cost is bought with the gold of its price.
        if (atOnce) cost["count"] = std::min(cost["count"].asInt(), held[cost["good"].asString()].asInt());
        addDue(due["pays"], cost);
    }
    if (!worked.boxes.empty()) countOpened(worked, params, tables, due);
    return due;
}

Json compositionDue(const WorkedOut& worked, const Json& params, Tables& tables, const Json& before) {
    const Json& stacks = playerOf(before)["forge"][worked.stacks];
    const std::string countKey = fmt::format("{}_nums", worked.table);
    std::map<int64_t, int64_t> held;
    int64_t from = 0;
    for (const auto& [kind, stack] : stacks.members()) {
        held[Json(kind).asInt()] = stack[countKey].asInt();
        if (stack["id"].asString() == params["id"].asString()) from = Json(kind).asInt();
    }
    if (from == 0) return {};
    const Table& table = tables.get(std::string(worked.table));
    const bool most = params["compose_max"].asBool();
    const int64_t target = params["compose_level"].asInt();
    const bool chained = !most && target > table[from]["color"].asInt();
    std::map<int64_t, int64_t> net;
    do {
        const Json& current = table[from];
        const Json& next = table.find({{"type", current["type"]}, {"color", current["color"].asInt() + 1}});
        const int64_t made = most || chained ? held[from] / kComposedFrom : 1;
        if (next.isNull() || made == 0) break;
        const int64_t into = next["id"].asInt();
        held[from] -= made * kComposedFrom;
        held[into] += made;
        net[from] -= made * kComposedFrom;
        net[into] += made;
        from = into;
    } while (chained && table[from]["color"].asInt() < target);
    Json due{{"gives", Json::array()}, {"pays", Json::array()}};
    for (const auto& [good, count] : net) {
        if (count == 0) continue;
        due[count > 0 ? "gives" : "pays"].push(
            {{"holding", worked.gives}, {"good", std::to_string(good)}, {"count", std::llabs(count)}});
    }
    return due;
}

}  // namespace

Json jobEnds(const Json& state, int64_t now) {
    Json ends = endsOf(state);
    for (const std::string& key : ends.keys()) {
        if (ends[key].asInt() <= now) ends.erase(key);
    }
    return ends;
}

Json cutJobs(const Json& before, const Json& after, int64_t now) {
    const Json was = jobEnds(before, now);
    const Json is = endsOf(after);
    Json cuts = Json::object();
    for (const auto& [job, end] : was.members()) {
        const int64_t now_or_later = is.has(job) ? std::max(is[job].asInt(), now) : now;
        if (now_or_later != end.asInt()) cuts[job] = end.asInt() - now_or_later;
    }
    return cuts;
}

Json workedDueOf(const WorkedOut& worked, const Json& params, const Json& reply, const Json& price, Tables& tables,
                 const std::string& uid, const Json& before, const Json& cuts, int64_t now) {
    Json due;
    switch (worked.worked) {
        case Worked::kTraining: due = trainingDue(worked, params, reply, tables, before); break;
        case Worked::kSpeedUp: due = speedUpDue(worked, params, tables, uid, before, cuts, now); break;
        case Worked::kComposition: due = compositionDue(worked, params, tables, before); break;
    }
    if (due.isNull() || !(price.isString() || price.isObject())) return due;
    // What the tables say of a good holds; the price says the rest, as the gold of a training at once.
    const Json priced = pricedDueOf(price);
    for (const Json& part : priced["pays"]) {
        if (!due["pays"].find("good", part["good"])) due["pays"].push(part);
    }
    return due;
}

Json pricedDueOf(const Json& price) {
    Json due{{"gives", Json::array()}, {"pays", Json::array()}};
    listGoods(price.isObject() ? price["resources"] : price, "resources", 1, due["pays"]);
    // What it takes of the other holdings, it takes all of.
    for (const Json& taken : price["takes"]) due["pays"].push(taken.with({{"all", true}}));
    return due;
}

int64_t changeOf(const Json& changes, std::string_view holding, std::string_view good) {
    int64_t sum = 0;
    for (const auto& [path, count] : changes.members()) {
        const std::string_view at(path);
        const bool inHolding = at == holding || (at.starts_with(holding) && at.substr(holding.size()).starts_with('.'));
        const bool ofGood = good.empty() || (at.size() > good.size() && at.ends_with(good) &&
                                             at[at.size() - good.size() - 1] == '.' && at != holding);
        if (inHolding && ofGood) sum += count.asInt();
    }
    return sum;
}

std::string changedClaims(const Json& before, const Json& after) {
    std::vector<std::string> changes;
    compareClaims(playerOf(before), playerOf(after), "", true, changes);
    compareMarks(lordOf(before), lordOf(after), changes);
    compareOrders(before, after, true, changes);
    return fmt::format("{}", fmt::join(changes, ", "));
}

std::vector<std::string> changedPaths(const std::string& uid, const std::map<std::string, Json>& before,
                                      const std::map<std::string, Json>& after, size_t most) {
    std::vector<std::string> paths;
    const std::string own = "player/" + uid;
    for (const auto& [name, document] : after) {
        const std::string kind = name == own ? "player" : name;
        const auto was = before.find(name);
        // A document that the play read in first holds nothing to compare it with: it counts as changed whole.
        if (was == before.end()) {
            paths.push_back(kind);
            continue;
        }
        std::set<std::string> changed;
        diffPaths(was->second, document, kind, most, changed);
        paths.insert(paths.end(), changed.begin(), changed.end());
    }
    return paths;
}

std::string foldPath(std::string_view path) {
    std::string folded;
    if (path.starts_with("player/")) {
        folded = "players";
        path.remove_prefix(std::min(path.find_first_of(".["), path.size()));
    }
    while (!path.empty()) {
        const size_t end = std::min(path.find_first_of(".[", 1), path.size());
        const std::string_view step = path.substr(0, end);
        path.remove_prefix(end);
        if (step.starts_with('[')) {
            folded += "[]";
            continue;
        }
        const std::string_view name = step.starts_with('.') ? step.substr(1) : step;
        const bool numeric =
            name == "+" || (!name.empty() && name.find_first_not_of("-0123456789") == std::string_view::npos);
        folded += step.starts_with('.') ? "." : "";
        folded += numeric ? std::string_view("#") : name;
    }
    return folded;
}

bool isHeldPath(std::string_view folded) {
    for (const Holding& holding : kHoldings) {
        std::string_view path = holding.path;
        if (!holding.by.empty()) {
            // A piece counts by its kind; what else it is (its quality, its gems) is no holding.
            if (folded == path || folded == fmt::format("{}.{}", path, holding.by)) return true;
            continue;
        }
        if (path.ends_with(".#")) {
            if (folded == path) return true;
            continue;
        }
        // The count of a stack of the bag or the forge: the stack's other members come and go with it.
        if (const size_t stack = path.rfind(".#."); stack != std::string_view::npos && path.ends_with("_nums")) {
            const std::string_view record = path.substr(0, stack + 2);
            if (folded.starts_with(record) && (folded.size() == record.size() || folded[record.size()] == '.'))
                return true;
            continue;
        }
        if (folded == path) return true;
    }
    return false;
}

void replayRequests(std::function<void(Replay)> replaySink) {
    std::lock_guard lock(sink().mutex);
    sink().sink = std::move(replaySink);
}

std::function<void(Replay)> replaySink() {
    std::lock_guard lock(sink().mutex);
    return sink().sink;
}

}  // namespace sandbox
