#include <algorithm>

#include "Classes/Config/AbPlanConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/CityMiniEventConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/ui/Text.h"
#include "Classes/Constants/ui/WidgetUtil.h"
#include "Classes/Constants/ui/Widgets.h"
#include "Classes/Controller/PopupEffectController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Quest/QuestData.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Menu/NewMenuLayer.h"
#include "Classes/View/Menu/NewMenuLayerParts.h"
#include "Classes/View/Menu/Queue/QueuePanelWidget.h"
#include "Classes/View/Menu/Queue/SystemNoticeWidget.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Scene/ProgressTimer.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/Text.h"

using engine::Vec2;
using hud::setVisibleIf;

namespace {

constexpr const char* kSidePanelLayout = "new/interface_new_09_1";
constexpr const char* kEventPanelLayout = "new/interface_new_08_1";
constexpr const char* kTaskPanelLayout = "new/interface_new_03_1";
constexpr const char* kMiniEventLayout = "new/guide_006_1";
constexpr const char* kWorldDistanceLayout = "new/world_map_32_1";
constexpr const char* kMiniEventRing = "chapter_7.png";
constexpr const char* kMiniEventParticle = "ui/new/et_chongzhi_01.plist";
constexpr const char* kUnlockCartoon = "jiesuo";
constexpr int32_t kQueuePanelZOrder = 10;
constexpr int32_t kNoticeZOrder = 41;
constexpr int32_t kTaskPanelZOrder = 100;
constexpr int32_t kTaskGlowZOrder = 99;
constexpr Vec2 kTaskPanelPosition{0, 150};
constexpr Vec2 kTaskGlowPosition{314, 186};
constexpr int32_t kGoldResource = 600005;
constexpr Vec2 kJoinRewardFrom{305, 290};

/// A side panel of the city: where it hangs and which of its four parts it shows.
struct SidePanel {
    engine::Widget* NewMenuLayer::*member;
    const char* layout;
    Vec2 anchor;
    float x;
    /// Below the top of the layer when `fromTop`, else from the bottom.
    float y;
    bool fromTop;
    /// The y on a short screen; 0 keeps `y`.
    float shortY;
    std::initializer_list<const char*> parts;
    bool hidden;
};

/// The panels in the order they are made. The march panel hangs below the city buff panel.
const SidePanel kSidePanels[] = {
    {&NewMenuLayer::cityBuffPanel, kSidePanelLayout, engine::anchors::kTopLeft, 555, 275, true, 0, {"Panel_1"}, false},
    {&NewMenuLayer::kingdomBuffPanel,
     kSidePanelLayout,
     engine::anchors::kTopLeft,
     555,
     355,
     true,
     515,
     {"Panel_4"},
     false},
    {&NewMenuLayer::marchPanel,
     kSidePanelLayout,
     engine::anchors::kTopLeft,
     555,
     355,
     true,
     0,
     {"Panel_1", "Panel_2"},
     true},
    {&NewMenuLayer::eventPanel, kEventPanelLayout, engine::anchors::kBottomLeft, 500, 380, false, 300, {}, false},
    {&NewMenuLayer::alarmPanel,
     kSidePanelLayout,
     engine::anchors::kBottomLeft,
     555,
     315,
     false,
     233,
     {"Panel_2", "Panel_3"},
     true},
    {&NewMenuLayer::allianceHelpPanel,
     kSidePanelLayout,
     engine::anchors::kBottomLeft,
     555,
     235,
     false,
     170,
     {"Panel_2", "Panel_3"},
     true},
};
constexpr const char* kSidePanelParts[] = {"Panel_1", "Panel_2", "Panel_3", "Panel_4"};
constexpr float kMarchPanelBelowCityBuff = 80;

/// The first city mini-event in that state, or null.
std::shared_ptr<CityMiniEventData> miniEventWithStatus(int32_t status) {
    for (const auto& event : QuestDataManager::getInstance()->cityMiniEventDatas) {
        if (event && event->getEventStatus() == status) return event;
    }
    return nullptr;
}

float topOf(const engine::Node* node) { return node->getPositionY() + node->getContentSize().height; }

}  // namespace

