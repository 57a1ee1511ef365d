#include "Engine/Core/Scheduler.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <utility>

#include "Engine/Core/Log.h"

namespace engine {
namespace {

// Frame times are floats: forty frames of 0.025 s must count as a whole second.
constexpr double kTolerance = 1e-5;

template <class Callback>
void runLogged(const Callback& callback) {
    try {
        callback();
    } catch (const std::exception& error) {
        fault("Scheduler error %s", error.what());
    }
}

}  // namespace

struct Scheduler::Timer {
    const Tracked* target = nullptr;
    Lifeline lifeline;
    TimerKey key;
    Timing timing;
    Callback callback;
    double remaining = 0;
    double elapsed = 0;
    bool paused = false;

    bool isActive() const { return timing.times > 0 && lifeline.isAlive(); }
    void end() { timing.times = 0; }
};

Scheduler::Timer* Scheduler::find(const Tracked* target, const TimerKey& key) const {
    for (auto [entry, end] = byTarget_.equal_range(target); entry != end; ++entry) {
        if (entry->second->isActive() && entry->second->key == key) return entry->second;
    }
    return nullptr;
}

void Scheduler::schedule(const Tracked* target, const TimerKey& key, Timing timing, Callback callback) {
    if (!target || !callback) return;
    std::lock_guard lock(mutex_);
    if (Timer* timer = find(target, key)) {
        timer->remaining += timing.interval - timer->timing.interval;
        timer->timing.interval = timing.interval;
        return;
    }
    timers_.push_back(std::make_shared<Timer>(
        Timer{target, target->lifeline(), key, timing, std::move(callback), timing.firstAfter}));
    byTarget_.emplace(target, timers_.back().get());
}

void Scheduler::unschedule(const Tracked* target, const TimerKey& key) {
    std::lock_guard lock(mutex_);
    if (Timer* timer = find(target, key)) timer->end();
}

void Scheduler::unscheduleAll(const Tracked* target) {
    std::lock_guard lock(mutex_);
    for (auto [entry, end] = byTarget_.equal_range(target); entry != end; ++entry) entry->second->end();
}

bool Scheduler::isScheduled(const Tracked* target, const TimerKey& key) const {
    std::lock_guard lock(mutex_);
    return find(target, key) != nullptr;
}

void Scheduler::setPaused(const Tracked* target, bool paused) {
    std::lock_guard lock(mutex_);
    for (auto [entry, end] = byTarget_.equal_range(target); entry != end; ++entry) entry->second->paused = paused;
}

namespace {
thread_local MainThreadBatch* openBatch = nullptr;
}  // namespace

MainThreadBatch::MainThreadBatch() : outer_(std::exchange(openBatch, this)) {}

MainThreadBatch::~MainThreadBatch() {
    openBatch = outer_;
    if (tasks_.empty()) return;
    Scheduler::getInstance()->runOnMainThread([tasks = std::move(tasks_)] {
        for (const auto& task : tasks) runLogged(task);
    });
}

void Scheduler::runOnMainThread(Task task) {
    if (!task) return;
    if (openBatch) {
        openBatch->tasks_.push_back(std::move(task));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    taskQueued_.notify_all();
}

bool Scheduler::awaitTask(std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(mutex_);
    return taskQueued_.wait_until(lock, until, [this] { return !tasks_.empty(); });
}

void Scheduler::runOnMainThread(const Tracked* owner, Task task) {
    if (owner && task) runOnMainThread(owner->guarded(std::move(task)));
}

void Scheduler::fireIfDue(Timer& timer, float seconds) {
    float elapsed = 0;
    {
        std::lock_guard lock(mutex_);
        if (timer.paused || !timer.isActive()) return;
        timer.elapsed += seconds;
        timer.remaining -= seconds;
        if (timer.remaining > kTolerance) return;
        // The overshoot counts towards the next firing, but a stall is not made up for with a burst.
        timer.remaining += timer.timing.interval;
        if (timer.remaining <= 0) timer.remaining = timer.timing.interval;
        // Counted before the call, so that a timer can schedule itself again from its last firing.
        if (timer.timing.times != Timing::kForever) --timer.timing.times;
        elapsed = static_cast<float>(std::exchange(timer.elapsed, 0));
    }
    runLogged([&] { timer.callback(elapsed); });
}

Scheduler::Timers Scheduler::removeEnded() {
    // An update that walks the timers holds them by address: they go once it is done.
    if (walking_ > 0) return {};
    const auto active = [](const auto& timer) { return timer->isActive(); };
    const auto firstInactive = std::find_if_not(timers_.begin(), timers_.end(), active);
    if (firstInactive == timers_.end()) return {};
    const auto firstEnded = std::stable_partition(firstInactive, timers_.end(), active);
    Timers ended(firstEnded, timers_.end());
    timers_.erase(firstEnded, timers_.end());
    for (const auto& timer : ended) {
        const auto [begin, end] = byTarget_.equal_range(timer->target);
        byTarget_.erase(std::find_if(begin, end, [&](const auto& entry) { return entry.second == timer.get(); }));
    }
    return ended;
}

namespace {

std::atomic<uint64_t> updatesStarted = 0;
thread_local uint64_t runningUpdate = 0;

}  // namespace

uint64_t Scheduler::getUpdateNumber() { return runningUpdate; }

/// Numbers the update that it lives through, and gives the number of the one around it back at its end.
struct Scheduler::UpdateNumber {
    UpdateNumber() : outer(std::exchange(runningUpdate, ++updatesStarted)) {}
    ~UpdateNumber() { runningUpdate = outer; }
    uint64_t outer;
};

/// Counts an update that walks the timers for as long as it lives.
struct Scheduler::Walk {
    explicit Walk(Scheduler& scheduler) : scheduler(scheduler) {
        std::lock_guard lock(scheduler.mutex_);
        outermost = scheduler.walking_++ == 0;
    }
    ~Walk() {
        std::lock_guard lock(scheduler.mutex_);
        --scheduler.walking_;
    }
    Scheduler& scheduler;
    bool outermost = false;
};

void Scheduler::update(float seconds) {
    const UpdateNumber number;
    {
        // The timers as they stand now. None is destroyed while an update walks them (removeEnded), so they are held
        // by address, in a list that the outermost update keeps from one frame to the next.
        const Walk walk(*this);
        std::vector<Timer*> nested;
        std::vector<Timer*>& timers = walk.outermost ? walked_ : nested;
        {
            std::lock_guard lock(mutex_);
            timers.clear();
            for (const auto& timer : timers_) timers.push_back(timer.get());
        }
        for (Timer* timer : timers) fireIfDue(*timer, seconds);
    }
    if (const auto& beforeTasks = handover().beforeTasks) runLogged(beforeTasks);
    runQueuedTasks();
}

Scheduler::Handover& Scheduler::handover() { return processState<Handover>(); }

void Scheduler::runTasks() {
    const UpdateNumber number;
    runQueuedTasks();
}

void Scheduler::runQueuedTasks() {
    // Ended timers are destroyed outside the lock: what their callbacks captured may call back here.
    Timers ended;
    std::vector<Task> tasks;
    {
        std::lock_guard lock(mutex_);
        ended = removeEnded();
        tasks.swap(tasks_);
    }
    for (const Task& task : tasks) runLogged(task);
}

size_t Scheduler::getTimerCount(const Tracked* target) const {
    std::lock_guard lock(mutex_);
    const auto [first, last] = byTarget_.equal_range(target);
    return static_cast<size_t>(std::count_if(first, last, [](const auto& entry) { return entry.second->isActive(); }));
}

size_t Scheduler::getTimerCount() const {
    std::lock_guard lock(mutex_);
    return std::count_if(timers_.begin(), timers_.end(), [](const auto& timer) { return timer->isActive(); });
}

}  // namespace engine
