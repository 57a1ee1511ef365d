// The HUD's clock: the per-frame refreshes, the pass of every tenth frame that decides the city buttons and walks the
// promotion offers one after the other, the push-notification opener of every fifteenth frame, the opening animation
// and the timed city animations.

#include <cmath>
#include <utility>
#include "Classes/View/Quest/TaskLayer.h"
#include "Classes/View/Quest/TickTaskLayer.h"

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/CheckinConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ArmatureDownloadController.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/DownloadController.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Controller/ResourceDownloadController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/NotificationSDK.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/NewMenuLayer.h"
#include "Classes/View/Menu/NewMenuLayerParts.h"
#include "Classes/View/Menu/Promotion/FixedSideButtons.h"
#include "Classes/View/Menu/Promotion/OnlinePrizeGiftWidget.h"
#include "Classes/View/Menu/Promotion/PromotionButtons.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/World/KingdomCity/WorldKindomBattleWindow.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/ProgressTimer.h"
#include "Engine/Widgets/Text.h"

namespace {

/// The pass that decides the buttons and walks the offers runs on every tenth frame.
constexpr int32_t kOfferPassFrames = 10;
/// The push-notification opener looks on every fifteenth frame; the settings request is served on that frame once.
constexpr int32_t kNotificationFrames = 15;
/// The frame counter stays below this: it goes back to a later multiple of both passes than the one-off frame 15.
constexpr int32_t kFrameCounterWrap = 9990;
// 9990 divides by 30 just as 30 itself does, so restarting here in its place breaks neither
// rhythm: frame 9980 is followed ten frames later by 30, which serves both the tenth-frame and the
// fifteenth-frame pass.
constexpr int32_t kFrameCounterRestart = 30;
/// The city animation rows that the HUD plays.
constexpr int32_t kHudAnimationType = 100;
constexpr int32_t kHudAnimationZ = 200;
/// The alliance privilege that lets a member hand out the alliance's gifts.
constexpr int32_t kAllianceGiftPrivilege = 1615;

bool inNewUserTutorial() { return NewTutorialConfig::isInNewUserTutorial(); }

bool tameBullRunning() { return UserDataManager::getInstance()->bullGuideRunning; }

/// The common gate of the offers: outside the new-user tutorial, with a main scene, in the city.
bool offersMayShow(const MainScene* scene) {
    // The scene is tested before its mode is read, so callers may hand over the result of
    // getMainScene() unchecked.
    return !inNewUserTutorial() && scene && scene->getSceneMode() == MainScene::kCityMode;
}

int32_t strongholdLevel() { return BuildingController::getInstance()->getStrongholdLevel(); }

/// The stronghold has reached the level that a data-config row gives at a column; a missing row keeps the gate shut.
bool strongholdReaches(const std::string& row, int32_t column) {
    // The row is looked up on each call and the level compared with >=, so a stronghold exactly at
    // the configured level already passes.
    const std::shared_ptr<DataConfig> config = ConfigManager::getInstance()->getDataConfig(row);
    return config && strongholdLevel() >= static_cast<int32_t>(config->getValue(column));
}

// A missing node counts as hidden, which lets the offers ask about each other's widgets before
// those have been created.
bool isLive(engine::Node* node) { return node && node->isVisible(); }

/// The end of most offers' show: hidden under the tame-bull guide, shown otherwise.
void showUnlessTameBull(engine::Node* button) {
    // During the new-user tutorial the button is left as it is rather than hidden; whatever state
    // it had before stays.
    if (!inNewUserTutorial() && button) button->setVisible(!tameBullRunning());
}

// Runs the callable at once and does not keep it, so the lambdas passed in may capture the scene
// by reference.
template <class Run>
void withAlliance(Run run) {
    if (AllianceDataManager::getInstance()->hasAlliance()) run();
}

}  // namespace

