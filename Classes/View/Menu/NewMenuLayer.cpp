/*
 * Builds the main menu over the city and world views and keeps it current. init() binds one
 * handler to each row of a notification table, puts up the profile and sends the first requests;
 * the remaining widgets are built one scheduler pass later in delayShowAni(), which then starts
 * the per-frame update. After that most work starts from a notification: a handler checks its
 * payload and either refreshes part of the menu or sets a flag. Downloads and map jumps use such
 * flags and stored ids, so that only the awaited notification has an effect.
 */
#include "Classes/View/Menu/NewMenuLayer.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/TutorialNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ArmatureDownloadController.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Activity/ActivityRecords.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/Recharge/GiftBagData.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Alliance/Join/NewAllianceRecommendWindow.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/ResourceStrip.h"
#include "Classes/View/Menu/NewMenuLayerParts.h"
#include "Classes/View/Menu/Promotion/FixedSideButtons.h"
#include "Classes/View/Menu/Promotion/OnlinePrizeGiftWidget.h"
#include "Classes/View/Menu/Promotion/PromotionButtons.h"
#include "Classes/View/Menu/Queue/QueuePanelWidget.h"
#include "Classes/View/Menu/Queue/ResourceMenuWidget.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Switches.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/MarqueeWidget.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/ResourceWidget.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"

using engine::Vec2;
using hud::serverMilliseconds;
using hud::serverSeconds;
using hud::setVisibleIf;

