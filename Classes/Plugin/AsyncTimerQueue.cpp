/*
 * Keeps timed tasks in one unsorted list and finds the next by its due time. The timer thread
 * sleeps until then, runs a repeating task itself and passes a one-shot to the second thread. One
 * mutex guards the lists, the counter and the flag, and one condition variable announces changes
 * to both threads and to catchUp(). run() releases the mutex around a task, so a task may add
 * others.
 */
#include "Classes/Plugin/AsyncTimerQueue.h"

#include <algorithm>

#include "Classes/Constants/Guard.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

namespace {

/// Every firing is a little late; only one that a player could notice is worth a line in the log.
constexpr int64_t kNoticeableDelayMs = 100;

int64_t nowMs() { return engine::Clock::steadyUs() / 1000; }

}  // namespace

AsyncTimerQueue::Drive& AsyncTimerQueue::drive() { return engine::processState<Drive>(); }

AsyncTimerQueue::AsyncTimerQueue() : byHand_(drive().byHand) {
    if (byHand_) return;
    timerThread_ = std::thread(&AsyncTimerQueue::timerLoop, this);
    oneShotThread_ = std::thread(&AsyncTimerQueue::oneShotLoop, this);
}

AsyncTimerQueue::~AsyncTimerQueue() { shutdown(); }

// Must be called from outside the queue's own threads, which it joins. A second call, such as the
// destructor's, returns at once.
void AsyncTimerQueue::shutdown() {
    {
        std::lock_guard lock(mutex_);
        if (std::exchange(shutDown_, true)) return;
    }
    changed_.notify_all();
    if (timerThread_.joinable()) timerThread_.join();
    if (oneShotThread_.joinable()) oneShotThread_.join();
}

int32_t AsyncTimerQueue::add(int32_t period, bool repeat, std::function<void()> function) {
    std::lock_guard lock(mutex_);
    events_.push_back({nextId_, period, nowMs() + period, repeat, std::move(function)});
    changed_.notify_all();
    return nextId_++;
}

void AsyncTimerQueue::catchUp() {
    if (byHand_) return runDueByHand();
    std::unique_lock lock(mutex_);
    // Wakes a timer thread that sleeps for the time once left, so that it reads the moved clock.
    // running_ rises under the same lock that takes a one-shot off its list, so the wait below
    // never sees a gap between the two.
    changed_.notify_all();
    changed_.wait(lock, [&] {
        return shutDown_ || (running_ == 0 && oneShots_.empty() && (events_.empty() || nextEvent()->due > nowMs()));
    });
}

std::vector<AsyncTimerQueue::Event>::iterator AsyncTimerQueue::nextEvent() {
    return std::min_element(events_.begin(), events_.end(),
                            [](const Event& a, const Event& b) { return a.due < b.due; });
}

void AsyncTimerQueue::runDueByHand() {
    std::unique_lock lock(mutex_);
    while (!shutDown_) {
        const auto event = nextEvent();
        if (event == events_.end() || event->due > nowMs()) return;
        const auto function = event->function;
        // A repeating task falls due again a period after now, as on its thread: once for each move of the clock.
        if (event->repeat) {
            // At least 1 ms: with a frozen clock a period of 0 would leave the task due, and the
            // loop would not end.
            event->due = nowMs() + std::max(event->period, 1);
        } else {
            events_.erase(event);
        }
        run(lock, function);
    }
}

int32_t AsyncTimerQueue::timerLoop() {
    std::unique_lock lock(mutex_);
    while (!shutDown_) {
        const auto event = nextEvent();
        if (event == events_.end()) {
            changed_.wait(lock);
            continue;
        }
        const int64_t delay = event->due - nowMs();
        if (delay > 0) {
            changed_.wait_for(lock, std::chrono::milliseconds(delay));
            continue;
        }
        if (delay < -kNoticeableDelayMs) engine::log("Event delayed : %lld(msec)", static_cast<long long>(delay));
        // A copy, because the event is erased below, or may move when add() grows the list during
        // the task.
        const auto function = event->function;
        if (event->repeat) {
            // Counted from now, not from the missed time: a 1025 ms task due at 5000 but run at
            // 5300 is next due at 6325, and no firing is made up.
            event->due = nowMs() + event->period;
            run(lock, function);
        } else {
            events_.erase(event);
            oneShots_.push_back(function);
            changed_.notify_all();
        }
    }
    engine::log("Timer loop has been stopped");
    return 0;
}

void AsyncTimerQueue::oneShotLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return shutDown_ || !oneShots_.empty(); });
        if (shutDown_) return;
        const auto function = std::move(oneShots_.front());
        oneShots_.pop_front();
        run(lock, function);
    }
}

void AsyncTimerQueue::run(std::unique_lock<std::mutex>& lock, const std::function<void()>& function) {
    ++running_;
    lock.unlock();
    {
        engine::ReleasePool pool;
        catchAndLog("AsyncTaskManager", function);
    }
    lock.lock();
    --running_;
    changed_.notify_all();
}