// Maps the action name of a push notification to the screen it opens. showUIOnEnter() looks names
// up exactly and has already checked the scene, so an entry may use it directly. "city" is a known
// action that opens nothing further.
const std::map<std::string, std::function<void(MainScene&)>> showUIFuncs = {
    {"city", [](MainScene&) {}},
    {"city_quest",
     [](MainScene& scene) {
         // The list is refreshed before the layer is shown. A missing layer skips only the
         // refresh; the scene is still asked to show it.
         if (TaskLayer* quests = scene.getTaskLayer()) quests->updateTask();
         scene.showTaskLayer();
     }},
    {"daily_quest",
     [](MainScene& scene) {
         if (TickTaskLayer* timed = scene.getTickTaskLayer()) timed->fetchAndUpdate(kDailyMission);
         scene.showTickTaskLayer();
     }},
    {"alliance_quest",
     [](MainScene& scene) {
         withAlliance([&] {
             if (TickTaskLayer* timed = scene.getTickTaskLayer()) timed->fetchAndUpdate(kAllianceMission);
             scene.showTickTaskLayer();
         });
     }},
    {"vip_quest",
     [](MainScene& scene) {
         if (TickTaskLayer* timed = scene.getTickTaskLayer()) timed->fetchAndUpdate(kVipMission);
         scene.showTickTaskLayer();
     }},
    {"watchtower", [](MainScene&) { BuildingController::getInstance()->showBuildingLayer(BuildingType::kWatchtower); }},
    {"prison", [](MainScene&) { BuildingController::getInstance()->showBuildingLayer(BuildingType::kPrison); }},
    {"hero", [](MainScene&) { HeroController::getInstance()->openHeroInfoLayer(GameUser::getInstance()->getId()); }},
    {"alliance_home", [](MainScene& scene) { scene.showAllianceLayerFromBottom(true); }},
    {"alliance_shop",
     [](MainScene& scene) {
         withAlliance([&] {
             // The function switch alone decides which of two layers serves as the shop; the
             // member must be in an alliance either way.
             if (FunctionDesc::isOpen("alliance_store_2")) {
                 scene.showItemLayer(1);
             } else {
                 scene.showNewAllianceShopLayer();
             }
         });
     }},
    {"alliance_gifts",
     [](MainScene& scene) {
         withAlliance([&] {
             // Member information can be absent even with an alliance, so it is tested before the
             // privilege; without the privilege the notification opens nothing.
             const auto member = AllianceDataManager::getInstance()->getMemberInfo();
             if (member && member->hasPrivilege(kAllianceGiftPrivilege)) scene.showNewAllianceGiftLayer();
         });
     }},
    {"vip", [](MainScene& scene) { scene.showVipLayer(); }},
    {"citybuff", [](MainScene&) { ItemController::getInstance()->openCityBuffLayer(); }},
    {"mail", [](MainScene& scene) { scene.showMailLayerFromBottom(); }},
    {"profile", [](MainScene& scene) { scene.showNewLordInfoLayer(GameUser::getInstance()->getId()); }},
};

// Returns the fixed row of an offer: its built-in animation, the notification sent with the
// download, and the fields that record a running download. The enum value is the index, so rows
// must stand in the order of Offer, and a new offer needs its row at the matching place. A null
// flag means that the offer has no "pending" switch to set.
const NewMenuLayer::OfferResource& NewMenuLayer::offerResource(Offer offer) {
    static const OfferResource kResources[] = {
        {picture::kJsonExchange1, note::kUiGiftBagResourceDownloaded, &NewMenuLayer::pendingRichBagResource,
         &NewMenuLayer::richBagPending},
        {"", note::kUiGiftWindowResourceDownloaded, &NewMenuLayer::pendingRichWindowResource,
         &NewMenuLayer::richWindowPending},
        {picture::kUiAnimationXianshi1, note::kUiPurchaseExResourceDownloaded, &NewMenuLayer::pendingPurchaseExResource,
         &NewMenuLayer::purchaseExPending},
        {picture::kUiAnimationInvite1, note::kUiLimitInviteResourceDownloaded,
         &NewMenuLayer::pendingLimitInviteResource, nullptr},
        {picture::kLimitCasinoJson1, note::kUiZhuanpanResourceDownloaded, &NewMenuLayer::pendingZhuanpanResource,
         nullptr},
        {picture::kLimitCasinoJson1, note::kUiTreasureResourceDownloaded, &NewMenuLayer::pendingTreasureResource,
         nullptr},
        {picture::kUiAnimationInvite1, note::kUiRecallRewardResourceDownloaded,
         &NewMenuLayer::pendingRecallRewardResource, nullptr},
        {picture::kUiAnimationInvite1, note::kUiRecallBackResourceDownloaded, &NewMenuLayer::pendingRecallBackResource,
         nullptr},
        {picture::kUiAnimationInvite1, note::kUiAdRewardResourceDownloaded, &NewMenuLayer::pendingAdRewardResource,
         nullptr},
        // The check-in calendar has no built-in animation: every name it gives is looked for.
        {"", note::kUiCheckinRewardResourceDownloaded, &NewMenuLayer::pendingCheckinResource, nullptr},
        {picture::kLimitCasinoJson1, "ui_minigame_resource_downloaded", nullptr, nullptr},
    };
    return kResources[static_cast<size_t>(offer)];
}

// Tells the caller whether its show may go on. True means that the animation is there, that none
// is named, or that a download has just begun and was recorded; so true does not promise a
// finished download. False comes when no download could be started, or when the offer has no field
// to record it in, as with the mini-game.
bool NewMenuLayer::prepareOfferResource(Offer offer, const std::string& animation) {
    const OfferResource& resource = offerResource(offer);
    // An animation that ships with the app is never fetched.
    if (animation.empty() || animation == resource.builtIn || ArmatureWidget::isShipped(animation) ||
        ArmatureDownloadController::isArmatureDownloaded(animation, 0)) {
        return true;
    }
    const std::shared_ptr<DownloadTaskGroup> task =
        ArmatureDownloadController::downloadArmature(animation, resource.notification, 0);
    // The mini-game waits for nothing: a download that started or failed ends its pass alike.
    if (!task || !resource.pending) return false;
    // The pointers to members let one function serve all offers: the group id goes into the
    // offer's own field. The flag, where there is one, makes tryShowRichBag() or
    // tryShowPurchaseEx() return early for as long as it is set.
    this->*resource.pending = task->getGroupId();
    if (resource.flag) this->*resource.flag = true;
    return true;
}

