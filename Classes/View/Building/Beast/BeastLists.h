#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Widget;
}  // namespace engine

// What the beastiary's screens share: the full-screen lists of five cells a row, and the effect lines of a beast.

/// A full-screen list of the beastiary under the top bar: its background, its geometry and rows laid from the top down.
class BeastListLayer : public ScrollLayer {
public:
    static constexpr float kBottomBorder = 150;
    static constexpr float kListGap = 5;
    /// The cells of a row, from the left.
    static constexpr std::array<const char*, 5> kCellNames{"Panel_01", "Panel_02", "Panel_03", "Panel_04", "Panel_05"};

protected:
    /// The top bar's entry, the background, the geometry under the bar; the list starts empty.
    void initBeastList(const std::string& titleKey);
    /// Empties the list's rows and puts the cursor back at its top.
    void startRows();
    /// Adds a clone of the template under the last row, shown.
    engine::Widget* placeRow(engine::Widget* shape);
    /// Lays `count` cells in rows of five, clones of the row's shape: every cell starts with "Panel_39" hidden, the
    /// cells past the last are hidden, and each shown one is handed to `fillCell` with its index. Stops at a row that
    /// cannot be placed.
    void placeCellRows(engine::Widget* rowShape, size_t count,
                       const std::function<void(engine::Widget* cell, size_t index)>& fillCell);

    engine::Widget* background = nullptr;
    std::vector<engine::Widget*> placedRows;
    float cursor = 0;
};

/// The list in the body of a beast dialog: it fills the dialog's panel, `h` high, with a border of one point at either
/// end, and its lines start at the top.
class BeastDialogList : public ScrollLayer {
public:
    bool init() { return ScrollLayer::init(); }
    bool onClick(engine::Touch* /*touch*/) override { return true; }

    void initScrollView(float h);

protected:
    /// The geometry of `initScrollView` with an empty list, not yet fitted to its content.
    void startList(float h);

    float cursor = 0;
};

namespace game::beast {

/// The item of an egg's row of type 9, the only kind that hatches.
inline constexpr int32_t kEggItemType = 9;
/// A legendary beast's rows are kept under their kind.
inline constexpr int32_t kSuperBeastKind = 2;

/// The key of the player's record of a beast row: its kind for a legendary beast, else its id.
int32_t recordKey(int32_t beastRowId);
/// What a use-item reply says that an egg hatched into.
struct HatchResult {
    int32_t beastId = 0;
    /// The one reward item (the beast itself when new), or nothing when the reward holds none or several.
    std::optional<std::pair<int32_t, int32_t>> item;
};
/// The hatch of the egg `itemId` that the reply of "hatch_egg_ok" reports: none for a reply of another item, of no
/// positive item, or without a beast among its reward.
std::optional<HatchResult> hatchResultOf(engine::Payload payload, int32_t itemId);

/// A fresh block of a text layout whose "Label_text" holds the text, wrapped at `width` (multi-line, not following its
/// text's size) and as high as it renders; `height` receives that height. Null when the layout is missing.
engine::Widget* textBlock(const std::string& layout, const std::string& text, float width, float& height);
/// Lists the beast's effect lines in a body of the dialogs, each a fresh "new/build_monster_7_1" 35 points high, the
/// first, third and so on on "Image_bg01"; nothing happens for a beast without lines. The cursor moves down the lines.
void addEffectLines(engine::Node* container, int32_t beastId, float& cursor, float& actualHeight);

}  // namespace game::beast
