/*
 * Runs a countdown window and a reward window in one dialog, and moves to the reward once the
 * server's clock reaches the end time. Opening the reward window requests its state; the reply
 * fills the list and sets `rewardFlag`, which decides whether the main button claims or closes.
 * Both windows count down from the shared `referenceTime`, refreshed by a one-second timer. The
 * claim is answered by the same notification as the first request, so a separate relay tells the
 * dialog when to fly the icons.
 */
#include "Classes/View/Dialog/City/ChristmasTreeRewardDialog.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Rewards.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/BusyNotifications.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Layout.h"

namespace {

constexpr float kTreeListBorder = 1;
constexpr float kTreeListWidth = 442;
constexpr int32_t kTreeListZOrder = 2000;
constexpr int32_t kTreeMaskZOrder = 1;

/// Loads one of the dialog's two windows, anchored in its middle at `heightShare` of the screen's height.
engine::Widget* addTreeWindow(engine::Node* dialog, const char* layout, double heightShare, engine::Size screen) {
    engine::Widget* root = nullptr;
    addWidget(dialog, root, layout);
    if (!root) return nullptr;
    root->setAnchorPoint(engine::anchors::kMiddle);
    root->setPosition({screen.width * 0.5F, static_cast<float>(screen.height * heightShare)});
    root->setLocalZOrder(DialogFrame::kWindowZOrder);
    return root;
}

}  // namespace

// The list of the reward.

ChristmasTreeRewardScrollView::~ChristmasTreeRewardScrollView() = default;

// Sets up an empty list. The view is 270 high with a border of 1 above and below, so `height` is
// 272, `nextRowY` starts at 271 and `actualHeight` at 2. `showReward` works on from these values,
// so it has to come after.
bool ChristmasTreeRewardScrollView::init() {
    topBorder = kTreeListBorder;
    bottomBorder = kTreeListBorder;
    width = kTreeListWidth;
    setContentSize({width, kViewHeight});
    setScrollArea({width, kViewHeight}, {0, bottomBorder});
    height = kViewHeight + topBorder + bottomBorder;
    nextRowY = height - bottomBorder;
    actualHeight = topBorder + bottomBorder;
    resize();
    return true;
}

bool ChristmasTreeRewardScrollView::onClick(engine::Touch* /*touch*/) { return true; }

// Stacks the rows downwards in a freshly made view. The first row takes 45, which puts its bottom
// edge at 271 - 45 = 226 and raises `actualHeight` to 47. Six rows reach 272, exactly the view's
// height, with the last at 1, the bottom border; a seventh goes beyond it. The offsets are not
// reset here, so rows from another call would continue below these.
void ChristmasTreeRewardScrollView::showReward(const std::shared_ptr<RewardContent>& content) {
    icons.clear();
    if (!content) return;
    for (const RewardContent::RewardInfo& info : content->getRewardInfos()) {
        actualHeight += kRowHeight;
        nextRowY -= kRowHeight;
        engine::Widget* row = nullptr;
        addWidget(container, row, kRowLayout, {0, nextRowY});
        if (!row) continue;
        row->setAnchorPoint(engine::anchors::kBottomLeft);
        // Only rows whose slot yields an icon are remembered, so the flight and `getRowCount`
        // cover those alone.
        if (engine::Widget* icon = game::ui::fillRewardSlot(row, info)) icons[icon] = info.icon;
        game::ui::fill(row, {Fill::text("Label_number", toThousandSeparatorString(info.count))});
        row->setVisible(true);
    }
    // Comes after the loop because `actualHeight` is complete only then.
    resize();
}

game::ui::FlyWidgets ChristmasTreeRewardScrollView::getFlyWidgets() {
    // The copies are also handed to `heldCopies`, a member, so the references in it last beyond
    // this call.
    flyWidgets = game::ui::copyFlyIcons(icons, heldCopies);
    return flyWidgets;
}

// The dialog.

void ChristmasTreeRewardDialog::showWaiting(int64_t endTime) {
    if (ChristmasTreeRewardDialog* dialog = getPopupLayer()) dialog->showWaitingWindow(endTime);
}

void ChristmasTreeRewardDialog::showReward() {
    if (ChristmasTreeRewardDialog* dialog = getPopupLayer()) dialog->showRewardWindow();
}

ChristmasTreeRewardDialog* ChristmasTreeRewardDialog::getPopupLayer() {
    return popupOf<ChristmasTreeRewardDialog>(ScreenId::ChristmasTreeRewardDialog);
}

void ChristmasTreeRewardDialog::closeLayer() { closeInScene(ScreenId::ChristmasTreeRewardDialog); }