// Gates

bool NewMenuLayer::canShowFunctionByABPlan(const std::string& name) {
    const std::string& plan = GameUser::getInstance()->getAbPlan();
    if (name.empty() || plan.empty()) return true;
    const AbPlanConfig::Ptr row = AbPlanConfig::getAbPlanConfig(name);
    if (!row) return true;
    int32_t waits = 0;
    if (plan == "a") {
        waits = row->getAPlan();
    } else if (plan == "b") {
        waits = row->getBPlan();
    }
    if (waits == 0) return true;
    const auto& events = QuestDataManager::getInstance()->cityMiniEventDatas;
    return std::any_of(events.begin(), events.end(), [&](const auto& event) {
        if (!event || event->getEventStatus() != 3) return false;
        const CityMiniEventConfig::Ptr config = CityMiniEventConfig::getCityMiniEventConfig(event->getEventId());
        return config && config->getFunctionDone() == name;
    });
}

bool NewMenuLayer::canShowAllTips(const std::string& name) {
    if (!animationShown) return true;
    if (!unlockGuideDone) return false;
    return TutorialUIManager::getInstance()->isGuideDone(unlockGuideId) && canShowFunctionByABPlan(name);
}

bool NewMenuLayer::isCheckChapterCanShow() {
    return tipsTypeOn && !QuestDataManager::getInstance()->isAllChapterComplete();
}

bool NewMenuLayer::isShowUI() { return QuestDataManager::getInstance()->getCurrentChapterQuestGrade() > 2; }

void NewMenuLayer::showKingdomBuffPanel(bool show) {
    const bool any = !ActivityDataManager::getInstance()->kingdomBuffDatas.empty();
    setVisibleIf(kingdomBuffPanel, any && show);
    setVisibleIf(kingdomBuffButton, any && show);
}

// Side panels

void NewMenuLayer::initAds() {
    const float height = getContentSize().height;
    const bool shortScreen = hud::isShortScreen(visibleSize.height);
    for (const SidePanel& side : kSidePanels) {
        engine::Widget*& panel = this->*side.member;
        addPoolWidget(this, &poolWidgets_, panel, side.layout);
        if (!VERIFY(panel)) continue;
        panel->setAnchorPoint(side.anchor);
        float y = shortScreen && side.shortY > 0 ? side.shortY : side.fromTop ? height - side.y : side.y;
        float x = side.x;
        if (side.member == &NewMenuLayer::marchPanel && cityBuffPanel) {
            x = cityBuffPanel->getPositionX();
            y = cityBuffPanel->getPositionY() - kMarchPanelBelowCityBuff;
        }
        panel->setPosition(x, y);
        if (side.parts.size() > 0) {
            for (const char* part : kSidePanelParts) {
                const bool shown =
                    std::find(side.parts.begin(), side.parts.end(), std::string_view(part)) != side.parts.end();
                game::ui::setVisible(panel, part, shown);
            }
        }
        if (side.hidden) panel->setVisible(false);
    }
    cityBuffButton = ui_get_child_button(cityBuffPanel, "Button_1");
    kingdomBuffButton = ui_get_child_button(kingdomBuffPanel, "Button_2");
    alarmIcon = ui_get_child_widget(alarmPanel, "Image_p");
    if (auto* marchIcon = ui_get_child_imageview(marchPanel, "Image_icon")) marchIcon->loadTexture("armies_icon");
    if (auto* helpIcon = ui_get_child_imageview(allianceHelpPanel, "Image_p")) helpIcon->loadTexture("wt_help_icon");
    tutorialAnchors_["button_citybuff_gatebtn"] = cityBuffPanel;
    tutorialAnchors_["event_panel"] = eventPanel;

    showKingdomBuffPanel(true);

    for (const auto& [id, step] : NewTutorialConfig::getNewTutorialConfigs()) {
        if (step && step->getType() == 0 && step->isCartoon() && step->getCartoon() == kUnlockCartoon) {
            unlockGuideId = step->getId();
            break;
        }
    }
    unlockGuideDone = TutorialUIManager::getInstance()->isGuideDone(unlockGuideId);

    // The subscription button is made later in the set-up; before that there is nothing to show or hide.
    if (NewTutorialConfig::isInNewUserTutorial()) {
        setVisibleIf(cityBuffPanel, false);
        showKingdomBuffPanel(false);
        setVisibleIf(eventPanel, false);
        // TODO(DingyueWidget): setVisibleIf(dingyueWidget, false);
    } else {
        setVisibleIf(cityBuffPanel, true);
        showKingdomBuffPanel(true);
        setVisibleIf(eventPanel, canShowFunctionByABPlan("event"));
        // TODO(DingyueWidget): setVisibleIf(dingyueWidget, canShowFunctionByABPlan("gold_club"));
    }
    if (!isCheckChapterCanShow() && taskPanel) {
        taskPanel->setVisible(canShowAllTips("") && LocalDataManager::getInstance()->isTaskGuideOn());
    }
}