// Runs once a frame. The first three calls are made on every frame; what follows the modulo test
// runs on one frame in ten.
void NewMenuLayer::update([[maybe_unused]] float delta) {
    showUIOnEnter();
    updateWorldDistanceWidget();
    updateMiniEventBadge();
    // The counter moves on only after showUIOnEnter(), which reads the field itself and must see
    // the same number as this frame. The old value is kept for the test below, so the wrap cannot
    // disturb it: 9989 is followed by 30, not 9990.
    const int32_t frame = updateFrameCount;
    updateFrameCount = frame + 1 >= kFrameCounterWrap ? kFrameCounterRestart : frame + 1;
    if (frame % kOfferPassFrames != 0) return;
    // Goes before the offers because it sets broad visibility rules that a later step may overrule
    // in the same pass, as doShowCheckinReward() does for the check-in button.
    updateButtonVisibility();
    // The order matters. The rich bag step can set hasMainPack, which the rich window step reads.
    // Check-in and ad reward settle their visibility before the alliance button looks at them, the
    // rating button looks at all three, and the gold button at those and the rating button. The
    // kingdom battle window waits for richWindowShown, which the rich window step sets. Moving a
    // step ahead of one it reads makes it act on the previous pass's state.
    static constexpr void (NewMenuLayer::*kOfferPass[])() = {
        &NewMenuLayer::updateInfo,
        &NewMenuLayer::updateMainUI,
        &NewMenuLayer::updateKingdomWarCountdown,
        &NewMenuLayer::tryShowRichBag,
        &NewMenuLayer::tryShowRichWindow,
        &NewMenuLayer::tryShowPurchaseEx,
        &NewMenuLayer::tryShowCheckinReward,
        &NewMenuLayer::tryShowAdReward,
        &NewMenuLayer::tryShowJoinAlliance,
        &NewMenuLayer::tryShowRate,
        &NewMenuLayer::tryShowFbGold,
        &NewMenuLayer::initFirstPurchaseGift,
        &NewMenuLayer::tryShowLimitInvite,
        &NewMenuLayer::tryShowRecallReward,
        &NewMenuLayer::tryShowRecallBack,
        &NewMenuLayer::tryShowZhuanpan,
        &NewMenuLayer::tryShowTreasure,
        &NewMenuLayer::tryShowDingyue,
        &NewMenuLayer::tryShowMiniGame,
        &NewMenuLayer::tryCheckWorldKindomBattleWindowShow,
        &NewMenuLayer::tryCheckTriggerGuideUpdate,
    };
    for (auto step : kOfferPass) (this->*step)();
}

// Draws the countdown of the mini event. The timer node itself carries the data: its data index is
// the end in server milliseconds and its tag the whole length in seconds. Without both nodes there
// is nothing to draw.
void NewMenuLayer::updateMiniEventBadge() {
    if (!miniEventCooldownWidget || !miniEventCooldownTimer) return;
    const int64_t end = miniEventCooldownTimer->getDataIndex();
    const int64_t now = server_timestamp();
    if (end >= now) {
        fill(miniEventCooldownWidget,
             {Fill::key("Label_3", getTimestampDeviationString(end, true)), Fill::hidden("Image_3")});
        const int32_t length = miniEventCooldownTimer->getTag();
        // A length of 0 would divide by zero, so the ring is then left alone. Otherwise the rest
        // is rounded up to whole seconds: with 45,200 ms left of 60 seconds, left is 46 and the
        // ring stands at about 76.7 percent.
        if (length > 0) {
            const float left = std::ceil(static_cast<float>(std::llabs(end - now)) / 1000.0f);
            miniEventCooldownTimer->setPercentage(left / static_cast<float>(length) * 100.0f);
        }
    }
    // The clock is read a second time, so an end that passes between the two readings is handled
    // in the same frame. An end equal to now still counts as running.
    if (end < server_timestamp()) {
        miniEventCooldownTimer->setVisible(false);
        fill(miniEventCooldownWidget, {Fill::shown("Image_3"), Fill::key("Label_3", "B100058")});
    }
}