namespace {

// Initialising this constant is what registers the layer with the scene factory, during static
// initialisation. Its value is not read in this file, hence the attribute that silences the
// warning.
[[maybe_unused]] const bool kMenuRegistered = SceneLayerFactory<SceneMainMenu>::use<NewMenuLayer>();

constexpr const char* kProfileLayout = "new/interface_new_01_1";
constexpr const char* kProfileArmature = "interface_new_01";
constexpr const char* kVipArmature = "vip_ani_02";
constexpr int32_t kProfileZOrder = 20;
constexpr int32_t kProfileArmatureZOrder = 500;
constexpr float kVipGlowScale = 0.3f;
constexpr float kTriggerCheckDelay = 300;

using Handler = void (NewMenuLayer::*)(engine::Payload);

// A member pointer beside each name lets one loop bind the whole table. Every handler therefore
// has the same signature, even where it ignores the payload.
struct Observed {
    const char* name;
    Handler handler;
};

/// Every notification the menu answers, in the order in which it starts observing them.
const Observed kObserved[] = {
    {note::kChapterQuestDataChange, &NewMenuLayer::onChapterDataChange},
    {note::kUiImageResourcePushed, &NewMenuLayer::OnImageResDataUpdated},
    {note::kUiHeroInfoUpdated, &NewMenuLayer::onUserUpdated},
    {note::kUiGeneralLevelUpdated, &NewMenuLayer::onUserUpdated},
    {note::kUiMainUiUpdated, &NewMenuLayer::onMainUIUpdated},
    {note::kUiCallAllianceHelpOk, &NewMenuLayer::onCallAllianceHelpUpdated},
    {note::kUiGetRecommendAlliance, &NewMenuLayer::onGetRecommendAllianceUpdated},
    {note::kUiGetRecommendAllianceOnce, &NewMenuLayer::onGetRecommendAllianceOnce},
    {note::kUiGetAllianceInvitation, &NewMenuLayer::onAllianceInvitationUpdated},
    {note::kBuildingUpdated, &NewMenuLayer::resetResource},
    {note::kUserResourceTypeNumChange, &NewMenuLayer::onResourceTypeNumChange},
    {"ui_new_mail_updated", &NewMenuLayer::onNewMailUpdate},
    {"ui_new_report_updated", &NewMenuLayer::onNewReportUpdate},
    {note::kUiNewTaskCompleted, &NewMenuLayer::onNewTaskCompleted},
    {note::kUiGiftBagPushed, &NewMenuLayer::onGiftBagPushed},
    {note::kUiPurchaseExPushed, &NewMenuLayer::onPurchaseExPushed},
    {note::kGuideCartoonPlay, &NewMenuLayer::onGuideCartoonPlay},
    {note::kGuideHasFinished, &NewMenuLayer::onGuideHasFinished},
    {note::kUiEnterBuildingEditMode, &NewMenuLayer::onEnterBuildingEditMode},
    {note::kUiDidExitBuildingEditMode, &NewMenuLayer::onExitBuildingEditMode},
    {note::kUiFirstPurchaseStatusUpdated, &NewMenuLayer::onFirstPurchaseStatusUpdated},
    {note::kUiFirstPurchaseRewardClaimed, &NewMenuLayer::onFirstPurchaseRewardClaimed},
    {note::kUiGiftBagResourceDownloaded, &NewMenuLayer::onGiftBagResourceDownloaded},
    {note::kUiGiftWindowResourceDownloaded, &NewMenuLayer::onGiftWindowResourceDownloaded},
    {note::kUiCheckinRewardResourceDownloaded, &NewMenuLayer::onCheckinResourceDownloaded},
    {note::kUiPurchaseExResourceDownloaded, &NewMenuLayer::onPEResourceDownloaded},
    {note::kUiLimitInviteResourceDownloaded, &NewMenuLayer::onLIResourceDownloaded},
    {note::kUiRecallRewardResourceDownloaded, &NewMenuLayer::onRRResourceDownloaded},
    {note::kUiRecallBackResourceDownloaded, &NewMenuLayer::onRBResourceDownloaded},
    {note::kUiZhuanpanResourceDownloaded, &NewMenuLayer::onZPResourceDownloaded},
    {note::kUiTreasureResourceDownloaded, &NewMenuLayer::onTRResourceDownloaded},
    {note::kUiEnterServerMapShow, &NewMenuLayer::onEnterServerMapShow},
    {note::kUiEnterServerMapHide, &NewMenuLayer::onEnterServerMapHide},
    {note::kUiShowJoinAllianceRewardEffect, &NewMenuLayer::onShowJoinAllianceRewardEffect},
    {note::kUiTaskPanelShowOrHide, &NewMenuLayer::onTaskPanelShowOrHide},
    {note::kUiPushFacebookLikeOk, &NewMenuLayer::onPushFacebookLike},
    {note::kUiShowFacebookFeedDialog, &NewMenuLayer::onShowFacebookFeedDialog},
    {note::kUiRateOk, &NewMenuLayer::onRateOk},
    {note::kUiAdRewardResourceDownloaded, &NewMenuLayer::onADResourceDownloaded},
    {note::kWorldMapDataUpdate, &NewMenuLayer::onMapTileUpdated},
    {note::kUiQuestListUpdated, &NewMenuLayer::onTaskListUpdated},
    {note::kUiQuestInfoUpdated, &NewMenuLayer::onTaskListUpdated},
    {note::kUiKingdomBattleEventIng, &NewMenuLayer::onEventKingdomBattleInfos},
    {note::kUiCheckCloseLoginFisrtRechargeRichBagView, &NewMenuLayer::onEventKingdomBattleCheckCloseUpView},
    {note::kUiMenuGoldAnimation, &NewMenuLayer::onGoldAnimation},
    {guide::trigger::kMianHelp, &NewMenuLayer::onFinishClickTriggerOkCallback},
    {guide::trigger::kIdleScoend3, &NewMenuLayer::onFinishClickTriggerOkCallback},
    {guide::trigger::kEventScore508000, &NewMenuLayer::onFinishClickTriggerOkCallback},
    {note::kUiCheckCloseLoginFisrtKingdomBattleForTrigger, &NewMenuLayer::onCloseKingdomBattleViewCallback},
    {note::kUiGetTameBulloxDataOk, &NewMenuLayer::onGetTameBullOXDataInfoCallback},
    {guide::trigger::kFirstBuild100000_2, &NewMenuLayer::onForceNewUserGuideUpdateStepCallback},
};
// Adding or removing a row breaks the build until this count is changed with it, so a row cannot
// drop out unnoticed.
static_assert(std::size(kObserved) == 51);

/// The seconds after which the idle trigger guide runs: the third part of the trigger's name before "|".
int32_t idleSecondsOf(const std::string& trigger) {
    // A name such as "a_b_3|x" splits into "a_b_3" and "x"; the first part splits into "a", "b"
    // and "3", which gives 3. A name without "|", or with fewer than three words before it, gives
    // 0.
    const std::vector<std::string> parts = string_split(trigger, "|");
    if (parts.size() < 2) return 0;
    const std::vector<std::string> words = string_split(parts[0], "_");
    return words.size() < 3 ? 0 : string_to_long(words[2]);
}

/// Whether the tutorial trigger still has runs left.
bool triggerHasRunsLeft(const std::string& trigger) {
    // A total of zero means the trigger never runs. With a total of 3, two completed runs leave
    // one and give true; the third makes the result false.
    const int32_t total = NewTutorialConfig::getTriggerTotalTimesByTrigger(trigger);
    return total > 0 && NewTutorialConfig::getTriggerCompleteTimesByTrigger(trigger) < total;
}

}  // namespace

// Construction and teardown

NewMenuLayer* NewMenuLayer::create() { return createScreen<NewMenuLayer>(); }

NewMenuLayer::NewMenuLayer() = default;

NewMenuLayer::~NewMenuLayer() = default;