// The first observer handles replies that carry the reward's state, the second the relay of a
// granted claim. The timer starts here too, before either window exists, which is why
// `updatePerSecond` checks for each.
bool ChristmasTreeRewardDialog::init() {
    if (!initFrame()) return false;
    mask_->setLocalZOrder(kTreeMaskZOrder);
    UIMenuTopLayer::addUIMenuTopCopy();
    observe(this, note::kUiGetChristmasTreeRewardOk, &ChristmasTreeRewardDialog::onRewardUpdated);
    observe(this, note::kUiChristmasTreeRewardClaimed, &ChristmasTreeRewardDialog::onRewardClaimed);
    schedule(&ChristmasTreeRewardDialog::updatePerSecond, engine::Timing(1.0F));
    return true;
}

// Opened after the season's end the dialog has no waiting window; either window takes every touch while it shows.
bool ChristmasTreeRewardDialog::isWindowShowing() {
    return (waitingRoot && waitingRoot->isVisible()) || (rewardRoot && rewardRoot->isVisible());
}

// Loads the countdown window once and leaves it hidden, so it doesn't appear before
// `showWaitingWindow` has filled in its texts.
void ChristmasTreeRewardDialog::initWindow() {
    if (waitingRoot) return;
    waitingRoot = addTreeWindow(this, kWaitingLayout, kWaitingHeightShare, visibleSize_);
    if (waitingRoot) waitingRoot->setVisible(false);
}

// Reads `referenceTime`, which holds the caller's end time during the wait and the reply's
// timestamp once the reward's state has arrived.
std::string ChristmasTreeRewardDialog::timeLeft() const { return getTimestampDeviationString(referenceTime, true); }

void ChristmasTreeRewardDialog::showWaitingWindow(int64_t endTime) {
    // The end itself counts as passed: at exactly `endTime` the reward window opens and no
    // countdown is loaded.
    if (server_timestamp() >= endTime) return showRewardWindow();
    initWindow();
    referenceTime = endTime;
    // Lets `onClick` react to the countdown window's button, which it ignores in any other mode.
    waitingMode = 1;
    if (!waitingRoot) return;
    fill(waitingRoot, {Fill::hidden("Panel_30"), Fill::shown("Panel_31"), Fill::key("Label_13", "206500"),
                       Fill::key("Button_17", "B100033")});
    game::ui::setMultiLineText(waitingRoot, "Label_13_0", "206501");
    waitingPanel = ui_get_child_widget(waitingRoot, "Panel_31");
    if (VERIFY(waitingPanel)) fill(waitingPanel, {Fill::text("Label_18", timeLeft())});
    waitingRoot->setVisible(true);
    mask_->setVisible(true);
}

void ChristmasTreeRewardDialog::showRewardWindow() {
    // The window is built once per dialog, so a repeated call neither stacks a second one nor
    // sends the request again.
    if (rewardRoot) return;
    rewardRoot = addTreeWindow(this, kRewardLayout, kRewardHeightShare, visibleSize_);
    if (!rewardRoot) return;
    // The countdown label and Panel_20 stay hidden until the reply arrives, since there is no
    // state to show before that.
    fill(rewardRoot, {Fill::key("Label_top", "206500"), Fill::hidden("Image_13"), Fill::hidden("Label_16"),
                      Fill::hidden("Panel_20")});
    game::ui::setMultiLineText(rewardRoot, "Label_15", "206501");
    claimButton = ui_get_child_button(rewardRoot, "Button_16");
    closeButton = ui_get_child_button(rewardRoot, "Button_close");
    VERIFY(claimButton);
    VERIFY(closeButton);
    rewardRoot->setVisible(true);
    mask_->setVisible(true);
    if (isBusy(rewardRoot)) return;
    // The busy mark goes on before the request is sent and is tied to the notification that also
    // triggers `onRewardUpdated`.
    showBusy(rewardRoot, note::kUiGetChristmasTreeRewardOk);
    UserManager::getInstance()->doGetChristmasTreeInfo();
}

