/*
 * Drives the HUD side buttons of the promotions, from invitations and recalls to gift bags and the
 * puzzle game. Each init hands a SideButtonLook to the shared base; afterwards the updateShow or
 * updateGiftBag methods choose the animation from the current data, the time methods refresh
 * caption and countdown, and onTap opens the matching window or popup. Offers are looked up again
 * in the data managers on each call, so a vanished offer is noticed at the next refresh. The gift
 * bags add a timed rotation with its own state, and the puzzle button adds a caption that
 * alternates between two texts.
 */
#include "Classes/View/Menu/Promotion/PromotionButtons.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/CheckinConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Config/Puzzle/PizzleSelectConfig.h"
#include "Classes/Config/Puzzle/PuzzleOverviewConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Activity/ActivityRecords.h"
#include "Classes/Data/Activity/CheckinData.h"
#include "Classes/Data/Activity/InviteData.h"
#include "Classes/Data/Activity/TreasureData.h"
#include "Classes/Data/Activity/ZhuanpanData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Recharge/GiftBagData.h"
#include "Classes/Data/Recharge/PurchaseRecords.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Activity/Invite/InvitePanels.h"
#include "Classes/View/Activity/Invite/RecallRewardLayer.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Dialog/Store/DingyueDialog.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kInviteSheet[] = "ui/new/ui_animation_invite_10.png";
constexpr char kInvitePlist[] = "ui/new/ui_animation_invite_10.plist";
constexpr char kCasinoSheet[] = "ui/new/limit_casino_json_10.png";
constexpr char kCasinoPlist[] = "ui/new/limit_casino_json_10.plist";
constexpr char kExchangeSheet[] = "ui/new/json_exchange_10.png";
constexpr char kExchangePlist[] = "ui/new/json_exchange_10.plist";

// Shared by the invitation and both recall buttons, so a change here alters all three.
constexpr SideButtonLook kInviteLook{
    .sheet = kInviteSheet, .plist = kInvitePlist, .armatureFile = picture::kUiAnimationInvite1, .movement = "open"};
constexpr SideButtonLook kAdRewardLook{.sheet = kInviteSheet,
                                       .plist = kInvitePlist,
                                       .armatureFile = picture::kUiAnimationInvite1,
                                       .movement = "open",
                                       .hideCaption = true};
// The special purchase's movement follows its status.
constexpr SideButtonLook kPurchaseExLook{.sheet = "ui/new/ui_animation_xianshi_10.png",
                                         .plist = "ui/new/ui_animation_xianshi_10.plist",
                                         .armatureFile = picture::kUiAnimationXianshi1,
                                         .movement = "",
                                         .armatureY = 50,
                                         .keepLineBreaks = true};
// Shared by the treasure hunt, the prize wheel and the mini-game; the first two replace the
// animation with the one their data names, and the mini-game makes its own in updateShow.
constexpr SideButtonLook kCasinoJsonLook{.sheet = kCasinoSheet,
                                         .plist = kCasinoPlist,
                                         .armatureFile = picture::kLimitCasinoJson1,
                                         .movement = "limit_casino_json",
                                         .loop = true};
constexpr SideButtonLook kCheckinLook{.sheet = "ui/new/ui_animation_calendar0.png",
                                      .plist = "ui/new/ui_animation_calendar0.plist",
                                      .armatureFile = "ui_animation_calendar",
                                      .movement = "open",
                                      .loop = true,
                                      .everyTenthFrame = false,
                                      .hideCaption = true};
constexpr SideButtonLook kDingyueLook{.sheet = "ui/new/gold_clup_at0.png",
                                      .plist = "ui/new/gold_clup_at0.plist",
                                      .armatureFile = "gold_clup_at",
                                      .movement = "gold_clup_at",
                                      .loop = true,
                                      .startHidden = false};
