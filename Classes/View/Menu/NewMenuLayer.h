#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Plugin/Value.h"
#include "Classes/View/SceneLayers.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class Button;
class ColorLayer;
class LoadingBar;
class ParticleSystem;
class ProgressTimer;
class Text;
class Widget;
}  // namespace engine

class ArmatureWidget;
class BlogMenuWidget;
class CasinoMenuWidget;
class DingyueWidget;
class FacebookLikeMenuWidget;
class FirstPurchaseGiftWidget;
class MainScene;
class MarchQueue;
class KingdomWarData;
class MenuAdRewardWidget;
class MenuCheckinRewardWidget;
class MenuFbGoldWidget;
class MenuGiftBagWidget;
class MenuJoinAllianceWidget;
class MenuLimitInviteWidget;
class MenuMiniGameWidget;
class MenuPurchaseExWidget;
class MenuQuestWidget;
class MenuRateWidget;
class MenuRecallBackWidget;
class MenuRecallRewardWidget;
class MenuTreasureWidget;
class MenuZhuanpanWidget;
class NewAllianceRecommendWindow;
class NewChapterGuestGateWidget;
class OnlinePrizeGiftWidget;
class QueuePanelWidget;
class ResourceMenuWidget;
class RewardContent;
class SystemNoticeWidget;
class WorldMenuWidget;
class WorldSearchMenuWidget;

/// The main menu over the city and the world, kingdom and server maps, for the main scene's whole life: the lord's
/// profile and the resource strip, the side panels of the city, the task panel, the map menus and the coordinate box,
/// the queue panel and the promotion buttons. It is made and initialised at once, completes its set-up on the next
/// frame, and answers some fifty notifications of the models and the tutorial.
class NewMenuLayer : public TouchChainNodeLayer, public engine::EditBoxDelegate, public SceneMainMenu {
public:
    // Scene modes of the main scene.
    static constexpr int32_t kCityMode = 0;
    static constexpr int32_t kWorldMapMode = 1;
    static constexpr int32_t kKingdomMapMode = 2;
    static constexpr int32_t kServerMapMode = 3;

    /// The tag of the resource strip in its panel.
    static constexpr int32_t kResourceStripTag = 100;
    /// The tag of the active-VIP glow on the VIP button.
    static constexpr int32_t kVipGlowTag = 1002;
    /// The tag of the coordinate box's fade-out.
    static constexpr int32_t kCoordinateFadeTag = 1111;
    static constexpr int32_t kRecommendWindowZOrder = 9999;
    static constexpr float kRecommendWindowY = 150;
    static constexpr int32_t kPromotionZOrder = 40;
    /// A touch that moved farther than this is a drag, in points.
    static constexpr float kClickMoveLimit = 25.0f;
    /// The visible height at or below which some side widgets take their lower places.
    static constexpr float kShortScreenHeight = 860;
    static constexpr float kKingdomCentreX = 256;
    static constexpr float kKingdomCentreY = 512;

    /// Whether the player was in the new-user tutorial when the menu was last initialised.
    static inline bool isNewUser = false;

    static NewMenuLayer* create();
    NewMenuLayer();
    ~NewMenuLayer() override;

    // Engine and touch chain

    void update(float delta) override;
    bool init();
    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesEnded(const engine::Touches& touches, engine::Event* event) override;
    /// The menu never counts as a window.
    bool isWindowShowing() override { return false; }
    bool onGuideClick(engine::Touch* touch) override;
    /// The menu's widget that the tutorial's step points at, or null.
    engine::Widget* getUIButton(int32_t* found) override;
    /// The click router: asks the menu's parts in a fixed order.
    bool onClick(engine::Touch* touch) override;
    /// The back key over the bare map closes the recommended alliance's card as its cross does.
    bool closeOnBackKey() override;

    // The edit-box delegate: the menu does nothing in any of them.

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    // The main scene's face of the menu

    bool checkIsTouchInScrollView(const engine::Touches& touches) override;
    bool checkIsTouchInScrollView(engine::Touch* touch);
    void showAnimation() override;
    void switchSceneMode(int32_t mode) override;
    void switchSceneMode();
    bool isShowWorldMapAllMenu() override;
    void showWorldMapAllMenu() override;
    void hideWorldMapAllMenu() override;
    void setShowMenuFlag(bool show) override;
    void hideWorldMapZoomButton() override;

