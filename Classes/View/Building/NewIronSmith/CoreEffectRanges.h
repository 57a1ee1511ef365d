#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class EffectRanges;

// The ranges that the effects of a core or a piece can take on the equipment forged from it: each effect's lowest and
// highest value, the lowest raised by the player's bonus to core pieces.

namespace game::forge {

/// One effect with its bounds.
struct EffectRange {
    int32_t effectId = 0;
    float minimum = 0;
    float maximum = 0;
};

/// The effect that raises the lowest value that a core piece can give.
inline constexpr int32_t kEffectRangeBonus = 2091;

/// The effects of a core's or a piece's row, each with the bounds at its index.
std::vector<EffectRange> effectRangesOf(const EffectRanges& row);
/// The ranges in ascending order of their effects' descriptions; effects without a description are left out.
std::vector<EffectRange> sortedEffectRanges(std::vector<EffectRange> ranges);
/// The ranges of a map of bounds by effect id, in the same order.
std::vector<EffectRange> sortedEffectRanges(const std::map<int32_t, std::pair<float, float>>& bounds);
/// "low  -  high" in the effect's own notation; the lowest value is raised by the player's bonus, but never above the
/// highest.
std::string effectRangeText(const EffectRange& range);

}  // namespace game::forge
