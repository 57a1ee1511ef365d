/*
 * Shows one egg in a window as high as its description needs, and sends the request that hatches
 * it. showWindow opens the dialog and hands the egg to showBuffWindow, which checks the needed
 * item, sizes the window and only then starts the scrolling body, since the body lays itself out
 * from the panel's height. The body redraws itself when the bag changes. A press on the button
 * goes through hatch, and the reply comes back to onHatchOK, which closes the window once a result
 * has been shown.
 */
#include "Classes/View/Building/Beast/BeastEggUseDialog.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/BeastNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/Beast/BeastLists.h"
#include "Classes/View/Building/Beast/HatchDialogs.h"
#include "Classes/View/Building/Layers/NeedRows.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr char kEggWindowLayout[] = "new/build_gongjiang_1";
constexpr char kEggTextLayout[] = "new/font_new_2019_550_1";
constexpr char kEggWindowPicture[] = "super_monster_23";
constexpr char kEggWindowStandBy[] = "icon_material_0000";
constexpr double kEggWindowShare = 0.55;
constexpr float kEggTextWidth = 550;
constexpr float kEggWindowLeast = 450;
constexpr float kEggTextSpare = 45;
constexpr float kEggWindowBase = 405;
/// The window's name and picture above the list, and its button below.
constexpr float kEggWindowTopAndFoot = 320;
constexpr int32_t kEggBodyZOrder = 400;

}  // namespace

// ---- The body ------------------------------------------------------------------------------------------------------

BeastEggUseScrollView* BeastEggUseScrollView::create() { return createScreen<BeastEggUseScrollView>(); }

bool BeastEggUseScrollView::init() {
    if (!ScrollLayer::init()) return false;
    observe(this, note::kUiPushItemList, &BeastEggUseScrollView::onItemListUpdated);
    return true;
}

void BeastEggUseScrollView::initScrollView(float h) {
    startList(h);
    // The template row is loaded once and stays hidden; showReward places clones of it.
    if (!rowTemplate) {
        addWidget(container, rowTemplate, game::building::kNeedRowLayout);
        if (rowTemplate) rowTemplate->setVisible(false);
    }
    resize();
}

// Places its blocks from the top down. The cursor holds the lower edge of the last block and
// actualHeight the sum of the heights, so adding a block moves both by its own height. They must
// stand at their starting values before the call, or the blocks would go on below the old ones.
void BeastEggUseScrollView::showReward(int32_t id) {
    itemId = id;
    // The former blocks go before the description is looked up, so an egg without one does not
    // keep another egg's rows. missingRows is emptied along with them because it points at the
    // same widgets.
    for (engine::Widget* widget : added) {
        if (widget->getParent()) widget->removeFromParent();
    }
    added.clear();
    missingRows.clear();
    const auto desc = ItemDesc::getItemDesc(itemId);
    if (!desc || !container) return;
    float textHeight = 0;
    if (engine::Widget* block =
            game::beast::textBlock(kEggTextLayout, tr(desc->getDescription()), kEggTextWidth, textHeight)) {
        // The block gets the measured height and ends at the cursor: with the cursor at 500 and a
        // text of 120 it stands at 380, and the next row goes below that.
        block->setContentSize({block->getContentSize().width, textHeight});
        block->setPosition({0, cursor - textHeight});
        if (engine::Widget* text = ui_get_child_widget(block, "Label_text")) {
            // The text hangs from the block's top.
            text->setAnchorPoint({0.5f, 1});
            text->setPosition({block->getContentSize().width * 0.5f, textHeight});
        }
        container->addChild(block);
        added.push_back(block);
        cursor -= textHeight;
        actualHeight += textHeight;
    }
    // The cursor is lowered before the row is placed, since the row stands on the new cursor.
    // Recording the row in added lets the next showReward remove it.
    const auto addRow = [this]() -> engine::Widget* {
        engine::Widget* row = rowTemplate ? widget_clone(rowTemplate) : nullptr;
        if (!row) return nullptr;
        row->setVisible(true);
        cursor -= game::building::kNeedRowHeight;
        actualHeight += game::building::kNeedRowHeight;
        row->setPosition({0, cursor});
        container->addChild(row);
        added.push_back(row);
        return row;
    };
    if (engine::Widget* heading = addRow()) game::building::fillNeedHeading(heading, "144514");
    if (const auto rule = ItemConfig::getItemConfig(itemId)) {
        if (engine::Widget* need = addRow()) {
            // A row that fillItemNeedRow reports as not met is remembered, and onClick offers just
            // these rows for buying.
            if (!game::building::fillItemNeedRow(need, rule->getPara1(), rule->getPara2())) missingRows.push_back(need);
        }
    }
    resize();
}

void BeastEggUseScrollView::onItemListUpdated(engine::Payload /*payload*/) {
    // Both running values go back to those of an empty list, the two borders and nothing between
    // them, because showReward adds to what it finds.
    cursor = height - bottomBorder;
    actualHeight = topBorder + bottomBorder;
    showReward(itemId);
}

bool BeastEggUseScrollView::onClick(engine::Touch* touch) { return game::building::buyTappedNeed(missingRows, touch); }

// ---- The dialog ----------------------------------------------------------------------------------------------------

