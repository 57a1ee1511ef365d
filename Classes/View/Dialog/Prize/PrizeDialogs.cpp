/*
 * Drives three prize popups on a shared base: one for time online, one for the secret prize and
 * one for binding an account. Each show loads the window first, looks up its panels and button in
 * it, fills them and sets window and mask visible last. A claim marks the button busy through
 * startClaim before the request goes out. The reply or the refusal comes back as the prize-updated
 * notification, on which the base closes the dialog. The two dialogs with an end time also tick
 * about once a second and close when that time has come.
 */
#include "Classes/View/Dialog/Prize/PrizeDialogs.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/AppInfo.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/AccountController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"

namespace {

constexpr int32_t kPrizeMaskZOrder = 1;
constexpr float kPrizeSecond = 1.0F;
constexpr char kPrizeIconCopy[] = "_icon";

/// What every claim of these dialogs waits for: the claim's reply or its refusal, each of which then tells the
/// dialogs that the prize has changed.
const BusyNotifications kClaimWait{.reply = note::kUiGetOnlinePrizeRewardOk,
                                   .okRelay = note::kUiMenuOnlinePrizeUpdated,
                                   .error = note::kUiOnlinePrizeRewardError,
                                   .errorRelay = note::kUiMenuOnlinePrizeUpdated};

/// The prize's item in a panel of the window: its picture, badge and "12 Wood", without a quality frame.
void showPrizeItem(engine::Widget* panel, int32_t itemId, int32_t count) {
    if (!VERIFY(panel)) return;
    ImageDownloaderNode::downloadImage(panel, "Image_21_0", ItemController::getItemIcon(itemId),
                                       picture::kIconMaterial0000, false);
    show_item_num_icon(panel, ItemController::getItemIconNum(itemId));
    const std::string name = ItemController::getItemName(itemId, false);
    LanguageDownloaderNode::setText(
        panel, "Label_13_0_1", LanguageDownloaderTextInfo{"900303", name, {toThousandSeparatorString(count), name}});
    game::ui::fill(panel, {game::ui::Fill::hidden("Image_lv")});
}

/// The window's title, its text of several lines and the caption of its one button.
void showPrizeTexts(engine::Widget* window, const std::string& title, const std::string& text,
                    const std::string& caption) {
    game::ui::fill(window, {game::ui::Fill::key("Label_13", title), game::ui::Fill::key("Button_17", caption)});
    game::ui::setMultiLineText(window, "Label_13_0", text);
}

// Measured by the server's clock, and the end second itself already counts as over: with an end of
// 100 the result is true at 100.
bool isPrizeTimeUp(int64_t end) { return server_timestamp() >= end; }

}  // namespace

// What the dialogs share.

bool PrizeDialog::initPrizeDialog(ScreenId id, bool ticking) {
    // The frame comes first, as the mask used below belongs to it.
    if (!initFrame()) return false;
    // Remembered so that the shared notification handler can close whichever of the dialogs this
    // is.
    screen_ = id;
    mask_->setLocalZOrder(kPrizeMaskZOrder);
    UIMenuTopLayer::addUIMenuTopCopy();
    observe(this, note::kUiMenuOnlinePrizeUpdated, &PrizeDialog::onOnlinePrizeUpdated);
    // Only dialogs with a countdown ask for the frame updates that feed update().
    if (ticking) scheduleUpdate();
    return true;
}

void PrizeDialog::update(float seconds) {
    sinceSecond += seconds;
    // Fires on the first frame past one second and drops the rest: frames of 0.4 seconds give 0.4,
    // 0.8 and 1.2, so the tick comes at 1.2 and counting restarts at 0. The countdown does not
    // drift from this, since its text is worked out from the end time at each tick.
    if (sinceSecond <= kPrizeSecond) return;
    sinceSecond = 0;
    updatePerSecond();
}

// Guards against double claims: it refuses while the dialog is closing, while the button is
// already busy, and when the window shown set no claim button. Callers may send their request only
// after it returned true.
bool PrizeDialog::startClaim() {
    if (closing || !claimButton || isBusy(claimButton)) return false;
    showBusy(claimButton, kClaimWait);
    return true;
}

bool PrizeDialog::isClaiming() const { return claimButton && isBusy(claimButton); }