// Works out the visibility of the fixed city buttons afresh from tips, stronghold level and guide
// state. Each condition is evaluated even when its widget is missing; the loop then skips the null
// entries.
void NewMenuLayer::updateButtonVisibility() {
    const bool tameBull = tameBullRunning();
    MainScene* scene = getMainScene();
    const std::pair<engine::Node*, bool> shown[] = {
        {checkinRewardWidget, canShowVillageTips("login_gift") && !tameBull},
        {eventPanel, !inNewUserTutorial() && canShowVillageTips("event") && !tameBull},
        {onlinePrizeGiftWidget, canShowVillageTips("online_gift") && !tameBull},
        {casinoWidget, scene && strongholdReaches("max_num_9", 2) && canShowVillageTips("casino") && !tameBull},
        // The blog stays out of the tame-bull rule.
        {blogWidget, scene && strongholdReaches("max_num_8", 5) && canShowVillageTips("blog")},
    };
    for (const auto& [widget, visible] : shown) {
        if (widget) widget->setVisible(visible);
    }
    // The quest button follows the scene mode: in the city it needs the saved quest-icon setting
    // and the stronghold level, on the world map only the tutorial-window setting. In other modes
    // it keeps its last state.
    if (menuQuestWidget) {
        if (!scene) {
            menuQuestWidget->setVisible(false);
        } else if (scene->getSceneMode() == MainScene::kCityMode) {
            menuQuestWidget->setVisible(LocalDataManager::getInstance()->userShouldShowQuestIcon() &&
                                        strongholdReaches("max_num_8", 4));
        } else if (scene->getSceneMode() == MainScene::kWorldMapMode) {
            menuQuestWidget->setVisible(LocalDataManager::getInstance()->userShouldShowTutorialWindow());
        }
    }
}

// Handles what a push notification brought along: first a reward, then either the pending settings
// request or the screen named by the action. It relies on update() calling it before the counter
// is raised.
void NewMenuLayer::showUIOnEnter() {
    if (updateFrameCount % kNotificationFrames != 0) return;
    const std::string reward = NotificationSDK::getInstance()->getFirebaseRewardId();
    // An empty id is not converted, and ids below 1 are dropped, so a request goes out for
    // positive numbers only.
    if (!reward.empty() && string_to_long(reward) >= 1) {
        UserManager::getInstance()->doGetFirebaseReward(string_to_long(reward));
    }
    GameUser* user = GameUser::getInstance();
    // The counter passes 15 a single time, because the wrap goes back to 30. If settings were
    // requested, this frame ends here and the notification's action is not read until the next
    // look, on frame 30, so the two do not open layers on top of each other.
    if (updateFrameCount == kNotificationFrames && user->getOpenSettingLayerOnLoadingFinished()) {
        if (MainScene* scene = getMainScene()) {
            // The touch chain is off while the settings layer is put up and comes back on straight
            // after; the request is cleared last, once the layer has been asked for.
            scene->setTouchChainEnabled(false);
            scene->showSettingLayer();
            scene->setTouchChainEnabled(true);
            user->setOpenSettingLayerOnLoadingFinished(false);
        }
        return;
    }
    const std::string action = NotificationSDK::getInstance()->getLatestAction();
    // An action without an entry, the empty one included, ends the look quietly.
    const auto found = showUIFuncs.find(action);
    if (found == showUIFuncs.end()) return;
    if (MainScene* scene = getMainScene()) found->second(*scene);
}

void NewMenuLayer::tryShowCheckinReward() {
    if (offersMayShow(getMainScene())) doShowCheckinReward();
}

// Shows the check-in button while any calendar still has a reward to take, and retires it
// otherwise.
void NewMenuLayer::doShowCheckinReward() {
    std::string animation;
    bool claimable = false;
    for (const auto& calendar : ActivityDataManager::getInstance()->getCheckinDatas()) {
        // Fewer rewards taken than parameters means that days are left: 5 of 7 keeps the calendar,
        // 7 of 7 skips it. With several open calendars the last one that has a config row gives
        // the animation.
        if (calendar->userReward.size() >= calendar->userPara.size()) continue;
        claimable = true;
        if (const CheckinConfig::Ptr row = CheckinConfig::getCheckinConfig(calendar->getId())) {
            animation = row->getJson();
        }
    }
    if (!claimable) {
        hud::setVisibleIf(checkinRewardWidget, false);
        // Once the pointer is dropped, the null checks in later passes and in
        // updateButtonVisibility() skip the button; the node itself is only hidden, not taken from
        // its parent.
        checkinRewardWidget = nullptr;
        return;
    }
    if (!prepareOfferResource(Offer::Checkin, animation)) return;
    if (checkinRewardWidget) checkinRewardWidget->updateShow();
    if (!inNewUserTutorial() && checkinRewardWidget) {
        // Overrules the visibility that updateButtonVisibility() gave this button earlier in the
        // pass: here the A/B plan decides, there the village tips.
        checkinRewardWidget->setVisible(!tameBullRunning() && canShowFunctionByABPlan("login_gift"));
    }
}

void NewMenuLayer::tryShowAdReward() {
    if (offersMayShow(getMainScene())) doShowAdReward();
}

