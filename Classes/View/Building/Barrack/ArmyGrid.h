#pragma once

#include <cstddef>
#include <cstdint>

#include "Engine/Core/Geometry.h"

/// The card grids of the army's buildings: `columns` cards to a row, `step` apart from `left`, rows `rowHeight`
/// apart downwards; the first `lead` cards may stand alone in a first row of their own, at `leadX`.
struct ArmyGrid {
    int32_t columns = 1;
    float left = 0;
    float step = 0;
    float rowHeight = 0;
    int32_t lead = 0;
    float leadX = 0;

    /// The lower-left corner of card `index` in a grid whose top edge is at `top`.
    engine::Vec2 cell(size_t index, float top) const {
        const auto i = static_cast<int64_t>(index);
        if (i < lead) return {leadX + static_cast<float>(i) * step, top - rowHeight};
        const int64_t rest = i - lead;
        const int64_t row = rest / columns + (lead > 0 ? 1 : 0);
        return {left + static_cast<float>(rest % columns) * step, top - rowHeight * static_cast<float>(row + 1)};
    }
    /// The rows that `count` cards take.
    int32_t rows(size_t count) const {
        const auto n = static_cast<int64_t>(count);
        if (n <= lead) return n > 0 ? 1 : 0;
        return static_cast<int32_t>((lead > 0 ? 1 : 0) + (n - lead + columns - 1) / columns);
    }
};

namespace army_grid {
/// Troops in training and wounded being healed.
inline constexpr ArmyGrid kTroops{.columns = 4, .left = 20, .step = 152, .rowHeight = 240};
/// Traps: the first alone in the middle, then three to a row.
inline constexpr ArmyGrid kTraps{.columns = 3, .left = 45, .step = 200, .rowHeight = 240, .lead = 1, .leadX = 245};
}  // namespace army_grid
