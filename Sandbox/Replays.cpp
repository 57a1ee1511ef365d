#include "Sandbox/Replays.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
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

}  // namespace

Json holdings(const Json& player) {
    Json held = Json::object();
    for (const auto& [id, amount] : player["resources"]["amounts"].members()) {
        held["resources"][id] = static_cast<int64_t>(std::floor(amount.asDouble()));
    }
    for (const auto& [id, stack] : player["bag"].members()) held["items"][id] = stack["item_nums"].asInt();
    for (const char* kind : {"troops", "traps", "wounded"}) {
        for (const auto& [id, count] : player["army"][kind].members()) held[kind][id] = count.asInt();
    }
    held["loyalty"] = player["user"]["contribution"].asInt();
    held["energy"] = static_cast<int64_t>(std::floor(player["general"]["physical"].asDouble()));
    return held;
}

std::string compareHoldings(const Json& before, const Json& after, bool anyChange) {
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
        if (to < from || (anyChange && to != from)) changes.push_back(fmt::format("{} {} -> {}", path, from, to));
    }
    compareClaims(before, after, "", anyChange, changes);
    return fmt::format("{}", fmt::join(changes, ", "));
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