// The second stage's widgets

void NewMenuLayer::initQueuePanel() {
    if (queuePanelWidget || !profileWidget) return;
    queuePanelWidget = QueuePanelWidget::create();
    if (!VERIFY(queuePanelWidget)) return;
    queuePanelWidget->setAnchorPoint(engine::anchors::kBottomLeft);
    const float base = profileWidget->getPositionY();
    queuePanelWidget->setBaseHeight(base);
    queuePanelWidget->setPosition(0, base - queuePanelWidget->getContentSize().height);
    addChild(queuePanelWidget, kQueuePanelZOrder);
}

void NewMenuLayer::initGiftBagWidget() {
    // TODO(MenuGiftBagWidget): if (giftBagWidget) return; giftBagWidget = MenuGiftBagWidget::create(); giftBagWidget->setVisible(false); giftBagWidget->setPosition(getContentSize().width - giftBagWidget->getContentSize().width, getContentSize().height - giftBagWidget->getContentSize().height - 130); addChild(giftBagWidget, kPromotionZOrder);
}

void NewMenuLayer::initPurchaseExWidget() {
    // TODO(MenuPurchaseExWidget): if (purchaseExWidget) return; purchaseExWidget = MenuPurchaseExWidget::create(); purchaseExWidget->setVisible(false); purchaseExWidget->setPosition(0, purchaseExWidget->getContentSize().height + 150 + 55); addChild(purchaseExWidget, kPromotionZOrder);
}

void NewMenuLayer::initLimitInviteWidget() {
    // TODO(MenuLimitInviteWidget): limitInviteWidget = MenuLimitInviteWidget::create(); limitInviteWidget->setVisible(false); limitInviteWidget->setPosition(limitInviteWidget->getContentSize().width - 20, 230); addChild(limitInviteWidget, kPromotionZOrder);
}

void NewMenuLayer::initCheckinRewardWidget() {
    // TODO(MenuCheckinRewardWidget): checkinRewardWidget = MenuCheckinRewardWidget::create(); checkinRewardWidget->setVisible(false); checkinRewardWidget->setPosition(2 * checkinRewardWidget->getContentSize().width - 20, 230); addChild(checkinRewardWidget, kPromotionZOrder);
}

void NewMenuLayer::initAdRewardWidget() {
    // TODO(MenuAdRewardWidget): adRewardWidget = MenuAdRewardWidget::create(); adRewardWidget->setVisible(false); adRewardWidget->setPosition(2 * adRewardWidget->getContentSize().width - 20, 230); addChild(adRewardWidget, kPromotionZOrder);
}

