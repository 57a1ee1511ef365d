/*
 * Routes taps on the menu layer to the widget they hit and shows or hides the layer's parts by
 * scene mode. A touch's start point is kept in touchesBegan, and onClick compares it with the end
 * point to drop drags, then asks the click handlers in a fixed order until one answers true.
 * switchSceneMode reads the mode from the main scene, sets the visibility of the panels and then
 * places the queue panel. The last methods handle the full-screen map and the fading coordinate
 * box.
 */
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Data/World/WorldSearchInfo.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/Alliance/Join/NewAllianceRecommendWindow.h"
#include "Classes/View/Dialog/World/KingdomBuffDialog.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Main/VillageGuideAnimationLayer.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/NewMenuLayer.h"
#include "Classes/View/Menu/NewMenuLayerParts.h"
#include "Classes/View/Menu/Promotion/FixedSideButtons.h"
#include "Classes/View/Menu/Promotion/OnlinePrizeGiftWidget.h"
#include "Classes/View/Menu/Promotion/PromotionButtons.h"
#include "Classes/View/Menu/Queue/QueuePanelWidget.h"
#include "Classes/View/Menu/Queue/ResourceMenuWidget.h"
#include "Classes/View/Menu/World/WorldMenuWidget.h"
#include "Classes/View/Menu/World/WorldSearchMenuWidget.h"
#include "Classes/View/Quest/Chapter/NewChapterGuestGateWidget.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/ZoomScrollLayer.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Random.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/Button.h"

using engine::Vec2;
using hud::isTouchedAndShown;
using hud::setVisibleIf;

namespace {

/// The recharge store's source when the profile's gold button opens it.
constexpr RechargeSource kProfileGoldSource = 2;
constexpr float kCoordinateFadeSeconds = 2.0f;
constexpr int32_t kRecommendDelayBase = 5;
constexpr int32_t kRecommendDelaySpread = 10;

constexpr const char* kPinRows[] = {"Panel_1", "Panel_2", "Panel_3", "Panel_4"};
// Indexed by the same type number as kPinRows, so the two arrays must keep the same order and
// length: type 2 is Panel_3 and setShowMiniMapOther.
void (LocalDataManager::*const kPinSetters[])(int32_t) = {
    &LocalDataManager::setShowMiniMapSelf,
    &LocalDataManager::setShowMiniMapLeader,
    &LocalDataManager::setShowMiniMapOther,
    &LocalDataManager::setShowMiniMapFav,
};

}  // namespace

// Touches

bool NewMenuLayer::touchesBegan(const engine::Touches& touches, engine::Event* event) {
    const bool answer = TouchChainNodeLayer::touchesBegan(touches, event);
    if (!touches.empty()) {
        // Stored in the layer's own space, since onClick converts the end point the same way
        // before it measures the distance.
        touchBeganPoint = convertToNodeSpace(touches[0]->getLocation());
        touchBegan = true;
    }
    return answer;
}

// touchBegan_ holds a location for the base class, while touchBegan is this layer's own flag. Only
// the first is moved to the end point here; touchBeganPoint stays, so onClick can still measure
// the drag.
bool NewMenuLayer::touchesEnded(const engine::Touches& touches, engine::Event* event) {
    // A touch on the queue panel's list always reaches the click test; onClick still tells a drag from a tap.
    if (touches.size() == 1 && checkIsTouchInScrollView(touches[0])) touchBegan_ = touches[0]->getLocation();
    const bool answer = TouchChainNodeLayer::touchesEnded(touches, event);
    // Cleared only after the base class has handled the touch: with the flag down, onClick would
    // skip its drag test and take a drag for a tap.
    touchBegan = false;
    UserDataManager::getInstance()->lastTouchTime = hud::serverSeconds();
    return answer;
}

bool NewMenuLayer::checkIsTouchInScrollView(engine::Touch* touch) {
    return queuePanelWidget && touch && queuePanelWidget->isClickOnScrollView(touch);
}

bool NewMenuLayer::checkIsTouchInScrollView(const engine::Touches& touches) {
    return !touches.empty() && checkIsTouchInScrollView(touches[0]);
}

