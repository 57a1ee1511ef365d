#pragma once

#include <cstdint>

namespace engine {

/// The one source of chance, seedable so that a run can be replayed. Safe from any thread. Not for secrets.
class Random {
public:
    static void seed(uint64_t seed);
    /// From `low` to `high`, both included.
    static int32_t integer(int32_t low, int32_t high);
    static float real(float low = 0, float high = 1);
};

}  // namespace engine
