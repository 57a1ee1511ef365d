#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Classes/Config/RewardContent.h"

#include "Engine/Core/Geometry.h"

namespace engine {
class ParticleSystem;
class Widget;
}  // namespace engine

// The item card of the treasure screens (the ten-roll result, the grand chest, the prize list, the roll-count rewards
// and the wheel): the item's picture "Image_icon", its number badge, its quality frame "Image_lv" (hidden for an item
// of no quality) and its count, written as the text of "x" followed by the count ("x3").
namespace game::treasure {

/// Fills the card from an item id; `countLabel` names the count's text, none when empty.
void fillItemCard(engine::Widget* card, int32_t itemId, int32_t count, std::string_view countLabel);
/// The same from a reward's display entry, as the wheel lists its rewards.
void fillItemCard(engine::Widget* card, const RewardContent::RewardInfo& entry, std::string_view countLabel);

/// The text of "x" followed by the count; a missing key shows itself, so it normally reads "x3".
std::string countText(int64_t count);

/// The sparkle of the particle file in the named holder under `parent`, at the position and fading with it;
/// null, and nothing added, without the holder or the file.
engine::ParticleSystem* addSparkle(engine::Widget* parent, std::string_view holder, const std::string& file,
                                   engine::Vec2 position);

}  // namespace game::treasure