// The order of steps matters here: the flags come first because the tame-bull check reads them,
// and the size comes before the profile, which is placed by it.
bool NewMenuLayer::init() {
    if (!Layer::init()) return false;
    isNewUser = NewTutorialConfig::isInNewUserTutorial();

    const int64_t now = serverMilliseconds();
    const auto& bags = RechargeDataManager::getInstance()->getGiftBagDatas();
    // A bag counts only if it exists, is marked to be shown and has not ended. The end time is
    // compared in milliseconds, and an end time of 0 counts as ended, not as unlimited.
    const bool anyShownBag = std::any_of(bags.begin(), bags.end(), [&](const auto& entry) {
        const auto& bag = entry.second;
        return bag && bag->getShowJson() == 1 && bag->getEndTime() >= 1 && bag->getEndTime() >= now;
    });
    hasMainPack = FunctionDesc::isOpen("main_pack_type") && anyShownBag;
    tipsTypeOn = FunctionDesc::isOpen("tips_type");

    // Whole seconds, unlike the milliseconds used for the bags above. Both stamps take the same
    // reading, so they start out equal.
    const int64_t seconds = serverSeconds();
    UserDataManager::getInstance()->lastTouchTime = seconds;
    lastActionTime = seconds;
    idleTriggerSeconds = idleSecondsOf(guide::trigger::kIdleScoend3);

    // Must be set before the next call, which returns early while this flag is false.
    tameBullTriggerOpen = UserDataManager::getInstance()->isTameBullOXTriggerSwitchOpen();
    initCheckTameBullOXGuideSomething();

    // From here on notifications can arrive although delayShowAni() has not yet built most
    // widgets. A handler that dereferences such a widget has to test it for null first, as
    // onEnterServerMapShow() does.
    observeAll();

    setTouchChainEnabled(true);
    setRemoveableOnHide(false);
    updateFrameCount = 0;

    // initProfile() reads this size to place the profile at the top, so it has to be known by
    // then.
    visibleSize = engine::Director::getInstance()->getVisibleSize();
    setContentSize(visibleSize);
    setAnchorPoint(engine::anchors::kBottomLeft);
    setPosition(0, 0);

    // updateInfo() gives up when there is no profile widget, so the profile is created first.
    initProfile();
    updateInfo();
    requestOwnLordInfo();
    requestStoreOffers();
    initGiftBagWidget();

    // A delay of 0 still waits for the scheduler, so init() returns before the bulk of the widgets
    // is built.
    scheduleOnce(&NewMenuLayer::delayShowAni, 0);
    scheduleOnce(&NewMenuLayer::delayCheckTriggerStart, kTriggerCheckDelay);
    return true;
}

// The same object is observer and receiver for each row, so a handler may run at any time from now
// on, in whatever order the notifications are posted.
void NewMenuLayer::observeAll() {
    for (const Observed& observed : kObserved) observe(this, observed.name, observed.handler);
}

// Second half of the construction. It runs once, after init() has succeeded, and relies on the
// profile and the layer's size already being set.
void NewMenuLayer::delayShowAni(float) {
    initWorldMenu();
    initKingdomMenu();
    initAds();
    initQueuePanel();
    initPurchaseExWidget();
    initLimitInviteWidget();
    initCheckinRewardWidget();
    initAdRewardWidget();
    initRecallRewardWidget();
    initRecallBackWidget();
    initMiniGameWidget();
    initZhuanpanWidget();
    initTreasureWidget();
    initDingyueWidget();
    initSystemNoticeWidget();
    initWorldDistanceWidget();
    initUIAnimation();
    initWorldSearchWidget();
    initCityMiniEventCooldownWidget();

    dimLayer = game::ui::addMask(this, getContentSize());

    initCompletedQuest();
    // Runs after the builders above, so this first refresh can reach the widgets they created.
    updateMainUI();

    // Per-frame updates start only now, so update() is not driven by the scheduler while the
    // widgets are still being built.
    scheduleUpdate();
    schedule(&NewMenuLayer::updateServerMapWidget, engine::Timing(1.0f));
}

void NewMenuLayer::delayCheckTriggerStart(float) { triggerCheckStarted = true; }

// Only sends the request. The panel is refreshed later, when the quest list notifications reach
// onTaskListUpdated().
void NewMenuLayer::initCompletedQuest() { UserManager::getInstance()->doGetQuestList(); }

// The common refresh for the panels outside the profile. It is called after construction, on the
// main UI notification and on both entering and leaving building edit mode.
void NewMenuLayer::updateMainUI() {
    updateCityBuff();
    updateKingdomBuff();
    updateEvent();
    updateAllianceHelp();
    updateAlarm();
    updateMarchInfo();
    updateTaskInfo();
}

// Profile and resource strip

engine::Widget* NewMenuLayer::profileChild(const char* name, const char* operation) {
    // A missing child is logged under the caller's name, passed in as operation, and null is
    // returned. The caller goes on, so it has to cope with null.
    engine::Widget* widget = ui_get_child_widget(profileWidget, name);
    if (!widget) logFailedCheck(__FILE_NAME__, operation, __LINE__);
    return widget;
}