constexpr SideButtonLook kGiftBagLook{.layout = "new/json_exchange_0_1",
                                      .load = SideButtonLoad::Add,
                                      .sheet = kExchangeSheet,
                                      .plist = kExchangePlist,
                                      .armatureFile = picture::kJsonExchange1,
                                      .movement = "exchange",
                                      .keepLineBreaks = true};

constexpr char kFreeSpin[] = "205302";
constexpr char kPuzzleReady[] = "208100";
constexpr char kPuzzleFunction[] = "puzzle_game";
constexpr char kDefaultPlayAniName[] = "gold_clup_at";
// Keeps the blink counter bounded; only its parity is ever used.
constexpr int32_t kBlinkWrap = 1000000001;
constexpr int32_t kBlinkTag = 5201;
// 24 * 60 * 60 * 1000: the server clock and the end times it is compared with count milliseconds.
constexpr float kMsPerDay = 86400000.0f;

// The end itself already counts as passed: at clock 5000 an end of 5000 is over, while 5001 is
// still running.
bool passed(int64_t endMs) { return server_timestamp() >= endMs; }

/// The event of a tap that analytics knows by the button's run-time name.
void logButtonClick(const char* type, const char* event) {
    // The number that leads the type is the length of the class name, as in the type names of GCC
    // and Clang. The callers pass it as a literal, so renaming a class does not change what
    // analytics receives.
    VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"}, {"1", type}, {"2", event}});
}

/// The analytics of a promotion game opened from the city.
ValueMap cityEvent() { return {{"f", "city"}, {"u", GameUser::getInstance()->getId()}}; }

}  // namespace

// The limited invitation.

bool MenuLimitInviteWidget::init() { return initButton(kInviteLook); }

void MenuLimitInviteWidget::updateShow(const std::string& id) {
    const auto data = ActivityDataManager::getInstance()->getLimitInviteData(id);
    const std::string name = data ? data->getButtonAnimation() : std::string();
    // The same offer with the same animation needs only its time refreshed; rebuilding the
    // armature on every call would restart its movement. The name is compared too, because an
    // offer can keep its id and change its picture. An unknown id yields an empty name.
    if (id == offerId && name == animationName) {
        updateTime();
        return;
    }
    offerId = id;
    makeAnimation(name, kInviteLook.movement);
    updateTime();
}

void MenuLimitInviteWidget::updateTime() { showEndOf(ActivityDataManager::getInstance()->getLimitInviteData(offerId)); }

bool MenuLimitInviteWidget::onTap() {
    UIManager::getInstance()->showLimitInviteLayer();
    // The waiting sprite learns which reply ends the wait before the request is sent, so that it
    // is in place when the answer comes.
    RequestingSprite::addRequestingSprite(this, {.reply = note::kUiGetLimitInviteData});
    UserManager::getInstance()->doGetLimitInviteData();
    return true;
}

// The welcome-back offer.

bool MenuRecallBackWidget::init() { return initButton(kInviteLook); }

void MenuRecallBackWidget::updateShow() { showAnimationOf(ActivityDataManager::getInstance()->getRecallBackData()); }

void MenuRecallBackWidget::updateTime() { showEndOf(ActivityDataManager::getInstance()->getRecallBackData()); }

bool MenuRecallBackWidget::onTap() {
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
        // A layer that already exists is told to show itself first; the scene's own call follows
        // in either case, so the tap also works when there is no layer yet.
        if (RecallBackLayer* recall = scene->getRecallBackLayer()) recall->showLayer();
        scene->showRecallBackLayer();
    }
    return true;
}

// The reward for recalling friends.

bool MenuRecallRewardWidget::init() { return initButton(kInviteLook); }

void MenuRecallRewardWidget::updateShow() {
    showAnimationOf(ActivityDataManager::getInstance()->getRecallRewardData());
}

void MenuRecallRewardWidget::updateTime() { showEndOf(ActivityDataManager::getInstance()->getRecallRewardData()); }

bool MenuRecallRewardWidget::onTap() {
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
        if (RecallRewardLayer* gift = scene->getRecallRewardLayer()) gift->showLayer();
        scene->showRecallRewardLayer();
    }
    return true;
}

