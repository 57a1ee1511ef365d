#pragma once

#include <cstdint>
#include <optional>

namespace engine {
class Touch;
class Widget;
}  // namespace engine

// The filter bars of the forge's lists: a panel of cells "Panel_-1" (all) to "Panel_N", each with its "Image_select"
// mark.

namespace game::forge {

/// The ranges of the three filter panels of the bar "new/forge_core_16_1".
inline constexpr int32_t kCoreFilterLast = 4;
inline constexpr int32_t kPieceFilterLast = 5;
inline constexpr int32_t kGemFilterLast = 1;
inline constexpr int32_t kNoFilter = -1;

/// Marks the cell of `selected` and unmarks the others, from -1 to `last`.
void markFilter(engine::Widget* panel, int32_t last, int32_t selected);
/// The number of the cell that the touch hits, from -1 to `last`; none without a panel or a hit.
std::optional<int32_t> filterAt(engine::Widget* panel, int32_t last, const engine::Touch* touch);

}  // namespace game::forge