// Runs for the reply to the opening request and again for the reply to a claim. The second run
// finds the list in place and changes just the texts and the button to match the new flag.
void ChristmasTreeRewardDialog::onRewardUpdated(engine::Payload payload) {
    const ValueMap* reply = payload.as<ValueMap>();
    // A payload that is not a map, or a reply that comes while no reward window exists, is
    // ignored.
    if (!reply || !rewardRoot) return;
    fill(rewardRoot, {Fill::shown("Label_16"), Fill::shown("Panel_20")});
    rewardFlag = try_get_int_value(*reply, "reward_flag");
    reward = RewardContent::getRewardContent(try_get_value_map(*reply, "reward_content"));
    referenceTime = try_get_longlong_value(*reply, "christmas_timestamp");
    engine::Widget* list = ui_get_child_widget(rewardRoot, "Panel_10");
    if (VERIFY(list)) list->setSwallowTouches(true);
    // The list is built from the first reply only; filling it again would append the same rows
    // underneath.
    if (!scrollView && list) {
        scrollView = ChristmasTreeRewardScrollView::create();
        if (VERIFY(scrollView)) {
            scrollView->setAnchorPoint(engine::anchors::kBottomLeft);
            scrollView->setPosition({});
            scrollView->setVisible(true);
            scrollView->showReward(reward);
            list->addChild(scrollView, kTreeListZOrder);
            scrollView->setTouchChainEnabled(true);
            scrollView->onShow();
        }
    }
    // A claimed reward drops the countdown and gives the button the same caption as the countdown
    // window's closing button, matching what a tap now does in `onClick`.
    if (rewardFlag == kClaimed) {
        fill(rewardRoot, {Fill::hidden("Image_13"), Fill::hidden("Label_16"), Fill::key("Label_red", "B100247"),
                          Fill::key("Button_16", "B100033")});
    } else {
        fill(rewardRoot, {Fill::shown("Image_13"), Fill::text("Label_16", tr("206502", timeLeft())),
                          Fill::key("Button_16", "B100058")});
    }
    // The texts above may have changed in length, so the panel is laid out again after them.
    if (auto* panel = dynamic_cast<engine::Layout*>(ui_get_child_widget(rewardRoot, "Panel_30"))) panel->doLayout();
}

void ChristmasTreeRewardDialog::onRewardClaimed(engine::Payload /*payload*/) {
    // The icons fly once the server has granted the claim, never before.
    MainScene* scene = UIManager::getInstance()->getMainScene();
    // Without a main scene, a popup layer or a list the flight is skipped; the claim itself is
    // already granted by then.
    PopupLayer* popups = scene ? scene->getPopupLayer() : nullptr;
    if (popups && scrollView) popups->flyIcons(scrollView->getFlyWidgets(), "");
}

void ChristmasTreeRewardDialog::updatePerSecond(float /*seconds*/) {
    if (waitingPanel) fill(waitingPanel, {Fill::text("Label_18", timeLeft())});
    // The reward's countdown runs only while its label is visible and the reward unclaimed, so it
    // stops once a claim has hidden the label.
    if (rewardRoot && ui_is_visible(rewardRoot, "Label_16") && rewardFlag == kUnclaimed) {
        fill(rewardRoot, {Fill::text("Label_16", tr("206502", timeLeft()))});
        if (auto* panel = dynamic_cast<engine::Layout*>(ui_get_child_widget(rewardRoot, "Panel_30"))) panel->doLayout();
    }
}

// Both button hits are worked out first because the next test depends on them. A tap beside the
// countdown window, or one that misses both buttons of the reward window, is swallowed there. What
// passes goes to the button it hit, and the main button closes or claims according to
// `rewardFlag`. A tap inside the countdown window that misses its button returns false.
bool ChristmasTreeRewardDialog::onClick(engine::Touch* touch) {
    const bool onClaim = claimButton && ui_button_is_clicked(claimButton, touch);
    const bool onClose = closeButton && ui_button_is_clicked(closeButton, touch);
    if ((waitingRoot && !ui_is_clicked(waitingRoot, touch) && !rewardRoot) || (rewardRoot && !onClaim && !onClose))
        return true;
    if (waitingRoot && waitingMode == 1 && onClicks(waitingRoot, touch, {{"Button_17", "", [] { closeLayer(); }}}))
        return true;
    if (onClaim && rewardFlag == kClaimed) {
        closeLayer();
        return true;
    }
    if (onClaim && rewardFlag == kUnclaimed) {
        claim();
        return true;
    }
    if (onClose) {
        closeLayer();
        return true;
    }
    return false;
}

void ChristmasTreeRewardDialog::claim() {
    // While a claim is waiting for its answer, further taps send nothing.
    if (isBusy(claimButton)) return;
    // The reply alone can't tell a claim from the opening request, as both use one notification.
    // The relay is named only here, so loading the reward's state does not set the icons flying.
    showBusy(claimButton, BusyNotifications{.reply = note::kUiGetChristmasTreeRewardOk,
                                            .okRelay = note::kUiChristmasTreeRewardClaimed});
    UserManager::getInstance()->doGetChristmasTreeReward();
}