// The advert reward.

bool MenuAdRewardWidget::init() { return initButton(kAdRewardLook); }

void MenuAdRewardWidget::updateShow() { showAnimationOf(ActivityDataManager::getInstance()->getAdRewardData()); }

bool MenuAdRewardWidget::onTap() {
    ActivityDataManager* activities = ActivityDataManager::getInstance();
    // Without a reward the tap is reported as not handled and no popup opens.
    if (!activities->getAdRewardData()) return false;
    // The popup gets the reward map before the data is cleared; in the reverse order there might
    // be nothing left to show. Clearing makes this a one-time offer.
    CommonPopupLayer::showCDKeyReward(activities->getAdRewardDataMap());
    activities->clearAdRewardData();
    return true;
}

// The special purchase.

bool MenuPurchaseExWidget::init() { return initButton(kPurchaseExLook); }

void MenuPurchaseExWidget::updateGiftBag(const std::string& id) {
    const auto data = RechargeDataManager::getInstance()->getPurchaseExData(id);
    const std::string name = data ? data->getButtonAnimation() : std::string();
    if (id == offerId && name == animationName) {
        updateTime();
        return;
    }
    offerId = id;
    // Missing data counts as status 0, which selects no movement below.
    const int32_t status = data ? data->getStatus() : 0;
    // Status 1 and 3 play "close", 2 plays "open", and any other value passes an empty movement.
    // The status is read only when the id or the animation name changes; a new status alone takes
    // the early return above.
    makeAnimation(name, status == 1 || status == 3 ? "close" : status == 2 ? "open" : "");
    updateTime();
}

void MenuPurchaseExWidget::updateTime() {
    const MainScene* scene = UIManager::getInstance()->getMainScene();
    // Visibility is decided afresh on each call: the city mode sets it, and the checks below may
    // withdraw it. A button hidden elsewhere therefore comes back with the first call made in the
    // city.
    setButtonShown(scene && scene->getSceneMode() == MainScene::kCityMode);
    if (!isButtonShown()) return;
    RechargeDataManager* recharge = RechargeDataManager::getInstance();
    if (recharge->getPurchaseExDatas().empty()) {
        setButtonShown(false);
        return;
    }
    if (const auto data = recharge->getPurchaseExData(offerId)) {
        showCountdown(data->getEndTime());
        // Status 2 keeps the button beyond its end time; with any other status it disappears once
        // the time is up.
        if (data->getStatus() != 2 && passed(data->getEndTime())) setButtonShown(false);
    }
}

bool MenuPurchaseExWidget::onTap() {
    UIManager::getInstance()->showPurchaseExLayer();
    logButtonClick("20MenuPurchaseExWidget", "RewardHub_click");
    return true;
}

// The treasure hunt.

bool MenuTreasureWidget::init() { return initButton(kCasinoJsonLook); }

void MenuTreasureWidget::updateShow() {
    if (const auto data = ActivityDataManager::getInstance()->getTreasureData())
        replaceAnimation(data->getJson(), true);
}

void MenuTreasureWidget::updateTime() {
    if (!isButtonShown()) return;
    const auto data = ActivityDataManager::getInstance()->getTreasureData();
    // The close time, not the end time, finishes the offer, so the button outlives the end of the
    // hunt itself.
    if (!data || passed(data->getCloseTime())) {
        endOffer();
        return;
    }
    // Two phases share one countdown. With an end of 1000 and a close of 5000, it runs towards
    // 1000 while the clock is below that, and from 1000 on towards 5000.
    showCountdown(passed(data->getEndTime()) ? data->getCloseTime() : data->getEndTime());
}

bool MenuTreasureWidget::onTap() {
    UIManager::getInstance()->showTreasureLayer();
    VAZIZO::getInstance()->logGameEvent("treasure", cityEvent(), "", "", "");
    return true;
}

// The prize wheel.

bool MenuZhuanpanWidget::init() { return initButton(kCasinoJsonLook); }

