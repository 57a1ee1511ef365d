/*
 * Runs the daily sale window: loads it, asks the server for the bags and draws the chosen tab from
 * the list that RechargeDataManager holds. showWaitingWindow sends the request, and the update
 * note brings the answer to onRewardUpdated, which labels the tabs, builds the reward list at the
 * first answer and draws through refreshPage. currentTab ties the parts together, since drawing,
 * buying and the one-second countdown look up their bag from it. The dialog reads bags through
 * bagOf, so a list of the wrong size leaves it without sale content.
 */
#include "Classes/View/Dialog/Store/DailySaleDialog.h"

#include <cmath>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/RechargeController.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Recharge/PurchaseButtons.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/Toolkit/Rewards.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

/// The mask lies right over what the dialog covers.
constexpr int32_t kSaleMaskZOrder = 1;
constexpr int32_t kSaleListZOrder = 1;
constexpr char kSaleButtonAnimation[] = "ui_gold_button_1";
constexpr char kSaleGoldFont[] = "fonts/recharge_num.fnt";
constexpr engine::Vec2 kSaleGoldPosition{210, 27};
// Added above and below the view, so the list layer is 370 + 1 + 1 = 372 high.
constexpr float kSaleListBorder = 1;
/// The tab buttons, for bags 0 to 3.
constexpr std::array<const char*, DailySaleDialog::kBagCount> kSaleTabs{"Button_g", "Button_b", "Button_z", "Button_y"};
/// Resources, items, gems and alliance gifts show a plain picture; materials and equipment a framed one.
constexpr game::ui::RewardSlot kSaleRewardSlot{.plain = {0, 1, 3, 5}, .framed = {2, 4}, .named = false};

std::string dollars(double amount) { return tr("$" + money_to_text(amount)); }

}  // namespace

// The reward list.

bool DailySaleScrollView::init() {
    // The borders come first, because the height, the scroll area's offset and actualHeight are
    // computed from them.
    topBorder = kSaleListBorder;
    bottomBorder = kSaleListBorder;
    width = kViewWidth;
    height = kViewHeight + topBorder + bottomBorder;
    setContentSize({width, height});
    setScrollArea({kViewWidth, kViewHeight}, {0, bottomBorder});
    actualHeight = topBorder + bottomBorder;
    resize();
    return true;
}

bool DailySaleScrollView::onClick(engine::Touch* /*touch*/) { return true; }

// Rebuilds the list from nothing at each call. A tab without a bag or without reward content ends
// as an empty list, not as an error.
void DailySaleScrollView::showReward(int32_t bagIndex) {
    index = bagIndex;
    // rows holds bare pointers, so the widgets leave their parent first and the list is cleared at
    // once, before a removed row can be reached through it.
    for (engine::Widget* row : rows) row->removeFromParent();
    rows.clear();
    // Back to the bare borders, because the rows' height is added with += below and would
    // otherwise pile up from tab to tab.
    actualHeight = topBorder + bottomBorder;
    resize();

    const auto bag = DailySaleDialog::bagOf(bagIndex);
    const auto content = bag ? bag->getRewardContent() : nullptr;
    const std::vector<RewardContent::RewardInfo> rewards =
        content ? content->getRewardInfos() : std::vector<RewardContent::RewardInfo>{};
    // Rounds up to whole rows: 13 rewards give (13 + 5) / 6 = 3, 12 give 17 / 6 = 2, and none give
    // 5 / 6 = 0, which skips the loop.
    const size_t rowCount = (rewards.size() + kSlotsPerRow - 1) / kSlotsPerRow;
    // Three rows make 2 + 3 * 94 = 284. The height is settled before rowsTop() is read for placing
    // them.
    actualHeight += kRowHeight * static_cast<float>(rowCount);
    resize();

    // Rows hang from the top of the window, where the view at its top shows them.
    float top = rowsTop();
    // Runs on across the rows and advances when a slot is filled, so a slot missing from the
    // layout does not use up a reward.
    size_t next = 0;
    for (size_t r = 0; r < rowCount; ++r) {
        engine::Widget* row = nullptr;
        createWidget(row, kRowLayout);
        if (!VERIFY(row)) return;
        // Lowered before placing, since a row is anchored at its bottom left: the first row's
        // lower edge lies 94 under the top.
        top -= kRowHeight;
        row->setAnchorPoint(engine::anchors::kBottomLeft);
        row->setPosition({0, top});
        row->setVisible(true);
        container->addChild(row);
        rows.push_back(row);
        for (int32_t s = 1; s <= kSlotsPerRow; ++s) {
            engine::Widget* slot = ui_get_child_widget(row, "Panel_1_" + std::to_string(s));
            if (!VERIFY(slot)) continue;
            if (next >= rewards.size()) {
                // The unused rest of the last row: with 13 rewards the third row fills slot 1 and
                // hides slots 2 to 6.
                slot->setVisible(false);
                continue;
            }
            const RewardContent::RewardInfo& reward = rewards[next++];
            game::ui::fillRewardSlot(slot, reward, kSaleRewardSlot);
            game::ui::fill(slot, {Fill::text("Label_s", toThousandSeparatorString(reward.count))});
        }
    }
}

