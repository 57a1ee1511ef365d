#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Geometry.h"

class AsyncImageLoader;
class GiftBagData;

namespace engine {
class Label;
class Node;
class Texture;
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
/// Where a rich gift bag's own texts come from: the language table, or the downloadable pack, whose text replaces the
/// fallback once it has come.
enum class BagTexts { Table, Pack };
/// A rich gift bag's top part: its pictures, name, gold, purchase limit and bonus.
void fillRichBagTop(engine::Widget* top, engine::Label* goldLabel, const GiftBagData& bag,
                    BagTexts texts = BagTexts::Table);
/// A rich gift bag's bottom part: its pictures, description and price.
void fillRichBagBottom(engine::Widget* bottom, const GiftBagData& bag, BagTexts texts = BagTexts::Table);
/// Stacks a rich gift bag's parts in their holder, the bottom part at its foot and the top part on it, and gives the
/// holder the size of both; nothing without both parts.
void stackRichBag(engine::Node* holder, engine::Widget* top, engine::Widget* bottom);
/// The text of the key when the language table has it, else that of the fallback key; "{0}" takes the argument.
std::string textOrFallback(const std::string& key, const std::string& fallback,
                           const std::vector<std::string>& args = {});

/// The whole percent of the score, 0 to 100; 0 for a maximum of 0.
float scorePercent(int32_t score, int32_t maximum);

/// The store's sheet of pictures, loaded in the background once for the loader; `loaded` runs when it is there.
void loadSheet(std::shared_ptr<AsyncImageLoader>& loader, std::function<void(engine::Texture*)> loaded);
/// The same at once, for a window that is built in the same frame.
void loadSheetNow();

// The purchase score, overall or for the weekend, as its row and its window word it.

/// "Streak level N" of the next level, or the highest level reached.
std::string streakLevelText(bool weekly);
/// The gems still needed for the next level; empty at the highest level.
std::string streakNeededText(bool weekly);
/// "Ends in: " and the time left in the week.
std::string streakTimeText();
/// The bar of the score against its maximum.
float streakPercent(bool weekly);

}  // namespace recharge