void MenuZhuanpanWidget::updateShow() {
    if (const auto data = ActivityDataManager::getInstance()->getZhuanpanData())
        replaceAnimation(data->getJson(), true);
}

void MenuZhuanpanWidget::updateTime() {
    // A hidden button is left alone, so this method never brings an offer back.
    if (!isButtonShown()) return;
    const auto data = ActivityDataManager::getInstance()->getZhuanpanData();
    if (!data || passed(data->getEndTime())) {
        endOffer();
        return;
    }
    // A free turn takes the place of the countdown; the remaining time returns when the free turns
    // are used up.
    if (data->getFreeTimes() >= 1) {
        showCaption(kFreeSpin);
    } else {
        showCountdown(data->getEndTime());
    }
}

bool MenuZhuanpanWidget::onTap() {
    // Mode 2 opens the other wheel layer, and only that branch logs a game event here.
    if (LocalDataManager::getInstance()->getZhuanpanMode() != 2) {
        UIManager::getInstance()->showZhuanpanLayer();
    } else {
        UIManager::getInstance()->showBZhuanpanLayer();
        VAZIZO::getInstance()->logGameEvent("bzhuanpan", cityEvent(), "", "", "");
    }
    return true;
}

// The check-in calendar.

bool MenuCheckinRewardWidget::init() { return initButton(kCheckinLook); }

void MenuCheckinRewardWidget::updateShow() {
    std::string name;
    bool found = false;
    for (const auto& calendar : ActivityDataManager::getInstance()->getCheckinDatas()) {
        // A calendar counts only while it has more entries in userPara than in userReward: 7
        // against 5 passes, 7 against 7 is skipped.
        if (!calendar || calendar->userPara.size() <= calendar->userReward.size()) continue;
        if (const auto config = CheckinConfig::getCheckinConfig(calendar->getId())) {
            // The loop does not stop at a hit, so the last calendar that qualifies and has a
            // config decides the name.
            name = config->getJson();
            found = true;
        }
    }
    // The calendar keeps the first animation that it was given.
    if (!found || name.empty() || armature) return;
    makeAnimation(name, kCheckinLook.movement);
}

bool MenuCheckinRewardWidget::onTap() {
    logButtonClick("23MenuCheckinRewardWidget", "checkInRewardBtn_inMainScene_click");
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->showCheckinLayer();
    notify(guide::trigger::kNotification, {{"id", guide::trigger::kFirstClickLoginGift}});
    return true;
}

// The gold-club subscription.

bool DingyueWidget::init() {
    setVisible(false);
    // Indexed by the digit itself, so the order matters: entry 0 is the picture for 0 and entry 9
    // the one for 9.
    digitPictures = {"gold_clup_pic_13", "gold_clup_pic_14", "gold_clup_pic_15", "gold_clup_pic_16",
                     "gold_clup_pic_17", "gold_clup_pic_18", "gold_clup_pic_19", "gold_clup_pic_20",
                     "gold_clup_pic_21", "gold_clup_pic_22"};
    return initButton(kDingyueLook);
}

void DingyueWidget::updateShow() {
    const auto data = ActivityDataManager::getInstance()->getGoldclubData();
    if (!data || !buttonWidget) return;
    if (data->getStatus() != 0) {
        showRewardCountdown = true;
        // The badge is built once. Later calls refresh only the time, so its digits stay those of
        // the moment when it was made.
        if (dayBadge) {
            updateTime();
            return;
        }
        // Counted on the server's clock, as the countdown beside the badge is: a device clock that is off would
        // otherwise show days that the subscription does not have.
        const float daysLeft = std::ceil(static_cast<float>(data->getEndTime() - server_timestamp()) / kMsPerDay);
        // The badge has two digits: a count beyond them shows its nearest end.
        const int32_t days = std::clamp(static_cast<int32_t>(daysLeft), 0, 99);
        addWidget(buttonWidget, dayBadge, "new/gold_clup_05_1", {15, 25});
        if (dayBadge) {
            // Under the countdown strip, as the invitation's emblem is.
            dayBadge->setLocalZOrder(-1);
            // Tens on the left, units on the right: 25 days take entries 2 and 5, and 7 days take
            // 0 and 7. The clamp to 99 keeps both indexes within the ten pictures.
            game::ui::setImage(dayBadge, "Image_left", digitPictures[days / 10]);
            game::ui::setImage(dayBadge, "Image_right", digitPictures[days % 10]);
        }
        showCountdown(data->getEndTime());
        setButtonShown(true);
        updateTime();
        return;
    }
    showRewardCountdown = false;
    if (armature && hasAnimation(animationName, true)) {
        updateTime();
        return;
    }
    makeAnimation(kDefaultPlayAniName, kDingyueLook.movement);
    updateTime();
}