void PrizeDialog::onOnlinePrizeUpdated(engine::Payload /*payload*/) {
    // Set before the close, so a tap that still arrives cannot start another claim on a dialog
    // that is about to go.
    closing = true;
    if (claimButton) claimButton->setBright(true);
    closeInScene(screen_);
}

// The prize for time online.

OnlinePrizeRewardDialog::~OnlinePrizeRewardDialog() { releaseRewardIcons(); }

void OnlinePrizeRewardDialog::showWaiting(int64_t end) {
    if (OnlinePrizeRewardDialog* dialog = getPopupLayer()) dialog->showWaitingWindow(end);
}

void OnlinePrizeRewardDialog::showReward() {
    if (OnlinePrizeRewardDialog* dialog = getPopupLayer()) dialog->showRewardWindow();
}

OnlinePrizeRewardDialog* OnlinePrizeRewardDialog::getPopupLayer() {
    return popupOf<OnlinePrizeRewardDialog>(ScreenId::OnlinePrizeRewardDialog);
}

void OnlinePrizeRewardDialog::closeLayer() { closeInScene(ScreenId::OnlinePrizeRewardDialog); }

bool OnlinePrizeRewardDialog::init() { return initPrizeDialog(ScreenId::OnlinePrizeRewardDialog, true); }

// Builds a second dialog in the same mode as this one. The waiting form takes over the end time,
// while the reward form reads the prize data afresh; if neither was shown yet, the new dialog
// stays unfilled.
engine::Node* OnlinePrizeRewardDialog::newFilled() {
    OnlinePrizeRewardDialog* made = create();
    if (!made) return nullptr;
    if (mode == kWaiting) made->showWaitingWindow(endTime);
    if (mode == kReward) made->showRewardWindow();
    return made;
}

void OnlinePrizeRewardDialog::initWindow() { loadWindow(kLayout, kHeightShare, false); }

void OnlinePrizeRewardDialog::showWaitingWindow(int64_t end) {
    initWindow();
    // A window that failed to load leaves mode and end time as they were.
    if (!ui_) return;
    endTime = end;
    mode = kWaiting;
    fill({Fill::hidden("Panel_30"), Fill::hidden("Panel_32"), Fill::shown("Panel_31")});
    // Kept for the ticks, which rewrite only the remaining time in this panel.
    waitingPanel = child("Panel_31");
    showPrizeTexts(ui_, "202101", "202103", "B100033");
    // Written right away, because the first tick comes more than a second later.
    if (waitingPanel) fill(waitingPanel, {Fill::text("Label_18", getTimestampDeviationString(endTime, true))});
    ui_->setVisible(true);
    mask_->setVisible(true);
}

void OnlinePrizeRewardDialog::showRewardWindow() {
    initWindow();
    if (!ui_) return;
    // Drops the icon of an earlier show, so a repeated show leaves a single icon to fly.
    releaseRewardIcons();
    mode = kReward;
    fill({Fill::shown("Panel_30"), Fill::hidden("Panel_31"), Fill::hidden("Panel_32")});
    showPrizeTexts(ui_, "202100", "202102", "B100058");
    // Looked up after initWindow, since the button is part of the window just loaded. The waiting
    // form does not set it, as its button merely closes.
    claimButton = child<engine::Button>("Button_17");
    engine::Widget* panel = child("Panel_30");
    const auto prize = UserDataManager::getInstance()->getOnlinePrizeData();
    // Without prize data the window still appears, but with no item filled in and no icon for the
    // flight.
    if (panel && prize) {
        showPrizeItem(panel, prize->getItemId(), prize->getItemNum());
        if (engine::Widget* icon = ui_get_child_widget(panel, "Image_21_0")) {
            engine::Widget* copy = widget_clone(icon);
            copy->setName(kPrizeIconCopy);
            // The icon's position is relative to its parent, and the copy is not placed under that
            // parent, so it gets the same point in world coordinates.
            copy->setPosition(icon->getParent()->convertToWorldSpace(icon->getPosition()));
            copy->setVisible(false);
            // The copy has no parent to keep it, so it is held here while rewardIcons refers to it
            // by plain pointer.
            heldIcons.emplace_back(copy);
            rewardIcons[copy] = ItemController::getItemIcon(prize->getItemId());
        }
    }
    ui_->setVisible(true);
    mask_->setVisible(true);
}