bool NewMenuLayer::onClick(engine::Touch* touch) {
    const bool guideCartoon = UserDataManager::getInstance()->bullGuideCartoonPlaying;

    // Becomes true when the guide's current step limits the UI to an area whose second part names
    // the world map search button and the search widget is showing. In that case the drag test
    // below is waived, so a finger that slips still counts as a tap.
    bool searchGuide = false;
    if (isInGuide()) {
        const NewTutorialConfig::Ptr step = TutorialUIManager::getInstance()->getNewTutorialConfig();
        if (step && step->isUILimit()) {
            const std::vector<std::string> area = getStringVectorFromRegex(step->getArea());
            searchGuide = area.size() >= 2 && area[1].find("button_worldmap_search") != std::string::npos;
        }
        searchGuide = searchGuide && worldSearchMenuWidget && worldSearchMenuWidget->isVisible();
    }
    // A move past the limit is a drag: true is returned, so the touch is answered though no
    // handler runs.
    if (!searchGuide && touchBegan &&
        touchBeganPoint.distance(convertToNodeSpace(touch->getLocation())) > kClickMoveLimit) {
        return true;
    }

    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return false;
    auto* city = dynamic_cast<ZoomScrollLayer*>(scene->getVillageLayer());
    // While the city view is still scrolling, no menu widget reacts to the tap.
    if (city && city->isMoving()) return false;

    // During the cartoon only the guide layer may get the tap. The result is false even when it
    // did, and none of the handlers below run.
    if (guideCartoon) {
        if (VillageGuideAnimationLayer* guide = VillageGuideAnimationLayer::findInCity(); guide && guide->isVisible()) {
            guide->onClick(touch);
        }
        return false;
    }

    // The order decides who wins where widgets overlap. The recommendation window comes first
    // because it stands in front of the rest.
    if (onRecommendWindowClicked(touch) || onProfileClicked(touch) || onWorldMenuClicked(touch)) return true;
    // Its result is dropped because it is always false: a tap on the resource bar goes on to the
    // handlers below.
    onResourceClick(touch);
    if (onQueuePanelClicked(touch) || onAdsClicked(touch) || onOnlinePrizeGiftClicked(touch) ||
        onCasinoWidgetClicked(touch) || onBlogWidgetClicked(touch) || onFacebookLikeWidgetClicked(touch) ||
        onFirstPurchaseGiftClicked(touch)) {
        return true;
    }
    onCompletedTaskClick(touch);
    if (onTaskPanelClicked(touch)) return true;
    if (onPinExampleClicked(touch) || onMenuQuestClicked(touch) || onWorldDistanceWidgetClicked(touch) ||
        onEnterServerWidgetClicked(touch) || onWorldSearchClick(touch)) {
        return true;
    }
    if (onPromotionButtonClicked(touch)) return true;
    if (isTouchedAndShown(miniEventCooldownWidget, touch)) {
        // The tap is used up even when the current layer is not a VillageLayer and the camera
        // cannot move.
        if (auto* village = dynamic_cast<VillageLayer*>(scene->getVillageLayer()))
            village->moveCameraToCityMiniEventNpc();
        return true;
    }
    return false;
}

bool NewMenuLayer::onPromotionButtonClicked(engine::Touch* touch) {
    // Asked in this order, and the first visible button that answers ends the search. Entries may
    // be null, since a button need not exist.
    SideButtonWidget* const buttons[] = {
        giftBagWidget,      purchaseExWidget, limitInviteWidget, adRewardWidget, checkinRewardWidget,
        recallRewardWidget, recallBackWidget, zhuanpanWidget,    miniGameWidget, treasureWidget,
        dingyueWidget,      rateWidget,       fbGoldWidget,
    };
    for (SideButtonWidget* button : buttons) {
        if (button && button->isVisible() && button->onClick(touch)) return true;
    }
    if (chapterQuestWidget && chapterQuestWidget->isVisible() && chapterQuestWidget->onClick(touch)) return true;
    return joinAllianceWidget && joinAllianceWidget->isVisible() && joinAllianceWidget->onClick(touch);
}