void DingyueWidget::updateTime() {
    if (!isButtonShown()) return;
    const auto data = ActivityDataManager::getInstance()->getGoldclubData();
    if (!data) {
        setButtonShown(false);
        return;
    }
    // The label and its strip appear only while there is a next reward to wait for; without a
    // subscription the animation stands alone.
    game::ui::setVisible(buttonWidget, "Label_12", showRewardCountdown);
    game::ui::setVisible(buttonWidget, "Image_11", showRewardCountdown);
    if (showRewardCountdown) showCountdown(data->getNextRewardTime());
}

bool DingyueWidget::onTap() {
    DingyueDialog::showWaiting(0);
    return true;
}

// The gift bags.

bool MenuGiftBagWidget::init() {
    initButton(kGiftBagLook);
    // Must come before setDefaultPlayAni, which centres the armature by this size.
    if (buttonWidget) buttonSize = buttonWidget->getContentSize();
    setDefaultPlayAni();
    // Despite the method's name the interval is kRotationSeconds: each call may ask for one turn
    // of the rotation.
    schedule(&MenuGiftBagWidget::updatePerSecond, engine::Timing(kRotationSeconds));
    return true;
}

void MenuGiftBagWidget::setDefaultPlayAni() {
    // Clears what ran before, so that calling this again does not stack a second armature on the
    // first.
    stopAllActions();
    removeAnimation();
    armature =
        ArmatureWidget::create(kExchangeSheet, kExchangePlist, picture::kJsonExchange1, picture::kJsonExchange1, 0);
    armature->setPosition({buttonSize.width / 2, buttonSize.height / 2});
    // The negative order draws the armature behind the button's own content, so the strip and the
    // time label stay readable.
    if (buttonWidget) buttonWidget->addChild(armature, -1);
    armature->play("exchange");
    setButtonShown(true);
    showBagCountdown(nullptr);
}

void MenuGiftBagWidget::showBagCountdown(const GiftBagData* bag) {
    // Strip and label go together: a null bag hides both, which is how the default animation
    // appears without a time.
    game::ui::setVisible(buttonWidget, "Image_11", bag != nullptr);
    if (bag) {
        // This layout's time label has its own name, so it is passed along explicitly.
        showCountdown(bag->getEndTime(), "Label_time");
    } else {
        game::ui::hide(buttonWidget, "Label_time");
    }
}

// Only stores the wishes. Rotation needs both flags, and the next update acts on them; with either
// one missing, update follows the ordinary path of the base class.
void MenuGiftBagWidget::updateGiftBagByAnimNames(bool show, bool rotate) {
    showRequested = show;
    rotateBags = rotate;
}

void MenuGiftBagWidget::updatePerSecond(float /*delta*/) {
    // Only marks a turn as due. The swap happens in update, where the list of running bags has
    // just been rebuilt. While a turn is pending, further ticks change nothing.
    if (!rotateDue && rotateBags && showRequested && buttonWidget) rotateDue = true;
}