// The map is emptied before the holders, so it does not keep pointers to copies already let go.
void OnlinePrizeRewardDialog::releaseRewardIcons() {
    rewardIcons.clear();
    heldIcons.clear();
}

// Clones the prepared icons for one flight and leaves rewardIcons untouched. The clones are held
// in flyingIcons beyond the return, until the next flight clears them; an icon that could not be
// cloned is left out.
game::ui::FlyWidgets OnlinePrizeRewardDialog::flightIcons() {
    flyingIcons.clear();
    game::ui::FlyWidgets flight;
    for (const auto& [icon, picture] : rewardIcons) {
        engine::Widget* copy = widget_clone(icon);
        if (!copy) continue;
        flyingIcons.emplace_back(copy);
        flight[copy] = picture;
    }
    return flight;
}

void OnlinePrizeRewardDialog::updatePerSecond() {
    if (mode != kWaiting) return;
    // Returns with the close, so the text is not written again for a time that is over.
    if (isPrizeTimeUp(endTime)) return closeLayer();
    if (waitingPanel) fill(waitingPanel, {Fill::text("Label_18", getTimestampDeviationString(endTime, true))});
}

bool OnlinePrizeRewardDialog::onClick(engine::Touch* touch) {
    if (!isWindowShowing()) return false;
    if (!ui_is_clicked(ui_, touch)) return true;
    // Both forms use the same button: it claims in the reward form and closes in the waiting one.
    if (mode == kReward) return onClicks(touch, {{"Button_17", "RewardBtn_click", [this] { doClaimReward(); }}});
    return onClicks(touch, {{"Button_17", "closeBtn_click", [] { closeLayer(); }}});
}

void OnlinePrizeRewardDialog::doClaimReward() {
    if (!startClaim()) return;
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    // The icons set off at the tap, ahead of the request below and without waiting for its answer.
    // A scene without a popup layer skips the flight but still sends the claim.
    if (PopupLayer* popups = scene->getPopupLayer()) popups->flyIcons(flightIcons(), "");
    UserManager::getInstance()->doGetOnlinePrizeReward();
}

// The secret prize.

void SecretPrizeRewardDialog::showWaiting(int64_t end) {
    if (SecretPrizeRewardDialog* dialog = getPopupLayer()) dialog->showWaitingWindow(end);
}

SecretPrizeRewardDialog* SecretPrizeRewardDialog::getPopupLayer() {
    return popupOf<SecretPrizeRewardDialog>(ScreenId::SecretPrizeRewardDialog);
}

void SecretPrizeRewardDialog::closeLayer() { closeInScene(ScreenId::SecretPrizeRewardDialog); }

bool SecretPrizeRewardDialog::init() { return initPrizeDialog(ScreenId::SecretPrizeRewardDialog, true); }

engine::Node* SecretPrizeRewardDialog::newFilled() {
    SecretPrizeRewardDialog* made = create();
    if (made) made->showWaitingWindow(endTime);
    return made;
}

void SecretPrizeRewardDialog::initWindow() { loadWindow(kLayout, kHeightShare, false); }

// Unlike the dialog for time online, this one counts down and offers the claim at the same time,
// so it sets both the claim button and the countdown panel.
void SecretPrizeRewardDialog::showWaitingWindow(int64_t end) {
    initWindow();
    if (!ui_) return;
    endTime = end;
    fill({Fill::hidden("Panel_30"), Fill::hidden("Panel_31"), Fill::shown("Panel_32")});
    showPrizeTexts(ui_, "202104", "202105", "B100058");
    claimButton = child<engine::Button>("Button_17");
    countdownPanel = child("Panel_32");
    if (const auto prize = UserDataManager::getInstance()->getSecretPrizeData())
        showPrizeItem(countdownPanel, prize->getItemId(), prize->getItemNum());
    ui_->setVisible(true);
    mask_->setVisible(true);
    // Writes the first countdown text without waiting for a tick, and closes the dialog at once if
    // the end time has already passed.
    updatePerSecond();
}