bool NewMenuLayer::clickedButton(engine::Widget* button, engine::Touch* touch, const char* event) {
    // Both casts give null for a null button, so they may stand before the null test. A widget of
    // neither type never answers.
    auto* side = dynamic_cast<SideButtonWidget*>(button);
    auto* prize = dynamic_cast<OnlinePrizeGiftWidget*>(button);
    if (!button || !button->isVisible()) return false;
    // The event is logged only after the widget itself has taken the tap, so a near miss leaves no
    // log entry.
    if (!(side ? side->onClick(touch) : prize && prize->onClick(touch))) return false;
    logClickEvent(event);
    return true;
}

bool NewMenuLayer::onQueuePanelClicked(engine::Touch* touch) {
    return queuePanelWidget && !isQueuePanelCoveredAt(touch) && queuePanelWidget->onClick(touch);
}

// Needs a non-null queuePanelWidget, which onQueuePanelClicked tests first. Only direct children
// of the layer are looked at, and only a strictly higher z-order counts as covering.
bool NewMenuLayer::isQueuePanelCoveredAt(const engine::Touch* touch) const {
    // An open list reaches down past the side buttons at the left, which stand over its rows: a tap on a button is
    // the button's, never the row's that it hides.
    for (const auto& child : getChildren()) {
        const auto* button = dynamic_cast<const SideButtonWidget*>(child.get());
        if (button && button->getLocalZOrder() > queuePanelWidget->getLocalZOrder() && button->showsAt(touch))
            return true;
    }
    return false;
}

bool NewMenuLayer::onProfileClicked(engine::Touch* touch) {
    // Everything below, the resource menu included, is asked only for taps inside the profile
    // widget.
    if (!profileWidget || !ui_is_clicked(profileWidget, touch)) return false;
    // The hero button is tested before the named panels, so a tap on it opens the hero window even
    // where one of them lies under it.
    if (heroHeadButton && heroHeadButton->isVisible() && ui_is_clicked(heroHeadButton, touch)) {
        logClickEvent("playHead_click");
        openHeroInfo();
        return true;
    }
    // Panel_5 has an empty event name because openLordInfo logs lordInfo_click itself, after it
    // has found the scene.
    return onClicks(profileWidget, touch,
                    {{"Panel_4", "vip_click", [this] { openVip(); }},
                     {"Panel_5", "", [this] { openLordInfo(); }},
                     {"Button_53", "GoldStore_click", [] { openGoldStore(); }}}) ||
           (resourceMenuWidget && resourceMenuWidget->onClick(touch));
}

void NewMenuLayer::openHeroInfo() {
    HeroController::getInstance()->openHeroInfoLayer(GameUser::getInstance()->getId());
    notify(guide::trigger::kNotification, {{"id", Value(guide::trigger::kFirstOpenHeroUI)}});
}

void NewMenuLayer::openVip() {
    MainScene* scene = getMainScene();
    if (!scene) return;
    if (FunctionDesc::isOpen("vip_ui_type")) {
        scene->showNewTypeVipLayer();
    } else {
        scene->showVipLayer();
    }
}

void NewMenuLayer::openLordInfo() {
    MainScene* scene = getMainScene();
    if (!scene) return;
    scene->showNewLordInfoLayer(GameUser::getInstance()->getId());
    // Only a lord's window that opens counts as the click.
    logClickEvent("lordInfo_click");
}

void NewMenuLayer::openGoldStore() {
    UIManager::getInstance()->showRechargeLayer();
    LogController::getInstance()->logRecharge(kProfileGoldSource);
    LogController::getInstance()->logOperation("purchase", "", "");
}

// Always returns false, also after opening the item resource layer, so it never stops the tap in
// onClick.
bool NewMenuLayer::onResourceClick(engine::Touch* touch) {
    if (resourceBarPanel && ui_child_is_clicked(resourceBarPanel, "Panel_25", touch)) {
        logClickEvent("resourcePanel_click");
        if (MainScene* scene = getMainScene()) scene->showItemResourceLayer();
    }
    return false;
}