void MenuGiftBagWidget::updateGiftBag(int32_t id, bool flag) {
    // While the bags rotate, the rotation alone decides the picture; a single bag pushed in here
    // would replace the armature in the middle of its turn.
    if (flag || rotateBags) return;
    const auto bag = RechargeDataManager::getInstance()->getGiftBagData(id);
    const std::string name = bag ? bag->getButtonAnimation() : std::string();
    if (id == shownBagIdOld && name == animationName) {
        updateTime();
        return;
    }
    // Kept apart from shownBagId, which belongs to the rotation: updateTime reads this one,
    // updateTimeForNewRule the other.
    shownBagIdOld = id;
    makeAnimation(name, kGiftBagLook.movement);
    updateTime();
}

void MenuGiftBagWidget::update(float delta) {
    if (!rotateBags || !showRequested) {
        SideButtonWidget::update(delta);
        return;
    }
    // Rebuilt on each frame, so a bag that expires or arrives is taken into account without a
    // notification.
    bags.clear();
    const int64_t now = server_timestamp();
    for (const auto& [id, bag] : RechargeDataManager::getInstance()->getGiftBagDatas()) {
        // Only bags that ask for display and end strictly later than now take part; one that ends
        // at this very moment is already out.
        if (bag && bag->getShowJson() == 1 && bag->getEndTime() > 0 && bag->getEndTime() > now) bags.push_back(bag);
    }
    if (bags.empty()) {
        hasBags = false;
        setButtonShown(false);
    }
    if (rotateDue) {
        if (!hasBags) {
            if (buttonWidget) {
                if (engine::Node* rotating = buttonWidget->getChildByTag(kRotatingTag)) {
                    // The pointer is dropped before the node is removed, since it would otherwise
                    // refer to an armature that may be gone.
                    if (rotating == armature) armature = nullptr;
                    rotating->stopAllActions();
                    rotating->removeFromParent();
                }
                // The label runs a fade of its own beside the armature's, so it has to be stopped
                // separately.
                if (engine::Widget* time = buttonWidget->findWidget("Label_time")) time->stopAllActions();
            }
            rotateDue = false;
            setButtonShown(false);
            unschedule(&MenuGiftBagWidget::updatePerSecond);
        }
        if (!bags.empty()) {
            setButtonShown(true);
            // Advances rotationIndex, so the call below the block already receives the next
            // position.
            showGiftBagsChange(bags);
            rotateDue = false;
        }
    }
    updateTimeForNewRule(bags, rotationIndex);
}

void MenuGiftBagWidget::updateTime() {
    if (!isButtonShown()) return;
    // The temporary shared pointer lives until the end of this statement, so the raw pointer stays
    // valid for the whole call; showBagCountdown must not keep it.
    showBagCountdown(RechargeDataManager::getInstance()->getGiftBagData(shownBagIdOld).get());
}

void MenuGiftBagWidget::showGiftBagsChange(const std::list<std::shared_ptr<GiftBagData>>& list) {
    // The empty list has to be turned away here: the count serves as a divisor below.
    if (!buttonWidget || list.empty()) return;
    const int32_t count = static_cast<int32_t>(list.size());
    // The modulo covers a list that has shrunk since the last turn: index 3 with two bags left
    // picks entry 1.
    const auto& bag = *std::next(list.begin(), rotationIndex % count);
    // Remembered for the countdown and for the tap, which must both concern the bag on display.
    shownBagId = bag->getId();
    engine::Node* previous = buttonWidget->getChildByTag(kRotatingTag);
    // Removes an armature that is not the tagged one, such as the default animation before the
    // first turn. The tagged one is left to the block below, so that no node is removed twice.
    if (armature && armature != previous) armature->removeFromParent();
    armature = nullptr;
    if (previous) {
        previous->stopAllActions();
        previous->removeFromParent();
    }
    // A bag without an animation falls back to the exchange picture. The name also forms the file
    // names: "abc" loads ui/new/abc0.png and ui/new/abc0.plist.
    const std::string name = bag->getButtonAnimation().empty() ? picture::kJsonExchange1 : bag->getButtonAnimation();
    armature = ArmatureWidget::create("ui/new/" + name + "0.png", "ui/new/" + name + "0.plist", name, name, 0);
    armature->setPosition({buttonSize.width / 2, buttonSize.height / 2});
    armature->setTag(kRotatingTag);
    buttonWidget->addChild(armature, -1);
    armature->play("exchange");
    // One turn lasts seven seconds: one to fade in, five to stand, one to fade out. Each call
    // builds a new sequence, so the armature and the label run their own instead of sharing one.
    const auto turn = [] { return engine::sequence(engine::fadeIn(1), engine::delay(5), engine::fadeOut(1)); };
    armature->runAction(turn());
    // Wraps to the start: three bags are shown in the order 0, 1, 2, 0.
    rotationIndex = (rotationIndex + 1) % count;
    if (engine::Widget* time = buttonWidget->findWidget("Label_time")) time->runAction(turn());
    setButtonShown(true);
}