void SecretPrizeRewardDialog::updatePerSecond() {
    // Ticks can arrive before the window is filled; without the panel there is no end time to
    // judge yet.
    if (!countdownPanel) return;
    if (isPrizeTimeUp(endTime)) return closeLayer();
    fill(countdownPanel, {Fill::text("Label_18", tr("202106", getTimestampDeviationString(endTime, true)))});
}

bool SecretPrizeRewardDialog::onClick(engine::Touch* touch) {
    if (!isWindowShowing()) return false;
    if (!ui_is_clicked(ui_, touch)) return true;
    return onClicks(touch, {{"Button_17", "", [this] { doClaimReward(); }}});
}

void SecretPrizeRewardDialog::doClaimReward() {
    if (!startClaim()) return;
    // The prize is read again at the claim, so the id sent is that of the data held now rather
    // than of the moment the window was filled.
    if (const auto prize = UserDataManager::getInstance()->getSecretPrizeData())
        UserManager::getInstance()->doGetSecretPrizeReward(prize->getPrizeId());
}

// The prize for binding an account.

void OnlinePrizeRegisterDialog::showReward() {
    if (OnlinePrizeRegisterDialog* dialog = getPopupLayer()) dialog->showRewardWindow();
}

OnlinePrizeRegisterDialog* OnlinePrizeRegisterDialog::getPopupLayer() {
    return popupOf<OnlinePrizeRegisterDialog>(ScreenId::OnlinePrizeRegisterDialog);
}

void OnlinePrizeRegisterDialog::closeLayer() { closeInScene(ScreenId::OnlinePrizeRegisterDialog); }

// This prize has no end time, so no frame updates are asked for.
bool OnlinePrizeRegisterDialog::init() { return initPrizeDialog(ScreenId::OnlinePrizeRegisterDialog, false); }

engine::Node* OnlinePrizeRegisterDialog::newFilled() {
    OnlinePrizeRegisterDialog* made = create();
    if (made) made->showRewardWindow();
    return made;
}

void OnlinePrizeRegisterDialog::initWindow() { loadWindow(kLayout, kHeightShare, false); }

void OnlinePrizeRegisterDialog::showRewardWindow() {
    initWindow();
    if (!ui_) return;
    fill({Fill::key("Label_table", "202900"), Fill::key("Label_9", "202901"), Fill::key("Label_9_0", "202902"),
          Fill::key("Label_9_1", "202903"), Fill::image("Image_gold", "recharge_pic_008"),
          Fill::key("Button_close", "B100220")});
    // A guest is offered registration, any other account the claim. Only the claim branch sets
    // claimButton, which is why the shared code tests it for null.
    if (AccountController::getInstance()->isGuestAccount()) {
        mode = kRegister;
        updateForUnregisted();
    } else {
        mode = kClaim;
        updateForUnclaim();
    }
    ui_->setVisible(true);
    mask_->setVisible(true);
}

void OnlinePrizeRegisterDialog::updateForUnregisted() { fill({Fill::key("Button_pux", "B100227")}); }

void OnlinePrizeRegisterDialog::updateForUnclaim() {
    fill({Fill::key("Button_pux", "B100058")});
    claimButton = child<engine::Button>("Button_pux");
}

bool OnlinePrizeRegisterDialog::onClick(engine::Touch* touch) {
    if (!isWindowShowing()) return false;
    if (!ui_is_clicked(ui_, touch)) return true;
    // The same button serves both cases, and the mode is looked at when it is tapped.
    return onClicks(touch, {{"Button_close", "", [] { closeLayer(); }},
                            {"Button_pux", "", [this] { mode == kClaim ? doClaimReward() : doRegister(); }}});
}

// Opens the account choice before closing itself; nothing is claimed on this path.
void OnlinePrizeRegisterDialog::doRegister() {
    CommonPopupLayer::showAccountChoose(1);
    VAZIZO::getInstance()->logKochavaEvent(attribution::kSignUpPrompt, "");
    closeLayer();
}

void OnlinePrizeRegisterDialog::doClaimReward() {
    if (!startClaim()) return;
    // Sends the same request as the prize for time online, without an id and without flying icons,
    // and so waits for the same reply.
    UserManager::getInstance()->doGetOnlinePrizeReward();
}