// The panels form one chain: the first that is visible and touched takes the tap, and later ones
// are not looked at. Once one matches the result is true, even where a missing scene means that
// nothing opens.
bool NewMenuLayer::onAdsClicked(engine::Touch* touch) {
    MainScene* scene = getMainScene();
    if (isTouchedAndShown(cityBuffPanel, touch)) {
        logClickEvent("cityBuffBtn_click");
        ItemController::getInstance()->openCityBuffLayer();
    } else if (isTouchedAndShown(kingdomBuffPanel, touch)) {
        logClickEvent("kingdomBuffBtn_click");
        KingdomBuffDialog::showWindow();
    } else if (isTouchedAndShown(eventPanel, touch)) {
        logClickEvent("eventBtn_inMainScene_click");
        if (!scene) return true;
        scene->showNewEventEntranceLayer();
        lastActionTime = hud::serverSeconds();
    } else if (isTouchedAndShown(allianceHelpPanel, touch)) {
        logClickEvent("allianceHelpBtn_click");
        AllianceManager::getInstance()->doAllianceHelp(0, 1);
        allianceHelpGuideFlag = true;
        lastActionTime = hud::serverSeconds();
        triggerGuidePending = true;
        const std::string trigger = guide::trigger::kMianHelp;
        const int32_t total = NewTutorialConfig::getTriggerTotalTimesByTrigger(trigger);
        // True while the help guide still has runs left. With a total of 3, two completed runs
        // give true and three give false; a total of 0 gives false at once.
        adsClickTrigger = total > 0 && NewTutorialConfig::getTriggerCompleteTimesByTrigger(trigger) < total;
    } else if (isTouchedAndShown(marchPanel, touch)) {
        logClickEvent("marchPanel_click");
        if (scene) scene->showMarchQueueLayer();
    } else if (isTouchedAndShown(alarmPanel, touch)) {
        logClickEvent("alarmPanel_click");
        BuildingController::getInstance()->showBuildingLayer(BuildingType::kWatchtower);
    } else {
        return false;
    }
    return true;
}

bool NewMenuLayer::onOnlinePrizeGiftClicked(engine::Touch* touch) {
    return clickedButton(onlinePrizeGiftWidget, touch, "OnlinePrizeGift_click");
}

bool NewMenuLayer::onCasinoWidgetClicked(engine::Touch* touch) {
    return clickedButton(casinoWidget, touch, "CasinoWidget_click");
}

bool NewMenuLayer::onBlogWidgetClicked(engine::Touch* touch) {
    return clickedButton(blogWidget, touch, "BlogWidget_click");
}

bool NewMenuLayer::onFacebookLikeWidgetClicked(engine::Touch* touch) {
    return clickedButton(facebookLikeWidget, touch, "FacebookLikeWidget_click");
}

bool NewMenuLayer::onFirstPurchaseGiftClicked(engine::Touch* touch) {
    return clickedButton(firstPurchaseGiftWidget, touch, "FirstPurchaseGift_click");
}

bool NewMenuLayer::onMenuQuestClicked(engine::Touch* touch) {
    return clickedButton(menuQuestWidget, touch, "MenuQuestHelpshift_click");
}

bool NewMenuLayer::onWorldMenuClicked(engine::Touch* touch) {
    return worldMenuWidget && worldMenuWidget->isVisible() && worldMenuWidget->onClick(touch);
}

bool NewMenuLayer::onWorldSearchClick(engine::Touch* touch) {
    return worldSearchMenuWidget && worldSearchMenuWidget->isVisible() && worldSearchMenuWidget->onClick(touch);
}

bool NewMenuLayer::onWorldDistanceWidgetClicked(engine::Touch* touch) {
    if (!worldDistanceWidget || !ui_is_clicked(worldDistanceWidget, touch)) return false;
    GameUser* user = GameUser::getInstance();
    const std::shared_ptr<Village> village = user->getVillage();
    // With no village there is no tile to go to, so the tap is passed on instead of being used up.
    if (!village) return false;
    WorldController::getInstance()->goToTile({static_cast<float>(village->getX()), static_cast<float>(village->getY()),
                                              static_cast<float>(user->getWorldServerId())});
    return true;
}

