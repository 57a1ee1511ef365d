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

/// What is claimed under `value`, each by its path: a count or a flag as it stands, a list or record by its size.
void addClaims(const Json& value, const std::string& path, Json& claimed) {
    for (const auto& [key, member] : value.members()) {
        const std::string at = path.empty() ? key : path + "/" + key;
        if (std::ranges::find(kClaimKeys, key) != std::end(kClaimKeys) && !member.isString()) {
            claimed[at] = member.isNumber()                       ? member.asInt()
                          : member.isObject() || member.isArray() ? int64_t(member.size())
                                                                  : int64_t(member.asBool());
        } else if (member.isObject()) {
            addClaims(member, at, claimed);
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
    Json claimed = Json::object();
    addClaims(player, "", claimed);
    held["claimed"] = claimed;
    return held;
}

std::string compareHoldings(const Json& before, const Json& after, bool anyChange) {
    std::map<std::string, int64_t> was;
    std::map<std::string, int64_t> is;
    flatten(before, "", was);
    flatten(after, "", is);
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
