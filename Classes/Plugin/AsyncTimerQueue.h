#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

/// A timer with two threads. One fires the repeating tasks, so that their firings never overlap; the other runs the
/// one-shot tasks, which may take long, one after the other.
class AsyncTimerQueue {
public:
    /// How the queues made from now on run their tasks. A test that replays a run drives them by hand: a queue starts
    /// no thread, and only catchUp() runs what is due, on the thread that calls it.
    struct Drive {
        bool byHand = false;
    };
    static Drive& drive();

    AsyncTimerQueue();
    ~AsyncTimerQueue();

    /// Adds a task that is first due after `period` milliseconds, and returns its id.
    template <class Function, class... Arguments>
    int32_t create(int32_t period, bool repeat, Function&& function, Arguments&&... arguments) {
        return add(period, repeat, std::bind(std::forward<Function>(function), std::forward<Arguments>(arguments)...));
    }

    /// Waits until every task that is due has run: for whoever moves a frozen clock. Driven by hand, it runs them
    /// itself, in the order in which they fall due.
    void catchUp();
    /// Waits for running tasks; none starts afterwards.
    void shutdown();

private:
    struct Event {
        int32_t id = 0;
        int32_t period = 0;
        int64_t due = 0;
        bool repeat = false;
        std::function<void()> function;
    };

    int32_t add(int32_t period, bool repeat, std::function<void()> function);
    int32_t timerLoop();
    void oneShotLoop();
    void run(std::unique_lock<std::mutex>& lock, const std::function<void()>& function);
    void runDueByHand();
    std::vector<Event>::iterator nextEvent();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Event> events_;
    std::deque<std::function<void()>> oneShots_;
    int32_t nextId_ = 1;
    int32_t running_ = 0;
    bool shutDown_ = false;
    const bool byHand_;
    std::thread timerThread_;
    std::thread oneShotThread_;
};