bool NewMenuLayer::onEnterServerWidgetClicked(engine::Touch* touch) {
    if (!serverMapEnterWidget || !serverMapEnterWidget->isVisible() ||
        !ui_child_is_clicked(serverMapEnterWidget, "Button_in", touch)) {
        return false;
    }
    // The widget's tag is the id of the kingdom to enter. It also becomes the z of the target
    // tile, as in the other tile vectors here.
    const int32_t serverId = serverMapEnterWidget->getTag();
    const engine::Vec3 centre{kKingdomCentreX, kKingdomCentreY, static_cast<float>(serverId)};
    // The player's own kingdom is reached directly. For another one only its map data is
    // requested, and goToKingdomCentrePending records that the move to the centre is still to
    // come.
    if (serverId == GameUser::getInstance()->getWorldServerId()) {
        WorldController::getInstance()->goToTile(centre);
    } else {
        WorldManager::getInstance()->doGetMapData(centre);
        goToKingdomCentrePending = true;
    }
    logClickEvent("onEnterServerBtn_click", "server_" + std::to_string(serverId));
    return true;
}

bool NewMenuLayer::onRecommendWindowClicked(engine::Touch* touch) {
    if (!allianceRecommendWindow) return false;
    // The window is asked first for a tap that closes it, then for one that leaves it open. If
    // neither answers, the tap goes on to the menu beneath.
    if (!allianceRecommendWindow->onClickAndClose(touch)) return allianceRecommendWindow->onClickAndStay(touch);
    dropRecommendWindow();
    return true;
}

// Needs a window: both callers test the pointer before they call.
void NewMenuLayer::dropRecommendWindow() {
    allianceRecommendWindow->setVisible(false);
    allianceRecommendWindow->removeFromParent();
    // The removal can destroy the window, so the pointer is cleared at once; the null test in the
    // callers relies on it.
    allianceRecommendWindow = nullptr;
    LocalDataManager::getInstance()->setJoinAllianceFirstPop(false);
}

bool NewMenuLayer::closeOnBackKey() {
    if (!allianceRecommendWindow || !allianceRecommendWindow->isVisible()) return false;
    // A card whose cross keeps it open answers the key all the same: it is the one thing in front.
    if (allianceRecommendWindow->closeOnBackKey()) dropRecommendWindow();
    return true;
}

bool NewMenuLayer::onPinExampleClicked(engine::Touch* touch) {
    if (!kingdomMenuPanel) return false;
    // The loop index is the pin type passed on to togglePinType, where it selects the setter.
    for (int32_t type = 0; type < static_cast<int32_t>(std::size(kPinRows)); ++type) {
        engine::Widget* row = ui_get_child_widget(kingdomMenuPanel, kPinRows[type]);
        if (row && ui_is_clicked(row, touch)) {
            togglePinType(type, row);
            return true;
        }
    }
    return false;
}

void NewMenuLayer::togglePinType(int32_t type, engine::Widget* panel) {
    if (!panel) return;
    engine::Widget* onImage = ui_get_child_widget(panel, "Image_11");
    engine::Widget* offImage = ui_get_child_widget(panel, "Image_12");
    if (!VERIFY(onImage && offImage)) return;
    // The present state is read from the image, not from the stored setting. If Image_11 shows, it
    // is hidden, Image_12 appears, 0 is stored and the notification says isOn = false; a second
    // tap reverses all of this with 1 and true.
    const bool on = onImage->isVisible();
    onImage->setVisible(!on);
    offImage->setVisible(on);
    // A type outside the table still flips the images and sends the notification, but nothing is
    // stored.
    if (type >= 0 && type < static_cast<int32_t>(std::size(kPinSetters))) {
        (LocalDataManager::getInstance()->*kPinSetters[type])(on ? 0 : 1);
    }
    notify(note::kUiPinTypeToggled, {{"type", Value(type)}, {"isOn", Value(!on)}});
}

void NewMenuLayer::showAllianceRecommand() {
    // The random part spreads the requests of many players over time: a draw of 4 waits 5 + 4 = 9
    // seconds, and the wait is never under 5.
    const int32_t seconds = kRecommendDelayBase + engine::Random::integer(0, kRecommendDelaySpread);
    runAction(engine::sequence(engine::delay(static_cast<float>(seconds)),
                               engine::call([] { AllianceManager::getInstance()->doGetRecommendAlliance(); })));
}