// Without the profile widget nothing below can be built; profileWidget then stays null and
// updateInfo() does nothing.
void NewMenuLayer::initProfile() {
    addPoolWidget(this, &poolWidgets_, profileWidget, kProfileLayout);
    if (!VERIFY(profileWidget)) return;
    profileWidget->setLocalZOrder(kProfileZOrder);
    // The widget is placed by its lower edge: with a visible height of 1136 and a profile 200
    // high, it sits at y = 936 and its top touches the top of the screen.
    profileWidget->setPosition(0, visibleSize.height - profileWidget->getContentSize().height);
    BuildingController::getInstance()->setMainMenuTopHeight(
        static_cast<int32_t>(profileWidget->getContentSize().height));

    // The tutorial finds its targets under these keys. A key is stored even when the child is
    // missing, in which case its value is null.
    tutorialAnchors_["vip_btn"] = profileChild("Panel_4", __func__);
    tutorialAnchors_["hero_info_icon"] = profileChild("Button_chick", __func__);

    heroExpBar = dynamic_cast<engine::LoadingBar*>(profileChild("ProgressBar_57", __func__));
    if (heroExpBar) heroExpBar->setEnabled(false);
    fill(profileWidget,
         {Fill::shown("ProgressBar_57"), Fill::key("Label_38", "200501"), Fill::key("Label_48", "200502")});

    engine::Widget* goldPanel = profileChild("Panel_6", __func__);
    resourceMenuWidget = ResourceMenuWidget::create(std::vector<ResourceMenuWidget::Entry>{}, goldPanel,
                                                    ui_get_child_text(profileWidget, "Label_49"));
    if (resourceMenuWidget) addChild(resourceMenuWidget);
    // A null payload skips the building test in resetResource(), so the strip is built whatever
    // building changed last.
    resetResource(nullptr);

    resourceMenuButton = ui_get_child_widget(goldPanel, "Button_53");
    game::ui::hide(goldPanel, "Image_54");
    // Leaving here also leaves profileArmature unset. onGoldAnimation() tests the button for the
    // same reason.
    if (!VERIFY(resourceMenuButton)) return;
    profileArmature = game::ui::playArmature(resourceMenuButton, kProfileArmature,
                                             resourceMenuButton->getPosition() + Vec2(-4, 1), kProfileArmatureZOrder);
}

void NewMenuLayer::requestOwnLordInfo() {
    // The join reply brings the hero but not the lord's own record, whose power the profile shows: without this the
    // profile would stand at its blanks until the player opened their own profile. The reply lands in the record, and
    // the next pass of updateInfo shows it.
    GameUser* user = GameUser::getInstance();
    // Asks only when the record is missing, and only once the player's id is known, since the
    // request is made by that id.
    if (user->getLordInfo() || user->getId().empty()) return;
    UserManager::getInstance()->doGetLordInfo(user->getId());
}

void NewMenuLayer::requestStoreOffers() {
    // The store's banner over the bag, mail, quest, alliance and settings screens shows the featured gift bags, which
    // come with the store's list. Asked for only by the store, they would be known only after its first visit, and the
    // banner would come then and push every tile of those screens down: the player's next tap would land on another.
    UserManager::getInstance()->doGetExchangeList();
}

// Safe to repeat: each pass writes the current records into the existing widgets, and the VIP glow
// is looked up by its tag before one is added or removed.
void NewMenuLayer::updateInfo() {
    GameUser* user = GameUser::getInstance();
    // Holding the records in local shared pointers keeps them alive to the end of the pass.
    const std::shared_ptr<LordInfo> lord = user->getLordInfo();
    const std::shared_ptr<General> hero = user->getGeneral();
    // Lord, hero and widget are all needed. Until the lord's record has arrived even the hero's
    // level and experience stay as they were.
    if (!lord || !hero || !profileWidget) return;

    // The hero's head at home, captured (2), or dead or executed (3, 4).
    static constexpr const char* kHeads[] = {"Button_chick", "Button_chick1", "Button_chick2"};
    const int32_t status = hero->getStatus();
    // Status 3 or 4 picks "Button_chick2", 2 picks "Button_chick1", and any other value, such as
    // 0, falls back to "Button_chick". The result always points into kHeads, which is why
    // comparing pointers below is enough.
    const char* head = status == 3 || status == 4 ? kHeads[2] : status == 2 ? kHeads[1] : kHeads[0];
    // All three heads are set in each pass, so exactly one is meant to show and the one from an
    // earlier status is switched off.
    fill(profileWidget, {Fill::shown(kHeads[0], head == kHeads[0]), Fill::shown(kHeads[1], head == kHeads[1]),
                         Fill::shown(kHeads[2], head == kHeads[2]), Fill::hidden("Image_38"),
                         Fill::text("Label_60", std::to_string(hero->getLevel())),
                         Fill::percent("ProgressBar_57", hud::experiencePercent(hero->getEXP(), hero->getExpMax())),
                         Fill::text("Label_39", toThousandSeparatorString(static_cast<long long>(lord->getPower())))});
    // Follows the chosen head, so the member changes to another button when the status changes.
    heroHeadButton = ui_get_child_button(profileWidget, head);
    // Only the head at home gets the hero's own portrait. For the other two the string stays
    // empty, and the test below leaves their layout image in place.
    const std::string icon = head == kHeads[0] ? General::getGeneralIcon(hero->getHead()) : std::string();
    if (heroHeadButton && !icon.empty()) game::ui::doSetImage(heroHeadButton, icon);

    const std::shared_ptr<VipData> vip = user->getVipData();
    // The VIP record is separate from the others: without it the hero and power above are still
    // updated, and only the VIP part is left alone.
    if (!vip) return;
    fill(profileWidget,
         {Fill::text("Label_28", game::ui::getText("200500", "%d", vip->getLevel())), Fill::hidden("Image_39")});
    engine::Widget* vipButton = ui_get_child_widget(profileWidget, "Button_vip");
    if (!vipButton) return;
    // The tag marks the glow added by an earlier pass. Without this lookup every refresh would put
    // another armature on the button.
    engine::Node* glow = vipButton->getChildByTag(kVipGlowTag);
    if (vip->getActive() != 0) {
        // The glow already runs, so there is nothing to add. This leaves the whole method: a step
        // added after the VIP part would be skipped here.
        if (glow) return;
        const engine::Size size = vipButton->getContentSize();
        // Centred on the button and raised by 2: a button of 80 by 60 puts the glow at (40, 32).
        ArmatureWidget* armature =
            game::ui::playArmature(vipButton, kVipArmature, {size.width / 2, size.height / 2 + 2});
        if (!armature) return;
        armature->setScale(kVipGlowScale);
        // The tag is what lets the next pass find this glow, and remove it once the VIP status is
        // no longer active.
        armature->setTag(kVipGlowTag);
    } else if (glow) {
        glow->setVisible(false);
        glow->stopAllActions();
        glow->removeFromParent();
    }
}