void NewMenuLayer::initRecallRewardWidget() {
    // TODO(MenuRecallRewardWidget): recallRewardWidget = MenuRecallRewardWidget::create(); recallRewardWidget->setVisible(false); recallRewardWidget->setPosition(recallRewardWidget->getContentSize().width - 20, 230); addChild(recallRewardWidget, kPromotionZOrder);
}

void NewMenuLayer::initRecallBackWidget() {
    // TODO(MenuRecallBackWidget): recallBackWidget = MenuRecallBackWidget::create(); recallBackWidget->setVisible(false); recallBackWidget->setPosition(recallBackWidget->getContentSize().width - 20, 230); addChild(recallBackWidget, kPromotionZOrder);
}

void NewMenuLayer::initMiniGameWidget() {
    // TODO(MenuMiniGameWidget): miniGameWidget = MenuMiniGameWidget::create(); miniGameWidget->setVisible(false); miniGameWidget->setPosition(miniGameWidget->getContentSize().width - 20, 230); addChild(miniGameWidget, kPromotionZOrder);
}

void NewMenuLayer::initZhuanpanWidget() {
    // TODO(MenuZhuanpanWidget): zhuanpanWidget = MenuZhuanpanWidget::create(); zhuanpanWidget->setVisible(false); zhuanpanWidget->setPosition(zhuanpanWidget->getContentSize().width - 20, 230); addChild(zhuanpanWidget, kPromotionZOrder);
}

void NewMenuLayer::initTreasureWidget() {
    // TODO(MenuTreasureWidget): treasureWidget = MenuTreasureWidget::create(); treasureWidget->setVisible(false); treasureWidget->setPosition(treasureWidget->getContentSize().width - 20, 230); addChild(treasureWidget, kPromotionZOrder);
    if (ActivityDataManager::getInstance()->getTreasureData() &&
        !RechargeDataManager::getInstance()->specialBagIds.contains("buy_treasure")) {
        UserManager::getInstance()->doGetSpecialGiftbag({"buy_treasure"});
    }
}

void NewMenuLayer::initDingyueWidget() {
    // TODO(DingyueWidget): dingyueWidget = DingyueWidget::create(); dingyueWidget->setVisible(false); dingyueWidget->setPosition(530, hud::isShortScreen(visibleSize.height) ? 345 : 460); addChild(dingyueWidget, kPromotionZOrder);
}

void NewMenuLayer::initSystemNoticeWidget() {
    if (systemNoticeWidget) return;
    systemNoticeWidget = SystemNoticeWidget::create();
    if (!VERIFY(systemNoticeWidget)) return;
    const engine::Size own = systemNoticeWidget->getContentSize();
    systemNoticeWidget->setPosition((getContentSize().width - own.width) / 2, getContentSize().height - 270);
    addChild(systemNoticeWidget, kNoticeZOrder);
}

void NewMenuLayer::initWorldDistanceWidget() {
    worldDistanceWidget = nullptr;
    addPoolWidget(this, &poolWidgets_, worldDistanceWidget, kWorldDistanceLayout);
    if (!VERIFY(worldDistanceWidget)) return;
    worldDistanceWidget->setAnchorPoint({1.0f, 0.5f});
    worldDistanceWidget->setPosition(0, 0);
    worldDistanceWidget->setVisible(false);
}

void NewMenuLayer::initUIAnimation() {
    uiAnimations.clear();
    for (const auto& [id, row] : BuildingConfigManager::getInstance()->getCityAnimationConfigs()) playUIAnimation(id);
}

// The city mini-event badge

void NewMenuLayer::initCityMiniEventCooldownWidget() {
    addPoolWidget(this, &poolWidgets_, miniEventCooldownWidget, kMiniEventLayout);
    if (!VERIFY(miniEventCooldownWidget)) return;
    miniEventCooldownWidget->setAnchorPoint(engine::anchors::kTopLeft);
    miniEventCooldownWidget->setVisible(false);
    miniEventCooldownWidget->setPosition(-10, getContentSize().height - 355);
    miniEventCooldownWidget->setOpacity(0);
    if (rebuildMiniEventTimer()) miniEventCooldownWidget->setVisible(true);
}