// Scene modes

MainScene* NewMenuLayer::getMainScene() { return dynamic_cast<MainScene*>(getParent()); }

// Gives -1 while the layer's parent is not a MainScene.
int32_t NewMenuLayer::sceneMode() {
    MainScene* scene = getMainScene();
    return scene ? static_cast<int32_t>(scene->getSceneMode()) : -1;
}

bool NewMenuLayer::isVillageMode() { return sceneMode() == kCityMode; }
bool NewMenuLayer::isWorldMapMode() { return sceneMode() == kWorldMapMode; }
bool NewMenuLayer::isKingdomOrServerMapMode() {
    const int32_t mode = sceneMode();
    return mode == kKingdomMapMode || mode == kServerMapMode;
}

bool NewMenuLayer::canShowVillageTips(const std::string& key) {
    // Until animationShown is set every tip is allowed, whatever the scene mode. After that the
    // city is required and canShowAllTips decides by key.
    if (!animationShown) return true;
    if (!isVillageMode()) return false;
    return canShowAllTips(key);
}

// The argument is ignored. The mode comes from the main scene, so the scene must already be in its
// new mode when this is called.
void NewMenuLayer::switchSceneMode(int32_t) { switchSceneMode(); }

void NewMenuLayer::switchSceneMode() {
    if (worldMenuWidget) worldMenuWidget->switchSceneMode();
    MainScene* scene = getMainScene();
    if (!VERIFY(scene)) return;
    const int32_t mode = scene->getSceneMode();
    const bool city = mode == kCityMode;
    const bool cityOrWorld = city || mode == kWorldMapMode;
    const bool guideOn = LocalDataManager::getInstance()->isTaskGuideOn();

    setVisibleIf(profileWidget, city);
    setVisibleIf(worldMenuWidget, !city);
    setVisibleIf(taskPanel, city && guideOn);
    setVisibleIf(taskPanelArmature, city && guideOn);
    if (worldSearchMenuWidget) {
        worldSearchMenuWidget->setVisible(mode == kWorldMapMode);
        // Leaving the world map puts a kept search result back to Idle before startSearch runs, so
        // the widget does not restart on an old status.
        if (mode != kWorldMapMode) {
            if (const auto result = WorldDataManager::getInstance()->getSearchResult()) {
                result->setStatus(WorldSearchInfo::SearchStatus::Idle);
            }
            worldSearchMenuWidget->startSearch();
        }
    }
    setVisibleIf(taskArmature, city);
    onChapterDataChange(nullptr);

    for (engine::Widget* button : std::initializer_list<engine::Widget*>{
             giftBagWidget, purchaseExWidget, limitInviteWidget, adRewardWidget, recallRewardWidget, recallBackWidget,
             zhuanpanWidget, miniGameWidget, treasureWidget, rateWidget}) {
        setVisibleIf(button, city);
    }
    setVisibleIf(checkinRewardWidget, canShowVillageTips("login_gift"));
    // Hidden on every switch, in the city too; this method does not show it again.
    setVisibleIf(joinAllianceWidget, false);
    setVisibleIf(eventPanel, canShowVillageTips("event"));
    setVisibleIf(onlinePrizeGiftWidget, canShowVillageTips("online_gift"));
    setVisibleIf(firstPurchaseGiftWidget, canShowVillageTips(""));

    setVisibleIf(queuePanelWidget, cityOrWorld);
    setVisibleIf(cityBuffPanel, cityOrWorld);
    showKingdomBuffPanel(cityOrWorld);
    setVisibleIf(kingdomMenuPanel, mode == kKingdomMapMode);
    setVisibleIf(kingdomInfoPanel, mode == kKingdomMapMode);
    if (coordinatePanel) {
        // Stops a fade that is under way when the world map is left. Opacity is not touched here;
        // showOrHideCoordinate(true) is what puts it back to 255.
        if (mode != kWorldMapMode) coordinatePanel->stopAllActions();
        coordinatePanel->setVisible(mode == kWorldMapMode);
    }
    setVisibleIf(serverEventPanel, mode == kServerMapMode);
    setVisibleIf(serverMapEnterWidget, false);
    // These three are only ever hidden here. In city and world map modes they keep the state they
    // had.
    if (!cityOrWorld) {
        setVisibleIf(allianceHelpPanel, false);
        setVisibleIf(alarmPanel, false);
        setVisibleIf(marchPanel, false);
    }
    placeQueuePanel(mode);
    for (ArmatureWidget* animation : uiAnimations) setVisibleIf(animation, city);
}