    // Set-up

    void initProfile();
    void updateInfo();
    /// Asks once for the player's own lord record when none is known yet.
    void requestOwnLordInfo();
    /// Asks for the store's list, whose featured gift bags the banners of the home screens show from their first visit.
    void requestStoreOffers();
    /// Rebuilds the resource strip; a payload rebuilds it only when the headquarters changed.
    void resetResource(engine::Payload payload);
    void initGiftBagWidget();
    /// The second stage of set-up, on the first frame after init().
    void delayShowAni(float delta);
    void delayCheckTriggerStart(float delta);
    void initCheckTameBullOXGuideSomething();
    /// Refreshes the side panels from the player's tips.
    void updateMainUI();
    QueuePanelWidget* getQueuePanelWidget() const { return queuePanelWidget; }
    WorldSearchMenuWidget* getWorldSearchMenuWidget() const { return worldSearchMenuWidget; }
    /// The entrance to the events, showing the running ones in turn.
    engine::Widget* getEventPanel() const { return eventPanel; }

    // World and kingdom menus

    void initWorldMenu();
    void initKingdomMenu();
    void initWorldSearchWidget();
    /// Writes the tile (x, y, server id) into the coordinate box; the flag does not change the result.
    void updateCoordinate(engine::Vec3 tile, bool flag);
    void updateServerMapWidget(float delta);

    // Widgets and their gates

    /// Whether the player's A/B plan shows the feature: at once, or once the city errand that unlocks it is done.
    static bool canShowFunctionByABPlan(const std::string& name);
    bool canShowAllTips(const std::string& name);
    bool isCheckChapterCanShow();
    bool isShowUI();
    void showKingdomBuffPanel(bool show);
    void initAds();
    void initQueuePanel();
    void initPurchaseExWidget();
    void initLimitInviteWidget();
    void initCheckinRewardWidget();
    void initAdRewardWidget();
    void initRecallRewardWidget();
    void initRecallBackWidget();
    void initMiniGameWidget();
    void initZhuanpanWidget();
    void initTreasureWidget();
    void initDingyueWidget();
    void initSystemNoticeWidget();
    void initWorldDistanceWidget();
    void initUIAnimation();
    void initCityMiniEventCooldownWidget();
    void showCityMiniEventCooldownParticle(engine::Vec2 position);
    void initTaskPanel();
    void initChapterQuestWidget();
    void initOnlinePrizeGift();
    void initFirstPurchaseGift();
    void initCasinoWidget();
    void initBlogWidget();
    void initFacebookLikeWidget();
    void initFBGoldWidget();
    void initRateWidget();
    void initJoinAllianceWidget();
    void showJoinAllianceRewardEffect();
    void initCompletedQuest();

    // Modes and touches

    bool onProfileClicked(engine::Touch* touch);
    void openHeroInfo();
    void openVip();
    void openLordInfo();
    static void openGoldStore();
    bool onResourceClick(engine::Touch* touch);
    bool onAdsClicked(engine::Touch* touch);
    bool onWorldMenuClicked(engine::Touch* touch) override;
    bool onWorldSearchClick(engine::Touch* touch);
    bool onWorldDistanceWidgetClicked(engine::Touch* touch);
    bool onEnterServerWidgetClicked(engine::Touch* touch);
    bool onPinExampleClicked(engine::Touch* touch);
    bool onRecommendWindowClicked(engine::Touch* touch);
    /// The recommended alliance's card goes, and is not offered again at the next start.
    void dropRecommendWindow();
    bool onOnlinePrizeGiftClicked(engine::Touch* touch);
    bool onCasinoWidgetClicked(engine::Touch* touch);
    bool onBlogWidgetClicked(engine::Touch* touch);
    bool onFacebookLikeWidgetClicked(engine::Touch* touch);
    bool onFirstPurchaseGiftClicked(engine::Touch* touch);
    bool onMenuQuestClicked(engine::Touch* touch);
    bool onQueuePanelClicked(engine::Touch* touch);
    /// Whether a side button drawn over the queue panel shows where the touch lies.
    bool isQueuePanelCoveredAt(const engine::Touch* touch) const;
    bool isVillageMode();
    bool isWorldMapMode();
    bool isKingdomOrServerMapMode();
    MainScene* getMainScene();
    void showOrHideCoordinate(bool show);
    void adjustCoordinatePositionY(float y);
    void togglePinType(int32_t type, engine::Widget* panel);
    void showAllianceRecommand();
    bool canShowVillageTips(const std::string& key);