bool NewMenuLayer::rebuildMiniEventTimer() {
    const std::shared_ptr<CityMiniEventData> event = miniEventWithStatus(2);
    if (!event || !miniEventCooldownWidget) return false;
    engine::Widget* panel = ui_get_child_widget(miniEventCooldownWidget, "Panel_1");
    engine::Widget* ring = ui_get_child_widget(panel, "Image_2");
    if (!VERIFY(panel && ring)) return false;
    ring->setVisible(false);
    if (miniEventCooldownTimer) miniEventCooldownTimer->removeFromParent();
    miniEventCooldownTimer = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName(kMiniEventRing));
    if (!VERIFY(miniEventCooldownTimer)) return false;
    miniEventCooldownTimer->setType(engine::ProgressTimer::Type::Radial);
    miniEventCooldownTimer->setPosition(ring->getPosition());
    miniEventCooldownTimer->setTag(static_cast<int32_t>((event->getEndTime() - event->getStartTime()) / 1000));
    panel->addChild(miniEventCooldownTimer);
    if (event->getEndTime() < hud::serverMilliseconds()) {
        miniEventCooldownTimer->setVisible(false);
        game::ui::show(panel, "Image_3");
        game::ui::setText(panel, "Label_3", "B100058");
    } else {
        miniEventCooldownTimer->setVisible(true);
        miniEventCooldownTimer->setDataIndex(event->getEndTime());
    }
    return true;
}

void NewMenuLayer::showCityMiniEventCooldownParticle(Vec2 position) {
    if (!miniEventCooldownWidget) return;
    if (!miniEventParticle) {
        miniEventParticle = engine::ParticleSystem::create(kMiniEventParticle);
        if (!VERIFY(miniEventParticle)) return;
        addChild(miniEventParticle, miniEventCooldownWidget->getLocalZOrder() + 1);
    }
    miniEventParticle->setPosition(position);
    miniEventParticle->setVisible(true);
    const Vec2 badge = miniEventCooldownWidget->getPosition();
    const float badgeHeight = miniEventCooldownWidget->getContentSize().height;
    miniEventParticle->runAction(engine::sequence(
        engine::delay(0.3f), engine::moveTo(2.0f, {badge.x, badge.y - badgeHeight}), engine::call([this] {
            miniEventParticle->setVisible(false);
            rebuildMiniEventTimer();
            miniEventCooldownWidget->setVisible(true);
            miniEventCooldownWidget->runAction(engine::fadeIn(2.0f));
        })));
}

// The opening animation's widgets

void NewMenuLayer::initTaskPanel() {
    if (taskPanel) return;
    addPoolWidget(this, &poolWidgets_, taskPanel, kTaskPanelLayout, kTaskPanelPosition);
    if (!VERIFY(taskPanel)) return;
    taskPanel->setLocalZOrder(kTaskPanelZOrder);
    const bool shown = canShowAllTips("") && LocalDataManager::getInstance()->isTaskGuideOn();
    taskPanel->setVisible(shown);
    taskPanelArmature = ArmatureWidget::create("ani_task_01");
    if (taskPanelArmature) {
        taskPanelArmature->setPosition(kTaskGlowPosition);
        taskPanelArmature->play("stand", engine::ArmatureAnimation::kAsInData, 1);
        taskPanelArmature->setVisible(shown);
        addChild(taskPanelArmature, kTaskGlowZOrder);
    }
    game::ui::setText(taskPanel, "Label_3", "200508");
    if (auto* clip = ui_get_child_layout(taskPanel, "Panel_6")) {
        // The engine's panels clip by scissor; the task text is left unclipped.
        clip->setClippingEnabled(false);
    }
    taskPanelText = ui_get_child_text(taskPanel, "Label_4");
    hud::setTextIfChanged(taskPanelText, "");
    tutorialAnchors_["task_panel"] = taskPanel;
}

