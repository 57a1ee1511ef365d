/*
 * Implements side buttons of the main menu, among them the purchase gift, the casino draw, help,
 * the blog and friends' gold. Each widget builds its button or armature in init(), and those whose
 * state changes over time then read the data managers again on a timer, a frame count or a
 * notification. A tap reaches onTap() or onClick(), which opens a window or layer, or posts a
 * notification for others to act on. Widgets with a standing armature test touches against it
 * themselves in showsAt() and onClick().
 */
#include "Classes/View/Menu/Promotion/FixedSideButtons.h"

#include "Classes/Config/BlogConfig.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Shop/CasinoDesc.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Activity/ActivityRecords.h"
#include "Classes/Data/Building/CasinoData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Recharge/PurchaseRecords.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/Plugin/FacebookSDK.h"
#include "Classes/Plugin/HelpshiftSDK.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/NewMenuLayer.h"
#include "Classes/View/Menu/Promotion/FacebookWindows.h"
#include "Classes/View/Menu/Queue/QueuePanelWidget.h"
#include "Classes/View/Recharge/RechargeWindows.h"
#include "Classes/View/SceneLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Window/TutorialWindowWidget.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kIconLayout[] = "new/building_ui_icon_left_1";
constexpr char kFreeDraw[] = "205302";
constexpr char kJoinCaption[] = "203103";
constexpr engine::Vec2 kBoxPosition{63, 70};
constexpr float kBoxScale = 0.55f;
constexpr engine::Vec2 kQuestIconTarget{572, 20};

// In this look and the ones below, everyTenthFrame is off and startHidden is false. The widgets
// that need regular refreshing set up their own schedule in init(), and hiding is left to their
// own code.
constexpr SideButtonLook kFirstPurchaseLook{.layout = kIconLayout,
                                            .load = SideButtonLoad::Add,
                                            .zOrder = 1,
                                            .everyTenthFrame = false,
                                            .keepLineBreaks = true,
                                            .startHidden = false};
constexpr SideButtonLook kCasinoLook{
    .zOrder = 1, .everyTenthFrame = false, .keepLineBreaks = true, .startHidden = false};
constexpr SideButtonLook kBlogLook{
    .layout = "more_008_1", .everyTenthFrame = false, .keepLineBreaks = true, .startHidden = false};
constexpr SideButtonLook kFacebookLikeLook{
    .layout = "more_009_1", .everyTenthFrame = false, .keepLineBreaks = true, .startHidden = false};
constexpr SideButtonLook kFbGoldLook{.layout = kIconLayout,
                                     .load = SideButtonLoad::Add,
                                     .movement = "gold_fb",
                                     .everyTenthFrame = false,
                                     .keepLineBreaks = true,
                                     .startHidden = false};
constexpr SideButtonLook kJoinAllianceLook{.layout = kIconLayout,
                                           .load = SideButtonLoad::Add,
                                           .movement = "join_league",
                                           .everyTenthFrame = false,
                                           .keepLineBreaks = true,
                                           .startHidden = false};
constexpr SideButtonLook kRateLook{.layout = kIconLayout,
                                   .load = SideButtonLoad::Add,
                                   .movement = "evaluate",
                                   .everyTenthFrame = false,
                                   .keepLineBreaks = true,
                                   .startHidden = false};

/// An armature found by its name, standing over a button at (63, 70) at a little over half its size.
ArmatureWidget* addBoxArmature(engine::Node* parent, const std::string& name) {
    auto* armature = ArmatureWidget::create(name);
    armature->setAnchorPoint(engine::anchors::kMiddle);
    armature->setPosition(kBoxPosition);
    // The armature becomes a child of the given parent and not of the button's layout, so hiding
    // buttonWidget alone leaves it on screen. The z-order of 500 draws it over siblings with a
    // lower one.
    parent->addChild(armature, 500);
    return armature;
}

bool inEnforcedTutorial() { return NewTutorialConfig::isInEnforcedTutorial(); }

}  // namespace

// The first purchase gift.

bool FirstPurchaseGiftWidget::init() {
    // initButton() has to come first, because initWidget() looks for Panel_1 inside the button's
    // layout.
    initButton(kFirstPurchaseLook);
    initWidget();
    observe(this, "fpr", &FirstPurchaseGiftWidget::onGiftStatusUpdated);
    scheduleUpdate();
    return true;
}

void FirstPurchaseGiftWidget::initWidget() {
    countdownPanel = buttonWidget ? buttonWidget->findWidget("Panel_1") : nullptr;
    VERIFY(countdownPanel);
    armature = addBoxArmature(this, "box_first");
    armature->setScale(kBoxScale);
    armature->setVisible(true);
    // Settles the state at once: with no gift record the armature made visible above is hidden
    // again.
    updateGiftArmature(false);
}