    // Status panels

    void updateCityBuff();
    void updateKingdomBuff();
    void updateEvent();
    void showEventPanel(const ValueVector& events);
    void updateEventPanel(const ValueVector& events, int32_t index);
    void updateAllianceHelp();
    void updateAlarm();
    void updateMarchInfo();
    void updateKingdomWarCountdown();
    void updateWorldDistanceWidget();
    void onJoinAllianceRewardUpdated(engine::Payload sender);
    /// Shows the icons of the active buffs on a buff panel's icon child: one alone, several taking turns, none as the
    /// empty buff icon; nothing is redrawn while the shown ids and icons stay the same.
    void showBuffIcons(engine::Widget* panel, std::string_view iconName, int32_t tagBase, std::vector<int32_t> ids,
                       std::map<std::string, std::string> icons, std::vector<int32_t>& shownIds,
                       std::map<std::string, std::string>& shownIcons);
    /// The alarm bit of an incoming march: the first of its kinds that it is, else an attack.
    static uint8_t alarmBitOf(const MarchQueue& march);
    /// The kingdom's name line over the kingdom map: a battlefield, or the kingdom with its king when it has one.
    static std::string kingdomTitleText(const KingdomWarData& war, int32_t serverId);
    /// Where the distance-to-home marker stands: on the screen's edge along the direction home, seen from the centre.
    struct HomeMarker {
        engine::Vec2 position;
        /// Degrees, clockwise.
        float rotation = 0;
        /// The marker points left: its text is turned over to stay upright.
        bool flipText = false;
    };
    static HomeMarker placeHomeMarker(engine::Vec2 direction, engine::Size halfScreen, bool searchOpen);
    /// Writes the distance from the screen's centre tile to home and puts the marker on the screen's edge.
    void showHomeMarker(engine::Vec3 home, engine::Vec3 centre, engine::Vec2 direction);

    // Task panel and guides

    void updateTaskInfo();
    void updateTaskButtonInfo();
    void updateRecommendTaskInfo();
    void updateCompletedTaskNumber();
    bool canShowTaskArmature();
    void initTaskHighlight();
    void initTaskArmature();
    void initTaskHeadline();
    bool onCompletedTaskClick(engine::Touch* touch);
    bool onTaskPanelClicked(engine::Touch* touch);
    void initQuestPanel();
    void showAllTips();
    void tryCheckTriggerGuideUpdate();
    bool isFixCheckTameBullOXGuideStatus();
    void tryStartTameBullOXGuide(bool resume);
    /// A context guide that the menu raises: armed by a member flag, raised when its widget is in sight.
    struct TriggerGuide {
        std::string trigger;
        bool NewMenuLayer::*armed = nullptr;
        bool (*ready)(NewMenuLayer& menu) = nullptr;
    };
    /// The three trigger guides, in the order they are looked at.
    static const std::vector<TriggerGuide>& triggerGuides();
    void raiseTriggerGuide(const TriggerGuide& guide);
    /// The number on the claim badge: the completed quests, or the daily quests' count when the tips have it.
    int32_t completedTaskCount() const;

    // Promotion scheduling