void NewMenuLayer::initChapterQuestWidget() {
    if (chapterQuestWidget || !isCheckChapterCanShow() || !taskPanel) return;
    // TODO(NewChapterGuestGateWidget): chapterQuestWidget = NewChapterGuestGateWidget::create(); chapterQuestWidget->setData({5, taskPanel->getPositionY() + taskPanel->getContentSize().height / 2}); addChild(chapterQuestWidget, kPromotionZOrder); chapterQuestWidget->setVisible(false); chapterQuestWidget->setPositionY(topOf(taskPanel));
    onChapterDataChange(nullptr);
}

void NewMenuLayer::onChapterDataChange(engine::Payload) {
    if (!chapterQuestWidget || !isCheckChapterCanShow()) return;
    const bool inCity = isVillageMode();
    const bool guideOn = LocalDataManager::getInstance()->isTaskGuideOn();
    if (QuestDataManager::getInstance()->isAllChapterComplete()) {
        setVisibleIf(taskPanel, inCity && guideOn);
        setVisibleIf(taskPanelArmature, inCity && guideOn);
        setVisibleIf(taskArmature, inCity && guideOn);
        // TODO(NewChapterGuestGateWidget): chapterQuestWidget->setVisible(false);
        return;
    }
    if (QuestDataManager::getInstance()->getChapterQuestData().empty()) return;
    setVisibleIf(taskPanel, false);
    const bool gateShown = inCity && guideOn && isCheckChapterCanShow();
    // TODO(NewChapterGuestGateWidget): chapterQuestWidget->setVisible(gateShown); if (taskPanel) chapterQuestWidget->setPositionY(taskPanel->getPositionY());
    if (gateShown) {
        setVisibleIf(taskPanel, false);
        setVisibleIf(taskPanelArmature, false);
        setVisibleIf(taskArmature, false);
    }
}

void NewMenuLayer::initOnlinePrizeGift() {
    if (onlinePrizeGiftWidget || !taskPanel) return;
    // TODO(OnlinePrizeGiftWidget): onlinePrizeGiftWidget = OnlinePrizeGiftWidget::create(); onlinePrizeGiftWidget->setAnchorPoint(engine::anchors::kBottomLeft); onlinePrizeGiftWidget->setPosition(0, topOf(taskPanel)); onlinePrizeGiftWidget->setVisible(canShowAllTips("online_gift")); onlinePrizeGiftWidget->setEnabled(false); onlinePrizeGiftWidget->setTouchEnabled(false); addChild(onlinePrizeGiftWidget, kPromotionZOrder); tutorialAnchors_["online_gift_panel"] = onlinePrizeGiftWidget;
}

void NewMenuLayer::initFirstPurchaseGift() {
    if (NewTutorialConfig::isInNewUserTutorial()) return;
    const auto data = UserDataManager::getInstance()->getFirstPurchaseGiftData();
    if (!data || !data->canShowAnimation()) {
        // TODO(FirstPurchaseGiftWidget): if (firstPurchaseGiftWidget) firstPurchaseGiftWidget->removeFromParent();
        firstPurchaseGiftWidget = nullptr;
        return;
    }
    if (firstPurchaseGiftWidget) return;
    // TODO(FirstPurchaseGiftWidget): firstPurchaseGiftWidget = FirstPurchaseGiftWidget::create(); firstPurchaseGiftWidget->setAnchorPoint(engine::anchors::kBottomLeft); firstPurchaseGiftWidget->setPosition(0, firstPurchaseButtonY()); firstPurchaseGiftWidget->setVisible(canShowAllTips("")); addChild(firstPurchaseGiftWidget, kPromotionZOrder);
}

