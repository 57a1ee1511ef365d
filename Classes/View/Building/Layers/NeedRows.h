#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Touch;
class Widget;
}  // namespace engine

/// The rows of what an action needs, drawn from the "new/build_miao_4_1" template that the building windows share: a
/// heading ("Panel_text") or a need ("Panel_top": picture, name, "held/needed" on the right, green "Panel_g" when met
/// and red "Panel_r" when not). A row of a missing item keeps the item's id as its tag and the count needed as its
/// custom tag, so that a tap on it opens the window that buys and uses the item.
namespace game::building {

inline constexpr char kNeedRowLayout[] = "new/build_miao_4_1";
inline constexpr float kNeedRowHeight = 50;
inline constexpr char kNeedRowWaitingIcon[] = "icon_material_0000";

void markNeedMet(engine::Widget* row, bool met);

/// A heading row showing the text of `key`.
void fillNeedHeading(engine::Widget* row, const std::string& key);

/// A need row's own part shown and its heading hidden, with nothing filled yet.
void showNeedPart(engine::Widget* row);

/// An item's need part: its picture, name and count badge, with nothing counted yet.
void fillItemNeedPart(engine::Widget* row, int32_t itemId);

/// An item needed `needed` times: its need part and "held/needed". Returns whether it is held; a missing item's row is
/// tagged for the purchase (see above).
bool fillItemNeedRow(engine::Widget* row, int32_t itemId, int32_t needed);

/// "held/needed" in full with thousands separators, green or red. Returns whether it is met.
bool fillNeedCount(engine::Widget* row, int64_t held, int64_t needed);

/// A building needed at `level`: its picture and name, and the level alone when met or "have/level" when not.
bool fillBuildingNeedRow(engine::Widget* row, int32_t buildingType, int32_t level);

/// A need counted as "have/need" on a row of its own layout, without a heading part: its picture (downloaded when not
/// packed), its text over several lines, the picture's badge if any, and green or red. Returns whether it is met.
struct CountedNeed {
    std::string icon;
    std::string text;
    std::string badge;
    int32_t have = 0;
    int32_t need = 1;
};
bool fillCountedNeedRow(engine::Widget* row, const CountedNeed& need);

/// The purchase of the first missing item whose row the touch hits; false when it hits none.
bool buyTappedNeed(const std::vector<engine::Widget*>& missingRows, engine::Touch* touch);

}  // namespace game::building

/// The list of need rows in the body of a window: a border of one point at either end, and rows of the need-row
/// template, each a copy of one that the list holds, laid from the top down.
class NeedRowList : public ScrollLayer {
public:
    static constexpr float kRowHeight = game::building::kNeedRowHeight;

    ~NeedRowList() override;

    bool init() { return true; }
    /// The list `h` high, empty.
    void initScrollView(int32_t h);

    const std::vector<engine::Widget*>& getRows() const { return rows; }

protected:
    /// A copy of the template under the last row, shown; null without the template.
    engine::Widget* addRow();
    /// Takes every row out of the list.
    void clearRows();
    /// Puts the cursor back at the top, for the list to be laid again.
    void restartRows();

    float cursorY = 0;

private:
    engine::Widget* rowTemplate = nullptr;
    std::vector<engine::Widget*> rows;
};