void FirstPurchaseGiftWidget::update(float /*delta*/) {
    // Counts from 1 to 10000 and then starts at 1 again. As 10000 is a multiple of 10, the wrap
    // keeps the rhythm: updateGift() runs at 9990, at 10000 and then at 10, ten frames apart each
    // time.
    frameCount = frameCount % 10000 + 1;
    if (frameCount % 10 == 0) updateGift();
}

void FirstPurchaseGiftWidget::onGiftStatusUpdated(engine::Payload /*payload*/) { updateGiftArmature(false); }

// The argument is ignored; the gift record alone decides. No record hides the armature, a
// claimable gift plays "box_get", and one that is not claimable plays "box_close".
void FirstPurchaseGiftWidget::updateGiftArmature(bool /*flag*/) {
    if (!armature || !armature->getAnimation()) return;
    const auto gift = UserDataManager::getInstance()->getFirstPurchaseGiftData();
    armature->setVisible(gift != nullptr);
    if (gift) armature->play(gift->isClaimable() ? "box_get" : "box_close");
}

void FirstPurchaseGiftWidget::initGiftCountdown() {
    const auto gift = UserDataManager::getInstance()->getFirstPurchaseGiftData();
    if (countdownPanel) countdownPanel->setVisible(gift && gift->canShowCountdown());
}

void FirstPurchaseGiftWidget::updateGift() {
    const auto gift = UserDataManager::getInstance()->getFirstPurchaseGiftData();
    if (gift) initGiftCountdown();
    // The panel's visibility was just brought up to date by initGiftCountdown(). The text is
    // written only while server time is strictly before the expiry, so no countdown is written for
    // a moment already reached.
    if (gift && countdownPanel && countdownPanel->isVisible() && gift->canShowCountdown() &&
        server_timestamp() < gift->getExpireTime()) {
        showCountdown(gift->getExpireTime());
    }
    // Runs on every tenth frame whether or not there is a gift, so a visibility set from elsewhere
    // lasts ten frames at most before the guide flag decides again.
    setVisible(!UserDataManager::getInstance()->bullGuideRunning);
}

bool FirstPurchaseGiftWidget::showsAt(const engine::Touch* touch) const {
    return isVisible() && armature && armature->isVisible() && armature->isClick(touch);
}

bool FirstPurchaseGiftWidget::onClick(engine::Touch* touch) {
    if (!armature || !armature->isVisible() || !armature->isClick(touch)) return false;
    // The window needs a gift record, but a hit on the armature counts as handled even without
    // one, so the method still returns true.
    if (UserDataManager::getInstance()->getFirstPurchaseGiftData()) {
        if (auto* window = FirstPurchaseWindowWidget::create())
            WindowController::getInstance()->showWindowInMiddle(window);
    }
    return true;
}

// The casino's free draw.

bool CasinoMenuWidget::init() {
    initButton(kCasinoLook);
    showCaption(kFreeDraw);
    // Created before the first updatePerSecond() call below, so that this call can hide the
    // armature together with the button.
    armature = addBoxArmature(this, "casino_ui_animation");
    armature->play("casino_ui_animation");
    // Shown from the start as the draws left have it, not offered for a second where none is.
    updatePerSecond(0);
    schedule(&CasinoMenuWidget::updatePerSecond, engine::Timing(1.0f));
    return true;
}

// Gives null when the widget has no parent or its parent is of another type; onClick() copes with
// both.
NewMenuLayer* CasinoMenuWidget::getNewMenuLayer() const { return dynamic_cast<NewMenuLayer*>(getParent()); }

void CasinoMenuWidget::updatePerSecond(float /*delta*/) {
    if (!buttonWidget) return;
    const auto casino = CasinoData::getCasinoData();
    // Needs all three: no new user tutorial, a casino record and at least one free draw. With one
    // draw left the button shows; once it is used, the next tick hides it.
    const bool shown = !NewTutorialConfig::isInNewUserTutorial() && casino && casino->getFreeTimes() > 0;
    // The button and the armature are separate children, so both have to be switched for the offer
    // to vanish as a whole.
    buttonWidget->setVisible(shown);
    if (armature) armature->setVisible(shown);
}

bool CasinoMenuWidget::showsAt(const engine::Touch* touch) const {
    return isVisible() && (hitButton(touch) || (armature && armature->isClick(touch)));
}