    void showUIOnEnter();
    void tryShowRichBag();
    void tryShowRichWindow();
    void tryShowPurchaseEx();
    void tryShowCheckinReward();
    void tryShowAdReward();
    void tryShowJoinAlliance();
    void tryShowRate();
    void tryShowFbGold();
    void tryShowLimitInvite();
    void tryShowRecallReward();
    void tryShowRecallBack();
    void tryShowZhuanpan();
    void tryShowTreasure();
    void tryShowDingyue();
    void tryShowMiniGame();
    void doShowRichBag(int32_t id);
    void doShowPurchaseEx(const std::string& key);
    void doShowCheckinReward();
    void doShowAdReward();
    void doShowLimitInvite(const std::string& key);
    void doShowRecallReward();
    void doShowRecallBack();
    void doShowZhuanpan();
    void doShowTreasure();
    void doShowMiniGame();
    void tryCheckWorldKindomBattleWindowShow();
    void playUIAnimation(int32_t id);
    /// The offers whose buttons may need an animation downloaded first.
    enum class Offer : int32_t {
        RichBag,
        RichWindow,
        PurchaseEx,
        LimitInvite,
        Zhuanpan,
        Treasure,
        RecallReward,
        RecallBack,
        AdReward,
        Checkin,
        MiniGame,
    };
    /// An offer's animation that needs no download, its download's completion and what waits for it.
    struct OfferResource {
        const char* builtIn = "";
        const char* notification = "";
        std::string NewMenuLayer::*pending = nullptr;
        bool NewMenuLayer::*flag = nullptr;
    };
    static const OfferResource& offerResource(Offer offer);
    /// Starts the download of an offer's animation when it is missing; false when the offer stops for this pass.
    bool prepareOfferResource(Offer offer, const std::string& animation);
    /// The city mini-event badge's countdown, every frame.
    void updateMiniEventBadge();
    /// Which city buttons may show, on the frames of the offer pass.
    void updateButtonVisibility();

    // Notification handlers

    void onChapterDataChange(engine::Payload payload);
    void OnImageResDataUpdated(engine::Payload payload);
    void onUserUpdated(engine::Payload payload);
    void onMainUIUpdated(engine::Payload payload);
    void onCallAllianceHelpUpdated(engine::Payload payload);
    void onGetRecommendAllianceUpdated(engine::Payload payload);
    void onGetRecommendAllianceOnce(engine::Payload payload);
    void onAllianceInvitationUpdated(engine::Payload payload);
    void onNewMailUpdate(engine::Payload payload);
    void onNewReportUpdate(engine::Payload payload);
    void onNewTaskCompleted(engine::Payload payload);
    void onGiftBagPushed(engine::Payload payload);
    void onPurchaseExPushed(engine::Payload payload);
    void onGuideCartoonPlay(engine::Payload payload);
    void onGuideHasFinished(engine::Payload payload);
    void onEnterBuildingEditMode(engine::Payload payload);
    void onExitBuildingEditMode(engine::Payload payload);
    void onFirstPurchaseStatusUpdated(engine::Payload payload);
    void onFirstPurchaseRewardClaimed(engine::Payload payload);
    void onGiftBagResourceDownloaded(engine::Payload payload);
    void onGiftWindowResourceDownloaded(engine::Payload payload);
    void onCheckinResourceDownloaded(engine::Payload payload);
    void onPEResourceDownloaded(engine::Payload payload);
    void onLIResourceDownloaded(engine::Payload payload);
    void onRRResourceDownloaded(engine::Payload payload);
    void onRBResourceDownloaded(engine::Payload payload);
    void onZPResourceDownloaded(engine::Payload payload);
    void onTRResourceDownloaded(engine::Payload payload);
    void onEnterServerMapShow(engine::Payload payload);
    void onEnterServerMapHide(engine::Payload payload);
    void onShowJoinAllianceRewardEffect(engine::Payload payload);
    void onTaskPanelShowOrHide(engine::Payload payload);
    void onPushFacebookLike(engine::Payload payload);
    void onShowFacebookFeedDialog(engine::Payload payload);
    void onRateOk(engine::Payload payload);
    void onADResourceDownloaded(engine::Payload payload);
    void onMapTileUpdated(engine::Payload payload);
    void onTaskListUpdated(engine::Payload payload);
    void onEventKingdomBattleInfos(engine::Payload payload);
    void onEventKingdomBattleCheckCloseUpView(engine::Payload payload);
    void onGoldAnimation(engine::Payload payload);
    void onFinishClickTriggerOkCallback(engine::Payload payload);
    void onCloseKingdomBattleViewCallback(engine::Payload payload);
    void onGetTameBullOXDataInfoCallback(engine::Payload payload);
    void onForceNewUserGuideUpdateStepCallback(engine::Payload payload);
    /// The resource strip is rebuilt whatever the payload says.
    void onResourceTypeNumChange(engine::Payload payload);

