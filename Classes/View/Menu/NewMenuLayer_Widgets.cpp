/*
 * Builds and places the widgets that the menu layer shows over the city and the world map, and
 * decides which of them may be seen. initAds fills the side panels from a table and settles the
 * unlock guide that canShowAllTips tests, so the gate answers depend on it having run. Most other
 * init methods create one widget, keep it in a member and add it to the layer. Several positions
 * build on the task panel, so initTaskPanel has to come before the chapter gate, the online prize
 * and the join-alliance buttons, which return without it. onChapterDataChange then swaps the quest
 * bar and the chapter gate as chapters progress.
 */
#include <algorithm>

#include "Classes/Config/AbPlanConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/CityMiniEventConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Guard.h"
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
#include "Classes/View/Menu/Promotion/FixedSideButtons.h"
#include "Classes/View/Menu/Promotion/OnlinePrizeGiftWidget.h"
#include "Classes/View/Menu/Promotion/PromotionButtons.h"
#include "Classes/View/Menu/Queue/QueuePanelWidget.h"
#include "Classes/View/Menu/Queue/SystemNoticeWidget.h"
#include "Classes/View/Quest/Chapter/NewChapterGuestGateWidget.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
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
// Local z-orders within the layer. The notice (41) draws over the queue panel (10), and the task
// panel (100) draws just over its own glow (99).
constexpr int32_t kQueuePanelZOrder = 10;
constexpr int32_t kNoticeZOrder = 41;
constexpr int32_t kTaskPanelZOrder = 100;
constexpr int32_t kTaskGlowZOrder = 99;
// Besides placing the task panel, its y is the fallback height for firstPurchaseButtonY and
// onDemandButtonPosition while the panel does not exist.
constexpr Vec2 kTaskPanelPosition{0, 150};
constexpr Vec2 kTaskGlowPosition{314, 186};
// What the join reward code calls gold is looked up under the diamond resource id.
constexpr int32_t kGoldResource = ResourceId::kDiamond;
constexpr Vec2 kJoinRewardFrom{305, 290};

/// A side panel of the city: where it hangs and which of its four parts it shows.
struct SidePanel {
    // A pointer to the layer's own field, so that one loop in initAds can create each panel
    // straight into its member.
    engine::Widget* NewMenuLayer::*member;
    const char* layout;
    Vec2 anchor;
    float x;
    /// Below the top of the layer when `fromTop`, else from the bottom.
    float y;
    bool fromTop;
    /// The y on a short screen; 0 keeps `y`.
    float shortY;
    // The parts to leave visible; the rest of kSidePanelParts is hidden. An empty list leaves the
    // layout's parts untouched. The list does not own its elements, so the entries rely on living
    // in a static table.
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
// The full set that initAds switches on or off. A part named in a panel's list but missing here
// would never be touched.
constexpr const char* kSidePanelParts[] = {"Panel_1", "Panel_2", "Panel_3", "Panel_4"};
// Equals the gap between the two rows in the table (355 - 275), so the march panel lands in the
// same place on a tall screen whether or not the city buff panel exists.
constexpr float kMarchPanelBelowCityBuff = 80;

/// The first city mini-event in that state, or null.
std::shared_ptr<CityMiniEventData> miniEventWithStatus(int32_t status) {
    // Null entries are skipped. The shared pointer keeps the event alive for the caller even if
    // the manager's list changes meanwhile.
    for (const auto& event : QuestDataManager::getInstance()->cityMiniEventDatas) {
        if (event && event->getEventStatus() == status) return event;
    }
    return nullptr;
}

float topOf(const engine::Node* node) { return node->getPositionY() + node->getContentSize().height; }

/// The place of a promotion button that stands `widths` of its own widths, less 20, from the left, at y 230.
Vec2 rightColumn(const engine::Node* button, int32_t widths) {
    // The multiplier acts as a slot number. A button 110 wide in slot 3 stands at x = 3 * 110 - 20
    // = 310. Slots line up across different buttons only when their widths are equal.
    return {static_cast<float>(widths) * button->getContentSize().width - 20, 230};
}

}  // namespace

