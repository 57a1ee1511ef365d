#pragma once

#include <ctime>
#include <functional>

#include "Engine/Core/Singleton.h"

/// The share of a frame that the world map's content layers give to queued drawing: each draws its queued work until
/// this many processor-clock ticks have passed since the frame's pump began, and leaves the rest for the next frame.
class WorldFramePump {
public:
    static constexpr std::clock_t kBudget = 10000;

    /// The processor clock that the pumps read; tests may put a clock of their own in its place.
    struct Clock {
        std::function<std::clock_t()> read = [] { return std::clock(); };
    };
    static Clock& clock() { return engine::processState<Clock>(); }

    WorldFramePump() : start_(clock().read()) {}

    /// Whether the frame's share is used up.
    bool spent() const { return clock().read() - start_ >= kBudget; }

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
    std::clock_t start_;
};
