#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "Classes/Config/RewardContent.h"
#include "Classes/View/Toolkit/FlyWidgets.h"
#include "Engine/Core/Object.h"

namespace engine {
class Text;
class Widget;
}  // namespace engine

// Reward slots: the cell of a reward list, a dialog's reward row or a prize card, laid out as a plain picture
// "Image_icon", a framed one "Panel_eq" (its picture "Image_eq" in the quality frame "Image_lv"), the number badge
// "Image_item_font" and the name "Label_name". Lists differ only in which kinds take which picture and which are named
// with their level, so each list states its sets and shares the rest.

namespace game::ui {

/// A set of reward kinds (`RewardContent::RewardInfo::Type`).
class RewardKinds {
public:
    constexpr RewardKinds(std::initializer_list<int32_t> kinds) {
        for (const int32_t kind : kinds) bits_ |= kind >= 0 && kind < 32 ? 1U << kind : 0U;
    }
    constexpr bool has(int32_t kind) const { return kind >= 0 && kind < 32 && ((bits_ >> kind) & 1U) != 0; }

private:
    uint32_t bits_ = 0;
};

/// How one list shows a reward. The defaults are those of most lists.
struct RewardSlot {
    /// Shown in "Image_icon", with "Panel_eq" hidden.
    RewardKinds plain{0, 1, 3, 5};
    /// Shown in "Panel_eq", with "Image_icon" hidden; kinds in neither set keep both slots as they are.
    RewardKinds framed{2, 4};
    /// Named through "900307" ("Lv.{0} {1}") with their quality + 1; the others by their name alone.
    RewardKinds levelNamed{2, 3};
    /// The name wraps at the label's width.
    bool wrapped = true;
    /// The slot has the name "Label_name"; a list that writes only the count has none.
    bool named = true;
    /// Where a framed reward stands: its panel (none: the cell itself holds the two), its picture and its frame.
    const char* framedPanel = "Panel_eq";
    const char* framedPicture = "Image_eq";
    const char* qualityFrame = "Image_lv";
};

/// Fills the reward's picture (fetched, with the placeholder "icon_material_0000" meanwhile), badge and name, as
/// `slot` says. `name` replaces the reward's own name key where a list words it otherwise ("Wood x3"). Returns the
/// widget that shows the picture (for icons that fly), or null for a kind without one.
engine::Widget* fillRewardSlot(engine::Widget* cell, const RewardContent::RewardInfo& info, const RewardSlot& slot = {},
                               const std::string& name = {});

/// Hidden copies of reward pictures, named "_icon", where each picture stands on the screen less 20 points to the
/// left: what `PopupLayer::flyIcons` takes off to the bag. `held` keeps the copies alive until the next call.
FlyWidgets copyFlyIcons(const FlyWidgets& icons, std::vector<engine::Ref<engine::Widget>>& held);

/// What a tip over a reward says: its name (with the quality of the kinds that have one) and its description key.
struct RewardTip {
    std::string name;
    std::string description;
};
RewardTip rewardTipOf(const RewardContent::RewardInfo& reward);

/// A text of a tip bubble that wraps at `width`, aligned to its top left.
void wrapTipText(engine::Text* text, const std::string& string, float width, bool raw);
/// How much a tip bubble grows for a wrapped text of this height.
float tipTextExtra(float textHeight);

}  // namespace game::ui
