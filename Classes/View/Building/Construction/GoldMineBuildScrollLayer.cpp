/*
 * Lays out a vertical list of invitation blocks: two description blocks first, then one for each
 * invite configuration that yields a block. refreshView only records the type and asks build for a
 * rebuild; update runs every frame and does the work in a frame where build.update() returns true.
 * The two fill methods share nextTop, the y at which the next block starts, and actualHeight, the
 * running total, so updateTopDesc has to run before updateInfoMore.
 */
#include "Classes/View/Building/Construction/GoldMineBuildScrollLayer.h"

#include <algorithm>

#include "Classes/Config/InviteConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/View/Building/InvitationBlock.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr float kTopMargin = 170;
constexpr float kMineListBottomMargin = 120;
constexpr float kTextGap = 5;
constexpr char kDescLayout[] = "fb_invitation_6_1";

/// Writes the key into the block's "Label_text" at its own width; the growth that the block takes from it.
float growWithText(engine::Widget* block, const std::string& key) {
    engine::Text* label = ui_get_child_text(block, "Label_text");
    if (!label) return 0;
    // The old height is cut to a whole number, and kTextGap is added even when the height stays
    // the same: 40.6 before and 64 after give 64 - 40 + 5 = 29. A text that comes out shorter
    // gives 0, so the block is not made smaller.
    const auto before = static_cast<float>(static_cast<int32_t>(label->getContentSize().height));
    game::ui::setMultiLineText(label, key);
    const float after = label->getContentSize().height;
    return after >= before ? after - before + kTextGap : 0;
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
    bottomBorder = kMineListBottomMargin;
    actualHeight = height;
    const float area = height - kTopMargin - kMineListBottomMargin;
    setScrollArea({width, area}, {0, kMineListBottomMargin});
    // The total starts with the two margins, 170 + 120 = 290, and each block adds its own height;
    // nextTop starts at the top of the area between them.
    actualHeight = kTopMargin + kMineListBottomMargin;
    nextTop = area;

    // A rebuild starts from an empty list rather than laying its blocks over those of the last one.
    for (engine::Widget* block : blocks) block->removeFromParent();
    blocks.clear();
    updateTopDesc();
    updateInfoMore();
    // A short list still fills the layer's whole height; resize comes after this, once the total
    // is final.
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
        // Anchored at its top edge, the block grows downwards when its height is raised below, so
        // y needs no correction.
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
        if (!invite) continue;
        engine::Widget* block = invitation_block::add(container, *invite, false);
        if (!block) continue;
        blocks.push_back(block);
        const float blockHeight = block->getContentSize().height;
        block->setPositionY(nextTop - blockHeight);
        nextTop -= blockHeight;
        actualHeight += blockHeight;
    }
}

void GoldMineBuildScrollLayer::updateRewardItem(engine::Widget* row, const RewardContent::RewardInfo& info) {
    invitation_block::fillRewardRow(row, info);
}