// The dialog.

void DailySaleDialog::showWaiting() {
    if (DailySaleDialog* dialog = getPopupLayer()) dialog->showWaitingWindow();
}

DailySaleDialog* DailySaleDialog::getPopupLayer() { return popupOf<DailySaleDialog>(ScreenId::DailySaleDialog); }

void DailySaleDialog::closeLayer() { closeInScene(ScreenId::DailySaleDialog); }

// Both checks come before the indexing, so a list of three bags or a tab of -1 gives null. The
// shared pointer is returned by value, so a caller's bag stays alive even if the list is replaced
// meanwhile.
std::shared_ptr<GiftBagData> DailySaleDialog::bagOf(int32_t tab) {
    const auto& bags = RechargeDataManager::getInstance()->getDailySaleDatas();
    if (bags.size() != kBagCount || tab < 0 || tab >= static_cast<int32_t>(kBagCount)) return nullptr;
    return bags[static_cast<size_t>(tab)];
}

bool DailySaleDialog::init() {
    // The frame must exist first, since mask_ is used right after. The window's own layout is
    // loaded later, by showWaitingWindow.
    if (!initFrame()) return false;
    mask_->setLocalZOrder(kSaleMaskZOrder);
    UIMenuTopLayer::addUIMenuTopCopy();
    observe(this, note::kUiDailySaleDataUpdated, &DailySaleDialog::onRewardUpdated);
    schedule(&DailySaleDialog::updatePerSecond, engine::Timing(1.0F));
    return true;
}

// Can run again on the same dialog, so the button animation and the gold label are created behind
// null checks and are not doubled.
void DailySaleDialog::initWindow() {
    if (!loadWindow(kLayout, kHeightShare)) return;
    for (size_t tab = 0; tab < kBagCount; ++tab) tabButtons[tab] = ui_get_child_button(ui_, kSaleTabs[tab]);
    if (tabButtons[0]) tabButtons[0]->setHighlighted(true);
    fill({Fill::key("Label_top", "207400")});
    if (!buyAnimation) {
        if (engine::Widget* button = child("Button_buy")) {
            // Half the button's size puts the animation at its middle.
            const engine::Size size = button->getContentSize();
            buyAnimation = game::ui::playArmature(button, kSaleButtonAnimation, {size.width / 2, size.height / 2});
        }
    }
    // The parts that belong to a bag stay hidden until refreshPage has one to draw.
    fill({Fill::hidden("Button_buy"), Fill::hidden("Label_old"), Fill::hidden("Label_new"), Fill::hidden("Image_old"),
          Fill::hidden("Image_new")});
    if (!goldLabel) {
        if (engine::Widget* gold = child("Image_gold")) {
            goldLabel = engine::Label::createWithBitmapFont(kSaleGoldFont, "0", engine::TextAlign::Left);
            goldLabel->setAnchorPoint(engine::anchors::kMiddleLeft);
            goldLabel->setPosition(kSaleGoldPosition);
            gold->addChild(goldLabel);
        }
    }
    fill({Fill::hidden("Image_gold")});
}

void DailySaleDialog::showWaitingWindow() {
    initWindow();
    // While an earlier request is still shown as busy, no second one is sent. Without a loaded
    // window there is nothing to fill, so none is sent either.
    if (!ui_ || isBusy(ui_)) return;
    showBusy(ui_, note::kUiDailySaleDataUpdated);
    UserManager::getInstance()->doGetDailySaleInfo();
}

void DailySaleDialog::onRewardUpdated(engine::Payload /*payload*/) {
    // bagOf(0) tests the size of the whole list, so past this line the loop works on a list of
    // exactly four.
    if (!ui_ || !bagOf(0)) return;
    for (size_t tab = 0; tab < kBagCount; ++tab) {
        if (tabButtons[tab])
            tabButtons[tab]->setTitleText(tr("207401", bagOf(static_cast<int32_t>(tab))->getDailyDiscount()));
    }
    engine::Widget* panel = child("Panel_a");
    if (!VERIFY(panel)) return;
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(true);
    // Created at the first answer and kept; later answers just refill it.
    if (!rewardList) {
        rewardList = DailySaleScrollView::create();
        if (!VERIFY(rewardList)) return;
        rewardList->setAnchorPoint(engine::anchors::kBottomLeft);
        rewardList->setPosition({});
        rewardList->setVisible(false);
        panel->addChild(rewardList, kSaleListZOrder);
        rewardList->setVisible(true);
        rewardList->setTouchChainEnabled(true);
        rewardList->onShow();
    }
    // currentTab is left alone, so an update redraws the page the player is on.
    refreshPage(currentTab);
}