    // Members, shared by every part of the menu. Widgets belong to the layer's child tree.

    engine::Widget* miniEventCooldownWidget = nullptr;
    /// Its tag holds the event's length in seconds, its data index the event's end in server milliseconds.
    engine::ProgressTimer* miniEventCooldownTimer = nullptr;
    NewChapterGuestGateWidget* chapterQuestWidget = nullptr;
    int32_t updateFrameCount = 0;
    engine::Widget* profileWidget = nullptr;
    engine::Widget* cityBuffPanel = nullptr;
    engine::Widget* kingdomBuffPanel = nullptr;
    engine::Widget* eventPanel = nullptr;
    engine::Widget* allianceHelpPanel = nullptr;
    engine::Widget* alarmPanel = nullptr;
    engine::Widget* marchPanel = nullptr;
    engine::Widget* resourceMenuButton = nullptr;
    DingyueWidget* dingyueWidget = nullptr;
    engine::LoadingBar* heroExpBar = nullptr;
    engine::Button* heroHeadButton = nullptr;
    engine::Button* cityBuffButton = nullptr;
    engine::Button* kingdomBuffButton = nullptr;
    engine::Widget* alarmIcon = nullptr;
    engine::ColorLayer* dimLayer = nullptr;
    engine::Size visibleSize;
    WorldMenuWidget* worldMenuWidget = nullptr;
    bool animationShown = false;
    QueuePanelWidget* queuePanelWidget = nullptr;
    OnlinePrizeGiftWidget* onlinePrizeGiftWidget = nullptr;
    MenuGiftBagWidget* giftBagWidget = nullptr;
    MenuPurchaseExWidget* purchaseExWidget = nullptr;
    MenuLimitInviteWidget* limitInviteWidget = nullptr;
    MenuZhuanpanWidget* zhuanpanWidget = nullptr;
    MenuTreasureWidget* treasureWidget = nullptr;
    MenuRateWidget* rateWidget = nullptr;
    MenuFbGoldWidget* fbGoldWidget = nullptr;
    MenuJoinAllianceWidget* joinAllianceWidget = nullptr;
    NewAllianceRecommendWindow* allianceRecommendWindow = nullptr;
    MenuQuestWidget* menuQuestWidget = nullptr;
    FirstPurchaseGiftWidget* firstPurchaseGiftWidget = nullptr;
    CasinoMenuWidget* casinoWidget = nullptr;
    BlogMenuWidget* blogWidget = nullptr;
    FacebookLikeMenuWidget* facebookLikeWidget = nullptr;
    MenuRecallRewardWidget* recallRewardWidget = nullptr;
    MenuRecallBackWidget* recallBackWidget = nullptr;
    MenuAdRewardWidget* adRewardWidget = nullptr;
    MenuCheckinRewardWidget* checkinRewardWidget = nullptr;
    MenuMiniGameWidget* miniGameWidget = nullptr;
    bool giftBagShown = false;
    bool richWindowShown = false;
    bool purchaseExShown = false;
    SystemNoticeWidget* systemNoticeWidget = nullptr;
    engine::Vec2 touchBeganPoint;
    int32_t unlockGuideId = 0;
    bool unlockGuideDone = false;
    bool worldMapAllMenuShown = true;
    engine::Widget* resourceBarPanel = nullptr;
    engine::Widget* taskPanel = nullptr;
    ArmatureWidget* taskPanelArmature = nullptr;
    engine::Text* taskPanelText = nullptr;
    ResourceMenuWidget* resourceMenuWidget = nullptr;
    engine::Widget* coordinatePanel = nullptr;
    engine::Widget* kingdomMenuPanel = nullptr;
    engine::Widget* kingdomInfoPanel = nullptr;
    engine::Widget* worldDistanceWidget = nullptr;
    engine::Widget* serverEventPanel = nullptr;
    /// Its tag holds the id of the kingdom whose enter button it is.
    engine::Widget* serverMapEnterWidget = nullptr;
    ArmatureWidget* profileArmature = nullptr;
    std::map<std::string, std::string> cityBuffIcons;
    std::vector<int32_t> cityBuffIds;
    std::map<std::string, std::string> kingdomBuffIcons;
    std::vector<int32_t> kingdomBuffIds;
    std::vector<std::string> alarmIcons;
    uint8_t alarmBits = 0;
    std::array<uint8_t, 6> alarmKindBits{1, 2, 4, 8, 16, 32};
    engine::Node* taskHeadline = nullptr;
    ArmatureWidget* taskArmature = nullptr;
    int64_t eventTipsUpdateTime = 0;
    int32_t eventPanelIndex = 0;
    int32_t lastRichWindowId = 0;
    bool inBuildingEditMode = false;
    bool richBagPending = false;
    bool richWindowPending = false;
    bool purchaseExPending = false;
    /// The wheel's gift bags have been asked for.
    bool zhuanpanBagsAsked = false;
    std::string pendingRichBagResource;
    std::string pendingRichWindowResource;
    std::string pendingPurchaseExResource;
    std::string pendingLimitInviteResource;
    std::string pendingZhuanpanResource;
    std::string pendingTreasureResource;
    std::string pendingRecallRewardResource;
    std::string pendingRecallBackResource;
    std::string pendingAdRewardResource;
    std::string pendingCheckinResource;
    std::vector<ArmatureWidget*> uiAnimations;
    bool joinAllianceRewardPending = false;
    std::shared_ptr<RewardContent> joinAllianceReward;
    bool touchBegan = false;
    int64_t lastTaskPanelClickTime = 0;
    bool goToKingdomCentrePending = false;
    engine::ParticleSystem* miniEventParticle = nullptr;
    bool kingdomBattleInfosReceived = false;
    bool kingdomBattleCloseUpSeen = false;
    bool hasMainPack = false;
    bool tipsTypeOn = false;
    bool adsClickTrigger = true;
    bool taskClickTrigger = true;
    bool clickTriggerDone = true;
    int64_t lastActionTime = 0;
    int32_t idleTriggerSeconds = 0;
    bool firstRechargeViewClosed = false;
    bool kingdomBattleViewClosed = true;
    bool triggerGuidePending = true;
    bool canContinueTameBullGuide = false;
    WorldSearchMenuWidget* worldSearchMenuWidget = nullptr;
    bool tameBullTriggerOpen = false;
    bool allianceHelpGuideFlag = false;
    bool triggerCheckStarted = false;

private:
    void observeAll();
    /// What entering and leaving the building edit mode both end with.
    void afterBuildingEditMode();
    /// Puts the countdown ring of the running city mini-event into its badge; false without such an event.
    bool rebuildMiniEventTimer();
    /// Where the first purchase button and the buttons made on demand stand.
    float firstPurchaseButtonY() const;
    engine::Vec2 onDemandButtonPosition(const engine::Node* button) const;
    /// The buttons that the opening animation makes: anchored bottom-left, taking no touches as widgets.
    void addFixedButton(engine::Widget* button, engine::Vec2 position, bool visible);
    /// The promotion buttons that answer their own clicks, in the router's order.
    bool onPromotionButtonClicked(engine::Touch* touch);
    /// A shown side button or online prize button that took the click, which is then logged as `event`.
    bool clickedButton(engine::Widget* button, engine::Touch* touch, const char* event);
    /// Adds a promotion button, hidden unless `visible`, at its depth.
    void addPromotionButton(engine::Widget* button, engine::Vec2 position, bool visible = false);
    /// The main scene's mode, or -1 without a main scene.
    int32_t sceneMode();
    /// Hangs the queue panel under the profile in the city and under the map buttons on the world map.
    void placeQueuePanel(int32_t mode);
    void showAllWorldMenus(bool show);
    /// Logs the click event `event` of the menu, with `extra` in "3" when given.
    void logClickEvent(const std::string& event, const std::string& extra = {});
    /// The resource wait of a promotion window: true when the payload names the pack that `pending` waits for.
    static bool isPendingResource(engine::Payload payload, const std::string& pending);
    /// The profile's child of that name, with a failed check when the layout lacks it.
    engine::Widget* profileChild(const char* name, const char* operation);
};

/// The screens that a push notification's action opens over the main scene, by action.
extern const std::map<std::string, std::function<void(MainScene&)>> showUIFuncs;
