#pragma once

#include <cstdint>

/// The arithmetic of tiles within one kingdom.
namespace kingdom_map {

inline constexpr int32_t kWidth = 512;
inline constexpr int32_t kHeight = 1024;

constexpr bool contains(int32_t x, int32_t y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }

/// Tiles exist only where x and y are both even or both odd.
constexpr bool isTile(int32_t x, int32_t y) { return contains(x, y) && x % 2 == y % 2; }

/// A tile's number within its kingdom or template.
constexpr int32_t tileNumber(int32_t x, int32_t y) {
    constexpr int64_t kNumbersPerRow = 2000;
    return static_cast<int32_t>(x + y * kNumbersPerRow);
}

}  // namespace kingdom_map
