/*
 * Shows the quest hub: a picture, the battle pass gate and a column of four entries, one for the
 * city's quests and three for the timed pools. The outer layer draws these once the sprite sheet
 * is in and an open list request has ended, and builds from the top down, because each part's
 * measured height decides where the next one stands. The column does not wait for news: every
 * tenth frame it reads the quest data again, asks for a new list when the old one has run out and
 * tells the server when a running quest has ended.
 */
#include "Classes/View/Quest/TaskEntranceLayer.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/TaskController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Logic/SentRequests.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/MenuBottomLayer.h"
#include "Classes/View/Quest/BattlePass/BattlepassLayer.h"
#include "Classes/View/Quest/QuestWidgets.h"
#include "Classes/View/Quest/TaskLayer.h"
#include "Classes/View/Quest/TickTaskLayer.h"
#include "Classes/View/Recharge/RechargeBannerWidget.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Vip/VipInfoPageLayer.h"
#include "Classes/View/Vip/VipItemLayer.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

/// The command that completes a timed quest whose time has run out.
constexpr char kHubCompletion[] = "dqc";
constexpr char kHubTitle[] = "200503";
constexpr char kHubPicture[] = "mission_new_25_1";
constexpr char kHubGate[] = "new/battle_pass_05_1";
constexpr char kHubEntry[] = "new/mission_new_02_1";
constexpr int32_t kHubListZOrder = 400;
constexpr int32_t kHubGateZOrder = 500;
/// The column refreshes its entries every tenth frame; the count wraps long before it could overflow.
constexpr int32_t kHubRefreshFrames = 10;
constexpr int32_t kHubFrameWrap = 10000;
/// The battle pass's season: announced, running, about to start.
constexpr int32_t kPassAnnounced = 0;
constexpr int32_t kEntrancePassRunning = 1;
constexpr int32_t kPassStarting = 2;

/// The timed quests' states that the hub counts.
constexpr int32_t kHubStartable = 0;
constexpr int32_t kHubRunning = 1;
constexpr int32_t kHubRewardWaiting = 2;
constexpr int32_t kHubVipOffered = 4;

// Measured from the loaded layouts: 0 until a hub has been built, and kept from the last one
// afterwards.
struct HubHeights {
    float image = 0;
    float gate = 0;
};

/// The local date of a server time in milliseconds, year-month-day.
std::string hubLocalDate(int64_t ms) { return time_t_to_local_time(ms / 1000); }

// What stands above the column: a bar of 100, no banner, a picture of 200 and a gate of 90 give
// 390. Both the hub and the column's init use it, so the picture and gate must be measured before
// either does.
float hubTopRoom() {
    return getUIResourceMenuHeight() + RechargeBannerWidget::getBannerHeight() +
           TaskEntranceLayer::imageWidgetHeight() + TaskEntranceLayer::bpWidgetHeight();
}

}  // namespace

float& TaskEntranceLayer::imageWidgetHeight() { return engine::processState<HubHeights>().image; }
float& TaskEntranceLayer::bpWidgetHeight() { return engine::processState<HubHeights>().gate; }

// The hub.

TaskEntranceLayer::~TaskEntranceLayer() { TaskController::getInstance()->setTaskEntranceOpened(false); }

bool TaskEntranceLayer::init() {
    // The destructor takes this back, so the controller's flag follows the life of the hub.
    TaskController::getInstance()->setTaskEntranceOpened(true);
    setContentSize(visibleSize_);
    observe(this, note::kUiQuestListUpdated, &TaskEntranceLayer::onTaskListUpdated);
    // A wait that ended without the list takes the same path as an answer, so the hub is still
    // drawn.
    observe(this, note::kUiQuestWaitEnded, &TaskEntranceLayer::onTaskListUpdated);
    observe(this, note::kUiRefreshTaskEntraceLayer, &TaskEntranceLayer::onRefreshTaskEntraceLayer);
    addUIMenu(kHubTitle);
    game::ui::addPanelFrame(this, rootWidget, visibleSize_);
    if (RechargeBannerWidget::canShowBanner()) banner = RechargeBannerWidget::addBanner(this);
    tryLoadingPlist();
    scheduleUpdate();
    return true;
}