// Unlike the check-in button, this one is taken out of the scene when its data is gone, and it is
// not hidden under the tame-bull guide.
void NewMenuLayer::doShowAdReward() {
    const auto reward = ActivityDataManager::getInstance()->getAdRewardData();
    if (!reward) {
        if (adRewardWidget) {
            adRewardWidget->setVisible(false);
            if (adRewardWidget->getParent()) adRewardWidget->removeFromParent();
        }
        // Cleared after the removal, since the parent may have held the last reference and the
        // pointer must not be used again. The joint checks in the alliance, rating and gold steps
        // then treat the button as hidden.
        adRewardWidget = nullptr;
        return;
    }
    if (!prepareOfferResource(Offer::AdReward, reward->getButtonAnimation())) return;
    if (adRewardWidget) adRewardWidget->updateShow();
    if (!inNewUserTutorial() && adRewardWidget) adRewardWidget->setVisible(true);
}

void NewMenuLayer::tryShowRecallReward() {
    if (offersMayShow(getMainScene())) doShowRecallReward();
}

void NewMenuLayer::doShowRecallReward() {
    const auto reward = ActivityDataManager::getInstance()->getRecallRewardData();
    // Missing data and an end time already past are treated alike; at the exact end time the offer
    // still counts as running.
    if (!reward || reward->getEndTime() < server_timestamp()) {
        hud::setVisibleIf(recallRewardWidget, false);
        return;
    }
    if (!prepareOfferResource(Offer::RecallReward, reward->getButtonAnimation())) return;
    if (recallRewardWidget) recallRewardWidget->updateShow();
    showUnlessTameBull(recallRewardWidget);
}

void NewMenuLayer::tryShowRecallBack() {
    if (offersMayShow(getMainScene())) doShowRecallBack();
}

// The recall-back button gives way to the recall reward: as long as that one runs, this one is
// hidden and its own data is not even read.
void NewMenuLayer::doShowRecallBack() {
    const int64_t now = server_timestamp();
    ActivityDataManager* activities = ActivityDataManager::getInstance();
    if (const auto reward = activities->getRecallRewardData(); reward && reward->getEndTime() > now) {
        if (isLive(recallBackWidget)) recallBackWidget->setVisible(false);
        return;
    }
    const auto back = activities->getRecallBackData();
    // Without data the widget is left untouched; only an expired offer hides it.
    if (!back) return;
    if (back->getEndTime() < now) {
        if (isLive(recallBackWidget)) recallBackWidget->setVisible(false);
        return;
    }
    if (!prepareOfferResource(Offer::RecallBack, back->getButtonAnimation())) return;
    if (recallBackWidget) recallBackWidget->updateShow();
    showUnlessTameBull(recallBackWidget);
}

void NewMenuLayer::tryShowLimitInvite() {
    if (!offersMayShow(getMainScene())) return;
    const int64_t now = server_timestamp();
    // A copy: a show may refill the store.
    const auto invites = ActivityDataManager::getInstance()->getLimitInviteDatas();
    for (const auto& [key, invite] : invites) {
        if (key.empty() || !invite || invite->getEndTime() < now) break;
        doShowLimitInvite(key);
    }
}

// All invites share one widget, so when the walk in tryShowLimitInvite() visits several keys, the
// last one whose show goes through determines what the widget presents.
void NewMenuLayer::doShowLimitInvite(const std::string& key) {
    const auto invite = ActivityDataManager::getInstance()->getLimitInviteData(key);
    if (!invite) return;
    if (!prepareOfferResource(Offer::LimitInvite, invite->getButtonAnimation())) return;
    if (limitInviteWidget) limitInviteWidget->updateShow(key);
    showUnlessTameBull(limitInviteWidget);
}

void NewMenuLayer::tryShowZhuanpan() {
    if (!offersMayShow(getMainScene()) || !ActivityDataManager::getInstance()->getZhuanpanData()) return;
    // Asked once: a server that has none of the bags would otherwise be asked again on every pass.
    if (RechargeDataManager::getInstance()->specialBagIds.empty() && !std::exchange(zhuanpanBagsAsked, true)) {
        UserManager::getInstance()->doGetSpecialGiftbag({"limit_casino_mode_b", "limit_casino_more_chip"});
    }
    doShowZhuanpan();
}

// Fetches the wheel's data again and tests it, so it does not depend on tryShowZhuanpan() having
// done so. The same holds for doShowTreasure().
void NewMenuLayer::doShowZhuanpan() {
    const auto wheel = ActivityDataManager::getInstance()->getZhuanpanData();
    if (!wheel || !prepareOfferResource(Offer::Zhuanpan, wheel->getJson())) return;
    if (zhuanpanWidget) zhuanpanWidget->updateShow();
    showUnlessTameBull(zhuanpanWidget);
}

void NewMenuLayer::tryShowTreasure() {
    if (offersMayShow(getMainScene()) && ActivityDataManager::getInstance()->getTreasureData()) doShowTreasure();
}

