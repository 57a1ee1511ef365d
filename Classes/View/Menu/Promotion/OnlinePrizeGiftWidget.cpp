/*
 * Runs the HUD's online-time prize: a chest and a secret gift that share one spot, with a
 * countdown panel. Two paths keep it current: the frame update refreshes the panel through
 * updateGift, which also reports a prize whose time is up, while the prize notifications choose
 * the animation through updateGiftArmature. Both read the prize records from UserDataManager on
 * each call, so the widget keeps no prize of its own. A claimable secret prize takes precedence in
 * the panel, in the animation and in the handling of taps.
 */
#include "Classes/View/Menu/Promotion/OnlinePrizeGiftWidget.h"

#include <utility>

#include "Classes/Config/DurationText.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/AccountController.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Dialog/Prize/PrizeDialogs.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kLayout[] = "new/building_ui_icon_left_1";
constexpr engine::Vec2 kGiftPosition{63, 70};
constexpr float kGiftScale = 0.55f;
constexpr int32_t kCountingDown = 0;
constexpr int32_t kReady = 1;
/// The prize for registering an account.
constexpr int32_t kRegisterPrize = 1;
constexpr int32_t kLooped = 1;

// Both gifts get the same place and start hidden; updateGiftArmature then shows at most one of
// them.
ArmatureWidget* addGift(engine::Node* parent, const std::string& name) {
    auto* gift = ArmatureWidget::create(name);
    gift->setName(name);
    gift->setPosition(kGiftPosition);
    gift->setScale(kGiftScale);
    gift->setVisible(false);
    parent->addChild(gift, 500);
    return gift;
}

bool secretClaimable() {
    const auto secret = UserDataManager::getInstance()->getSecretPrizeData();
    return secret && secret->canGetReward();
}

}  // namespace

bool OnlinePrizeGiftWidget::init() {
    // Placed by its lower-left corner, as the HUD's other side buttons are.
    setAnchorPoint(engine::anchors::kBottomLeft);
    layoutRoot = loadLayout(this, kLayout);
    if (layoutRoot) {
        // Under the chests, and deaf: the chests take the taps.
        layoutRoot->setLocalZOrder(1);
        layoutRoot->setEnabled(false);
        setContentSize(layoutRoot->getContentSize());
        // Shown only once there is a prize to count down to: until then the layout's sample time would stand there.
        fill({Fill::hidden("Panel_1")});
        countdownPanel = child("Panel_1");
    }
    VERIFY(countdownPanel);
    chestAnimation = addGift(this, "main_chest");
    secretAnimation = addGift(this, "shenmiliwu");
    // Sets the first picture from data that is already present; later changes arrive through the
    // three notifications below.
    updateGiftArmature(false);
    observe(this, note::kUiOnlinePrizeCompleted, &OnlinePrizeGiftWidget::onPrizeCompleted);
    observe(this, note::kUiGetOnlinePrizeRewardOk, &OnlinePrizeGiftWidget::onRewardOk);
    observe(this, note::kUiOnlinePrizeRewardError, &OnlinePrizeGiftWidget::onRewardError);
    scheduleUpdate();
    return true;
}

void OnlinePrizeGiftWidget::update(float /*delta*/) {
    // The count wraps at 10000, a multiple of ten, so the rhythm survives the wrap: refreshes fall
    // on 0, 10, up to 9990 and then on 0 again.
    const int32_t before = frameCount % 10000;
    frameCount = before + 1;
    if (before % 10 == 0) updateGift();
}

void OnlinePrizeGiftWidget::updateGift() {
    UserDataManager* users = UserDataManager::getInstance();
    const auto prize = users->getOnlinePrizeData();
    const auto secret = users->getSecretPrizeData();
    if ((!prize && !secret) || !countdownPanel) return;
    const bool countingDown = prize && prize->getStatus() == kCountingDown;
    const bool claimable = secretClaimable();
    countdownPanel->setVisible(countingDown || claimable);
    if (!countdownPanel->isVisible()) return;

    auto* label = countdownPanel->findWidget<engine::Text>("Label_12");
    if (!VERIFY(label)) return;
    const int64_t now = server_timestamp();
    // One of the two flags holds from here on: claimable implies that secret is set, and otherwise
    // countingDown implies that prize is set. The secret branch returns before the chest's own end
    // is looked at.
    if (claimable) {
        if (secret->getEndTime() < now) return;
        fill(countdownPanel, {Fill::text("Label_12", getTimestampDeviationString(secret->getEndTime(), true))});
        label->setTextColor(engine::colors::kRed);
        return;
    }
    if (prize->getEndTime() < now) {
        countdownPanel->setVisible(false);
        // Set locally, so the next refresh stops counting down without waiting for the server's
        // answer.
        prize->setStatus(kReady);
        // The exchange stores the new end and yields the old one, so only a different end is
        // reported: with 500 stored, a prize ending at 500 is passed over and one ending at 900
        // goes out.
        if (std::exchange(reportedEndTime_, prize->getEndTime()) != prize->getEndTime()) {
            UserManager::getInstance()->doPrizeComplete();
        }
        return;
    }
    fill(countdownPanel, {Fill::text("Label_12", getTimestampDeviationString(prize->getEndTime(), true))});
    label->setTextColor(engine::colors::kWhite);
}