void TaskEntranceLayer::updateTask() {
    if (isBusy(this)) return;
    waitingForList = true;
    // A refused or lost answer ends the wait too: the hub then shows the quests that it has.
    showBusy(this, BusyNotifications{.reply = note::kUiQuestListUpdated,
                                     .errorRelay = note::kUiQuestWaitEnded,
                                     .timeoutRelay = note::kUiQuestWaitEnded});
    UserManager::getInstance()->doGetQuestList();
}

void TaskEntranceLayer::tryLoadingPlist() {
    if (sheetLoader) return;
    // Set before the loader exists, so that a callback can clear it however soon it comes.
    loadingSheet = true;
    sheetLoader = std::make_shared<AsyncImageLoader>(game::quest::kTaskSheetTexture, game::quest::kTaskSheetPlist,
                                                     [this](engine::Texture* texture) { onResourceLoaded(texture); });
}

void TaskEntranceLayer::onTaskListUpdated(engine::Payload) {
    waitingForList = false;
    refreshUI();
}

void TaskEntranceLayer::onResourceLoaded(engine::Texture*) {
    loadingSheet = false;
    refreshUI();
}

void TaskEntranceLayer::onRefreshTaskEntraceLayer(engine::Payload) {
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeUILayersExcept(this);
}

void TaskEntranceLayer::refreshUI() {
    // The sheet and the list may come in either order; the first to arrive stops here and the
    // second draws.
    if (loadingSheet || waitingForList) return;
    initImageWidget();
    // Below 0 there is no pass to show: the gate's height counts as 0, so a column built now
    // starts right under the picture.
    if (QuestDataManager::getInstance()->getBpStatus() < 0) {
        bpWidgetHeight() = 0;
    } else {
        initBattlePassGate();
    }
    // Comes after the picture and the gate, whose heights the column reads while it is created.
    initTaskList();
    if (taskList) taskList->updateEntranceList();
}

void TaskEntranceLayer::initImageWidget() {
    if (pictureWidget) return;
    pictureWidget =
        game::ui::createWidget(this, kHubPicture, getUIResourceMenuHeight() + RechargeBannerWidget::getBannerHeight());
    imageWidgetHeight() = pictureWidget ? pictureWidget->getContentSize().height : 0;
}

void TaskEntranceLayer::initBattlePassGate() {
    if (!passGate) {
        addWidget(this, passGate, kHubGate);
        if (!VERIFY(passGate)) return;
        const float gateHeight = passGate->getContentSize().height;
        bpWidgetHeight() = gateHeight;
        // The position is the lower edge, so the gate's own height comes off too: 1000 - 100 - 0 -
        // 200 - 90 = 710 for a screen of 1000.
        passGate->setPositionY(visibleSize_.height - getUIResourceMenuHeight() -
                               RechargeBannerWidget::getBannerHeight() - imageWidgetHeight() - gateHeight);
        passGate->setLocalZOrder(kHubGateZOrder);
        fill(passGate, {Fill::key("Label_4", "209000"), Fill::image("Image_3", "icon_battlepass_180000"),
                        Fill::hidden("Panel_12"), Fill::hidden("Panel_9")});
    }
    updateBattlePassGate();
}

// Both marks are hidden first, so a season that has moved on leaves none of the running state's
// marks behind. A status outside the three known ones keeps the last text.
void TaskEntranceLayer::updateBattlePassGate() {
    if (!passGate) return;
    const auto* quests = QuestDataManager::getInstance();
    fill(passGate, {Fill::hidden("Panel_12"), Fill::hidden("Panel_9")});
    switch (quests->getBpStatus()) {
        case kPassAnnounced:
            fill(passGate, {Fill::text("Label_5", tr("209001", hubLocalDate(quests->getBpStartTime())))});
            break;
        case kEntrancePassRunning:
            // Only a running season shows marks: Panel_12 when the reward status is 1 or more, and
            // Panel_9 with the quest count when there is at least one.
            fill(passGate,
                 {Fill::text("Label_5", tr("209002", getTimestampDeviationString(quests->getBpEndTime(), true))),
                  Fill::shown("Panel_12", quests->getBpRewardSt() >= 1)});
            if (quests->getBpQuestNum() >= 1) {
                engine::Widget* count = ui_get_child_widget(passGate, "Panel_9");
                fill(passGate, {Fill::shown("Panel_9")});
                fill(count,
                     {Fill::key("Label_6", "150005"), Fill::text("Label_11", std::to_string(quests->getBpQuestNum()))});
            }
            break;
        case kPassStarting:
            fill(passGate, {Fill::text("Label_5", tr("209003", hubLocalDate(quests->getBpStartTime())))});
            break;
        default: break;
    }
}