bool CasinoMenuWidget::onClick(engine::Touch* touch) {
    if (!showsAt(touch)) return false;
    const char* trigger = guide::trigger::kFirstClickFreeCasino2;
    // When the guide has an entry for this trigger and its mark check passes, the tap goes to the
    // guide and no lottery opens. An open queue panel is folded before the notification is posted,
    // so the guide starts with the panel already told to fold.
    if (NewTutorialConfig::getNewTutorialConfigByTrigger(trigger) &&
        NewTutorialConfig::checkServerAndLocalIsMarkTrigger(trigger)) {
        NewMenuLayer* hud = getNewMenuLayer();
        QueuePanelWidget* queues = hud ? hud->getQueuePanelWidget() : nullptr;
        if (queues && queues->getFoldState() == QueuePanelWidget::kOpen) queues->foldQueues();
        notify(guide::trigger::kNotification, {{"id", trigger}});
        return true;
    }
    // A loader kept from an earlier tap means the sheet need not be requested again, so the
    // lottery opens directly. Passing null is fine because onResourceLoaded() does not use its
    // argument.
    if (sheetLoader) {
        onResourceLoaded(nullptr);
        return true;
    }
    // The loader is the widget's own, so its call back cannot outlive the widget.
    sheetLoader = std::make_shared<AsyncImageLoader>("plist/casino-0.pvr.ccz", "plist/casino-0.plist",
                                                     [this](engine::Texture* texture) { onResourceLoaded(texture); });
    return true;
}

void CasinoMenuWidget::onResourceLoaded(engine::Texture* /*texture*/) {
    // Opens the first entry whose status is 0 and stops there, even if there is no main scene to
    // show it. If no entry has that status, nothing opens.
    for (const auto& desc : CasinoDesc::getCasinoDescs()) {
        if (desc->getStatus() != 0) continue;
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->showCasinoLotteryLayer(desc->getId());
        return;
    }
}

// The help centre.

bool MenuQuestWidget::init() {
    setAnchorPoint(engine::anchors::kBottomLeft);
    initWidget();
    return true;
}

void MenuQuestWidget::initWidget() {
    armature = ArmatureWidget::create("new_question");
    armature->setAnchorPoint(engine::anchors::kBottomLeft);
    armature->setPosition({});
    addChild(armature, 500);
    armature->play("Animation1");
    // This widget has no button layout to take a size from, so it uses the armature's; without an
    // armature body the size is left alone.
    if (const engine::Armature* body = armature->getArmature()) setContentSize(body->getContentSize());
    observe(this, "helpshift_session_end", &MenuQuestWidget::onHelpshiftBack);
}

void MenuQuestWidget::onHelpshiftBack(engine::Payload /*payload*/) { moveAndHide(); }

bool MenuQuestWidget::showsAt(const engine::Touch* touch) const {
    return isVisible() && armature && armature->isClick(touch);
}

// What a touch does depends on the scene. In the city it must hit the armature, and it opens the
// help pages. On the world map there is no hit test: while the local flag is set, a touch passed
// to this method opens the tutorial window. Otherwise the touch is reported as not handled.
bool MenuQuestWidget::onClick(engine::Touch* touch) {
    const MainScene* scene = UIManager::getInstance()->getMainScene();
    // The -1 stands in when there is no main scene, so the mode can still be compared below.
    const int32_t mode = scene ? scene->getSceneMode() : -1;
    if (mode == MainScene::kCityMode && armature && armature->isClick(touch)) {
        HelpshiftSDK::getInstance()->showFAQs();
        // Lets moveAndHide() tell that help was opened through this icon; a session end without it
        // changes nothing.
        helpOpened = true;
        return true;
    }
    LocalDataManager* local = LocalDataManager::getInstance();
    if (mode == MainScene::kWorldMapMode && local->userShouldShowTutorialWindow()) {
        WindowController::getInstance()->showWindow(TutorialWindowWidget::create());
        // Clearing the flag makes this a one-time offer: the next touch on the world map falls
        // through to false.
        local->setUserShouldShowTutorialWindow(false);
        return true;
    }
    return false;
}

// Sends a copy of the icon flying across the guide layer while the real one disappears. It needs
// help to have been opened from here, the local flag still set and a guide layer to hold the copy;
// if one is missing, the icon stays where it is.
void MenuQuestWidget::moveAndHide() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    auto* guide = scene ? dynamic_cast<engine::Node*>(scene->getGuideLayer()) : nullptr;
    LocalDataManager* local = LocalDataManager::getInstance();
    if (!helpOpened || !local->userShouldShowQuestIcon() || !guide) return;
    // The tag identifies the copy in the guide layer, so one that is already there is used again
    // and no second one is added.
    auto* flying = dynamic_cast<ArmatureWidget*>(guide->getChildByTag(kFlyingTag));
    if (!flying) {
        flying = ArmatureWidget::create("new_question");
        flying->setAnchorPoint(engine::anchors::kBottomLeft);
        // The position is taken over without conversion, so the copy starts over the icon only if
        // the guide layer and this widget's parent share an origin. Both use the bottom left
        // anchor, which keeps their corners aligned.
        flying->setPosition(getPosition());
        flying->setVisible(true);
        flying->setTag(kFlyingTag);
        flying->play("Animation1");
        guide->addChild(flying, 500);
    }
    // The flag is cleared before the flight starts, so another session end during that second
    // returns at the check above.
    local->setUserShouldShowQuestIcon(false);
    setVisible(false);
    // The action dies with the armature, which the guide layer holds: the layer is there when it ends.
    flying->runAction(engine::sequence(engine::spawn(engine::moveTo(1, kQuestIconTarget), engine::scaleTo(1, 0.5f)),
                                       engine::call([guide] { guide->removeChildByTag(kFlyingTag); })));
}

