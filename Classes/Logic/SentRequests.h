#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Plugin/Value.h"

/// How many requests have been sent or queued so far. Comparing it around a call tells whether the call sent one,
/// or whether its checks refused.
uint64_t sentRequestCount();

/// Runs the request and says whether it left: the managers' checks send nothing when they refuse.
template <class Request>
bool sends(Request&& request) {
    const uint64_t before = sentRequestCount();
    request();
    return sentRequestCount() != before;
}

/// The commands of the requests sent since `sentRequestCount()` read `first`, oldest first. Only the most recent
/// few hundred are remembered: enough for a wait to learn which requests its own tap sent.
std::vector<std::string> commandsSentSince(uint64_t first);

/// How many of the server's frames the game has handled on its main thread. Each request carries the count, so
/// that a server can tell which of its answers the game had seen when it sent the request.
uint64_t handledFrameCount();
/// Counts a frame of the server as handled and frees the spending request that it answers; on the main thread,
/// after the frame's handler has run.
void frameHandled(std::string_view command);

namespace requests {

/// A command that spends or commits something (gold, gems, items, resources, tokens, chips, a purchase, an exchange,
/// a claim of a reward, an application, a forge, an upgrade, a speed-up, a use) and the parameters that name what it
/// spends on. The table of them is `kSpending` in SpendingRequests.cpp.
struct Spending {
    std::string_view command;
    /// Two requests of the command with the same values of these parameters are the same purchase; with none, every
    /// request of the command is.
    std::vector<std::string_view> target;
    /// A command that spends only now and then: its request spends when it gives one of these parameters, not
    /// empty, zero or false. With none, every request of the command spends.
    std::vector<std::string_view> when;
};

/// The table's row of the command, or null for a command that spends nothing.
const Spending* findSpending(std::string_view command);

/// Whether a request may go out: false while a spending request of the same command and target waits for its
/// answer, for at most 30 seconds, and not across a lost connection. A request that may go is recorded.
bool admit(std::string_view command, const ValueMap& params);

/// The server has answered a frame of this command ("e" + the request's command); called on the main thread once
/// the frame's handler has run.
void answered(std::string_view replyCommand);

/// Forgets every spending request that waits for its answer, as a client started afresh has none out.
void forgetPending();

/// Whether this refusal (`note::kLogicErrorMessage`, `note::kUserDataError`) answers a request of `command`.
bool refuses(const ValueMap& refusal, std::string_view command);

}  // namespace requests
