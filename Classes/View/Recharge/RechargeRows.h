#pragma once

#include <cstdint>

#include "Engine/Core/Geometry.h"

class GiftBagData;

namespace engine {
class Label;
class Widget;
}  // namespace engine

/// What the store's rows share: the gold in its bitmap font, the price, the countdown's pace and the score bar.
namespace recharge {

/// Countdowns are written every this many frames.
inline constexpr int64_t kCountdownFrames = 10;

/// The gold label of a row, middle-left at the position in the panel; null without the panel.
engine::Label* addGoldLabel(engine::Widget* panel, engine::Vec2 position);
/// The gift bag's gold with separators in the label, and its local price in "Label_number".
void fillGoldAndPrice(engine::Widget* row, engine::Label* goldLabel, const GiftBagData& bag);
/// The whole percent of the score, 0 to 100; 0 for a maximum of 0.
float scorePercent(int32_t score, int32_t maximum);

}  // namespace recharge