void TaskEntranceLayer::initTaskList() {
    if (taskList) return;
    taskList = TaskEntranceListLayer::create();
    if (!VERIFY(taskList)) return;
    taskList->setAnchorPoint(engine::anchors::kBottomLeft);
    taskList->setPosition({0, 0});
    taskList->setContentSize({visibleSize_.width, visibleSize_.height - hubTopRoom()});
    game::ui::hangInChain(this, taskList, kHubListZOrder);
}

bool TaskEntranceLayer::onClick(engine::Touch* touch) {
    if (banner && banner->takesTouch(touch)) return true;
    if (!passGate || !ui_is_clicked(passGate, touch)) return false;
    // An announced pass, status 0, cannot be opened yet; the touch is then reported as not taken.
    if (QuestDataManager::getInstance()->getBpStatus() < kEntrancePassRunning) return false;
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return false;
    if (auto* battlepassLayer = scene->getBattlepassLayer()) battlepassLayer->updateTask();
    scene->showBattlepassLayer();
    logClick("battlePass_click");
    return true;
}

// Runs each frame, but just the running season has a countdown to keep fresh; the other states
// show dates, which updateBattlePassGate writes.
void TaskEntranceLayer::update(float) {
    const auto* quests = QuestDataManager::getInstance();
    if (!passGate || quests->getBpStatus() != kEntrancePassRunning) return;
    game::ui::writeText(ui_get_child_text(passGate, "Label_5"),
                        tr("209002", getTimestampDeviationString(quests->getBpEndTime(), true)));
}

void TaskEntranceLayer::onExit() {
    MenuBottomLayer::unhighlightBottomTabs();
    TouchChainMiddleLayer::onExit();
}

// The column.

TaskEntranceListLayer::~TaskEntranceListLayer() = default;

// The order of steps matters: the table comes first, initItems creates what it lists, and the
// anchors and the total height then read the results.
bool TaskEntranceListLayer::init() {
    observe(this, note::kUiTickTaskListUpdated, &TaskEntranceListLayer::onDailyQuestListUpdated);
    observe(this, note::kUiVipInfoUpdated, &TaskEntranceListLayer::onVipInfoUpdated);
    observe(this, note::kLogicErrorMessage, &TaskEntranceListLayer::onRequestRefused);
    fitScreenBetween(hubTopRoom(), kBottomRoom);
    // Each row holds the address of a member pointer, which initItems fills; the rows run from the
    // top to the bottom of the column.
    items = {
        {&cityEntry, kCityMission, "150000", "quest_city_icon", [this] { openCityQuests(); }},
        {&dailyEntry, kDailyMission, "150001", "quest_hero_icon",
         [this] { openTimedQuests(kDailyMission, "dailyQuest_click"); }},
        {&allianceEntry, kAllianceMission, "150002", "quest_alliance_icon", [this] { openAllianceQuests(); }},
        {&vipEntry, kVipMission, "150003", "quest_vip_icon", [this] { openVipQuests(); }},
    };
    initItems();
    tutorialAnchors_["kingdom_item"] = cityEntry;
    tutorialAnchors_["button_quest_league_item"] = allianceEntry;
    actualHeight = topBorder + bottomBorder + entryHeight * static_cast<float>(items.size());
    resize();
    scheduleUpdate();
    // Scrolling is off during the new player tutorial, so the anchored entries stay in place.
    scrollView->setDirection(NewTutorialConfig::isInNewUserTutorial() ? engine::ScrollDirection::None
                                                                      : engine::ScrollDirection::Vertical);
    return true;
}

void TaskEntranceListLayer::initItems() {
    // Starts at the top of the visible area and goes down by one entry before each is placed: with
    // 600 and entries of 120 they stand at 480, 360, 240 and 120.
    float y = height - topBorder - bottomBorder;
    for (const TaskEntranceListItem& item : items) {
        if (*item.widget) continue;
        engine::Widget*& entry = *item.widget;
        addWidget(container, entry, kHubEntry);
        // A failed entry takes no height, so the next one moves up into its place.
        if (!VERIFY(entry)) continue;
        entryHeight = entry->getContentSize().height;
        y -= entryHeight;
        entry->setPosition({0, y});
        entry->setName("Entry_" + std::to_string(item.mission));
        fill(entry, {Fill::key("Label_4", item.titleKey), Fill::image("Image_3", item.icon), Fill::hidden("Panel_9"),
                     Fill::hidden("Panel_12"), Fill::hidden("Panel_15")});
    }
    if (cityEntry)
        fill(cityEntry, {Fill::shown("Panel_12", !QuestDataManager::getInstance()->getCompletedQuests().empty())});
}