// Switches the window between two looks, the offer and the countdown, and hides in each what the
// other shows.
void DailySaleDialog::refreshPage(int32_t tab) {
    const auto bag = bagOf(tab);
    if (!bag || !ui_) return;
    if (bag->getSaleStatus() == kOnSale) {
        if (rewardList) rewardList->setVisible(true);
        fill({Fill::shown("Button_buy"), Fill::shown("Image_old"), Fill::shown("Image_new"), Fill::shown("Image_gold"),
              Fill::hidden("Label_text"), Fill::text("Label_old", dollars(bag->getDailyPrice())),
              Fill::text("Label_new", dollars(bag->getDollar()))});
        if (goldLabel) goldLabel->setString(toThousandSeparatorString(bag->getDiamond()));
        if (rewardList) rewardList->showReward(tab);
        game::store::showPurchase(child("Button_buy"), bag->getProductId());
        return;
    }
    // Reached for every status but kOnSale. The countdown is written once here, so that the text
    // is right before the next tick; updatePerSecond then renews it for kWaitingForSale.
    if (rewardList) rewardList->setVisible(false);
    fill({Fill::hidden("Button_buy"), Fill::hidden("Label_old"), Fill::hidden("Label_new"), Fill::hidden("Image_old"),
          Fill::hidden("Image_new"), Fill::hidden("Image_gold")});
    showCountdown(*bag);
}

void DailySaleDialog::showCountdown(const GiftBagData& bag) {
    fill({Fill::text("Label_text", tr("207402", getTimestampDeviationString(bag.getNextSaleTimestamp(), true)))});
}

void DailySaleDialog::updatePerSecond(float /*seconds*/) {
    // Looked up anew at each tick, so the countdown follows a changed tab or a renewed list.
    const auto bag = bagOf(currentTab);
    if (bag && ui_ && bag->getSaleStatus() == kWaitingForSale) showCountdown(*bag);
}

// Close is tested before the bags are, so the window can be closed while the answer is still out.
// A tap outside the window counts as handled and does nothing else.
bool DailySaleDialog::onClick(engine::Touch* touch) {
    if (ui_ && !ui_is_clicked(ui_, touch)) return true;
    if (onClicks(touch, {{"Button_close", "", [] { closeLayer(); }}})) return true;
    if (!bagOf(currentTab)) return true;
    // buy() has already run when the status is read. For a waiting bag it did nothing, and the tap
    // is reported as not handled.
    if (onClicks(touch, {{"Button_buy", "", [this] { buy(); }}}))
        return bagOf(currentTab)->getSaleStatus() != kWaitingForSale;
    for (size_t tab = 0; tab < kBagCount; ++tab) {
        if (onClicks(touch, {{kSaleTabs[tab], "", [this, tab] { selectTab(static_cast<int32_t>(tab)); }}})) return true;
    }
    return false;
}

void DailySaleDialog::buy() {
    const auto bag = bagOf(currentTab);
    if (bag && bag->getSaleStatus() != kWaitingForSale)
        game::store::buyFrom(child("Button_buy"), bag->getProductId(),
                             [&bag] { RechargeController::getInstance()->buyProduct(bag); });
}

// Lights one tab and turns the others off: tab 2 gives off, off, on, off. currentTab is set before
// drawing, so that the timer and buy() work on the bag on screen.
void DailySaleDialog::selectTab(int32_t tab) {
    for (size_t other = 0; other < kBagCount; ++other) {
        if (tabButtons[other]) tabButtons[other]->setHighlighted(static_cast<int32_t>(other) == tab);
    }
    currentTab = tab;
    refreshPage(tab);
}

// A visible list gets the touch first, then the frame. The list's result is dropped, so the
// frame's answer is the one returned; the moved and ended phases work alike.
bool DailySaleDialog::touchesBegan(const engine::Touches& touches, engine::Event* event) {
    if (rewardList && rewardList->isVisible()) rewardList->touchesBegan(touches, event);
    return DialogFrame::touchesBegan(touches, event);
}

bool DailySaleDialog::touchesMoved(const engine::Touches& touches, engine::Event* event) {
    if (rewardList && rewardList->isVisible()) rewardList->touchesMoved(touches, event);
    return DialogFrame::touchesMoved(touches, event);
}

bool DailySaleDialog::touchesEnded(const engine::Touches& touches, engine::Event* event) {
    if (rewardList && rewardList->isVisible()) rewardList->touchesEnded(touches, event);
    return DialogFrame::touchesEnded(touches, event);
}
