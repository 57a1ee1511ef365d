/*
 * Keeps two checks on a running game: a history of the requests it sent, with a sliding minute of
 * times for each command, and a record of its timed jobs set against the server's clock. The
 * history copies requests out of the game's own record, and the counting methods read only that
 * copy. The job record is rebuilt from the live queues at each look, so that a job missing from
 * them is noticed. Problems are returned as text, and an empty result means that none was found.
 */
#include "Tests/Runner/ClockWatch.h"

#include <fmt/format.h>

#include <ctime>

#include "Classes/Constants/Time.h"
#include "Classes/Data/Battle/TrainingQueue.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Plugin/RapidJSONUtil.h"

namespace test {

namespace {

constexpr int64_t kMinuteMs = 60 * 1000;

/// A moment of the clock as "2025-01-15 12:10:00 UTC".
std::string describeMoment(int64_t at) {
    const std::time_t seconds = at / 1000;
    std::tm time{};
    gmtime_r(&seconds, &time);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} UTC", time.tm_year + 1900, time.tm_mon + 1, time.tm_mday,
                       time.tm_hour, time.tm_min, time.tm_sec);
}

}  // namespace

// `taken_` is an index into the game's record, not into `requests_`, so `restarted` must be called
// once that record begins again empty; otherwise its first requests are passed over.
std::string RequestHistory::take(const std::vector<SFSExtensionRequest>& sent) {
    std::string flood;
    for (; taken_ < sent.size(); ++taken_) {
        const SFSExtensionRequest& request = sent[taken_];
        requests_.emplace_back(request.getCommand(), request.getParams());
        // The window is kept up even while floods are not told of. A request exactly 60000 ms old
        // drops out: one made at 0 no longer counts beside one made at 60000.
        std::deque<int64_t>& times = lastMinute_[request.getCommand()];
        times.push_back(request.getTime());
        while (!times.empty() && times.front() <= request.getTime() - kMinuteMs) times.pop_front();
        // The eleventh request inside the window makes the flood. Only the first flood of a call
        // is described, but the loop goes on so that later requests still enter the history.
        if (watching_ && flood.empty() && times.size() > kMostRequestsPerMinute) {
            flood = fmt::format("the game sent {} {} times within a minute, up to {}", request.getCommand(),
                                times.size(), describeMoment(request.getTime()));
        }
    }
    return flood;
}

namespace {

// Parameters sent but not asked for are ignored, so empty `params` match any request of the
// command. Values are compared through their JSON text.
bool matches(const std::pair<std::string, ValueMap>& request, const std::string& command, const ValueMap& params) {
    return request.first == command && std::ranges::all_of(params, [&](const auto& wanted) {
               const auto sent = request.second.find(wanted.first);
               return sent != request.second.end() && RapidJSONUtil::getJsonString(ValueVector{sent->second}) ==
                                                          RapidJSONUtil::getJsonString(ValueVector{wanted.second});
           });
}

}  // namespace

// `requests_` only grows, so the mark stays a valid start even across a restart.
int64_t RequestHistory::countSinceMark(const std::string& command, const ValueMap& params) const {
    return std::count_if(requests_.begin() + std::ptrdiff_t(mark_), requests_.end(),
                         [&](const auto& request) { return matches(request, command, params); });
}

int64_t RequestHistory::count(const std::string& command) const {
    return std::count_if(requests_.begin(), requests_.end(),
                         [&](const auto& request) { return request.first == command; });
}

std::vector<std::string> RequestHistory::describeSinceMark(const std::string& command, const ValueMap& params) const {
    std::vector<std::string> described;
    for (auto request = requests_.begin() + std::ptrdiff_t(mark_); request != requests_.end(); ++request) {
        if (matches(*request, command, params)) described.push_back(RapidJSONUtil::getJsonString(request->second));
    }
    return described;
}

std::vector<std::string> TimerWatch::look() {
    std::vector<std::string> problems;
    const int64_t now = server_timestamp();
    std::map<std::string, Running> before;
    before.swap(running_);
    const auto seeJob = [&](const std::string& job, const IQueue& queue, bool running) {
        const auto found = before.find(job);
        // The earlier entry is carried over before `see` runs, since it holds the end shown last
        // and whether lateness was already told. A busy queue without an end time counts as idle.
        if (found != before.end()) running_[job] = found->second;
        see(job, running && queue.getEndTime() > 0, queue.getEndTime(), now, problems);
    };
    if (auto* buildings = BuildingDataManager::findInstance()) {
        for (const auto& [id, queue] : buildings->getBuildingQueues())
            seeJob(fmt::format("building queue {}", id), *queue, queue->isBusy());
    }
    if (auto* user = GameUser::findInstance()) {
        for (const auto& [id, queue] : user->getTrainingQueues())
            seeJob(fmt::format("training queue {}", id), *queue, queue->isBusy());
        for (const auto& [id, queue] : user->getTrapQueues())
            seeJob(fmt::format("trap queue {}", id), *queue, queue->isBusy());
        if (const auto hospital = user->getHospitalQueue()) seeJob("the hospital", *hospital, hospital->isBusy());
        // A march that is busy but no longer marching is judged as ended.
        for (const auto& [id, march] : user->getMarchQueues())
            seeJob(fmt::format("march {}", id), *march, march->isBusy() && march->isMarching());
    }
    // A job that is gone altogether has ended as one that stands idle has.
    for (const auto& [job, running] : before) {
        if (!running_.contains(job)) {
            // Put back for a moment so that `see` finds the end shown last and can tell an early
            // end from a timely one.
            running_[job] = running;
            see(job, false, 0, now, problems);
            running_.erase(job);
        }
    }
    return problems;
}

// Jobs already told of as late are passed over, or their past end would hold the minimum back.
// With none left the result is half the largest 64-bit number, which leaves room to add to it.
int64_t TimerWatch::nextEnd() const {
    int64_t next = std::numeric_limits<int64_t>::max() / 2;
    for (const auto& [job, running] : running_) {
        if (!running.told) next = std::min(next, running.endsAt);
    }
    return next;
}

// With a grace of 5000 and an end at 100000, a job found idle at 94000 is reported as early, while
// at 95000 it counts as ended on time. One still running is late from 105001 on, and is told of
// once until it is seen idle.
void TimerWatch::see(const std::string& job, bool running, int64_t endsAt, int64_t now,
                     std::vector<std::string>& problems) {
    const auto known = running_.find(job);
    if (!running) {
        if (known == running_.end()) return;
        // Seen ending: not well before the moment that it showed last.
        if (known->second.endsAt - graceMs_ > now) {
            problems.push_back(fmt::format("{} ended {} s before its end", job, (known->second.endsAt - now) / 1000));
        } else {
            ++ended_;
        }
        running_.erase(known);
        return;
    }
    Running& watched = running_[job];
    // Taken afresh at each look, so a job whose end has moved is judged by the end shown last.
    watched.endsAt = endsAt;
    if (now > endsAt + graceMs_ && !watched.told) {
        watched.told = true;
        problems.push_back(fmt::format("{} still runs {} s after its end", job, (now - endsAt) / 1000));
    }
}

}  // namespace test
