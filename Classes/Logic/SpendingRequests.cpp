#include <algorithm>
#include <deque>
#include <mutex>

#include "Classes/Constants/Time.h"
#include "Classes/Logic/SentRequests.h"
#include "Classes/Plugin/SFSClient.h"

namespace requests {
namespace {

/// The requests that spend or commit, by command, and what each spends on. A second request of a command for the
/// same target does not leave while the first waits for its answer.
const Spending kSpending[] = {
    // Alliances: applications and joining
    {"aja", {"alliance_id"}},
    {"ja", {"alliance_id"}},
    // The black market's exchange
    {"be", {"id"}},
    // Beasts: the unlock quests' rewards
    {"dbuqr", {"quest_id"}},
};

/// As long as a wait of the busy mark: an answer that has not come by then is taken as lost.
constexpr int64_t kLongestWaitMs = 30'000;

struct Pending {
    std::string command;
    std::string target;
    int64_t sentAt = 0;
    uint64_t session = 0;
};

std::mutex mutex;
std::deque<Pending> pending;

std::string targetOf(const Spending& spending, const ValueMap& params) {
    std::string target;
    for (std::string_view name : spending.target) {
        const auto value = params.find(std::string(name));
        target.append(name).append("=").append(value == params.end() ? "" : value->second.asString()).append(";");
    }
    return target;
}

/// Forgets what waits longer than a wait may, or was sent before the connection last changed.
void forgetStale(int64_t now, uint64_t session) {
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
    const std::string target = targetOf(*spending, params);
    const int64_t now = client_timestamp();
    const uint64_t session = SFSClient::getInstance()->getSession();
    std::lock_guard lock(mutex);
    forgetStale(now, session);
    const bool waiting = std::any_of(pending.begin(), pending.end(), [&](const Pending& request) {
        return request.command == command && request.target == target;
    });
    if (waiting) return false;
    pending.push_back({std::string(command), target, now, session});
    return true;
}

void answered(std::string_view replyCommand) {
    if (replyCommand.size() < 2 || replyCommand.front() != 'e') return;
    const std::string_view command = replyCommand.substr(1);
    std::lock_guard lock(mutex);
    // The server answers one connection's requests in order: the oldest of the command is the one answered.
    const auto request = std::find_if(pending.begin(), pending.end(),
                                      [&](const Pending& waiting) { return waiting.command == command; });
    if (request != pending.end()) pending.erase(request);
}

void forgetPending() {
    std::lock_guard lock(mutex);
    pending.clear();
}

bool refuses(const ValueMap& refusal, std::string_view command) {
    const auto replyCommand = refusal.find("cmd");
    if (replyCommand == refusal.end() || command.empty()) return false;
    const std::string& name = replyCommand->second.asString();
    return name.size() == command.size() + 1 && name.front() == 'e' && name.compare(1, std::string::npos, command) == 0;
}

}  // namespace requests
