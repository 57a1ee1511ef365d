#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace test {

/// Keeps the step that a monkey is at, so that a run that ends badly still names it: a crash that a sanitizer reports
/// prints it last, and a step that hangs for two minutes prints it and ends the program.
class MonkeyWatch {
public:
    explicit MonkeyWatch(uint64_t seed);
    ~MonkeyWatch();
    MonkeyWatch(const MonkeyWatch&) = delete;
    MonkeyWatch& operator=(const MonkeyWatch&) = delete;

    void enter(int64_t step, const std::string& event);
    /// The last few events before the current one, oldest first.
    std::string recent() const;

private:
    void watch(std::stop_token stop);

    uint64_t seed_;
    std::atomic<int64_t> step_ = 0;
    mutable std::mutex mutex_;
    std::deque<std::string> events_;
    std::jthread watchdog_;
};

}  // namespace test