// Gates

bool NewMenuLayer::canShowFunctionByABPlan(const std::string& name) {
    // Fails open: an empty name, a player without a plan, a function without a row, a plan other
    // than "a" or "b", and a zero in the plan's column all allow the function. Otherwise it needs
    // a mini-event in state 3 whose config names this function as done.
    const std::string& plan = GameUser::getInstance()->getAbPlan();
    if (name.empty() || plan.empty()) return true;
    const AbPlanConfig::Ptr row = AbPlanConfig::getAbPlanConfig(name);
    if (!row) return true;
    // Only zero or non-zero matters here. The number is not compared with an event id; the match
    // is made by function name below.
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
    // Two stages: while animationShown is false everything passes. After that the unlock guide
    // must be done, both by the flag stored in initAds and by the guide manager now, and then the
    // plan gate applies. An empty name passes the plan gate, so canShowAllTips("") tests the guide
    // alone.
    if (!animationShown) return true;
    if (!unlockGuideDone) return false;
    return TutorialUIManager::getInstance()->isGuideDone(unlockGuideId) && canShowFunctionByABPlan(name);
}

bool NewMenuLayer::isCheckChapterCanShow() {
    // True while the chapter gate, not the quest bar, should hold the place at the task panel.
    return tipsTypeOn && !QuestDataManager::getInstance()->isAllChapterComplete();
}

bool NewMenuLayer::isShowUI() { return QuestDataManager::getInstance()->getCurrentChapterQuestGrade() > 2; }

void NewMenuLayer::showKingdomBuffPanel(bool show) {
    // Without any kingdom buff the panel and its button stay hidden even when the caller asks to
    // show them.
    const bool any = !ActivityDataManager::getInstance()->kingdomBuffDatas.empty();
    setVisibleIf(kingdomBuffPanel, any && show);
    setVisibleIf(kingdomBuffButton, any && show);
}

// Side panels

