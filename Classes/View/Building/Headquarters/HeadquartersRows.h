#pragma once

#include <string>
#include <vector>

#include "Classes/View/Toolkit/WidgetUtil.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine

// What the headquarters' pages share: the measure of the function text over them, and the striped table rows.
namespace game::headquarters {

/// The layout of a table line: "Image_white" or "Image_black" under it, "Label_left", "Label_middle", "Label_right".
inline constexpr char kRowLayout[] = "new/build_new_11_1";
/// The heading of a section: "Label_4" shows its title.
inline constexpr char kSectionLayout[] = "new/build_new_05_1";
/// The page of the function text that the window shows over the tabs.
inline constexpr char kDescriptionLayout[] = "new/build_new_03_1";
/// A line's height.
inline constexpr float kRowHeight = 32;
/// The room that the tab bar takes under the function text.
inline constexpr float kTabBarRoom = 75;
/// The band at the bottom that the pages leave free.
inline constexpr float kPageBottom = 150;

/// The headquarters' function text key; empty when its description row is missing.
std::string functionText();
/// The height of the function text, measured on a panel of its own that does not enter the scene.
float measureFunctionText();
/// The top border of a page under the window's function text and tabs.
float pageTopBorder(float descHeight);

/// Which stripe a line of a table shows.
enum class Stripe { White, Black };
/// "Image_white" on even lines and "Image_black" on odd ones when `evenWhite`, the other way round otherwise.
Stripe stripeOf(size_t index, bool evenWhite);
void showStripe(engine::Widget* row, Stripe stripe);

/// A table line from the pool at (0, y) once y has been lowered by a line, with its two texts; "Label_middle"
/// hidden. Null if it cannot be made.
engine::Widget* addRow(engine::Node* parent, PoolList* pool, float& y, const std::string& left,
                       const std::string& right);
/// A section heading at (0, y) once y has been lowered by `step`, with "Label_3" hidden and `title` in "Label_4".
engine::Widget* addSection(engine::Node* parent, PoolList* pool, float& y, float step, const std::string& title);
/// Removes the widgets from their parent and forgets them.
void removeAll(std::vector<engine::Widget*>& widgets);

}  // namespace game::headquarters