BeastEggUseDialog* BeastEggUseDialog::showWindow(int32_t itemId) {
    auto* dialog = popupOf<BeastEggUseDialog>(ScreenId::BeastEggUseDialog);
    if (dialog) dialog->showBuffWindow(itemId);
    return dialog;
}

bool BeastEggUseDialog::init() {
    if (!initFrame()) return false;
    observe(this, note::kHatchEggOk, &BeastEggUseDialog::onHatchOK);
    return true;
}

void BeastEggUseDialog::initWindow() {
    // ui_ is still null before the first load, so the parts that do not depend on the egg are
    // filled once and not at later shows.
    const bool first = ui_ == nullptr;
    if (!loadWindow(kEggWindowLayout, kEggWindowShare)) return;
    if (first) {
        fill(
            {Fill::image("Image_tbg", kEggWindowPicture), Fill::bright("Button_yes", false), Fill::hidden("Button_r")});
    }
}

void BeastEggUseDialog::showBuffWindow(int32_t id) {
    itemId = id;
    initWindow();
    const auto rule = ItemConfig::getItemConfig(itemId);
    const auto desc = ItemDesc::getItemDesc(itemId);
    if (!ui_ || !rule || !desc) return;
    const auto held = GameUser::getInstance()->getItem(rule->getPara1());
    // An item the player does not have counts as 0. With 3 needed, 2 held leave the egg locked and
    // 3 are enough.
    canHatch_ = (held ? held->getCount() : 0) >= rule->getPara2();
    ImageDownloaderNode::downloadImage(ui_, "Image_icon", desc->getIconBg(), kEggWindowStandBy);
    fill({Fill::lines("Label_name", desc->getName()), Fill::hidden("Button_r"), Fill::key("Button_yes", "B100361")});
    float textHeight = 0;
    // This block is built for its height alone. The body makes its own with the same layout and
    // width, so the two heights agree.
    game::beast::textBlock(kEggTextLayout, tr(desc->getDescription()), kEggTextWidth, textHeight);
    // A text of up to 45 gets the least height of 450; a higher one gets its own height plus 405,
    // rounded down. A text of 45 gives 450 and one of 60.5 gives 465, so the height does not jump
    // where the two cases meet.
    const float windowHeight =
        textHeight - kEggTextSpare <= 0 ? kEggWindowLeast : std::floor(textHeight + kEggWindowBase);
    fitWindow(windowHeight);
    engine::Widget* panel = child("Panel_ScrollView");
    // The body is created at the first show and kept; later shows give it the new panel size and
    // the new egg.
    if (!body && panel) {
        body = BeastEggUseScrollView::create();
        if (body) {
            body->setAnchorPoint({0, 0});
            body->setPosition({});
            body->setLocalZOrder(kEggBodyZOrder);
            panel->addChild(body);
            body->setTouchChainPriority(kEggBodyZOrder);
            body->setTouchChainEnabled(true);
        }
    }
    if (body && panel) {
        body->setContentSize(panel->getContentSize());
        body->initScrollView(panel->getContentSize().height);
        body->showReward(itemId);
    }
    // Written at the end of each complete show, so it also replaces the dimmed state that
    // onHatchOK leaves after a hatch.
    fill({Fill::bright("Button_yes", canHatch_)});
}

// The window is as high as the egg's description needs. What stands at its top (the name, the picture and the close
// button) keeps to the top edge as the window's layout does, and the list takes the room between that and the button.
void BeastEggUseDialog::fitWindow(float windowHeight) {
    ui_->setContentSize({ui_->getContentSize().width, windowHeight});
    // A window of 450 leaves 130 for the list. A window lower than 320 would give a negative
    // height, so the list then gets 0.
    if (engine::Widget* panel = child("Panel_ScrollView"))
        panel->setContentSize({panel->getContentSize().width, std::max(windowHeight - kEggWindowTopAndFoot, 0.0f)});
}

bool BeastEggUseDialog::onClick(engine::Touch* touch) {
    // A tap outside the window counts as handled but does not close it. Inside, the list is asked
    // first, so a tap that buys a needed item does not reach the buttons.
    if (!ui_ || !ui_is_clicked(ui_, touch)) return true;
    if (body && body->onClick(touch)) return true;
    onClicks(touch, {{"Button_close", "closeBtn_click", [this] { closeLayer(); }},
                     {"Button_yes", "hatchBtn_click", [this] { hatch(); }}});
    return true;
}

void BeastEggUseDialog::hatch() {
    // One press sends one request: after the reply the button stays dim until the next show; a refusal or silence
    // lights it again.
    if (engine::Widget* button = child("Button_yes"))
        showBusy(button, BusyNotifications{.reply = note::kHatchEggOk, .error = note::kUiUseItemError});
    UserManager::getInstance()->doUseItem(itemId, 1, true);
}

void BeastEggUseDialog::onHatchOK(engine::Payload payload) {
    // The egg is used: the window takes no second hatch until it is shown again.
    fill({Fill::bright("Button_yes", false)});
    // The window closes only when the result dialog could be shown for this egg; otherwise it
    // stays open.
    if (HatchSuccessDialog::showHatchResult(payload, itemId)) closeLayer();
}

void BeastEggUseDialog::closeLayer() {
    notify(note::kSetScrollviewTrue);
    closeInScene(ScreenId::BeastEggUseDialog);
}