void NewMenuLayer::initAds() {
    // Runs in a fixed order: create and place the panels, look up their children, find the unlock
    // guide, then set visibility. The last step calls canShowAllTips, which reads the guide id and
    // flag set just before it.
    const float height = getContentSize().height;
    const bool shortScreen = hud::isShortScreen(visibleSize.height);
    for (const SidePanel& side : kSidePanels) {
        engine::Widget*& panel = this->*side.member;
        addPoolWidget(this, &poolWidgets_, panel, side.layout);
        if (!VERIFY(panel)) continue;
        panel->setAnchorPoint(side.anchor);
        // A short-screen y is measured from the bottom even for a panel that otherwise hangs from
        // the top. With a layer 1136 high, the kingdom buff panel goes to 1136 - 355 = 781 on a
        // tall screen but to 515 on a short one. The city buff panel has no short value, so it
        // keeps height - 275 on both.
        float y = shortScreen && side.shortY > 0 ? side.shortY : side.fromTop ? height - side.y : side.y;
        float x = side.x;
        // Takes the city buff panel's actual position instead of the table's numbers, which works
        // because that panel comes earlier in the table and has already been placed.
        if (side.member == &NewMenuLayer::marchPanel && cityBuffPanel) {
            x = cityBuffPanel->getPositionX();
            y = cityBuffPanel->getPositionY() - kMarchPanelBelowCityBuff;
        }
        panel->setPosition(x, y);
        if (side.parts.size() > 0) {
            for (const char* part : kSidePanelParts) {
                // The string_view makes the search compare text. Two plain char pointers would be
                // compared by address, and equal literals need not share one.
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
    game::ui::doSetImage(ui_get_child_imageview(marchPanel, "Image_icon"), "armies_icon");
    game::ui::doSetImage(ui_get_child_imageview(allianceHelpPanel, "Image_p"), "wt_help_icon");
    // The anchor stands for the whole panel, not for the button inside it, although its key speaks
    // of a button.
    tutorialAnchors_["button_citybuff_gatebtn"] = cityBuffPanel;
    tutorialAnchors_["event_panel"] = eventPanel;

    showKingdomBuffPanel(true);

    // Takes the first step of type 0 that plays the unlock cartoon. If no step matches,
    // unlockGuideId keeps the value it had.
    for (const auto& [id, step] : NewTutorialConfig::getNewTutorialConfigs()) {
        if (step && step->getType() == 0 && step->isCartoon() && step->getCartoon() == kUnlockCartoon) {
            unlockGuideId = step->getId();
            break;
        }
    }
    // Stored once here; canShowAllTips refuses while this flag is false, even if the guide manager
    // already reports the guide as done.
    unlockGuideDone = TutorialUIManager::getInstance()->isGuideDone(unlockGuideId);

    // The subscription button is made later in the set-up; until then there is nothing to show or hide.
    if (NewTutorialConfig::isInNewUserTutorial()) {
        setVisibleIf(cityBuffPanel, false);
        showKingdomBuffPanel(false);
        setVisibleIf(eventPanel, false);
        setVisibleIf(dingyueWidget, false);
    } else {
        setVisibleIf(cityBuffPanel, true);
        showKingdomBuffPanel(true);
        setVisibleIf(eventPanel, canShowFunctionByABPlan("event"));
        setVisibleIf(dingyueWidget, canShowFunctionByABPlan("gold_club"));
    }
    // Touches the quest bar only when the chapter gate has no claim to its place; otherwise
    // onChapterDataChange decides.
    if (!isCheckChapterCanShow() && taskPanel) {
        taskPanel->setVisible(canShowAllTips("") && LocalDataManager::getInstance()->isTaskGuideOn());
    }
}

// The second stage's widgets

void NewMenuLayer::initQueuePanel() {
    // Needs the profile widget, whose y sets the height. A call before it exists does nothing, so
    // a later call can still create the panel.
    if (queuePanelWidget || !profileWidget) return;
    queuePanelWidget = QueuePanelWidget::create();
    if (!VERIFY(queuePanelWidget)) return;
    queuePanelWidget->setAnchorPoint(engine::anchors::kBottomLeft);
    const float base = profileWidget->getPositionY();
    queuePanelWidget->setBaseHeight(base);
    // With the anchor at the bottom left, subtracting the panel's height puts its top edge at the
    // profile widget's y. For a y of 1000 and a height of 300 it stands at 700.
    queuePanelWidget->setPosition(0, base - queuePanelWidget->getContentSize().height);
    addChild(queuePanelWidget, kQueuePanelZOrder);
}

// Expects a non-null button: the callers test the result of create() first. It leaves the anchor
// as it is, so callers that need a certain corner set it beforehand.
void NewMenuLayer::addPromotionButton(engine::Widget* button, Vec2 position, bool visible) {
    button->setVisible(visible);
    button->setPosition(position);
    addChild(button, kPromotionZOrder);
}

void NewMenuLayer::initGiftBagWidget() {
    // The assignment inside the condition creates the widget only when there is none yet, and
    // returns if creation fails.
    if (giftBagWidget || !(giftBagWidget = MenuGiftBagWidget::create())) return;
    const engine::Size own = giftBagWidget->getContentSize();
    addPromotionButton(giftBagWidget, {getContentSize().width - own.width, getContentSize().height - own.height - 130});
}

void NewMenuLayer::initPurchaseExWidget() {
    if (purchaseExWidget || !(purchaseExWidget = MenuPurchaseExWidget::create())) return;
    // The y grows with the button's own height: 100 high gives 100 + 205 = 305.
    // firstPurchaseButtonY stacks the first purchase button on top of this one while it is
    // visible.
    addPromotionButton(purchaseExWidget, {0, purchaseExWidget->getContentSize().height + 150 + 55});
}

void NewMenuLayer::initLimitInviteWidget() {
    // Creates a new button on each call and overwrites the member, so it belongs to a set-up that
    // runs once per layer. The same holds for the other slot buttons below.
    if ((limitInviteWidget = MenuLimitInviteWidget::create()))
        addPromotionButton(limitInviteWidget, rightColumn(limitInviteWidget, 1));
}

void NewMenuLayer::initCheckinRewardWidget() {
    if ((checkinRewardWidget = MenuCheckinRewardWidget::create())) {
        addPromotionButton(checkinRewardWidget, rightColumn(checkinRewardWidget, 2));
    }
}

void NewMenuLayer::initAdRewardWidget() {
    if ((adRewardWidget = MenuAdRewardWidget::create()))
        addPromotionButton(adRewardWidget, rightColumn(adRewardWidget, 2));
}

void NewMenuLayer::initRecallRewardWidget() {
    if ((recallRewardWidget = MenuRecallRewardWidget::create())) {
        addPromotionButton(recallRewardWidget, rightColumn(recallRewardWidget, 1));
    }
}

void NewMenuLayer::initRecallBackWidget() {
    if ((recallBackWidget = MenuRecallBackWidget::create()))
        addPromotionButton(recallBackWidget, rightColumn(recallBackWidget, 1));
}

void NewMenuLayer::initMiniGameWidget() {
    // Slot 4, one place beyond the treasure button when the widths match.
    if ((miniGameWidget = MenuMiniGameWidget::create()))
        addPromotionButton(miniGameWidget, rightColumn(miniGameWidget, 4));
}

void NewMenuLayer::initZhuanpanWidget() {
    if ((zhuanpanWidget = MenuZhuanpanWidget::create()))
        addPromotionButton(zhuanpanWidget, rightColumn(zhuanpanWidget, 1));
}

void NewMenuLayer::initTreasureWidget() {
    // The treasure hunt runs beside the wheel, whose place is the first, and the calendar, whose place is the second:
    // it stands in the third, so that each button is seen and takes its own taps.
    if ((treasureWidget = MenuTreasureWidget::create()))
        addPromotionButton(treasureWidget, rightColumn(treasureWidget, 3));
    // Requests the bag only while treasure data exists and the id is not yet among the special
    // bags. This does not depend on whether the button was created.
    if (ActivityDataManager::getInstance()->getTreasureData() &&
        !RechargeDataManager::getInstance()->specialBagIds.contains("buy_treasure")) {
        UserManager::getInstance()->doGetSpecialGiftbag({"buy_treasure"});
    }
}

void NewMenuLayer::initDingyueWidget() {
    if ((dingyueWidget = DingyueWidget::create())) {
        // The bottom part of a short screen is tighter, so the button sits 115 lower there.
        addPromotionButton(dingyueWidget, {530, hud::isShortScreen(visibleSize.height) ? 345.0f : 460.0f});
    }
}

void NewMenuLayer::initSystemNoticeWidget() {
    if (systemNoticeWidget) return;
    systemNoticeWidget = SystemNoticeWidget::create();
    if (!VERIFY(systemNoticeWidget)) return;
    const engine::Size own = systemNoticeWidget->getContentSize();
    // Centred by hand across the layer: 640 wide with a notice of 400 gives x = 120.
    systemNoticeWidget->setPosition((getContentSize().width - own.width) / 2, getContentSize().height - 270);
    addChild(systemNoticeWidget, kNoticeZOrder);
}

void NewMenuLayer::initWorldDistanceWidget() {
    // Cleared first, so that the check below cannot pass on a widget left from an earlier call.
    worldDistanceWidget = nullptr;
    addPoolWidget(this, &poolWidgets_, worldDistanceWidget, kWorldDistanceLayout);
    if (!VERIFY(worldDistanceWidget)) return;
    worldDistanceWidget->setAnchorPoint({1.0f, 0.5f});
    worldDistanceWidget->setPosition(0, 0);
    // Starts hidden at the origin; whoever shows it has to give it a real position.
    worldDistanceWidget->setVisible(false);
}

void NewMenuLayer::initUIAnimation() {
    // The record is emptied before the configured animations are started, each by its id alone.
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
    // Shown at once only if an event in state 2 already exists and its timer could be built.
    if (rebuildMiniEventTimer()) miniEventCooldownWidget->setVisible(true);
}

bool NewMenuLayer::rebuildMiniEventTimer() {
    // Returns false, leaving any existing timer alone, when no event is in state 2 or the badge
    // has not been made. Otherwise it replaces the timer with one for the current event.
    const std::shared_ptr<CityMiniEventData> event = miniEventWithStatus(2);
    if (!event || !miniEventCooldownWidget) return false;
    engine::Widget* panel = ui_get_child_widget(miniEventCooldownWidget, "Panel_1");
    engine::Widget* ring = ui_get_child_widget(panel, "Image_2");
    if (!VERIFY(panel && ring)) return false;
    // The layout's ring only marks the spot: it is hidden and the radial timer takes over its
    // position.
    ring->setVisible(false);
    // The old timer leaves the panel before the member is overwritten; otherwise it would remain
    // there beneath the new one.
    if (miniEventCooldownTimer) miniEventCooldownTimer->removeFromParent();
    miniEventCooldownTimer = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName(kMiniEventRing));
    if (!VERIFY(miniEventCooldownTimer)) return false;
    miniEventCooldownTimer->setType(engine::ProgressTimer::Type::Radial);
    miniEventCooldownTimer->setPosition(ring->getPosition());
    // The tag carries the event's whole length in seconds, while the data index below carries its
    // end in milliseconds. A start of 1,000,000 and an end of 1,600,000 give a tag of 600.
    miniEventCooldownTimer->setTag(static_cast<int32_t>((event->getEndTime() - event->getStartTime()) / 1000));
    panel->addChild(miniEventCooldownTimer);
    // Past its end time, the event swaps the countdown for the finished picture and text. An end
    // equal to the current server time still counts as running.
    if (event->getEndTime() < hud::serverMilliseconds()) {
        miniEventCooldownTimer->setVisible(false);
        fill(panel, {Fill::shown("Image_3"), Fill::key("Label_3", "B100058")});
    } else {
        miniEventCooldownTimer->setVisible(true);
        miniEventCooldownTimer->setDataIndex(event->getEndTime());
    }
    return true;
}

void NewMenuLayer::showCityMiniEventCooldownParticle(Vec2 position) {
    if (!miniEventCooldownWidget) return;
    // Created on first use and kept. It is a child of the layer, not of the badge, so it can fly
    // across the screen, one z-order above the badge.
    if (!miniEventParticle) {
        miniEventParticle = engine::ParticleSystem::create(kMiniEventParticle);
        if (!VERIFY(miniEventParticle)) return;
        addChild(miniEventParticle, miniEventCooldownWidget->getLocalZOrder() + 1);
    }
    miniEventParticle->setPosition(position);
    miniEventParticle->setVisible(true);
    const Vec2 badge = miniEventCooldownWidget->getPosition();
    const float badgeHeight = miniEventCooldownWidget->getContentSize().height;
    // After 0.3 seconds the effect flies for 2 seconds to the badge's lower left corner, since the
    // badge is anchored at its top left: a badge at (-10, 781) and 90 high gives (-10, 691). Only
    // then is the timer rebuilt and the badge faded in. The callback uses the badge again, so it
    // must still exist 2.3 seconds after the call.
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
    // The empty name skips the plan gate, so the bar depends on the unlock guide and on the
    // player's task guide setting.
    const bool shown = canShowAllTips("") && LocalDataManager::getInstance()->isTaskGuideOn();
    taskPanel->setVisible(shown);
    // The glow is added to the layer rather than to the panel, so hiding the panel does not hide
    // it; onChapterDataChange switches both.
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
    // Clears the layout's sample text so that it does not show before a real task is written.
    game::ui::writeText(taskPanelText, "");
    tutorialAnchors_["task_panel"] = taskPanel;
}

void NewMenuLayer::initChapterQuestWidget() {
    // Does nothing until the task panel exists and chapters remain, so it can be called again
    // later. The panel provides the heights used below.
    if (chapterQuestWidget || !isCheckChapterCanShow() || !taskPanel) return;
    chapterQuestWidget = NewChapterGuestGateWidget::create();
    if (!chapterQuestWidget) return;
    // The second value is the middle of the task panel: at y 150 with a height of 100 it is 200.
    chapterQuestWidget->setData({5, taskPanel->getPositionY() + taskPanel->getContentSize().height / 2});
    addChild(chapterQuestWidget, kPromotionZOrder);
    chapterQuestWidget->setVisible(false);
    chapterQuestWidget->setPositionY(topOf(taskPanel));
    // Applies the current state at once. The handler ignores its payload, so null will do. It also
    // moves the gate to the task panel's own y once chapter data is present; the position above it
    // lasts only until then.
    onChapterDataChange(nullptr);
}

void NewMenuLayer::onChapterDataChange(engine::Payload) {
    // The last chapter done gives the gate's place back to the quest bar.
    if (!chapterQuestWidget || !tipsTypeOn) return;
    const bool inCity = isVillageMode();
    const bool guideOn = LocalDataManager::getInstance()->isTaskGuideOn();
    // Three outcomes: with all chapters done the quest bar and its effects return, in the city and
    // with the guide on; with no chapter data nothing changes; otherwise the quest bar is hidden
    // and the gate may take its place.
    if (QuestDataManager::getInstance()->isAllChapterComplete()) {
        setVisibleIf(taskPanel, inCity && guideOn);
        setVisibleIf(taskPanelArmature, inCity && guideOn);
        setVisibleIf(taskArmature, inCity && guideOn);
        chapterQuestWidget->setVisible(false);
        return;
    }
    if (QuestDataManager::getInstance()->getChapterQuestData().empty()) return;
    // Hidden even when the gate itself is not shown, as on the world map: while chapters remain,
    // the bar does not appear.
    setVisibleIf(taskPanel, false);
    const bool gateShown = inCity && guideOn && isCheckChapterCanShow();
    chapterQuestWidget->setVisible(gateShown);
    if (taskPanel) chapterQuestWidget->setPositionY(taskPanel->getPositionY());
    if (gateShown) {
        setVisibleIf(taskPanel, false);
        setVisibleIf(taskPanelArmature, false);
        setVisibleIf(taskArmature, false);
    }
}

void NewMenuLayer::initOnlinePrizeGift() {
    // Waits for the task panel because the button stands on its top edge. At y 150 and 120 high,
    // the button goes to y 270.
    if (onlinePrizeGiftWidget || !taskPanel || !(onlinePrizeGiftWidget = OnlinePrizeGiftWidget::create())) return;
    onlinePrizeGiftWidget->setAnchorPoint(engine::anchors::kBottomLeft);
    addPromotionButton(onlinePrizeGiftWidget, {0, topOf(taskPanel)}, canShowAllTips("online_gift"));
    // The container is switched off so that it takes no touches itself.
    onlinePrizeGiftWidget->setEnabled(false);
    onlinePrizeGiftWidget->setTouchEnabled(false);
    tutorialAnchors_["online_gift_panel"] = onlinePrizeGiftWidget;
}

void NewMenuLayer::initFirstPurchaseGift() {
    // Can be called again to refresh: it removes the button once the offer has ended, moves an
    // existing one, or creates a missing one. During the new user tutorial it changes nothing.
    if (NewTutorialConfig::isInNewUserTutorial()) return;
    const auto data = UserDataManager::getInstance()->getFirstPurchaseGiftData();
    if (!data || !data->canShowAnimation()) {
        // The member is cleared along with the removal, so that a later call can create the button
        // afresh if the offer returns.
        if (firstPurchaseGiftWidget) firstPurchaseGiftWidget->removeFromParent();
        firstPurchaseGiftWidget = nullptr;
        return;
    }
    if (firstPurchaseGiftWidget) {
        // The special purchase comes and goes beside it.
        firstPurchaseGiftWidget->setPositionY(firstPurchaseButtonY());
        return;
    }
    if (!(firstPurchaseGiftWidget = FirstPurchaseGiftWidget::create())) return;
    firstPurchaseGiftWidget->setAnchorPoint(engine::anchors::kBottomLeft);
    // Visibility is decided only at creation; later calls adjust the height alone.
    addPromotionButton(firstPurchaseGiftWidget, {0, firstPurchaseButtonY()}, canShowAllTips(""));
}

void NewMenuLayer::addFixedButton(engine::Widget* button, Vec2 position, bool visible) {
    // Sets the corner that the fixed coordinates refer to, then adds the button and turns off
    // touches on the container itself.
    button->setAnchorPoint(engine::anchors::kBottomLeft);
    addPromotionButton(button, position, visible);
    button->setEnabled(false);
    button->setTouchEnabled(false);
}

void NewMenuLayer::initCasinoWidget() {
    if (!casinoWidget && (casinoWidget = CasinoMenuWidget::create())) {
        addFixedButton(casinoWidget, {350, 230}, canShowAllTips("casino"));
    }
}

void NewMenuLayer::initBlogWidget() {
    if (!blogWidget && (blogWidget = BlogMenuWidget::create()))
        addFixedButton(blogWidget, {0, 450}, canShowAllTips("blog"));
}

void NewMenuLayer::initFacebookLikeWidget() {
    if (!facebookLikeWidget && (facebookLikeWidget = FacebookLikeMenuWidget::create())) {
        // The empty name means no plan can hold this button back; only the unlock guide can.
        addFixedButton(facebookLikeWidget, {0, 525}, canShowAllTips(""));
    }
}

float NewMenuLayer::firstPurchaseButtonY() const {
    // Above the online prize button; without it, above the task panel, or where the panel will stand. The special
    // purchase stands at much the same height, so while it shows, the first purchase stands on it instead.
    if (purchaseExWidget && purchaseExWidget->isVisible()) return topOf(purchaseExWidget);
    if (onlinePrizeGiftWidget) return topOf(onlinePrizeGiftWidget);
    return taskPanel ? topOf(taskPanel) : kTaskPanelPosition.y;
}

Vec2 NewMenuLayer::onDemandButtonPosition(const engine::Node* button) const {
    // Above the task panel's height; before the panel exists, above where it will stand.
    const float y = (taskPanel ? taskPanel->getContentSize().height : 0) + kTaskPanelPosition.y;
    // The same x as slot 2 of rightColumn: a button 110 wide goes to 200. The height follows the
    // task panel instead of the fixed 230.
    return {2 * button->getContentSize().width - 20, y};
}

void NewMenuLayer::initFBGoldWidget() {
    if (!fbGoldWidget && (fbGoldWidget = MenuFbGoldWidget::create())) {
        addPromotionButton(fbGoldWidget, onDemandButtonPosition(fbGoldWidget));
    }
}

void NewMenuLayer::initRateWidget() {
    if (!rateWidget && (rateWidget = MenuRateWidget::create()))
        addPromotionButton(rateWidget, onDemandButtonPosition(rateWidget));
}

void NewMenuLayer::initJoinAllianceWidget() {
    // Unlike the two buttons before it, this one waits for the task panel instead of using the
    // fallback height.
    if (joinAllianceWidget || !taskPanel || !(joinAllianceWidget = MenuJoinAllianceWidget::create())) return;
    addPromotionButton(joinAllianceWidget, onDemandButtonPosition(joinAllianceWidget));
}

void NewMenuLayer::showJoinAllianceRewardEffect() {
    // Each early return leaves the stored flag unset, so a call made before the reward or the
    // profile widget is ready does not use up the one showing.
    if (!joinAllianceReward || !profileWidget) return;
    const auto& resources = joinAllianceReward->getResource();
    const auto gold = resources.find(kGoldResource);
    // A reward without gold, or with an amount of zero or less, has nothing to fly.
    if (gold == resources.end() || gold->second <= 0) return;
    LocalDataManager* settings = LocalDataManager::getInstance();
    if (settings->getJoinAllianceReward()) return;
    const Vec2 profile = profileWidget->getPosition();
    // The end point is offset from the profile widget: with the widget at (0, 1000) the gold flies
    // to (600, 1065).
    PopupEffectController::getInstance()->showGoldPrizeEffect(kJoinRewardFrom, {profile.x + 600, profile.y + 65}, 1,
                                                              static_cast<double>(gold->second));
    // Saved in the local settings after the effect has started, so that later calls stop at the
    // check above.
    settings->setJoinAllianceReward(true);
}