void MenuGiftBagWidget::updateTimeForNewRule(const std::list<std::shared_ptr<GiftBagData>>& list, int32_t index) {
    // The index serves only as a bound here. It is past the end when bags have run out since the
    // last turn, and the countdown then pauses until the next one; an empty list always stops
    // here.
    if (!isButtonShown() || index >= static_cast<int32_t>(list.size())) return;
    // Looked up by shownBagId, because rotationIndex already points to the bag after the one on
    // display.
    showBagCountdown(RechargeDataManager::getInstance()->getGiftBagData(shownBagId).get());
}

bool MenuGiftBagWidget::onTap() {
    // In rotation the tap opens the very bag on display; otherwise it opens the general recharge
    // window and logs where the visit came from.
    if (rotateBags) {
        CommonPopupLayer::showRechargeRichBag(shownBagId, nullptr);
    } else {
        UIManager::getInstance()->showRechargeLayer();
        LogController::getInstance()->logRecharge(RechargeSource{1});
        LogController::getInstance()->logOperation("purchase_animation", "", "");
    }
    return true;
}

// The mini-game.

namespace {

/// The stronghold level that a puzzle's unlock text asks for: its second part; a text without one asks for none.
int32_t unlockLevel(const std::string& unlock) {
    // "x;12" asks for level 12, while "x" has a single part and yields 0, which any level from 0
    // up satisfies.
    const std::vector<std::string> parts = string_split(unlock, ";");
    return parts.size() >= 2 ? string_to_long(parts[1]) : 0;
}

bool isPlayable(int32_t puzzleId, int32_t strongholdLevel, int32_t appBuild) {
    const auto puzzle = PizzleSelectConfig::getPizzleSelectConfig(puzzleId);
    // The lookup must succeed first, as the other tests read the puzzle. It then needs a high
    // enough stronghold, no mini-game data stored under its id, an app build no older than the
    // puzzle's version, and an open value of at least 1.
    return puzzle && unlockLevel(puzzle->getUnlock()) <= strongholdLevel &&
           !ActivityDataManager::getInstance()->getMiniGameDataById(puzzleId) && appBuild >= puzzle->getVersion() &&
           puzzle->getOpen() >= 1;
}

}  // namespace

bool MenuMiniGameWidget::init() {
    initButton(kCasinoJsonLook);
    // Kept for the blinking in update; it stays null when the layout is missing, and then no blink
    // is started.
    captionLabel = buttonWidget ? buttonWidget->findWidget("Label_12") : nullptr;
    return true;
}

