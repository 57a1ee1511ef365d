#pragma once

#include <cstdint>

namespace engine {

/// The one source of time. Tests stop it and move it by hand. Safe from any thread.
class Clock {
public:
    /// Milliseconds since 1970.
    static int64_t nowMs();
    /// Microseconds on a clock that is never set back, for measuring intervals and work budgets.
    static int64_t steadyUs();

    /// Stops the clock at the given time; from here on only advance() moves it.
    static void freeze(int64_t nowMs);
    static void advance(int64_t milliseconds);
    /// Moves the clock forward, stopped or not: what waits on the time finds it passed. A running clock goes on from
    /// there at its own pace, and the steady one is not moved.
    static void skip(int64_t milliseconds);
    static void unfreeze();
    static bool isFrozen();
};

}  // namespace engine
