#pragma once

#include <cstdint>
#include <functional>

#include "Engine/Core/Clock.h"
#include "Engine/Core/Singleton.h"

/// The share of a frame that the world map's content layers give to queued drawing: each draws its queued work until
/// this many microseconds of the engine's steady clock have passed since the frame's pump began, and leaves the rest
/// for the next frame. Where the clock is stopped, as in tests, a frame's share is never used up.
class WorldFramePump {
public:
    static constexpr int64_t kBudgetUs = 10'000;

    /// What the pumps read: the engine's steady clock. A test may count looks at it in its place.
    struct Clock {
        std::function<int64_t()> read = [] { return engine::Clock::steadyUs(); };
    };
    static Clock& clock() { return engine::processState<Clock>(); }

    WorldFramePump() : start_(clock().read()) {}

    /// Whether the frame's share is used up.
    bool spent() const { return clock().read() - start_ >= kBudgetUs; }

    /// Handles the first element of the set, erases it if the handler left it there, and so on until the set is empty
    /// (false) or the share is used up (true). The handler takes the element by value: it may change the set.
    template <class Set, class Handler>
    bool drain(Set& set, Handler handle) const {
        while (!set.empty()) {
            const auto first = *set.begin();
            handle(first);
            set.erase(first);
            if (spent()) return true;
        }
        return false;
    }

private:
    int64_t start_;
};
