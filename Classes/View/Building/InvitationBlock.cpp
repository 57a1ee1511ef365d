/*
 * Builds one invitation level as a stack of widgets: the level's texts, then a header with reward
 * rows, then a second header with extra reward rows. add() makes the block, turns both reward
 * lists into positions counted up from the block's bottom edge, and has addRows place each header
 * and its rows. Every row is filled by fillRewardRow, which is also callable from outside. The row
 * height constant ties the positions to the height added at the end, so the two must change
 * together.
 */
#include "Classes/View/Building/InvitationBlock.h"

#include <vector>

#include "Classes/Constants/Format.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Widget.h"

namespace invitation_block {
namespace {

constexpr char kLevelLayout[] = "fb_invitation_9_1";
constexpr char kRewardLayout[] = "new/fb_invitation_5_1";
constexpr float kRowHeight = 40;

using Rewards = std::vector<RewardContent::RewardInfo>;
using game::ui::Fill;

Rewards rewardsOf(const std::shared_ptr<RewardContent>& content) {
    // Missing content becomes an empty list, so callers can count and loop without a null check.
    return content ? content->getRewardInfos() : Rewards{};
}

/// A header over a list of rewards at `y`, and the list's rows below it, every other one on its background.
void addRows(engine::Widget* block, const std::string& title, float y, const Rewards& rewards) {
    engine::Widget* header = nullptr;
    addWidget(block, header, kRewardLayout, {0, y});
    // Without its header the list still gets its rows, since their positions come from y alone.
    if (header) {
        game::ui::fill(header, {Fill::shown("Image_bg"), Fill::hidden("Image_icon"), Fill::hidden("Label_name"),
                                Fill::hidden("Label_s"), Fill::hidden("Panel_eq"), Fill::key("Label_top", title)});
    }
    for (size_t i = 1; i <= rewards.size(); ++i) {
        engine::Widget* row = nullptr;
        // Rows go downwards from the header: with y at 160 the first row is at 120 and the second
        // at 80. A row that could not be made leaves its gap, and the others keep their places.
        addWidget(block, row, kRewardLayout, {0, y - kRowHeight * static_cast<float>(i)});
        if (!row) continue;
        game::ui::fill(row, {Fill::hidden("Label_top")});
        fillRewardRow(row, rewards[i - 1]);
        // Header and rows share one layout, so the background is set per row: rows 2, 4 and so on
        // show it, odd ones do not.
        game::ui::fill(row, {Fill::shown("Image_bg", i % 2 == 0)});
    }
}

}  // namespace

void fillRewardRow(engine::Widget* row, const RewardContent::RewardInfo& info) {
    if (!row) return;
    using Info = RewardContent::RewardInfo;
    switch (info.type) {
        case Info::kResource:
        case Info::kItem:
        case Info::kGem:
        case Info::kAllianceGift:
            game::ui::fill(row,
                           {Fill::hidden("Panel_eq"), Fill::shown("Image_icon"), Fill::image("Image_icon", info.icon)});
            show_item_num_icon(row, info.extra);
            break;
        case Info::kMaterial:
        case Info::kEquipment:
            // Materials and equipment are drawn inside the nested panel, so the images and the
            // number icon are given to that panel and not to the row. If the panel is missing, the
            // icon part is skipped and the name and count are still written.
            if (engine::Widget* equipment = ui_get_child_widget(row, "Panel_eq")) {
                game::ui::fill(row, {Fill::shown("Panel_eq"), Fill::hidden("Image_icon")});
                game::ui::fill(equipment,
                               {Fill::image("Image_eq", info.icon),
                                Fill::image("Image_lv", ResourceController::getQualityBackground(info.color))});
                show_item_num_icon(equipment, info.extra);
            }
            break;
        // Other types leave the icon and the panel as the layout has them and get just a name and
        // a count.
        default: break;
    }
    game::ui::fill(row,
                   {Fill::key("Label_name", info.name), Fill::text("Label_s", toThousandSeparatorString(info.count))});
}

engine::Widget* add(engine::Node* container, const InviteConfig& invitation, bool alwaysExtraHeader) {
    engine::Widget* block = game::ui::createWidget(container, kLevelLayout, {0, 0});
    if (!block) return nullptr;
    const bool first = invitation.getLevel() == 1;
    game::ui::fill(block, {Fill::shown("Panel_a", first), Fill::shown("Panel_b", !first)});
    if (first) {
        game::ui::fill(block, {Fill::key("Label_top", "144205"), Fill::key("Label_text", "144206")});
    } else {
        game::ui::fill(block, {Fill::key("Label_top", "144207"), Fill::key("Label_text1", "144208"),
                               Fill::text("Label_level", game::ui::getText("144209", "%d", invitation.getLevel()))});
    }
    const Rewards rewards = rewardsOf(invitation.getRewardContent());
    const Rewards extras = rewardsOf(invitation.getRewardContentExtra());
    const auto n = static_cast<float>(rewards.size());
    const auto m = static_cast<float>(extras.size());
    // With 2 rewards and 1 extra, this header is at 160 with rows at 120 and 80, the extra header
    // at 40 and its row at 0. The height then grows by 40 * 5 = 200, exactly the space they take.
    addRows(block, "144210", (n + m) * kRowHeight + kRowHeight, rewards);
    if (alwaysExtraHeader || !extras.empty()) addRows(block, "144211", m * kRowHeight, extras);
    // Both headers count, even without the extra one.
    const engine::Size size = block->getContentSize();
    block->setContentSize({size.width, size.height + kRowHeight * (2 + n + m)});
    return block;
}

}  // namespace invitation_block