// Rebuilds the resource strip. A building notification matters only if it is about the
// headquarters; callers that want the rebuild in any case pass null.
void NewMenuLayer::resetResource(engine::Payload payload) {
    if (payload) {
        const ValueMap& building = try_get_value_map(paramsOf(payload), "building");
        if (try_get_int_value(building, "itemid") != BuildingType::kHeadquarters) return;
    }
    resourceBarPanel = profileChild("Panel_3", __func__);
    if (!resourceBarPanel) return;
    // The old strip goes before the new one is added. Otherwise each change of a resource would
    // stack one more strip on the panel under the same tag.
    resourceBarPanel->removeChildByTag(kResourceStripTag);
    if (MarqueeWidget* strip = addResourceStrip(resourceBarPanel, {})) strip->setTag(kResourceStripTag);
}

// Passes null on purpose: this payload is not about a building, and the headquarters test could
// reject it.
void NewMenuLayer::onResourceTypeNumChange(engine::Payload) { resetResource(nullptr); }

// Notification handlers

void NewMenuLayer::onUserUpdated(engine::Payload) { updateInfo(); }

// Refreshes the panels first, then the count of completed tasks, and hands the payload on, since
// only the last call uses it.
void NewMenuLayer::onMainUIUpdated(engine::Payload payload) {
    updateMainUI();
    updateCompletedTaskNumber();
    onJoinAllianceRewardUpdated(payload);
}

void NewMenuLayer::onGoldAnimation(engine::Payload) {
    if (!resourceMenuButton) return;
    // Grows to 1.1 in 0.2 seconds and returns to 1.0 in 0.1. Both are absolute scales, so repeated
    // notifications do not make the button grow step by step.
    resourceMenuButton->runAction(engine::sequence(engine::scaleTo(0.2f, 1.1f), engine::scaleTo(0.1f, 1.0f)));
}

void NewMenuLayer::onGetRecommendAllianceUpdated(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    // A payload without an alliance leaves a window that is already open untouched.
    if (!isValueMap(params, "alliance")) return;
    auto alliance = std::make_shared<AllianceData>();
    alliance->fromValueMap(try_get_value_map(params, "alliance"));
    // Only one recommendation is open at a time. The pointer is cleared at once, so it does not
    // refer to the removed window if creating the next one fails.
    if (allianceRecommendWindow) {
        allianceRecommendWindow->removeFromParent();
        allianceRecommendWindow = nullptr;
    }
    allianceRecommendWindow = NewAllianceRecommendWindow::create(alliance);
    if (!allianceRecommendWindow) return;
    allianceRecommendWindow->setInviteUid(try_get_string_value(params, "invite_uid"));
    addChild(allianceRecommendWindow, kRecommendWindowZOrder);
    allianceRecommendWindow->setAnchorPoint(engine::anchors::kBottomLeft);
    allianceRecommendWindow->setPositionY(kRecommendWindowY);
}

void NewMenuLayer::onGetRecommendAllianceOnce(engine::Payload) {
    LocalDataManager::getInstance()->setJoinAllianceFirstPop(true);
}

void NewMenuLayer::onAllianceInvitationUpdated(engine::Payload payload) {
    // An invitation uses the same window as a recommendation, and is dropped when the player is
    // not in the new join process.
    if (isNewJoinAllianceProcess()) onGetRecommendAllianceUpdated(payload);
}

void NewMenuLayer::onCallAllianceHelpUpdated(engine::Payload payload) {
    // Only a reply whose flag is true is passed on. It goes out again as a general info event that
    // carries the actual event's name inside it.
    if (!try_get_bool_value(paramsOf(payload), "flag")) return;
    const ValueMap event{{"name", Value(note::kUiAllianceCallHelpSuccess)}, {"data", Value()}};
    MTNotificationQueue::getInstance()->postUINotification(note::kUiInfoEvent, &event);
}

