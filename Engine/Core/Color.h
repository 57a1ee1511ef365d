#pragma once

#include <cstdint>

namespace engine {

/// Red, green, blue and alpha, not premultiplied. Where a node keeps its opacity apart, the alpha is ignored.
struct Color {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    /// From 0xRRGGBB.
    static constexpr Color hex(uint32_t rgb, uint8_t alpha = 255) {
        return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), alpha};
    }
    constexpr Color withAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

namespace colors {
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kGray{166, 166, 166};
inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kGreen{0, 255, 0};
inline constexpr Color kBlue{0, 0, 255};
inline constexpr Color kYellow{255, 255, 0};
inline constexpr Color kClear{0, 0, 0, 0};
}  // namespace colors

}  // namespace engine
