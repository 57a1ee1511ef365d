#include "Sandbox/RepeatedRequests.h"

#include <fmt/format.h>

#include <algorithm>

#include "Sandbox/Feature.h"

namespace sandbox {
namespace {

/// As long as a client waits for an answer: a request that goes again after that is a new try, not a repeat.
constexpr int64_t kLongestWaitMs = 30 * kSecondMs;

/// A session event, which a client handles apart from the frames that it counts.
constexpr std::string_view kEventPrefix = R"({"event":)";

std::string describeTarget(const std::vector<std::string>& names, const Json& params) {
    std::vector<std::string> parts;
    for (const std::string& name : names) parts.push_back(name + "=" + params[name].dump());
    return fmt::format("{}", fmt::join(parts, ", "));
}

}  // namespace

std::string RepeatedRequest::describe() const {
    return target.empty() ? fmt::format("\"{}\"", command) : fmt::format("\"{}\" for {}", command, target);
}

RequestWatch::RequestWatch() {
    for (const Feature& feature : getFeatures()) {
        for (const Command& command : feature.commands) {
            if (command.spending) targets_[command.name] = command.spending->target;
        }
    }
}

std::optional<RepeatedRequest> RequestWatch::receive(Connection connection, const Json& frame, int64_t now) {
    Frames& frames = connections_[connection];
    frames.awaiting = nullptr;
    if (!frame["seen"].isNumber() || !frame["cmd"].isString()) return std::nullopt;
    const int64_t seen = frame["seen"].asInt();
    frames.elsewhere = std::max(frames.elsewhere, seen - static_cast<int64_t>(frames.sent));

    const std::string command = frame["cmd"].asString();
    const auto target = targets_.find(command);
    if (target == targets_.end()) return std::nullopt;
    RepeatedRequest request{command, describeTarget(target->second, frame["params"])};
    Spent& spent = frames.spent[{request.command, request.target}];
    const bool repeated = spent.answer > 0 && seen - frames.elsewhere < static_cast<int64_t>(spent.answer) &&
                          now - spent.arrived < kLongestWaitMs;
    spent = {.answer = 0, .arrived = now};
    frames.awaiting = &spent;
    frames.awaitedReply = fmt::format(R"({{"cmd":{},)", Json("e" + command).dump());
    if (repeated) return request;
    return std::nullopt;
}

void RequestWatch::answered(Connection connection) {
    if (const auto frames = connections_.find(connection); frames != connections_.end())
        frames->second.awaiting = nullptr;
}

void RequestWatch::sent(Connection connection, std::string_view frame) {
    if (frame.starts_with(kEventPrefix)) return;
    Frames& frames = connections_[connection];
    ++frames.sent;
    if (frames.awaiting && frame.starts_with(frames.awaitedReply)) {
        frames.awaiting->answer = frames.sent;
        frames.awaiting = nullptr;
    }
}

void RequestWatch::forget(Connection connection) { connections_.erase(connection); }

}  // namespace sandbox