void NewMenuLayer::OnImageResDataUpdated(engine::Payload) {
    const auto records = ActivityDataManager::getInstance()->getImageResDatas();
    for (const auto& [id, record] : records) {
        // Only records with status 1 are considered, and a download starts only if the
        // configuration has a row for the id with a non-empty file name.
        if (!record || record->getStatus() != 1) continue;
        const AvatarHallConfig::Ptr row = AvatarHallConfig::getAvatarHallConfig(record->getId());
        if (row && !row->getJson().empty()) ArmatureDownloadController::downloadArmature(row->getJson(), "", 0);
    }
}

void NewMenuLayer::onNewMailUpdate(engine::Payload) {}
void NewMenuLayer::onNewReportUpdate(engine::Payload) {}
void NewMenuLayer::onNewTaskCompleted(engine::Payload) {}
void NewMenuLayer::onPushFacebookLike(engine::Payload) {}

void NewMenuLayer::onGiftBagPushed(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    // A payload without an id is ignored; no bag is looked up under a default number.
    if (containsKey(params, "id")) doShowRichBag(try_get_int_value(params, "id"));
}

void NewMenuLayer::onPurchaseExPushed(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    if (containsKey(params, "id")) doShowPurchaseEx(try_get_string_value(params, "id"));
}

void NewMenuLayer::onGuideCartoonPlay(engine::Payload payload) {
    if (try_get_string_value(paramsOf(payload), "cartoon") == "jiesuo") showAllTips();
}

// Brings back what the guide kept off the screen. The quest icon setting is stored before
// initQuestPanel() runs, so the panel is built under the new setting.
void NewMenuLayer::onGuideHasFinished(engine::Payload) {
    setVisibleIf(cityBuffPanel, true);
    showKingdomBuffPanel(true);
    updateEvent();
    if (FunctionDesc::isOpen("sys_invite")) showAllianceRecommand();
    LocalDataManager::getInstance()->setUserShouldShowQuestIcon(true);
    initQuestPanel();
}

// Hides the menu's panels while buildings are moved. Each widget hidden here has its counterpart
// in onExitBuildingEditMode(); one added only here would stay hidden afterwards.
void NewMenuLayer::onEnterBuildingEditMode(engine::Payload) {
    // Set before the refresh and the follow-up calls below, so whatever reads the flag there
    // already sees the new mode.
    inBuildingEditMode = true;
    setVisibleIf(cityBuffPanel, false);
    setVisibleIf(kingdomBuffPanel, false);
    setVisibleIf(queuePanelWidget, false);
    setVisibleIf(onlinePrizeGiftWidget, false);
    setVisibleIf(firstPurchaseGiftWidget, false);
    setVisibleIf(casinoWidget, false);
    setVisibleIf(blogWidget, false);
    setVisibleIf(giftBagWidget, false);
    setVisibleIf(purchaseExWidget, false);
    setVisibleIf(allianceRecommendWindow, false);
    setVisibleIf(menuQuestWidget, false);
    setVisibleIf(taskPanel, false);
    updateMainUI();
    afterBuildingEditMode();
}

// Does not restore the earlier visibility but decides it anew: some panels always return, others
// depend on canShowAllTips() or on their own shown flag, such as giftBagShown.
void NewMenuLayer::onExitBuildingEditMode(engine::Payload) {
    inBuildingEditMode = false;
    setVisibleIf(cityBuffPanel, true);
    setVisibleIf(kingdomBuffPanel, true);
    setVisibleIf(queuePanelWidget, true);
    setVisibleIf(onlinePrizeGiftWidget, canShowAllTips("online_gift"));
    setVisibleIf(firstPurchaseGiftWidget, canShowAllTips(""));
    setVisibleIf(casinoWidget, canShowAllTips("casino"));
    setVisibleIf(blogWidget, canShowAllTips("blog"));
    setVisibleIf(giftBagWidget, giftBagShown);
    setVisibleIf(purchaseExWidget, purchaseExShown);
    setVisibleIf(allianceRecommendWindow, true);
    setVisibleIf(menuQuestWidget, true);
    setVisibleIf(taskPanel, canShowAllTips("") && LocalDataManager::getInstance()->isTaskGuideOn());
    // The chapter's entrance stands where the task panel does: while it shows, the panel stays hidden under it.
    onChapterDataChange(nullptr);
    updateMainUI();
    afterBuildingEditMode();
}

// Runs on entering as well as on leaving the mode. inBuildingEditMode has been set by then, and is
// what tells the two cases apart.
void NewMenuLayer::afterBuildingEditMode() {
    tryShowJoinAlliance();
    tryShowRate();
    tryShowFbGold();
    tryShowDingyue();
}

void NewMenuLayer::onFirstPurchaseStatusUpdated(engine::Payload) { initFirstPurchaseGift(); }
void NewMenuLayer::onFirstPurchaseRewardClaimed(engine::Payload) { initFirstPurchaseGift(); }