void NewMenuLayer::doShowTreasure() {
    const auto treasure = ActivityDataManager::getInstance()->getTreasureData();
    if (!treasure || !prepareOfferResource(Offer::Treasure, treasure->getJson())) return;
    if (treasureWidget) treasureWidget->updateShow();
    showUnlessTameBull(treasureWidget);
}

void NewMenuLayer::tryShowMiniGame() {
    MainScene* scene = getMainScene();
    // The common gate does not fit here: under the new forced guide the mini-game may also show
    // during the new-user tutorial. The city is required all the same.
    if (!(NewTutorialConfig::isUseNewForceGuide() || !inNewUserTutorial()) || !scene ||
        scene->getSceneMode() != MainScene::kCityMode) {
        return;
    }
    const FunctionDesc::Ptr game = FunctionDesc::getFunctionDesc("puzzle_game");
    const int64_t now = server_timestamp();
    // Both ends of the period are inclusive, and the function switch has to be open as well.
    if (game && FunctionDesc::isOpen("puzzle_game") && game->getReleaseDate() <= now && game->getEndTime() >= now) {
        doShowMiniGame();
    }
}

void NewMenuLayer::doShowMiniGame() {
    const FunctionDesc::Ptr game = FunctionDesc::getFunctionDesc("puzzle_game");
    // An empty name has to be stopped here, because prepareOfferResource() answers true for it and
    // the button would be shown without an animation.
    if (!game || game->getJson().empty()) return;
    // With no pending field for this offer, a download that has just begun answers false. The
    // button appears on a later pass, when the animation is found to be downloaded.
    if (!prepareOfferResource(Offer::MiniGame, game->getJson())) return;
    if (miniGameWidget) miniGameWidget->updateShow();
    if ((NewTutorialConfig::isUseNewForceGuide() || !inNewUserTutorial()) && miniGameWidget) {
        miniGameWidget->setVisible(!tameBullRunning());
    }
}

// Subscribes to neither the city rule nor the download step: any scene mode will do, and the
// button shows once the stronghold level and the village tips allow it.
void NewMenuLayer::tryShowDingyue() {
    if (inNewUserTutorial() || !getMainScene()) return;
    if (!FunctionDesc::getFunctionDesc("gold_club") || !dingyueWidget) return;
    dingyueWidget->updateShow();
    dingyueWidget->setVisible(!tameBullRunning() && strongholdReaches("max_num_9", 3) &&
                              canShowVillageTips("gold_club"));
}

void NewMenuLayer::tryShowRichBag() {
    // While a download is pending, the whole step rests, so the same animation is not requested
    // again on each pass.
    if (inNewUserTutorial() || richBagPending) return;
    const std::shared_ptr<ValueMap> tips = GameUser::getInstance()->getTips();
    if (!tips || !isValueMap(*tips, "new_purchase_giftbag")) return;
    // The server's tips carry the bag to promote as a nested map; without its "id" nothing is
    // shown.
    const ValueMap& push = try_get_value_map(*tips, "new_purchase_giftbag");
    if (push.contains("id")) doShowRichBag(try_get_int_value(push, "id"));
}

// Shows the gift-bag button in one of two ways: for all current bags together when there is a main
// pack, or else for the single bag named by the tips.
void NewMenuLayer::doShowRichBag(int32_t id) {
    const int64_t now = server_timestamp();
    std::vector<std::string> animations;
    bool kept = false;
    for (const auto& [bagId, bag] : RechargeDataManager::getInstance()->getGiftBagDatas()) {
        // A bag takes part if it is marked for the button and has a real end time that is not yet
        // past; an end of 0 is left out rather than read as endless.
        if (bag->getShowJson() != 1 || bag->getEndTime() < 1 || bag->getEndTime() < now) continue;
        kept = true;
        animations.push_back(bag->getButtonAnimation());
    }
    const bool mainPackOpen = FunctionDesc::isOpen("main_pack_type");
    // Set here and never taken back in this function, so the joint display stays in force on later
    // passes even when no bag is left.
    if (mainPackOpen && kept) hasMainPack = true;
    if (hasMainPack) {
        for (const std::string& animation : animations) {
            if (!prepareOfferResource(Offer::RichBag, animation)) return;
        }
    } else {
        const auto bag = RechargeDataManager::getInstance()->getGiftBagData(id);
        if (!bag || !prepareOfferResource(Offer::RichBag, bag->getButtonAnimation())) return;
    }
    if (giftBagWidget) {
        // Three cases: a main pack shows the bags together; a closed main-pack switch shows the
        // bag with this id; an open switch without any main pack leaves the widget alone.
        if (hasMainPack) {
            giftBagWidget->updateGiftBagByAnimNames(true, true);
        } else if (!mainPackOpen) {
            giftBagWidget->updateGiftBag(id, false);
        }
    }
    // The button is made visible once, not on each pass. If prepareOfferResource() has just
    // started a download, giftBagShown stays false, so the step is repeated after the pending flag
    // has been cleared.
    if (!inNewUserTutorial() && !giftBagShown) {
        if (giftBagWidget && (hasMainPack || !mainPackOpen)) giftBagWidget->setVisible(true);
        if (!richBagPending) giftBagShown = true;
    }
}

