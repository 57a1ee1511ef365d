#pragma once

#include <cstdint>
#include <initializer_list>

namespace packer {

/// A number from 0 up to 1 that looks random, but depends on `seeds` alone.
inline double noise(std::initializer_list<int64_t> seeds) {
    uint64_t state = 0;
    for (const int64_t seed : seeds) {  // SplitMix64
        state += static_cast<uint64_t>(seed) + 0x9E3779B97F4A7C15;
        state = (state ^ (state >> 30)) * 0xBF58476D1CE4E5B9;
        state = (state ^ (state >> 27)) * 0x94D049BB133111EB;
        state ^= state >> 31;
    }
    return static_cast<double>(state >> 11) * 0x1p-53;
}

}  // namespace packer
