/*
 * Builds the reward panel and the scrolling list of won items laid over it. The layer's init()
 * measures a row before creating the list, because the list reads that shared size while laying
 * itself out, then moves the list's top to the underside of the banner. refreshRewardData() passes
 * the rewards to the list, which rebuilds its rows and keeps one record for each. From then on the
 * frame update raises the written counts, finding each row by a tag equal to its record's index.
 */
#include "Classes/View/MiniGame/MiniGameVictoryRewardLayer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Data/Activity/MiniGameData.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr char kRewardPanelLayout[] = "new/Popup_window_Level1_1";
// The layer measures this layout and the list clones it, so both must use the same one for the
// spacing to fit the rows.
constexpr char kRewardRowLayout[] = "new/Popup_window_Level6_1";
constexpr char kRewardIconDefault[] = "icon_material_0000";
constexpr int32_t kRewardListOrder = 10000;
/// The list shows this many rows at once.
constexpr float kRewardRowsShown = 6;
/// The panel stands this far below the middle of the screen.
constexpr float kRewardPanelDrop = 190;

/// The size of a reward row, measured as the reward layer is built and shared with its list.
engine::Size rewardRowSize;

}  // namespace

// The layer

bool MiniGameVictoryRewardLayer::init() {
    const float W = visibleSize_.width;
    const float H = visibleSize_.height;
    setContentSize(visibleSize_);
    maskLayer = game::ui::addMask(this, visibleSize_);
    if (!maskLayer) return false;
    maskLayer->setVisible(true);

    engine::Widget* panel = nullptr;
    createWidget(panel, kRewardPanelLayout);
    engine::Widget* row = nullptr;
    createWidget(row, kRewardRowLayout);
    if (!panel || !row) return false;
    const engine::Size size = panel->getContentSize();
    panel->setAnchorPoint({0, 0});
    panel->setPosition({(W - size.width) / 2, H / 2 - kRewardPanelDrop});
    // The rewards stand in place of the result and its buttons.
    game::ui::fill(panel, {Fill::hidden("Panel_group2"), Fill::hidden("Button_2"), Fill::hidden("Button_3")});
    addChild(panel, game::ui::kWindowZOrder);
    rewardRowSize = row->getContentSize();

    confirmButton = ui_get_child_button(panel, "Button_1");
    engine::Widget* banner = ui_get_child_widget(panel, "Image_victory");
    if (!VERIFY(confirmButton && banner)) return false;
    const float bannerHeight = banner->getContentSize().height;
    const float buttonHeight = confirmButton->getContentSize().height;
    // Leaves room for the banner and six rows: in a panel 800 high with a banner of 200, rows of
    // 60 and a button of 80, the rows end at 240 and the button goes to 160.
    confirmButton->setPositionY(size.height - bannerHeight - buttonHeight - kRewardRowsShown * rewardRowSize.height);
    confirmButton->setVisible(true);
    game::ui::fill(panel, {Fill::key("Button_1", "B100338")});

    // The list's init() lays it out with the default top; the call below replaces that. With H at
    // 1136, a panel 800 high and a banner of 200, the panel starts at 378, the banner ends at 978
    // and the top becomes 158.
    rewardList = MiniGameVictoryRewardScrollLayer::create();
    if (!rewardList) return false;
    // The rows stand under the banner, above the button.
    rewardList->initScrollView(H - (panel->getPositionY() + size.height - bannerHeight));
    rewardList->setAnchorPoint({0, 0});
    rewardList->setPosition({0, 0});
    rewardList->setTouchChainPriority(kRewardListOrder);
    rewardList->setVisible(true);
    rewardList->setTouchChainEnabled(true);
    addChild(rewardList, kRewardListOrder, kRewardListOrder);
    addTouchChainNode(rewardList);
    return true;
}

// Needs a successful init(), since rewardList is null until then.
void MiniGameVictoryRewardLayer::refreshRewardData(std::shared_ptr<MiniGameRewardData> data) {
    rewardList->refreshView(std::move(data));
}

bool MiniGameVictoryRewardLayer::onClick(engine::Touch*) { return false; }

// The list

