#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "Classes/Plugin/SFSExtensionRequest.h"

namespace test {

/// The most times that the game may send one command within a minute of the clock; more is a flood.
constexpr size_t kMostRequestsPerMinute = 10;

/// Every request that the game has sent, across restarts, with the moment of the clock at which it was made.
class RequestHistory {
public:
    /// Takes the requests that came after those already taken, and tells of the first flood that they make while it
    /// watches, if any.
    std::string take(const std::vector<SFSExtensionRequest>& sent);
    /// The game's record starts again empty, as after a restart; what was taken stays in the history.
    void restarted() { taken_ = 0; }
    /// From here on, floods are not told of, or are again: then what came while they were not counts no more.
    void setWatching(bool watching) {
        if (watching && !watching_) {
            for (auto& [command, times] : lastMinute_) times.clear();
        }
        watching_ = watching;
    }

    /// Counting starts again from the requests taken so far.
    void mark() { mark_ = requests_.size(); }
    /// How many times the command was sent since the mark, with at least these parameters.
    int64_t countSinceMark(const std::string& command, const ValueMap& params = {}) const;
    /// How many requests were taken in all.
    size_t size() const { return requests_.size(); }
    /// How many times the command was sent in all.
    int64_t count(const std::string& command) const;
    /// The parameters of each of those requests, as JSON.
    std::vector<std::string> describeSinceMark(const std::string& command, const ValueMap& params = {}) const;

private:
    size_t taken_ = 0;
    size_t mark_ = 0;
    bool watching_ = false;
    std::vector<std::pair<std::string, ValueMap>> requests_;
    /// For each command, the moments of its requests within the last minute.
    std::map<std::string, std::deque<int64_t>> lastMinute_;
};

/// Follows the game's timed jobs (the building, training, trap and healing queues and the marches) while the clock
/// runs, and tells of one that still runs once its end has passed, or that ended well before it.
class TimerWatch {
public:
    /// How long past its end a job may still be shown as running: the step at which the clock runs, and the round
    /// trip that ends it.
    explicit TimerWatch(int64_t graceMs) : graceMs_(graceMs) {}

    /// Looks at the jobs now; what is amiss, one line each.
    std::vector<std::string> look();
    /// The earliest end of a job seen running, in the server's milliseconds; the largest number if none.
    int64_t nextEnd() const;
    /// The jobs that it has seen end on time.
    int32_t getEnded() const { return ended_; }

private:
    struct Running {
        int64_t endsAt = 0;
        bool told = false;
    };
    void see(const std::string& job, bool running, int64_t endsAt, int64_t now, std::vector<std::string>& problems);

    int64_t graceMs_;
    int32_t ended_ = 0;
    std::map<std::string, Running> running_;
};

}  // namespace test