// Opens the gift-bag window by itself, at most once unless the bag forces it. It stays back during
// the guides, a running tutorial step, a pending download and a pending stronghold level-up, so
// that it does not cover them.
void NewMenuLayer::tryShowRichWindow() {
    if (isNewUser || canContinueTameBullGuide || !isFixCheckTameBullOXGuideStatus() ||
        TutorialUIManager::getInstance()->isSteping() || richWindowPending ||
        BuildingController::getInstance()->isStrongholdLevelupPending()) {
        return;
    }
    const std::shared_ptr<ValueMap> tips = GameUser::getInstance()->getTips();
    if (!tips || !isValueMap(*tips, "new_purchase_giftbag")) return;
    const ValueMap& push = try_get_value_map(*tips, "new_purchase_giftbag");
    if (!push.contains("id")) return;
    const int32_t id = try_get_int_value(push, "id");
    const auto bag = RechargeDataManager::getInstance()->getGiftBagData(id);
    if (!bag || !bag->hasImage()) return;
    // The force mark is used up on reading and lifts the "already shown" state for this one time;
    // left set, it would reopen the question on every pass.
    if (bag->getForceShow()) {
        bag->setForceShow(false);
        richWindowShown = false;
    } else if (richWindowShown) {
        return;
    }
    // A bag that was shown before still sets richWindowShown, since the kingdom battle window
    // waits for that flag.
    if (bag->getHasShowed()) {
        richWindowShown = true;
        return;
    }
    // With the resources at hand the window opens at once, and both marks are set: one on this
    // layer, one on the bag, so neither a later pass nor a later look at the same bag opens it
    // again.
    if (ResourceDownloadController::isResourcesDownloaded(bag)) {
        CommonPopupLayer::setFromWherePage("from_login_pop_newmenulayer");
        if (hasMainPack) {
            CommonPopupLayer::showNewRuleRechargeRichBag(hasMainPack);
        } else {
            CommonPopupLayer::showRechargeRichBag(id, nullptr);
        }
        lastRichWindowId = id;
        LogController::getInstance()->logRecharge(0, id);
        richWindowShown = true;
        bag->setHasShowed(true);
        return;
    }
    // Only the notification name is taken from the table; the pending fields are set directly
    // because whole resources are fetched, not one animation. Nothing is marked as shown, so a
    // later pass opens the window. If no task starts, the next pass tries again.
    const auto& window = offerResource(Offer::RichWindow);
    if (const auto task = ResourceDownloadController::downloadResources(bag, window.notification)) {
        pendingRichWindowResource = task->getGroupId();
        richWindowPending = true;
    }
}

void NewMenuLayer::tryShowPurchaseEx() {
    // Tested once before the walk. A download started for one key therefore does not stop the
    // other keys of this pass, only the passes after it.
    if (purchaseExPending || inNewUserTutorial()) return;
    // A copy: a show may refill the store.
    const auto offers = RechargeDataManager::getInstance()->getPurchaseExDatas();
    for (const auto& [key, offer] : offers) {
        if (key.empty()) break;
        doShowPurchaseEx(key);
    }
}

void NewMenuLayer::doShowPurchaseEx(const std::string& key) {
    const auto offer = RechargeDataManager::getInstance()->getPurchaseExData(key);
    if (!offer || !prepareOfferResource(Offer::PurchaseEx, offer->getButtonAnimation())) return;
    // Tested after the resource step, so the animation of an offer with status 0 is already
    // fetched although its button is not updated.
    if (offer->getStatus() == 0) return;
    if (purchaseExWidget) purchaseExWidget->updateGiftBag(key);
    // Works like the gift bag: content is refreshed on each pass, visibility is set once, and a
    // pending download keeps purchaseExShown open for another try.
    if (!inNewUserTutorial() && !purchaseExShown) {
        if (purchaseExWidget) purchaseExWidget->setVisible(!tameBullRunning());
        if (!purchaseExPending) purchaseExShown = true;
    }
}

void NewMenuLayer::tryShowJoinAlliance() {
    if (!offersMayShow(getMainScene())) return;
    const std::shared_ptr<ValueMap> tips = GameUser::getInstance()->getTips();
    // Only a tip that is present and 0 means "not joined". A missing tip counts as joined and
    // takes the button away.
    const bool notJoined =
        tips && tips->contains("joined_alliance") && try_get_int_value(*tips, "joined_alliance") == 0;
    if (!notJoined) {
        if (joinAllianceWidget) joinAllianceWidget->removeFromParent();
        joinAllianceWidget = nullptr;
        return;
    }
    // Creation can leave the pointer null, hence the second test before it is used.
    initJoinAllianceWidget();
    if (!joinAllianceWidget) return;
    joinAllianceWidget->setVisible(!tameBullRunning() && !inBuildingEditMode);
    // The ad and check-in buttons come first; both have been settled earlier in this pass, so
    // their visibility is current.
    if (isLive(adRewardWidget) || isLive(checkinRewardWidget)) joinAllianceWidget->setVisible(false);
}

