#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Lifeline.h"
#include "Engine/Core/Singleton.h"

namespace engine {

/// Names one of a target's timers: a text, or the member function that the timer calls.
class TimerKey {
public:
    TimerKey(const char* name) : bytes_(name) {}
    TimerKey(std::string name) : bytes_(std::move(name)) {}
    template <class Method>
    requires std::is_member_function_pointer_v<Method> TimerKey(Method method)
        : bytes_(reinterpret_cast<const char*>(&method), sizeof(method)) {}

    bool operator==(const TimerKey&) const = default;

private:
    std::string bytes_;
};

/// When a timer fires. An interval of 0 means every frame.
struct Timing {
    static constexpr uint64_t kForever = UINT64_MAX;

    Timing(float interval = 0) : interval(interval), firstAfter(interval) {}
    Timing(float interval, uint64_t times, float firstAfter)
        : interval(interval), times(times), firstAfter(firstAfter) {}
    static Timing once(float delay) { return {delay, 1, delay}; }

    float interval = 0;
    uint64_t times = kForever;
    float firstAfter = 0;
};

/// While one lives on a thread, what that thread hands the main thread (`Scheduler::runOnMainThread`) is held, and goes
/// as one task when it ends, so that no update, timer or tap comes between those tasks: a reply's delivery to its
/// screens and what the game books once they have heard it, say. Batches nest: an inner one's tasks join the outer's.
class MainThreadBatch {
public:
    MainThreadBatch();
    ~MainThreadBatch();
    MainThreadBatch(const MainThreadBatch&) = delete;
    MainThreadBatch& operator=(const MainThreadBatch&) = delete;

private:
    friend class Scheduler;
    std::vector<std::function<void()>> tasks_;
    MainThreadBatch* outer_;
};

/// Runs timers and queued tasks on the main thread, once per frame. It owns no target: timers end with theirs.
class Scheduler : public Singleton<Scheduler> {
public:
    /// Receives the seconds since it was scheduled or last fired.
    using Callback = std::function<void(float)>;
    using Task = std::function<void()>;

    /// Starts a timer, which fires at most once a frame and never in the update that started it. If the target has a
    /// timer with this key already, only that timer's interval changes.
    void schedule(const Tracked* target, const TimerKey& key, Timing timing, Callback callback);

    /// The same for a member function, which is its own key and may leave out the seconds.
    template <class Target, class Method>
    requires std::is_member_function_pointer_v<Method>
    void schedule(Target* target, Method method, Timing timing = {}) {
        schedule(target, method, timing, [target, method]([[maybe_unused]] float seconds) {
            if constexpr (std::is_invocable_v<Method, Target*, float>) {
                (target->*method)(seconds);
            } else {
                (target->*method)();
            }
        });
    }

    void unschedule(const Tracked* target, const TimerKey& key);
    void unscheduleAll(const Tracked* target);
    bool isScheduled(const Tracked* target, const TimerKey& key) const;
    /// Holds or resumes the timers that the target has now.
    void setPaused(const Tracked* target, bool paused);

    /// Queues a task for the end of the next update, or for the main loop's turn before it, from any thread. Tasks run
    /// in order and never inline. Under a `MainThreadBatch` of the calling thread, the task waits for the batch's end.
    void runOnMainThread(Task task);
    /// The same, but the task is dropped if `owner` dies first.
    void runOnMainThread(const Tracked* owner, Task task);

    /// Fires the timers that are due, then runs the tasks queued so far. What they throw is logged as a fault.
    void update(float seconds);
    /// Runs the tasks queued so far without the timers, as a turn of the main loop between two frames does, so that
    /// what other threads hand over (a reply, a decoded picture) need not wait for the next frame.
    void runTasks();
    /// What each update does between its timers and its queued tasks: nothing, in the game. A test that replays a run
    /// waits there for the work that the timers handed to other threads (a picture being decoded), so that what those
    /// threads hand back is queued by then, however soon they come to it, and runs in this update.
    struct Handover {
        std::function<void()> beforeTasks;
    };
    static Handover& handover();
    /// Waits until a task is queued or `until` has come. Whether a task waits.
    bool awaitTask(std::chrono::steady_clock::time_point until);
    size_t getTimerCount() const;
    /// The running timers of one target.
    size_t getTimerCount(const Tracked* target) const;
    /// A number for the update that runs now on this thread, new in each; 0 outside updates. What is worked out
    /// once per frame for many callers can be kept under it.
    static uint64_t getUpdateNumber();

private:
    struct Timer;
    struct UpdateNumber;
    struct Walk;
    using Timers = std::vector<std::shared_ptr<Timer>>;

    Timer* find(const Tracked* target, const TimerKey& key) const;
    void fireIfDue(Timer& timer, float seconds);
    Timers removeEnded();
    void runQueuedTasks();

    // Models schedule themselves when they are first used, which may be on any thread. Never held during a callback.
    mutable std::mutex mutex_;
    Timers timers_;
    /// How many updates walk the timers now, and the outermost one's list of them.
    int32_t walking_ = 0;
    std::vector<Timer*> walked_;
    std::unordered_multimap<const Tracked*, Timer*> byTarget_;
    std::vector<Task> tasks_;
    std::condition_variable taskQueued_;
};

}  // namespace engine