bool MiniGameVictoryRewardScrollLayer::init() {
    createWidget(rowTemplate, kRewardRowLayout);
    if (!rowTemplate) return false;
    rowTemplate->setAnchorPoint({0.5F, 0.5F});
    // The template stays a hidden child of the list, outside the container, so clearing the rows
    // leaves it for cloning.
    rowTemplate->setVisible(false);
    addChild(rowTemplate);
    initScrollView();
    scheduleUpdate();
    return true;
}

// Six rows from `top` down, counted from the top of the screen; by default from just above the middle.
void MiniGameVictoryRewardScrollLayer::initScrollView(float top) {
    const float h = rewardRowSize.height > 0 ? rewardRowSize.height : rowTemplate->getContentSize().height;
    topBorder = top >= 0 ? top : height / 2 + 15;
    bottomBorder = height - topBorder - kRewardRowsShown * h;
    setContentSize({rowTemplate->getContentSize().width, kRewardRowsShown * h});
    setScrollArea({width, height - topBorder - bottomBorder}, {0, bottomBorder});
}

void MiniGameVictoryRewardScrollLayer::refreshView(std::shared_ptr<MiniGameRewardData> data) {
    const float h = rewardRowSize.height > 0 ? rewardRowSize.height : rowTemplate->getContentSize().height;
    // Without rows this is the height less six rows, so the total reaches the full height at
    // exactly six: with height 1136 and rows of 60, 776 + 360 = 1136. Eight rows give 1256.
    actualHeight = topBorder + bottomBorder;
    rowCursor = rowsTop();
    container->removeAllChildren();
    rowRecords.clear();
    if (data && data->rewardContent) {
        int32_t k = 0;
        for (const RewardContent::ItemInfo& item : data->rewardContent->getItemInfos()) {
            engine::Widget* row = widget_clone(rowTemplate);
            // A failed clone skips both the tag and the record, which keeps the tags in step with
            // rowRecords as update() needs.
            if (!row) continue;
            container->addChild(row);
            row->setVisible(true);
            row->setTag(k++);
            row->setPosition({width / 2, std::floor(rowCursor - h / 2)});
            rowCursor -= h;
            actualHeight += h;
            const auto desc = ItemDesc::getItemDesc(item.id);
            const std::string name = desc ? desc->getName() : "";
            show_item_num_icon(row, desc ? desc->getIconNum() : "");
            game::ui::fill(row, {Fill::text("Label_1", fmt::format("{} x{}", name, item.nums))});
            const std::string icon = desc && !desc->getIconBg().empty() ? desc->getIconBg() : kRewardIconDefault;
            ImageDownloaderNode::downloadImage(row, "Image_2", icon, kRewardIconDefault);
            // The climbing count starts at zero although the label already holds the full one;
            // update() overwrites the label on its first pass with the panel visible. A count of
            // zero or less is not animated.
            rowRecords.push_back({name, 0, item.nums});
        }
    }
    resize();
}

// The counts climb by a hundredth of their end each frame, at least one, while the panel is shown.
void MiniGameVictoryRewardScrollLayer::update(float) {
    if (!getParent() || !getParent()->isVisible()) return;
    for (size_t i = 0; i < rowRecords.size(); ++i) {
        RowRecord& record = rowRecords[i];
        engine::Node* row = container->getChildByTag(static_cast<int32_t>(i));
        if (!row || !row->isVisible() || record.itemNum >= record.itemNumMax) continue;
        // Counts stay whole, so each frame adds the hundredth rounded up: an end of 250 climbs 3,
        // 6, 9 and stops at 250 on the 84th frame, while 50 climbs by 1. The elapsed time plays no
        // part.
        record.itemNum = std::min<double>(record.itemNumMax, std::ceil(record.itemNumMax / 100.0 + record.itemNum));
        game::ui::fill(
            dynamic_cast<engine::Widget*>(row),
            {Fill::text("Label_1", fmt::format("{} x{}", record.itemName, static_cast<int64_t>(record.itemNum)))});
    }
}

bool MiniGameVictoryRewardScrollLayer::onClick(engine::Touch*) { return false; }
