#include "Tests/Runner/MonkeyWatch.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

// Present when a sanitizer's runtime is linked in.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace test {
namespace {

/// The events kept for a report: the current one and those before it.
constexpr size_t kRecentEvents = 8;
constexpr auto kHangTime = std::chrono::seconds(120);

/// For the sanitizers' callback, which takes no argument. Written by the main thread before each step; read only as the
/// program dies.
char lastWords[256];

void sayLastWords() { std::fprintf(stderr, "%s\n", lastWords); }

}  // namespace

MonkeyWatch::MonkeyWatch(uint64_t seed) : seed_(seed) {
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(sayLastWords);
    watchdog_ = std::jthread([this](std::stop_token stop) { watch(stop); });
}

MonkeyWatch::~MonkeyWatch() {
    watchdog_.request_stop();
    watchdog_.join();
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
}

void MonkeyWatch::enter(int64_t step, const std::string& event) {
    {
        std::lock_guard lock(mutex_);
        events_.push_back(fmt::format("{}: {}", step, event));
        if (events_.size() > kRecentEvents) events_.pop_front();
    }
    const auto written =
        fmt::format_to_n(lastWords, sizeof lastWords - 1, "monkey: seed {} ended at step {}, {}", seed_, step, event);
    *written.out = '\0';
    step_ = step;
}

std::string MonkeyWatch::recent() const {
    std::lock_guard lock(mutex_);
    std::string list;
    for (size_t index = 0; index + 1 < events_.size(); ++index) list += (list.empty() ? "" : ", ") + events_[index];
    return list.empty() ? "nothing" : list;
}

void MonkeyWatch::watch(std::stop_token stop) {
    int64_t seen = step_;
    auto since = std::chrono::steady_clock::now();
    while (!stop.stop_requested()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (const int64_t now = step_; now != seen) {
            seen = now;
            since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - since > kHangTime) {
            std::lock_guard lock(mutex_);
            fmt::print(stderr, "monkey: seed {} hangs at step {}, {}\n", seed_, seen,
                       events_.empty() ? "before its first event" : events_.back());
            std::fflush(stderr);
            std::abort();
        }
    }
}

}  // namespace test