// The blog.

bool BlogMenuWidget::init() {
    initButton(kBlogLook);
    // Sets the right state at once, as the timer's first call comes later.
    updatePerSecond(0);
    schedule(&BlogMenuWidget::updatePerSecond, engine::Timing(1.0f));
    return true;
}

void BlogMenuWidget::updatePerSecond(float /*delta*/) {
    if (!buttonWidget) return;
    const int32_t posts = BlogConfig::getNewBlogNum();
    // Needs at least one new post and no enforced tutorial. With 0 posts the button is hidden and
    // its label left alone; with 3 it shows and Label_9 reads 3.
    buttonWidget->setVisible(posts >= 1 && !inEnforcedTutorial());
    if (buttonWidget->isVisible()) game::ui::setText(buttonWidget, "Label_9", posts);
}

bool BlogMenuWidget::onTap() {
    if (!isVisible()) return false;
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->showBlogListLayer();
    return true;
}

// The fan page.

bool FacebookLikeMenuWidget::init() {
    initButton(kFacebookLikeLook);
    updatePerSecond(0);
    schedule(&FacebookLikeMenuWidget::updatePerSecond, engine::Timing(1.0f));
    return true;
}

void FacebookLikeMenuWidget::updatePerSecond(float /*delta*/) {
    if (!buttonWidget) return;
    const auto like = FacebookLikeUrl::getFacebookLikeUrl();
    // Asks for the same URL that the like window needs, so the button is not offered when there
    // would be no page to open. The window checks again on the tap, because the record may have
    // changed since.
    buttonWidget->setVisible(!inEnforcedTutorial() && like && like->hasUrl());
}

bool FacebookLikeMenuWidget::onTap() {
    if (!isVisible()) return false;
    WindowController::getInstance()->showWindow(FacebookLikeWindow::create());
    return true;
}

// Gold from friends.

bool MenuFbGoldWidget::init() {
    initButton(kFbGoldLook);
    makeAnimation("gold_fb", kFbGoldLook.movement);
    // Only the countdown is refreshed by this timer; it does not touch the button's visibility.
    schedule(&MenuFbGoldWidget::updatePerSecond, engine::Timing(1.0f));
    return true;
}

void MenuFbGoldWidget::updatePerSecond(float /*delta*/) {
    if (!buttonWidget) return;
    const auto& golds = ActivityDataManager::getInstance()->getGetFbGoldDatas();
    // The button has room for one countdown, so it shows the first entry's time, not necessarily
    // the one that ends soonest. With no entries, or a null first one, the text stays as it was.
    if (!golds.empty() && golds.begin()->second) showCountdown(golds.begin()->second->getTimeleft());
}

bool MenuFbGoldWidget::onTap() {
    // The button hides itself before the window opens, and no method of this class shows it again.
    setVisible(false);
    CommonPopupLayer::showFbGold();
    return true;
}

// Joining an alliance.

bool MenuJoinAllianceWidget::init() {
    initButton(kJoinAllianceLook);
    showCaption(kJoinCaption);
    makeAnimation("join_league", kJoinAllianceLook.movement);
    return true;
}

bool MenuJoinAllianceWidget::onTap() {
    // The widget opens nothing itself: whoever observes this notification acts on it, and the
    // value 1 under "show_join_alliance_window" tells them which window is wanted. The button
    // stays visible.
    notify(note::kUiOpenAllianceLayer, {{"show_join_alliance_window", 1}});
    return true;
}

// Rating the game.

bool MenuRateWidget::init() {
    initButton(kRateLook);
    showCaption(kJoinCaption);
    makeAnimation("evaluate_new", kRateLook.movement);
    return true;
}

bool MenuRateWidget::onTap() {
    // Hides on the tap itself, whatever the player then does in the rating popup.
    setVisible(false);
    CommonPopupLayer::showRate();
    return true;
}