void NewMenuLayer::placeQueuePanel(int32_t mode) {
    if (!queuePanelWidget) return;
    engine::Node* anchor = nullptr;
    // Only these two modes have an anchor. In the others the method returns and the panel, hidden
    // by then, keeps its place.
    if (mode == kCityMode) anchor = profileWidget;
    if (mode == kWorldMapMode) anchor = worldMenuWidget;
    if (!anchor) return;
    const float y = anchor->getPositionY();
    queuePanelWidget->setBaseHeight(y);
    // The panel hangs down from the anchor's y: at y = 893 and a panel height of 200 it is placed
    // at 693. A change of its height needs a new call to keep the top edge there.
    queuePanelWidget->setPosition(0, y - queuePanelWidget->getContentSize().height);
}

// The full-screen map

bool NewMenuLayer::isShowWorldMapAllMenu() {
    // Outside the world map there is no full-screen state, so the menus count as shown.
    if (!isWorldMapMode()) return true;
    return worldMenuWidget && worldMenuWidget->isAllMenuShown();
}

// Sets the state in the world menu only; the queue and buff panels change through
// showAllWorldMenus.
void NewMenuLayer::setShowMenuFlag(bool show) {
    if (worldMenuWidget) worldMenuWidget->setAllMenuShown(show);
}

void NewMenuLayer::hideWorldMapZoomButton() {
    if (worldMenuWidget) worldMenuWidget->hideZoomButton();
}

void NewMenuLayer::showWorldMapAllMenu() { showAllWorldMenus(true); }

void NewMenuLayer::hideWorldMapAllMenu() { showAllWorldMenus(false); }

void NewMenuLayer::showAllWorldMenus(bool show) {
    // Without the world menu nothing changes at all, worldMapAllMenuShown included, so the flag
    // and the panels stay in step.
    if (!worldMenuWidget) return;
    if (show) {
        worldMenuWidget->showAllMenu();
    } else {
        worldMenuWidget->hideAllMenu();
    }
    setVisibleIf(queuePanelWidget, show);
    setVisibleIf(cityBuffPanel, show);
    showKingdomBuffPanel(show);
    worldMapAllMenuShown = show;
    if (worldSearchMenuWidget) worldSearchMenuWidget->refreshVisible(show);
}

// The coordinate box

void NewMenuLayer::showOrHideCoordinate(bool show) {
    if (!coordinatePanel) return;
    if (show) {
        // A running fade must be stopped first, or it would go on lowering the opacity that is set
        // to 255 here.
        coordinatePanel->stopAllActions();
        coordinatePanel->setVisible(true);
        coordinatePanel->setOpacity(255);
        return;
    }
    // A hide request is dropped if the box is hidden, fully faded or already fading. The tag finds
    // the running fade; without this test repeated calls would each add another one.
    if (!coordinatePanel->isVisible() || coordinatePanel->getOpacity() == 0 ||
        coordinatePanel->getActionByTag(kCoordinateFadeTag)) {
        return;
    }
    engine::Action* fade = engine::fadeOut(kCoordinateFadeSeconds);
    fade->setTag(kCoordinateFadeTag);
    // The fade changes opacity only. The box remains visible in the engine's sense at opacity 0,
    // so updateCoordinate goes on writing its text and the next show has current numbers.
    coordinatePanel->runAction(fade);
}

void NewMenuLayer::adjustCoordinatePositionY(float y) {
    if (coordinatePanel) coordinatePanel->setPositionY(y);
}