void NewMenuLayer::initCasinoWidget() {
    // TODO(CasinoMenuWidget): if (casinoWidget) return; casinoWidget = CasinoMenuWidget::create(); casinoWidget->setAnchorPoint(engine::anchors::kBottomLeft); casinoWidget->setPosition(350, 230); casinoWidget->setVisible(canShowAllTips("casino")); casinoWidget->setEnabled(false); casinoWidget->setTouchEnabled(false); addChild(casinoWidget, kPromotionZOrder);
}

void NewMenuLayer::initBlogWidget() {
    // TODO(BlogMenuWidget): if (blogWidget) return; blogWidget = BlogMenuWidget::create(); blogWidget->setAnchorPoint(engine::anchors::kBottomLeft); blogWidget->setPosition(0, 450); blogWidget->setVisible(canShowAllTips("blog")); blogWidget->setEnabled(false); blogWidget->setTouchEnabled(false); addChild(blogWidget, kPromotionZOrder);
}

void NewMenuLayer::initFacebookLikeWidget() {
    // TODO(FacebookLikeMenuWidget): if (facebookLikeWidget) return; facebookLikeWidget = FacebookLikeMenuWidget::create(); facebookLikeWidget->setAnchorPoint(engine::anchors::kBottomLeft); facebookLikeWidget->setPosition(0, 525); facebookLikeWidget->setVisible(canShowAllTips("")); facebookLikeWidget->setEnabled(false); facebookLikeWidget->setTouchEnabled(false); addChild(facebookLikeWidget, kPromotionZOrder);
}

float NewMenuLayer::firstPurchaseButtonY() const {
    // Above the online prize button; without it, above the task panel, or where the panel will stand.
    // TODO(OnlinePrizeGiftWidget): if (onlinePrizeGiftWidget) return topOf(onlinePrizeGiftWidget);
    return taskPanel ? topOf(taskPanel) : kTaskPanelPosition.y;
}

float NewMenuLayer::onDemandButtonY() const {
    // Placed above the task panel's height; before the panel exists, above where it will stand.
    return (taskPanel ? taskPanel->getContentSize().height : 0) + kTaskPanelPosition.y;
}

void NewMenuLayer::initFBGoldWidget() {
    // TODO(MenuFbGoldWidget): if (fbGoldWidget) return; fbGoldWidget = MenuFbGoldWidget::create(); fbGoldWidget->setVisible(false); fbGoldWidget->setPosition(2 * fbGoldWidget->getContentSize().width - 20, onDemandButtonY()); addChild(fbGoldWidget, kPromotionZOrder);
}

void NewMenuLayer::initRateWidget() {
    // TODO(MenuRateWidget): if (rateWidget) return; rateWidget = MenuRateWidget::create(); rateWidget->setVisible(false); rateWidget->setPosition(2 * rateWidget->getContentSize().width - 20, onDemandButtonY()); addChild(rateWidget, kPromotionZOrder);
}

void NewMenuLayer::initJoinAllianceWidget() {
    if (joinAllianceWidget || !taskPanel) return;
    // TODO(MenuJoinAllianceWidget): joinAllianceWidget = MenuJoinAllianceWidget::create(); joinAllianceWidget->setVisible(false); joinAllianceWidget->setPosition(2 * joinAllianceWidget->getContentSize().width - 20, onDemandButtonY()); addChild(joinAllianceWidget, kPromotionZOrder);
}

void NewMenuLayer::showJoinAllianceRewardEffect() {
    if (!joinAllianceReward || !profileWidget) return;
    const auto& resources = joinAllianceReward->getResource();
    const auto gold = resources.find(kGoldResource);
    if (gold == resources.end() || gold->second <= 0) return;
    LocalDataManager* settings = LocalDataManager::getInstance();
    if (settings->getJoinAllianceReward()) return;
    const Vec2 profile = profileWidget->getPosition();
    PopupEffectController::getInstance()->showGoldPrizeEffect(kJoinRewardFrom, {profile.x + 600, profile.y + 65}, 1,
                                                              static_cast<double>(gold->second));
    settings->setJoinAllianceReward(true);
}