// True only if the payload names the resource being waited for. The key is tested first because a
// missing id might otherwise equal a pending name that was never set.
bool NewMenuLayer::isPendingResource(engine::Payload payload, const std::string& pending) {
    const ValueMap& params = paramsOf(payload);
    return containsKey(params, "id") && try_get_string_value(params, "id") == pending;
}

// Downloads meant for other widgets arrive here too and are filtered out by id. The pending flag
// is cleared before the bag is tried, so tryShowRichBag() does not find it still waiting.
void NewMenuLayer::onGiftBagResourceDownloaded(engine::Payload payload) {
    if (!isPendingResource(payload, pendingRichBagResource)) return;
    richBagPending = false;
    tryShowRichBag();
}

void NewMenuLayer::onGiftWindowResourceDownloaded(engine::Payload payload) {
    if (!isPendingResource(payload, pendingRichWindowResource)) return;
    richWindowPending = false;
    tryShowRichWindow();
}

void NewMenuLayer::onPEResourceDownloaded(engine::Payload payload) {
    if (!isPendingResource(payload, pendingPurchaseExResource)) return;
    purchaseExPending = false;
    tryShowPurchaseEx();
}

// This handler and the ones below keep no pending flag of their own to clear; matching the stored
// resource name is the whole condition.
void NewMenuLayer::onCheckinResourceDownloaded(engine::Payload payload) {
    if (isPendingResource(payload, pendingCheckinResource)) tryShowCheckinReward();
}
void NewMenuLayer::onLIResourceDownloaded(engine::Payload payload) {
    if (isPendingResource(payload, pendingLimitInviteResource)) tryShowLimitInvite();
}
void NewMenuLayer::onRRResourceDownloaded(engine::Payload payload) {
    if (isPendingResource(payload, pendingRecallRewardResource)) tryShowRecallReward();
}
void NewMenuLayer::onRBResourceDownloaded(engine::Payload payload) {
    if (isPendingResource(payload, pendingRecallBackResource)) tryShowRecallBack();
}
void NewMenuLayer::onZPResourceDownloaded(engine::Payload payload) {
    if (isPendingResource(payload, pendingZhuanpanResource)) tryShowZhuanpan();
}
void NewMenuLayer::onTRResourceDownloaded(engine::Payload payload) {
    if (isPendingResource(payload, pendingTreasureResource)) tryShowTreasure();
}
void NewMenuLayer::onADResourceDownloaded(engine::Payload payload) {
    if (isPendingResource(payload, pendingAdRewardResource)) tryShowAdReward();
}

// With the switch closed, a foreign kingdom whose record has a status other than 1 does not get
// the entrance. The player's own server passes, and so does a kingdom without a record. An early
// return changes nothing, so the widget keeps its previous state and tag.
void NewMenuLayer::onEnterServerMapShow(engine::Payload payload) {
    const int32_t serverId = try_get_int_value(paramsOf(payload), "id");
    if (!serverMapEnterWidget) return;
    if (!FunctionDesc::isOpen("server_map_enter") && serverId != GameUser::getInstance()->getWorldServerId()) {
        const auto kingdom = WorldDataManager::getInstance()->getWorldServerData(serverId);
        if (kingdom && kingdom->getKingdomStatus() != 1) return;
    }
    serverMapEnterWidget->setVisible(true);
    // The tag carries the server id to onMapTileUpdated(), which uses it as the target of the
    // jump. Using the tag for something else would send the player to the wrong kingdom.
    serverMapEnterWidget->setTag(serverId);
}

void NewMenuLayer::onEnterServerMapHide(engine::Payload) { setVisibleIf(serverMapEnterWidget, false); }

void NewMenuLayer::onMapTileUpdated(engine::Payload) {
    // Map tiles update often; only the first update after the flag was set causes the jump. The
    // flag is cleared before the jump, so updates that follow it do not repeat it.
    if (!goToKingdomCentrePending) return;
    goToKingdomCentrePending = false;
    // Without the entrance widget the server id is 0.
    const int32_t serverId = serverMapEnterWidget ? serverMapEnterWidget->getTag() : 0;
    WorldController::getInstance()->goToTile({kKingdomCentreX, kKingdomCentreY, static_cast<float>(serverId)});
}

void NewMenuLayer::onShowJoinAllianceRewardEffect(engine::Payload) {
    // Plays the effect once for each time the flag is set; further notifications find it cleared.
    if (!joinAllianceRewardPending) return;
    joinAllianceRewardPending = false;
    showJoinAllianceRewardEffect();
}

void NewMenuLayer::onTaskPanelShowOrHide(engine::Payload) {
    if (!taskPanel) return;
    const bool guideOn = LocalDataManager::getInstance()->isTaskGuideOn();
    taskPanel->setVisible(guideOn);
    setVisibleIf(taskPanelArmature, taskPanel->isVisible() && guideOn);
    // Called last because the chapter's entrance shares the panel's place and has the final say on
    // whether the panel shows.
    onChapterDataChange(nullptr);
}