void OnlinePrizeGiftWidget::updateGiftArmature(bool animateClose) {
    if (!chestAnimation || !secretAnimation) return;
    secretAnimation->setVisible(secretClaimable());
    secretAnimation->play("shake", engine::ArmatureAnimation::kAsInData, kLooped);
    const auto prize = UserDataManager::getInstance()->getOnlinePrizeData();
    // Depends on the visibility set above, so the secret gift must be settled first; otherwise
    // both could stand on the same spot.
    chestAnimation->setVisible(prize && !secretAnimation->isVisible());
    if (!prize) return;
    if (prize->getStatus() == kReady) {
        chestAnimation->play("shake", engine::ArmatureAnimation::kAsInData, kLooped);
    } else if (prize->getStatus() == kCountingDown) {
        // After a reward answer the lid closes once and then rests; in the other cases it is put
        // straight into the resting movement.
        if (animateClose) {
            if (engine::ArmatureAnimation* animation = chestAnimation->getAnimation()) {
                animation->playWithNames({"close", "closed"}, engine::ArmatureAnimation::kAsInData, false);
            }
        } else {
            chestAnimation->play("closed", engine::ArmatureAnimation::kAsInData, kLooped);
        }
    }
}

void OnlinePrizeGiftWidget::onPrizeCompleted(engine::Payload /*payload*/) { updateGiftArmature(false); }

void OnlinePrizeGiftWidget::onRewardOk(engine::Payload /*payload*/) {
    engine::ArmatureAnimation* animation = chestAnimation ? chestAnimation->getAnimation() : nullptr;
    if (!animation) {
        updateGift();
        updateGiftArmature(true);
        return;
    }
    // The callback stays set after this opening and also hears the chest's later movements, hence
    // the check for the name. The refresh waits for the end of "opened", so that closing does not
    // cut the opening short.
    animation->setMovementEventCallFunc(
        [this](engine::Armature*, engine::MovementEvent event, const std::string& name) {
            if (event != engine::MovementEvent::Complete || name != "opened") return;
            updateGift();
            updateGiftArmature(true);
        });
    animation->playWithNames({"open", "opened"}, engine::ArmatureAnimation::kAsInData, false);
}

void OnlinePrizeGiftWidget::onRewardError(engine::Payload /*payload*/) {
    updateGift();
    updateGiftArmature(true);
}

bool OnlinePrizeGiftWidget::onClick(engine::Touch* touch) {
    // A hit on the shown secret gift is consumed even if the prize can no longer be claimed:
    // visibility changes only in updateGiftArmature, so the picture can outlast the claim.
    if (secretAnimation && secretAnimation->isVisible() && secretAnimation->isClick(touch)) {
        if (secretClaimable()) {
            SecretPrizeRewardDialog::showWaiting(UserDataManager::getInstance()->getSecretPrizeData()->getEndTime());
        }
        return true;
    }
    if (!chestAnimation || !chestAnimation->isVisible() || !chestAnimation->isClick(touch)) return false;
    if (const auto prize = UserDataManager::getInstance()->getOnlinePrizeData()) {
        if (prize->getStatus() == kCountingDown) {
            OnlinePrizeRewardDialog::showWaiting(prize->getEndTime());
        } else if (prize->getType() == kRegisterPrize && !AccountController::getInstance()->isBindPuxAccount()) {
            OnlinePrizeRegisterDialog::showReward();
        } else {
            OnlinePrizeRewardDialog::showReward();
        }
        LogController::getInstance()->logOperation("online_prize", "", "");
    }
    return true;
}