void MenuMiniGameWidget::updateShow() {
    const auto function = FunctionDesc::getFunctionDesc(kPuzzleFunction);
    if (!function) return;
    // Reset only once the function's entry is found, so a missing entry leaves the previous answer
    // in place.
    playable = false;
    const int32_t level = BuildingController::getInstance()->getStrongholdLevel();
    const int32_t appBuild = try_get_int_value(DeviceUtil::getInstance()->getDeviceInfo(), "app_build");
    for (const auto& [id, overview] : PuzzleOverviewConfig::getPuzzleOverviewConfigs()) {
        // The content is a list such as "3|5|8". One playable puzzle is enough, so both loops end
        // at the first hit.
        for (const std::string& puzzle : string_split(overview->getContent(), "|")) {
            if (isPlayable(string_to_long(puzzle), level, appBuild)) {
                playable = true;
                break;
            }
        }
        if (playable) break;
    }
    // Made again only when the offer names another animation. The armature's own name is no guide: while the named
    // animation downloads, or where it is missing, the button carries its file's stand-in under another name.
    if (armature && hasAnimation(function->getJson(), false)) return;
    makeAnimation(function->getJson(), function->getJson());
}

void MenuMiniGameWidget::update(float /*delta*/) {
    if (!isButtonShown()) return;
    const auto function = FunctionDesc::getFunctionDesc(kPuzzleFunction);
    if (!function || passed(function->getEndTime())) {
        endOffer();
        return;
    }
    if (playable) {
        // Started once per playable phase; without the flag each frame would add another endless
        // action to the label.
        if (!blinking && captionLabel) {
            // Starts transparent because the sequence begins with a fade in.
            captionLabel->setOpacity(0);
            // One cycle takes three seconds: 0.2 in, 2.6 standing, 0.2 out. The counter moves at
            // the start of the cycle, while the label is transparent, so the text changes unseen.
            auto* blink = engine::repeatForever(engine::sequence(engine::call([this] {
                                                                     if (++blinkCount >= kBlinkWrap) blinkCount = 0;
                                                                 }),
                                                                 engine::fadeIn(0.2f), engine::delay(2.6f),
                                                                 engine::fadeOut(0.2f)));
            blink->setTag(kBlinkTag);
            captionLabel->runAction(blink);
            blinking = true;
        }
        // The parity of the cycle picks the text: the ready caption at 2, the countdown at 3, the
        // caption again at 4.
        if (blinkCount % 2 == 0) {
            showCaption(kPuzzleReady);
        } else {
            showCountdown(function->getEndTime());
        }
        return;
    }
    if (blinking && captionLabel) {
        // The blink may be stopped in the middle of a fade, so the opacity has to be restored or
        // the countdown could stay faint. Clearing the flag lets the blink start again later.
        captionLabel->stopAllActions();
        captionLabel->setOpacity(255);
        blinking = false;
    }
    showCountdown(function->getEndTime());
}

bool MenuMiniGameWidget::onTap() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    ArmatureWidget* clouds = scene ? scene->getCloudsArmature() : nullptr;
    // Visible clouds mean that a change of view is already running; a second tap is refused, so it
    // cannot restart the animation or open the layer twice.
    if (!scene || (clouds && clouds->isVisible())) return false;
    if (clouds) {
        clouds->setVisible(true);
        clouds->play("clouds_ani_01");
        // Stays set until the second cloud movement has ended, so the whole change counts as one
        // transition.
        scene->setInTransition(true);
        if (engine::ArmatureAnimation* animation = clouds->getAnimation()) {
            // The two movements form a chain: the end of the first opens the game layer and starts
            // the second, whose end hides the clouds and closes the transition. Other events of
            // the armature are ignored.
            animation->setMovementEventCallFunc(
                [clouds](engine::Armature*, engine::MovementEvent event, const std::string& movement) {
                    if (event != engine::MovementEvent::Complete) return;
                    // Fetched again when a movement ends, since the scene of the tap may have gone
                    // by then; without a scene the chain stops.
                    MainScene* current = UIManager::getInstance()->getMainScene();
                    if (!current) return;
                    if (movement == "clouds_ani_01") {
                        current->showMiniGameLayer();
                        clouds->play("clouds_ani_02");
                    } else if (movement == "clouds_ani_02") {
                        clouds->setVisible(false);
                        current->setInTransition(false);
                    }
                });
        }
    }
    // Set at the tap itself, before the cloud animation has finished and the layer is open.
    UserDataManager::getInstance()->miniGameEntryMark = 1;
    return true;
}