void NewMenuLayer::onShowFacebookFeedDialog(engine::Payload) {
    MainScene* scene = getMainScene();
    // Outside the main scene, or while it has no city layer, the request is dropped rather than
    // kept for later.
    if (auto* city = scene ? dynamic_cast<VillageLayer*>(scene->getVillageLayer()) : nullptr) {
        city->setFeedDialogPending(true);
    }
}

// The widget is only hidden, not removed from its parent; clearing the pointer makes the menu
// forget it.
void NewMenuLayer::onRateOk(engine::Payload) {
    setVisibleIf(rateWidget, false);
    rateWidget = nullptr;
}

void NewMenuLayer::onTaskListUpdated(engine::Payload) { updateTaskInfo(); }

void NewMenuLayer::onEventKingdomBattleInfos(engine::Payload) { kingdomBattleInfosReceived = true; }

// Recorded twice: in the menu's own flag and in the world data, where code outside this layer can
// read it.
void NewMenuLayer::onEventKingdomBattleCheckCloseUpView(engine::Payload) {
    kingdomBattleCloseUpSeen = true;
    WorldDataManager::getInstance()->kingdomBattleViewReady = true;
}

// Three triggers lead here, but only kEventScore508000 has an effect, and only if both the id and
// the flag of the payload name it.
void NewMenuLayer::onFinishClickTriggerOkCallback(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    if (try_get_string_value(params, "id") != guide::trigger::kEventScore508000) return;
    if (try_get_string_value(params, "flag") != guide::trigger::kEventScore508000) return;
    triggerGuidePending = true;
    // The pending flag above is set in any case; this one becomes true only while the trigger
    // still has runs left.
    clickTriggerDone = triggerHasRunsLeft(guide::trigger::kEventScore508000);
}

void NewMenuLayer::onCloseKingdomBattleViewCallback(engine::Payload) { kingdomBattleViewClosed = true; }

void NewMenuLayer::onGetTameBullOXDataInfoCallback(engine::Payload) {
    canContinueTameBullGuide = UserDataManager::getInstance()->isCanContiueTameBullOXGuide();
}

void NewMenuLayer::onForceNewUserGuideUpdateStepCallback(engine::Payload) { tryStartTameBullOXGuide(false); }

// Resumes the tame-bull guide where the stored progress left it. Players still in the new-user
// tutorial are passed over, as are those without a record or with the switch closed.
void NewMenuLayer::initCheckTameBullOXGuideSomething() {
    if (isNewUser) return;
    UserDataManager* users = UserDataManager::getInstance();
    const std::shared_ptr<TameBullOXData> bull = users->tameBullOXData;
    if (!bull || !tameBullTriggerOpen) return;
    canContinueTameBullGuide = users->isCanContiueTameBullOXGuide();
    if (bull->getOX_status() > 0) {
        // The position is stored as text. Empty or non-numeric text reads as 0, which is below 1
        // and so takes the branch that sends step "1".
        const double position = std::strtod(bull->getOX_bullox_pos().c_str(), nullptr);
        if (position < 1) {
            UserManager::getInstance()->doCatchTameBullOXMode(1, "1");
        } else if (bull->getOX_status() == 2 && position == 1) {
            const auto monster = ConfigManager::getInstance()->getDataConfig("new_monster");
            const int32_t points = monster ? static_cast<int32_t>(monster->getValue("k1")) : 0;
            // The test for points above 0 matters when the configuration is missing: a threshold
            // of 0 would let everybody through. With a threshold of 50, a bull with 50 training
            // points and no product yet qualifies, one with 49 does not.
            if (points > 0 && bull->getOX_pro_resource() < 1 && bull->getOX_train_points() >= points) {
                if (const auto work = ConfigManager::getInstance()->getDataConfig("new_monster_work")) {
                    // Step "2" is sent only after the product has been requested, and neither is
                    // sent if the work configuration is missing.
                    UserManager::getInstance()->doAfterTameBullOXProductResource(
                        static_cast<int32_t>(work->getValue("k2")));
                    UserManager::getInstance()->doCatchTameBullOXMode(1, "2");
                }
            }
        }
    }
    // Reached whatever the progress above was. The argument is true for this start from init() and
    // false for the one from a notification.
    tryStartTameBullOXGuide(true);
}

// Touch chain

void NewMenuLayer::editBoxEditingDidBegin(engine::EditBox*) {}
void NewMenuLayer::editBoxEditingDidEnd(engine::EditBox*) {}
void NewMenuLayer::editBoxTextChanged(engine::EditBox*, const std::string&) {}
void NewMenuLayer::editBoxReturn(engine::EditBox*) {}

// The fields are keyed by position: "0" the kind, "1" the class, "2" the event, and "3" only if
// there is extra text. Because the type is taken from *this, a derived layer logs its own name.
void NewMenuLayer::logClickEvent(const std::string& event, const std::string& extra) {
    ValueMap params{{"0", Value("click")}, {"1", Value(runtimeTypeName(typeid(*this)))}, {"2", Value(event)}};
    if (!extra.empty()) params["3"] = Value(extra);
    VAZIZO::getInstance()->logEventByWebsocket(params);
}