// Serves a one-time request held by the user object. Outside the city the request stays set and
// waits for a later pass.
void NewMenuLayer::tryShowRate() {
    MainScene* scene = getMainScene();
    if (!GameUser::getInstance()->isShowRatingButton() || !scene || scene->getSceneMode() != MainScene::kCityMode)
        return;
    initRateWidget();
    if (rateWidget) {
        rateWidget->setVisible(!isLive(joinAllianceWidget) && !isLive(adRewardWidget) && !isLive(checkinRewardWidget));
    }
    // Clearing the request ends the matter: the visibility above is worked out once, against the
    // buttons visible at that moment, and not revised by later passes.
    GameUser::getInstance()->setShowRatingButton(false);
}

void NewMenuLayer::tryShowFbGold() {
    MainScene* scene = getMainScene();
    if (!scene) return;
    if (scene->getSceneMode() != MainScene::kCityMode && fbGoldWidget) {
        fbGoldWidget->setVisible(false);
        return;
    }
    initFBGoldWidget();
    if (!fbGoldWidget) return;
    // The widget is created before the data is checked, so it can exist hidden and appear on the
    // pass after gold data arrives.
    if (ActivityDataManager::getInstance()->getGetFbGoldDatas().empty()) {
        fbGoldWidget->setVisible(false);
        return;
    }
    // Last in the line of buttons: it shows only if the alliance, rating, ad and check-in buttons
    // are all missing or hidden.
    fbGoldWidget->setVisible(!tameBullRunning() && !isLive(joinAllianceWidget) && !isLive(rateWidget) &&
                             !isLive(adRewardWidget) && !isLive(checkinRewardWidget));
}

void NewMenuLayer::tryCheckWorldKindomBattleWindowShow() {
    WorldDataManager* world = WorldDataManager::getInstance();
    // The battle window comes after the gift-bag window and needs both an event and a ready view.
    if (!richWindowShown || !world->hasKingdomBattleEvent || !world->kingdomBattleViewReady) return;
    MainScene* scene = getMainScene();
    // The main scene is a child of the scene that the director runs; while another scene is
    // running the event is kept for later.
    if (!scene || engine::Director::getInstance()->getRunningScene() != scene->getParent()) return;
    if (auto* window = WorldKindomBattleWindow::create()) {
        window->showKingdomBattleInfos();
        WindowController::getInstance()->showWindow(window);
    }
    // The event is used up even if no window could be created, so each one leads to a single
    // attempt.
    world->hasKingdomBattleEvent = false;
    kingdomBattleViewClosed = false;
}

void NewMenuLayer::showAnimation() {
    if (animationShown) return;
    // Set before the widgets are built, so a repeated call, even one made during the building,
    // returns at once.
    animationShown = true;
    initTaskPanel();
    initChapterQuestWidget();
    initOnlinePrizeGift();
    initFirstPurchaseGift();
    initCasinoWidget();
    initBlogWidget();
    initFacebookLikeWidget();
    // Either setting is enough for the panel, as updateButtonVisibility() reads the first in the
    // city and the second on the world map.
    if (LocalDataManager::getInstance()->userShouldShowQuestIcon() ||
        LocalDataManager::getInstance()->userShouldShowTutorialWindow()) {
        initQuestPanel();
    }
}

// Plays one configured city animation on the HUD. The row must be of the HUD's type, have at least
// one armature, animation and position, and be within its period, both ends excluded; only the
// first entry of each list is used.
void NewMenuLayer::playUIAnimation(int32_t id) {
    const auto row = BuildingConfigManager::getInstance()->getCityAnimationConfig(id);
    const int64_t now = server_timestamp();
    if (!row || row->getType() != kHudAnimationType || row->getArmatureNames().empty() ||
        row->getAnimationNames().empty() || row->getPositionVector().empty() || !(row->getStartTime() < now) ||
        !(now < row->getEndTime())) {
        return;
    }
    // The configured y counts from the top and the layer's from the bottom, so it is flipped: at a
    // visible height of 960, a y of 200 becomes 760.
    const engine::Vec2 point = row->getPositionVector().front();
    ArmatureWidget* animation =
        game::ui::playArmature(this, row->getArmatureNames().front(),
                               {point.x, engine::Director::getInstance()->getVisibleSize().height - point.y},
                               kHudAnimationZ, row->getAnimationNames().front());
    // Only animations that were really created are recorded, so the list holds no null pointers
    // from here.
    if (animation) uiAnimations.push_back(animation);
}
