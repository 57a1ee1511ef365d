/*
 * Spots a spending request that a client sends again before it has handled the answer to the
 * first. `arrive` compares each such request with the recent ones of its connection and records it
 * under a ticket. `answering` then names the ticket whose reply is due, `sent` numbers the
 * outgoing frames and books the matching one as the answer, and `answered` ends the wait. All of
 * them share one record per connection, which lasts until `forget`.
 */
#include "Sandbox/RepeatedRequests.h"

#include <fmt/format.h>

#include <algorithm>

#include "Classes/Constants/Names/SpendingNames.h"
#include "Sandbox/Digest.h"

namespace sandbox {
namespace {

/// A session event, which a client handles apart from the frames that it counts.
constexpr std::string_view kEventPrefix = R"({"event":)";

/// Whether a parameter is given and says something: neither empty, nor zero, nor false.
bool isGiven(const Json& value) {
    if (value.isNull()) return false;
    if (value.isString()) return !value.asString().empty();
    // An empty list or object still counts as given.
    if (value.isArray() || value.isObject()) return true;
    return value.asDouble() != 0;
}

/// How much of a parameter's value a repeat's description shows.
constexpr size_t kShownValueBytes = 64;

/// The target's parameters as "name=value", those that the request gives, or all of them with `whole`; a long value
/// is cut short with `shortened`.
std::string describeTarget(const requests::Spending& row, const Json& params, bool whole, bool shortened) {
    std::vector<std::string> parts;
    for (std::string_view name : row.target) {
        const Json& value = params[std::string(name)];
        if (name.empty() || (!whole && value.isNull())) continue;
        std::string text = value.dump();
        if (shortened && text.size() > kShownValueBytes) text = text.substr(0, kShownValueBytes) + "...";
        parts.push_back(fmt::format("{}={}", name, text));
    }
    return fmt::format("{}", fmt::join(parts, ", "));
}

}  // namespace

std::string RepeatedRequest::describe() const {
    return target.empty() ? fmt::format("\"{}\"", command) : fmt::format("\"{}\" for {}", command, target);
}

RequestWatch::Arrival RequestWatch::arrive(Connection connection, const Json& frame, int64_t now) {
    Frames& frames = connections_[connection];
    if (!frame["seen"].isNumber() || !frame["cmd"].isString()) return {};
    const int64_t seen = frame["seen"].asInt();
    // With 30 frames sent here and a "seen" of 40, at least 10 were counted elsewhere.
    frames.elsewhere = std::max(frames.elsewhere, seen - static_cast<int64_t>(frames.sent));

    const std::string command = frame["cmd"].asString();
    const requests::Spending* row = requests::findSpending(command);
    if (!row || !row->spendsWhen([&](std::string_view name) { return isGiven(frame["params"][std::string(name)]); }))
        return {};
    // Runs before the comparison, so any entry still kept is recent enough to make a repeat.
    std::erase_if(frames.spent,
                  [&](const Spent& earlier) { return now - earlier.arrived >= requests::kLongestWaitMs; });
    const std::string purchase(row->purchaseName());
    // A digest, so that a client's long parameters cost the record nothing.
    const std::string target = sha256Hex(describeTarget(*row, frame["params"], true, false));
    const bool repeated = std::ranges::any_of(frames.spent, [&](const Spent& earlier) {
        return earlier.purchase == purchase && earlier.target == target &&
               (earlier.answer == 0 || seen - frames.elsewhere < static_cast<int64_t>(earlier.answer));
    });
    // Incremented first, so that no watched request gets 0.
    const Ticket ticket = ++frames.lastTicket;
    // A repeat is recorded too, so a third request is also measured against the second.
    frames.spent.push_back({.ticket = ticket, .purchase = purchase, .target = target, .arrived = now});
    if (frames.spent.size() > kMostKept) frames.spent.pop_front();
    if (repeated) return {ticket, RepeatedRequest{command, describeTarget(*row, frame["params"], false, true)}};
    return {ticket, std::nullopt};
}

void RequestWatch::answering(Connection connection, Ticket ticket, std::string_view command) {
    Frames& frames = connections_[connection];
    frames.awaiting = ticket;
    // For a command "buy" the reply must start with {"cmd":"ebuy", and a ticket of 0 leaves the
    // old text, which `sent` then ignores.
    if (ticket != 0) frames.awaitedReply = fmt::format(R"({{"cmd":{},)", Json("e" + std::string(command)).dump());
}

void RequestWatch::answered(Connection connection) {
    // Looked up without inserting, so that a connection already forgotten gets no new record.
    if (const auto frames = connections_.find(connection); frames != connections_.end()) frames->second.awaiting = 0;
}

void RequestWatch::sent(Connection connection, std::string_view frame) {
    if (frame.starts_with(kEventPrefix)) return;
    Frames& frames = connections_[connection];
    // Counted before the answer is booked, so the first frame is number 1 and 0 can mean
    // unanswered.
    ++frames.sent;
    if (frames.awaiting == 0 || !frame.starts_with(frames.awaitedReply)) return;
    const auto spent = std::ranges::find(frames.spent, frames.awaiting, &Spent::ticket);
    // The entry may have expired or been pushed out by newer ones in the meantime.
    if (spent != frames.spent.end()) spent->answer = frames.sent;
    frames.awaiting = 0;
}

void RequestWatch::forget(Connection connection) { connections_.erase(connection); }

size_t RequestWatch::getKeptCount() const {
    size_t kept = 0;
    for (const auto& [connection, frames] : connections_) kept += frames.spent.size();
    return kept;
}

}  // namespace sandbox
