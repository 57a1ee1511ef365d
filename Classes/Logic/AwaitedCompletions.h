#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

#include "Classes/Plugin/SFSClient.h"

/// The completions of timed jobs that were sent and not answered yet, oldest first, each with its queue and the status
/// that the queue had before it was made idle, so that a refusal can give it back. The server answers a connection's
/// requests in order: a refusal, which names no queue, answers the oldest, and those sent in an earlier session have
/// no answer to come.
class AwaitedCompletions {
public:
    struct Entry {
        int32_t queueId = 0;
        /// None where the game knew no such queue when the completion went.
        std::optional<int32_t> status;
    };

    void add(int32_t queueId, std::optional<int32_t> status) { current().push_back({queueId, status}); }

    /// The entry of the oldest completion of the queue that is still out.
    const Entry* find(int32_t queueId) {
        auto& entries = current();
        const auto found = std::ranges::find(entries, queueId, &Entry::queueId);
        return found == entries.end() ? nullptr : &*found;
    }

    /// A success for the queue: its completion and those of earlier requests whose replies were lost are answered.
    void answered(int32_t queueId) {
        auto& entries = current();
        const auto found = std::ranges::find(entries, queueId, &Entry::queueId);
        if (found != entries.end()) entries.erase(entries.begin(), found + 1);
    }

    /// A refusal: the oldest completion, taken.
    std::optional<Entry> refused() {
        auto& entries = current();
        if (entries.empty()) return std::nullopt;
        const Entry oldest = entries.front();
        entries.pop_front();
        return oldest;
    }

private:
    std::deque<Entry>& current() {
        const uint64_t session = SFSClient::getInstance()->getSession();
        if (std::exchange(session_, session) != session) entries_.clear();
        return entries_;
    }

    std::deque<Entry> entries_;
    uint64_t session_ = 0;
};