engine::Widget* TaskEntranceListLayer::getEntry(Mission mission) const {
    for (const TaskEntranceListItem& item : items) {
        if (item.mission == mission) return *item.widget;
    }
    return nullptr;
}

// The answer clears both guards, the column's own flag and the shared pauses, so the new list can
// be acted on at the next refresh.
void TaskEntranceListLayer::onDailyQuestListUpdated(engine::Payload) {
    endCompletionWait();
    game::quest::timedQuestsArrived();
}

void TaskEntranceListLayer::onVipInfoUpdated(engine::Payload) { game::quest::askForTimedQuests(); }

// A refused completion is told again, a few seconds later at the soonest; another request's refusal leaves it.
void TaskEntranceListLayer::onRequestRefused(engine::Payload payload) {
    const ValueMap* refusal = payload.as<ValueMap>();
    if (refusal && requests::refuses(*refusal, kHubCompletion)) endCompletionWait();
}

void TaskEntranceListLayer::onCompletionLapsed(float) { completionRequested = false; }

void TaskEntranceListLayer::endCompletionWait() {
    completionRequested = false;
    // The timer is stopped too; left running, it would clear the flag of a later request too
    // early.
    unschedule(&TaskEntranceListLayer::onCompletionLapsed);
}

bool TaskEntranceListLayer::onClick(engine::Touch* touch) {
    for (const TaskEntranceListItem& item : items) {
        if (!item.onTap || !*item.widget || !ui_is_clicked(*item.widget, touch)) continue;
        item.onTap();
        return true;
    }
    return false;
}

void TaskEntranceListLayer::update(float) {
    // The wrap keeps the beat: 10000 is a tenth frame itself, and going on from 1 puts the next
    // refresh at 10, ten frames later.
    if (frameCounter == kHubFrameWrap) {
        frameCounter = 1;
        updateEntranceList();
    } else if (frameCounter++ % kHubRefreshFrames == 0) {
        updateEntranceList();
    }
}

void TaskEntranceListLayer::updateEntranceList() {
    for (const TaskEntranceListItem& item : items) {
        if (*item.widget) updateItem(*item.widget, item.mission);
    }
}

void TaskEntranceListLayer::updateItem(engine::Widget* widget, Mission mission) {
    if (mission == kCityMission) {
        fill(widget, {Fill::shown("Panel_12", !QuestDataManager::getInstance()->getCompletedQuests().empty())});
        return;
    }
    updateTimedItem(widget, mission);
}

void TaskEntranceListLayer::updateTimedItem(engine::Widget* widget, Mission mission) {
    const auto* quests = QuestDataManager::getInstance();
    const int64_t now = server_timestamp();
    // A list past its refresh time is not shown: the entry keeps what it had until the new one
    // comes. The timed entries all get here on a refresh, and askForTimedQuests lets one of their
    // calls through.
    if (quests->getRefreshTime() < now) {
        game::quest::askForTimedQuests();
        return;
    }
    int32_t startable = 0;
    int64_t secondsLeft = 0;
    int32_t runningId = 0;
    float percent = 0;
    bool rewardWaiting = false;
    for (const auto& [id, quest] : quests->getQuestsOfType(static_cast<QuestDataManager::Mission>(mission))) {
        if (!quest) continue;
        const int32_t status = quest->getStatus();
        // States 0 and 4 both go into the number that the entry shows as Label_11.
        if (status == kHubStartable || status == kHubVipOffered) ++startable;
        if (status == kHubRewardWaiting) rewardWaiting = true;
        if (status != kHubRunning) continue;
        VERIFY(quest->getStartTime() > 0 && quest->getEndTime() > 0);
        // Whole seconds, rounded down and not below 0: 61,500 ms give 61, and the last 999 ms
        // count as ended. If more than one quest runs, the last one visited is shown.
        secondsLeft = std::max<int64_t>(0, (quest->getEndTime() - now) / 1000);
        runningId = quest->getId();
        percent = quest->getCompletePercent();
    }
    engine::Widget* progress = ui_get_child_widget(widget, "Panel_15");
    if (secondsLeft >= 1) {
        fill(widget, {Fill::shown("Panel_15")});
        fill(progress, {Fill::text("Label_18", getTimeDiffDeviationString(secondsLeft)),
                        Fill::percent("ProgressBar_17", percent)});
    } else {
        // No time left means either that nothing runs, id 0, or that a running quest has ended;
        // only the second is told to the server.
        fill(widget, {Fill::hidden("Panel_15")});
        // One flag serves the timed entries together, so a second kind's ended quest waits until
        // the first completion is answered, refused or timed out.
        if (runningId >= 1 && !completionRequested) {
            game::quest::completeTimedQuest(runningId);
            completionRequested = true;
            // An answer that never comes frees it after the wait's time, so the ended quest does not run for good.
            scheduleOnce(&TaskEntranceListLayer::onCompletionLapsed,
                         static_cast<float>(RequestingSprite::kTimeoutSeconds));
        }
    }
    engine::Widget* counts = ui_get_child_widget(widget, "Panel_9");
    fill(widget, {Fill::shown("Panel_12", rewardWaiting), Fill::shown("Panel_9")});
    fill(counts, {Fill::text("Label_5", tr("150004", getTimestampDeviationString(quests->getRefreshTime(), true))),
                  Fill::key("Label_6", "150005"), Fill::text("Label_11", toThousandSeparatorString(startable))});
}

