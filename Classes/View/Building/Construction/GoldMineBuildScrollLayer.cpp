#include "Classes/View/Building/Construction/GoldMineBuildScrollLayer.h"

#include <algorithm>

#include "Classes/Config/InviteConfig.h"
#include "Classes/Constants/ui/Format.h"
#include "Classes/Constants/ui/Images.h"
#include "Classes/Constants/ui/Text.h"
#include "Classes/Constants/ui/WidgetUtil.h"
#include "Classes/Constants/ui/Widgets.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr float kTopMargin = 170;
constexpr float kBottomMargin = 120;
constexpr float kRowHeight = 40;
constexpr float kTextGap = 5;
constexpr char kDescLayout[] = "fb_invitation_6_1";
constexpr char kLevelLayout[] = "fb_invitation_9_1";
constexpr char kRewardLayout[] = "new/fb_invitation_5_1";

/// Writes the key into the block's "Label_text" at its own width; the growth that the block takes from it.
float growWithText(engine::Widget* block, const std::string& key) {
    engine::Text* label = ui_get_child_text(block, "Label_text");
    if (!label) return 0;
    const auto before = static_cast<float>(static_cast<int32_t>(label->getContentSize().height));
    game::ui::setMultiLineText(label, key, false, false);
    const float after = label->getContentSize().height;
    return after >= before ? after - before + kTextGap : 0;
}

/// A header row of a level block: the background and the title alone.
void fillHeaderRow(engine::Widget* row, const std::string& key, float y) {
    if (!row) return;
    game::ui::show(row, "Image_bg");
    for (const char* hidden : {"Image_icon", "Label_name", "Label_s", "Panel_eq"}) game::ui::hide(row, hidden);
    game::ui::setText(row, "Label_top", key);
    row->setPositionY(y);
}

}  // namespace

GoldMineBuildScrollLayer* GoldMineBuildScrollLayer::create() { return createScreen<GoldMineBuildScrollLayer>(); }

bool GoldMineBuildScrollLayer::init() {
    if (!ScrollLayer::init()) return false;
    scheduleUpdate();
    return true;
}

bool GoldMineBuildScrollLayer::onClick(engine::Touch* /*touch*/) { return false; }

void GoldMineBuildScrollLayer::refreshView(int32_t type) {
    if (type < 1) return;
    buildingType = type;
    build.refreshView(this);
}

void GoldMineBuildScrollLayer::update(float /*delta*/) {
    if (!build.update()) return;
    topBorder = kTopMargin;
    bottomBorder = kBottomMargin;
    actualHeight = height;
    const float area = height - kTopMargin - kBottomMargin;
    scrollView->setContentSize({width, area});
    scrollView->setAnchorPoint({0, 0});
    scrollView->setPosition({0, kBottomMargin});
    scrollView->setVisible(true);
    scrollView->setInnerContainerSize({width, area});
    container->setContentSize({width, area});
    container->setAnchorPoint({0, 0});
    container->setPosition({0, 0});
    container->setVisible(true);
    actualHeight = kTopMargin + kBottomMargin;
    nextTop = area;

    // A rebuild starts from an empty list rather than laying its blocks over those of the last one.
    for (engine::Widget* block : blocks) block->removeFromParent();
    blocks.clear();
    updateTopDesc();
    updateInfoMore();
    actualHeight = std::max(actualHeight, height);
    resize();
    build.done();
}

void GoldMineBuildScrollLayer::updateTopDesc() {
    float y = nextTop;
    for (const char* title : {"144201", "144203"}) {
        engine::Widget* block = game::ui::createWidget(container, kDescLayout, {0, 0});
        if (!block) continue;
        blocks.push_back(block);
        block->setAnchorPoint({0, 1});
        block->setPositionY(y);
        game::ui::setText(block, "Label_top", title);
        if (title == std::string_view("144203")) game::ui::setImage(block, "Image_icon", "recharge_pic_020");
        const float grown = growWithText(block, "144202");
        const engine::Size size = block->getContentSize();
        block->setContentSize({size.width, size.height + grown});
        y -= block->getContentSize().height;
        actualHeight += block->getContentSize().height;
    }
    nextTop = y;
}

void GoldMineBuildScrollLayer::updateInfoMore() {
    for (const auto& [id, invite] : InviteConfig::getInviteConfigs()) {
        engine::Widget* block = game::ui::createWidget(container, kLevelLayout, {0, 0});
        if (!block) continue;
        blocks.push_back(block);
        if (invite->getLevel() == 1) {
            game::ui::show(block, "Panel_a");
            game::ui::hide(block, "Panel_b");
            game::ui::setText(block, "Label_top", "144205");
            game::ui::setText(block, "Label_text", "144206");
        } else {
            game::ui::hide(block, "Panel_a");
            game::ui::show(block, "Panel_b");
            game::ui::setText(block, "Label_top", "144207");
            game::ui::setText(block, "Label_text1", "144208");
            game::ui::setText(block, "Label_level", "144209", "%d", invite->getLevel());
        }
        const auto rewards = invite->getRewardContent() ? invite->getRewardContent()->getRewardInfos()
                                                        : std::vector<RewardContent::RewardInfo>{};
        const auto extras = invite->getRewardContentExtra() ? invite->getRewardContentExtra()->getRewardInfos()
                                                            : std::vector<RewardContent::RewardInfo>{};
        const auto n = static_cast<float>(rewards.size());
        const auto m = static_cast<float>(extras.size());
        const auto addRows = [&](const char* title, float headerY, const std::vector<RewardContent::RewardInfo>& list) {
            engine::Widget* header = nullptr;
            addWidget(block, header, kRewardLayout);
            fillHeaderRow(header, title, headerY);
            for (size_t i = 1; i <= list.size(); ++i) {
                engine::Widget* row = nullptr;
                addWidget(block, row, kRewardLayout);
                if (!row) continue;
                updateRewardItem(row, list[i - 1]);
                row->setPositionY(headerY - kRowHeight * static_cast<float>(i));
                game::ui::setVisible(row, "Image_bg", i % 2 == 0);
            }
        };
        addRows("144210", (n + m) * kRowHeight + kRowHeight, rewards);
        if (!extras.empty()) addRows("144211", m * kRowHeight, extras);
        // Both headers count, even without the extra one.
        const engine::Size size = block->getContentSize();
        block->setContentSize({size.width, size.height + kRowHeight + kRowHeight * n + kRowHeight + kRowHeight * m});
        const float blockHeight = block->getContentSize().height;
        block->setPositionY(nextTop - blockHeight);
        nextTop -= blockHeight;
        actualHeight += blockHeight;
    }
}

void GoldMineBuildScrollLayer::updateRewardItem(engine::Widget* row, const RewardContent::RewardInfo& info) {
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
        case Info::kEquipment: {
            game::ui::show(row, "Panel_eq");
            game::ui::hide(row, "Image_icon");
            engine::Widget* equipment = ui_get_child_widget(row, "Panel_eq");
            game::ui::setImage(equipment, "Image_eq", info.icon);
            show_item_num_icon(equipment, info.extra);
            game::ui::setImage(equipment, "Image_lv", ResourceController::getQualityBackground(info.color));
            break;
        }
        default: break;
    }
    game::ui::setText(row, "Label_name", info.name);
    game::ui::setRawText(row, "Label_s", "%s", toThousandSeparatorString(info.count).c_str());
}
