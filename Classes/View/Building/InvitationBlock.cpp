#include "Classes/View/Building/InvitationBlock.h"

#include <vector>

#include "Classes/Constants/Format.h"
#include "Classes/Controller/ResourceController.h"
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

Rewards rewardsOf(const std::shared_ptr<RewardContent>& content) {
    return content ? content->getRewardInfos() : Rewards{};
}

/// A header over a list of rewards at `y`, and the list's rows below it, every other one on its background.
void addRows(engine::Widget* block, const std::string& title, float y, const Rewards& rewards) {
    engine::Widget* header = nullptr;
    addWidget(block, header, kRewardLayout, {0, y});
    if (header) {
        game::ui::show(header, "Image_bg");
        for (const char* hidden : {"Image_icon", "Label_name", "Label_s", "Panel_eq"}) game::ui::hide(header, hidden);
        game::ui::setText(header, "Label_top", title);
    }
    for (size_t i = 1; i <= rewards.size(); ++i) {
        engine::Widget* row = nullptr;
        addWidget(block, row, kRewardLayout, {0, y - kRowHeight * static_cast<float>(i)});
        if (!row) continue;
        game::ui::hide(row, "Label_top");
        fillRewardRow(row, rewards[i - 1]);
        game::ui::setVisible(row, "Image_bg", i % 2 == 0);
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
            game::ui::hide(row, "Panel_eq");
            game::ui::show(row, "Image_icon");
            game::ui::setImage(row, "Image_icon", info.icon);
            show_item_num_icon(row, info.extra);
            break;
        case Info::kMaterial:
        case Info::kEquipment:
            if (engine::Widget* equipment = ui_get_child_widget(row, "Panel_eq")) {
                equipment->setVisible(true);
                game::ui::hide(row, "Image_icon");
                game::ui::setImage(equipment, "Image_eq", info.icon);
                show_item_num_icon(equipment, info.extra);
                game::ui::setImage(equipment, "Image_lv", ResourceController::getQualityBackground(info.color));
            }
            break;
        default: break;
    }
    game::ui::setText(row, "Label_name", info.name);
    game::ui::setRawText(row, "Label_s", "%s", toThousandSeparatorString(info.count).c_str());
}

engine::Widget* add(engine::Node* container, const InviteConfig& invitation, bool alwaysExtraHeader) {
    engine::Widget* block = game::ui::createWidget(container, kLevelLayout, {0, 0});
    if (!block) return nullptr;
    const bool first = invitation.getLevel() == 1;
    game::ui::setVisible(block, "Panel_a", first);
    game::ui::setVisible(block, "Panel_b", !first);
    if (first) {
        game::ui::setText(block, "Label_top", "144205");
        game::ui::setText(block, "Label_text", "144206");
    } else {
        game::ui::setText(block, "Label_top", "144207");
        game::ui::setText(block, "Label_text1", "144208");
        game::ui::setText(block, "Label_level", "144209", "%d", invitation.getLevel());
    }
    const Rewards rewards = rewardsOf(invitation.getRewardContent());
    const Rewards extras = rewardsOf(invitation.getRewardContentExtra());
    const auto n = static_cast<float>(rewards.size());
    const auto m = static_cast<float>(extras.size());
    addRows(block, "144210", (n + m) * kRowHeight + kRowHeight, rewards);
    if (alwaysExtraHeader || !extras.empty()) addRows(block, "144211", m * kRowHeight, extras);
    // Both headers count, even without the extra one.
    const engine::Size size = block->getContentSize();
    block->setContentSize({size.width, size.height + kRowHeight * (2 + n + m)});
    return block;
}

}  // namespace invitation_block