// Without a scene or its list nothing happens and no click is logged. The list is refreshed before
// it is shown.
void TaskEntranceListLayer::openCityQuests() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    TaskLayer* quests = scene ? scene->getTaskLayer() : nullptr;
    if (!quests) return;
    quests->updateTask();
    scene->showTaskLayer();
    logClick("cityQuest_click");
}

// Shared by the three timed kinds; the action is the name that the click is logged under. The
// fetch for the chosen kind goes before the screen is shown.
void TaskEntranceListLayer::openTimedQuests(Mission mission, const char* action) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    TickTaskLayer* timed = scene ? scene->getTickTaskLayer() : nullptr;
    if (!timed) return;
    timed->fetchAndUpdate(mission);
    scene->showTickTaskLayer();
    logClick(action);
}

void TaskEntranceListLayer::openAllianceQuests() {
    if (AllianceDataManager::getInstance()->hasAlliance()) {
        openTimedQuests(kAllianceMission, "allianceQuest_click");
        return;
    }
    // The task captures nothing, so it does not matter whether the hub is gone when it runs.
    engine::Scheduler::getInstance()->runOnMainThread([] { CommonPopupLayer::showJoinAllianceBenefit(); });
}

// An active VIP goes straight to the quests; without VIP data or with an inactive one, a prompt
// offers two ways on: the item screen set to its VIP time view, or the VIP pages.
void TaskEntranceListLayer::openVipQuests() {
    const auto vip = GameUser::getInstance()->getVipData();
    if (vip && vip->getActive() != 0) {
        openTimedQuests(kVipMission, "vipQuest_click");
        return;
    }
    // The two prompts log under the plain class name, as the analytics reports expect.
    const auto logPrompt = [](const char* action) {
        VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"}, {"1", "TaskEntranceListLayer"}, {"2", action}});
    };
    // Neither callback holds the column: each looks the main scene up again when it runs, so it
    // works even if the hub has closed meanwhile.
    CommonPopupLayer::showVipConfirm(engine::call([logPrompt] {
                                         MainScene* scene = UIManager::getInstance()->getMainScene();
                                         if (!scene) return;
                                         if (VipItemLayer* items = scene->getVipItemLayer())
                                             items->changeViewFor(VipItemLayer::kVipTime);
                                         scene->showVipItemLayer();
                                         logPrompt("vipTimeCard_show");
                                     }),
                                     engine::call([logPrompt] {
                                         MainScene* scene = UIManager::getInstance()->getMainScene();
                                         if (!scene) return;
                                         if (VipInfoPageLayer* pages = scene->getVipInfoPageLayer()) {
                                             const auto vip = GameUser::getInstance()->getVipData();
                                             // Pages count from 0 and levels from 1: level 3 opens
                                             // page 2, while level 0 or no VIP data opens page 0.
                                             pages->scrollToPage(std::max(0, vip ? vip->getLevel() - 1 : 0));
                                         }
                                         scene->showVipInfoPageLayer();
                                         logPrompt("vipInfoPageLayer_show");
                                     }));
}
