/*
 * Answers from the system's wall and steady clocks or, while the frozen flag is set, from one
 * stored time for both.
 */
#include "Engine/Core/Clock.h"

#include <atomic>
#include <chrono>

namespace engine {
namespace {

using namespace std::chrono;

std::atomic<bool> frozen = false;
std::atomic<int64_t> frozenMs = 0;
/// What skip() has moved the running clock forward by.
std::atomic<int64_t> skippedMs = 0;

}  // namespace

int64_t Clock::nowMs() {
    return frozen ? frozenMs.load()
                  : duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + skippedMs;
}

int64_t Clock::steadyUs() {
    return frozen ? frozenMs * 1000 : duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void Clock::freeze(int64_t nowMs) {
    frozenMs = nowMs;
    // Set after the time, so that a thread that sees the flag also sees this time and not an older
    // one.
    frozen = true;
}

void Clock::advance(int64_t milliseconds) { frozenMs += milliseconds; }

void Clock::skip(int64_t milliseconds) {
    if (milliseconds <= 0) return;
    if (frozen) {
        frozenMs += milliseconds;
    } else {
        skippedMs += milliseconds;
    }
}

// The running clock returns to system time plus skippedMs; what went into frozenMs no longer
// counts.
void Clock::unfreeze() { frozen = false; }

bool Clock::isFrozen() { return frozen; }

}  // namespace engine
