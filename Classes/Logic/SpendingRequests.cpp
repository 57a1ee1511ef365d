#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>

#include "Classes/Constants/Names/SpendingNames.h"
#include "Classes/Constants/Time.h"
#include "Classes/Logic/SentRequests.h"
#include "Classes/Plugin/SFSClient.h"
#include "Engine/Core/Singleton.h"

namespace requests {
namespace {

/// A request of a followed command (the spending table's, or `kFollowed`) that has not been answered yet.
struct Pending {
    const Spending* row = nullptr;
    /// What it is about, as its row's target parameters name it.
    std::string target;
    /// Whether it spends, and so holds back the next request of its purchase for the same target. One that spends
    /// nothing is kept only so that the answers of the command are matched to their requests.
    bool spends = false;
    /// As it was sent, for the screen that handles its answer.
    ValueMap params;
    int64_t sentAt = 0;
    uint64_t session = 0;
    /// Its place among the requests asked for.
    uint64_t number = 0;
    /// Its wait is over (its 30 seconds, or its busy mark's): it holds nothing back, and waits only for its answer,
    /// so that a late one frees no later request.
    bool forgotten = false;
};

/// The requests of a connection that are out, oldest first: a reply that came after its wait ended still finds its
/// own. Far more than ever wait at once; the oldest that were given up go first.
constexpr size_t kMostPending = 256;

/// A request of a command that no row follows, out until a frame under its answer's name comes: the server answers
/// every request, in the order in which they came, so that a wait can tell its request's answer from a push that the
/// request brings before it.
struct Plain {
    std::string command;
    uint64_t number = 0;
    int64_t sentAt = 0;
    uint64_t session = 0;
};

/// A request held back while another of its purchase and target waited: its answer is that one's.
struct Held {
    uint64_t number = 0;
    uint64_t waitingFor = 0;
};

struct Unanswered {
    std::mutex mutex;
    std::deque<Pending> requests;
    std::deque<Plain> plain;
    /// The latest requests held back, as many as requests are kept.
    std::deque<Held> held;
    /// The answer whose frame the main thread is handling.
    std::optional<Answer> handling;
    /// The name of the frame of the server that the main thread is handling, an answer's or a push's; empty between
    /// frames.
    std::string frame;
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

/// The target as text: "name=value;" for each of its parameters, the value found at `find(index, name)`.
template <class Find>
std::string describeTarget(const Spending& spending, Find find) {
    std::string target;
    for (size_t index = 0; index < spending.target.size() && !spending.target[index].empty(); ++index) {
        target.append(spending.target[index]).append("=");
        if (const Value* value = find(index, spending.target[index])) appendValue(target, *value);
        target.append(";");
    }
    return target;
}

std::string targetOf(const Spending& spending, const ValueMap& params) {
    return describeTarget(spending, [&](size_t, std::string_view name) -> const Value* {
        const auto value = params.find(name);
        return value == params.end() ? nullptr : &value->second;
    });
}

/// The value at a path of map keys joined by dots, or null.
const Value* valueAt(const ValueMap& params, std::string_view path) {
    const ValueMap* map = &params;
    while (true) {
        const size_t dot = path.find('.');
        const auto value = map->find(path.substr(0, dot));
        if (value == map->end()) return nullptr;
        if (dot == std::string_view::npos) return &value->second;
        if (!value->second.isMap()) return nullptr;
        map = &value->second.asValueMap();
        path.remove_prefix(dot + 1);
    }
}

/// The target that an answer names where its row says, or none where it names no target or lacks a part of it.
std::optional<std::string> namedTarget(const Spending& spending, const ValueMap& params) {
    if (spending.answer.front().empty()) return std::nullopt;
    bool whole = true;
    std::string target = describeTarget(spending, [&](size_t index, std::string_view) {
        const Value* value = valueAt(params, spending.answer[index]);
        whole = whole && value != nullptr;
        return value;
    });
    if (!whole) return std::nullopt;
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

/// Drops what was sent before the connection last changed, as its answers will never come, and gives up the waits
/// that have lasted as long as a wait may.
void forgetStale(Unanswered& state, int64_t now, uint64_t session) {
    std::deque<Pending>& pending = state.requests;
    std::erase_if(pending, [&](const Pending& request) { return request.session != session; });
    for (Pending& request : pending) request.forgotten = request.forgotten || now - request.sentAt >= kLongestWaitMs;
    for (auto oldest = pending.begin(); pending.size() > kMostPending && oldest != pending.end();) {
        oldest = oldest->forgotten ? pending.erase(oldest) : std::next(oldest);
    }
    // A plain request whose answer never came waits for nothing once a wait may have ended.
    std::erase_if(state.plain, [&](const Plain& request) {
        return request.session != session || now - request.sentAt >= kLongestWaitMs;
    });
    while (state.plain.size() > kMostPending) state.plain.pop_front();
}

/// The request that an answer is for: the oldest of its command, for the target that the answer names if it names
/// one, whether its wait is over or not, as the server answers one connection's requests in order. None where nothing
/// of it is out (the end), as for a frame that names a target for which nothing is out (a push under the answer's
/// name).
template <class Requests>
auto oldestAnswered(Requests& requests, const Answer& answer) {
    return std::find_if(requests.begin(), requests.end(), [&](const Pending& sent) {
        return sent.row->command == answer.command && (!answer.target || sent.target == *answer.target);
    });
}

}  // namespace

bool admit(std::string_view command, const ValueMap& params, uint64_t number) {
    const Spending* spending = findFollowed(command);
    const int64_t now = client_timestamp();
    const uint64_t session = SFSClient::getInstance()->getSession();
    Unanswered& state = unanswered();
    std::lock_guard lock(state.mutex);
    forgetStale(state, now, session);
    if (!spending) {
        state.plain.push_back({std::string(command), number, now, session});
        return true;
    }
    const bool spends =
        findSpending(command) && spending->spendsWhen([&](std::string_view name) { return isGiven(params, name); });
    std::string target = targetOf(*spending, params);
    const auto waiting =
        !spends ? state.requests.end()
                : std::find_if(state.requests.begin(), state.requests.end(), [&](const Pending& request) {
                      return !request.forgotten && request.spends &&
                             request.row->purchaseName() == spending->purchaseName() && request.target == target;
                  });
    if (waiting != state.requests.end()) {
        state.held.push_back({number, waiting->number});
        if (state.held.size() > kMostPending) state.held.pop_front();
        return false;
    }
    state.requests.push_back({spending, std::move(target), spends, params, now, session, number});
    return true;
}

std::optional<Answer> answerOf(std::string_view replyCommand, const ValueMap& params) {
    if (replyCommand.size() < 2 || replyCommand.front() != 'e') return std::nullopt;
    const Spending* spending = findFollowed(replyCommand.substr(1));
    if (!spending) return std::nullopt;
    return Answer{std::string(spending->command), namedTarget(*spending, params)};
}

void answered(const Answer& answer) {
    Unanswered& state = unanswered();
    std::lock_guard lock(state.mutex);
    forgetStale(state, client_timestamp(), SFSClient::getInstance()->getSession());
    const auto request = oldestAnswered(state.requests, answer);
    if (request != state.requests.end()) state.requests.erase(request);
}

namespace {

struct Within {
    uint64_t first = 0;
    uint64_t last = 0;
    bool operator()(uint64_t number) const { return number >= first && number < last; }
};

/// The requests out that those asked for within the range were held back for.
template <class Each>
void forEachHolding(const Unanswered& state, Within within, Each each) {
    for (const Held& held : state.held) {
        if (!within(held.number)) continue;
        const auto holding = std::find_if(state.requests.begin(), state.requests.end(),
                                          [&](const Pending& request) { return request.number == held.waitingFor; });
        each(holding == state.requests.end() ? nullptr : &*holding);
    }
}

/// Whether the oldest request out of the answer's command, for its target if it names one, is among those asked for
/// from `first` to before `last`, or one of those was held back for it.
bool answersWithin(const Unanswered& state, const Answer& answer, uint64_t first, uint64_t last) {
    const auto oldest = oldestAnswered(state.requests, answer);
    if (oldest == state.requests.end()) {
        // Nothing of the command out: the answer is to a request that the table does not follow, and may be anyone's.
        // A frame that names a target for which nothing is out, while some of the command is, is a push, and answers
        // nothing.
        return std::none_of(state.requests.begin(), state.requests.end(),
                            [&](const Pending& sent) { return sent.row->command == answer.command; });
    }
    const Within within{first, last};
    if (within(oldest->number)) return true;
    return std::any_of(state.held.begin(), state.held.end(),
                       [&](const Held& held) { return within(held.number) && held.waitingFor == oldest->number; });
}

}  // namespace

std::vector<std::string> commandsHeldBehind(uint64_t first, uint64_t last) {
    Unanswered& state = unanswered();
    std::lock_guard lock(state.mutex);
    std::vector<std::string> commands;
    forEachHolding(state, {first, last}, [&](const Pending* holding) {
        if (holding && std::find(commands.begin(), commands.end(), holding->row->command) == commands.end())
            commands.emplace_back(holding->row->command);
    });
    return commands;
}

bool awaitsAnswer(uint64_t first, uint64_t last) {
    Unanswered& state = unanswered();
    std::lock_guard lock(state.mutex);
    const Within within{first, last};
    bool out = std::any_of(state.requests.begin(), state.requests.end(),
                           [&](const Pending& request) { return within(request.number); }) ||
               std::any_of(state.plain.begin(), state.plain.end(),
                           [&](const Plain& request) { return within(request.number); });
    forEachHolding(state, within, [&](const Pending* holding) { out = out || holding; });
    return out;
}

std::optional<int64_t> heldUntil(uint64_t first, uint64_t last) {
    Unanswered& state = unanswered();
    std::lock_guard lock(state.mutex);
    forgetStale(state, client_timestamp(), SFSClient::getInstance()->getSession());
    const Within within{first, last};
    // A wait with a request of its own out lasts that request's time.
    if (std::any_of(state.requests.begin(), state.requests.end(),
                    [&](const Pending& request) { return within(request.number); }))
        return std::nullopt;
    std::optional<int64_t> until;
    forEachHolding(state, within, [&](const Pending* holding) {
        // Answered, dropped or given up: it holds nothing back any more.
        const int64_t end = holding && !holding->forgotten ? holding->sentAt + kLongestWaitMs : 0;
        until = std::max(until.value_or(end), end);
    });
    return until;
}

bool handlesPushFor(const std::vector<std::string>& commands) {
    Unanswered& state = unanswered();
    std::lock_guard lock(state.mutex);
    if (state.frame.empty() || state.handling) return false;
    return std::none_of(commands.begin(), commands.end(), [&](const std::string& command) {
        return state.frame.size() == command.size() + 1 && state.frame.front() == 'e' &&
               state.frame.compare(1, std::string::npos, command) == 0;
    });
}

bool answersAny(std::string_view command, uint64_t first, uint64_t last) {
    Unanswered& state = unanswered();
    std::lock_guard lock(state.mutex);
    return answersWithin(state, Answer{std::string(command), std::nullopt}, first, last);
}

void answering(std::optional<Answer> answer, std::string_view frame) {
    Unanswered& state = unanswered();
    std::lock_guard lock(state.mutex);
    state.handling = std::move(answer);
    state.frame = frame;
}

void frameOver() {
    Unanswered& state = unanswered();
    std::lock_guard lock(state.mutex);
    // A frame under the answer's name of a command that no row follows answers the oldest request of it.
    if (!state.handling && state.frame.size() > 1 && state.frame.front() == 'e') {
        const std::string_view command = std::string_view(state.frame).substr(1);
        const auto oldest = std::ranges::find(state.plain, command, &Plain::command);
        if (oldest != state.plain.end()) state.plain.erase(oldest);
    }
    state.handling.reset();
    state.frame.clear();
}

bool answersOwn(const std::vector<std::string>& commands, uint64_t first, uint64_t last) {
    Unanswered& state = unanswered();
    std::lock_guard lock(state.mutex);
    if (!state.handling) return true;
    // The answer to a command that the wait did not ask for is another request's, whoever posts the same reply.
    if (std::find(commands.begin(), commands.end(), state.handling->command) == commands.end()) return commands.empty();
    return answersWithin(state, *state.handling, first, last);
}

std::optional<std::string> answeredCommand() {
    Unanswered& state = unanswered();
    std::lock_guard lock(state.mutex);
    if (!state.handling) return std::nullopt;
    return state.handling->command;
}

std::optional<Sent> answeredRequest() {
    Unanswered& state = unanswered();
    std::lock_guard lock(state.mutex);
    if (!state.handling) return std::nullopt;
    const auto request = oldestAnswered(state.requests, *state.handling);
    if (request == state.requests.end()) return std::nullopt;
    return Sent{request->number, request->params};
}

void giveUp(uint64_t first, uint64_t last) {
    Unanswered& state = unanswered();
    std::lock_guard lock(state.mutex);
    for (Pending& request : state.requests) {
        if (request.number >= first && request.number < last) request.forgotten = true;
    }
}

void forgetPending() {
    Unanswered& state = unanswered();
    std::lock_guard lock(state.mutex);
    state.requests.clear();
    state.plain.clear();
    state.held.clear();
    state.handling.reset();
    state.frame.clear();
}

bool refuses(const ValueMap& refusal, std::string_view command) {
    const auto replyCommand = refusal.find("cmd");
    if (replyCommand == refusal.end() || command.empty()) return false;
    const std::string& name = replyCommand->second.asString();
    return name.size() == command.size() + 1 && name.front() == 'e' && name.compare(1, std::string::npos, command) == 0;
}

}  // namespace requests
