/*
 * Draws the list of running jobs and the strip of idle or locked queues, and asks for the
 * completion of jobs that are due. In each frame update() sends the completions, rebuilds both
 * lists from the game's data, places the panels and matches the widgets to the lists by rowKey().
 * Widgets are filled again only when a list has changed, the last fill met a moving panel or the
 * caller forces it, while bars and times are refreshed every time. The layout sizes and the
 * configurations are shared state that init() fills.
 */
#include "Classes/View/Menu/Queue/QueuePanelWidget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Battle/TrainingQueue.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Equipment/EquipmentForgeQueue.h"
#include "Classes/Data/Quest/QuestData.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Menu/NewMenuLayer.h"
#include "Classes/View/Menu/Queue/QueueRows.h"
#include "Classes/View/Quest/QuestWidgets.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

using engine::Vec2;
using namespace queue_rows;

namespace {

// Where the parts of the panel stand over each other.
constexpr int32_t kHeaderZ = 40;
constexpr int32_t kIdleStripZ = 30;
constexpr int32_t kRunningPanelZ = 10;
constexpr int32_t kRowTemplateZ = 20;
// Serves both as the scroll layer's drawing order and as its priority in the touch chain.
constexpr int32_t kScrollZ = 401;
// A provisional height for init(); resetScrollView() sets the real one from the panel's position.
constexpr float kScrollStartHeight = 90;
constexpr float kScrollBorder = 1;
constexpr float kRowsExtraHeight = 7;
constexpr float kQueuePanelCaptionFontSize = 18;
// The two texts of a row take turns.
constexpr float kFadeSeconds = 0.3f;
constexpr float kTextSeconds = 5.0f;
/// How long a job whose completion waits for its reply is left before it is asked for again.
constexpr int64_t kCompletionRetryMs = 5000;

constexpr char kIdleStripTitle[] = "140425";

constexpr int32_t kBarracks[] = {BuildingType::kBarracks, BuildingType::kSecondBarracks};
// The effects that unlock the second building and research queues.
constexpr int32_t kSecondBuildQueueEffect = 4;
constexpr int32_t kSecondResearchQueueEffect = 17;
constexpr int32_t kBuildUnlockAnimationTag = 11111;
constexpr int32_t kResearchUnlockAnimationTag = 11112;
constexpr int32_t kUnlockAnimationZ = 500;

/// What an idle icon shows, by kind.
struct IdleLook {
    QueueInfo::QueueType type;
    const char* normal;
    const char* pressed;
};
// Kinds without a row here, such as the hospital or the forge, have no idle picture: idleLook()
// returns null for them and updateIdleQueue() stops before it touches the button.
constexpr IdleLook kIdleLooks[] = {
    {QueueInfo::kBuilding, "idle_build_icon1.png", "idle_build_icon2.png"},
    {QueueInfo::kBuildingStatus2, "idle_build_icon1.png", "idle_build_icon2.png"},
    {QueueInfo::kBuildingStatus3, "idle_build_icon1.png", "idle_build_icon2.png"},
    {QueueInfo::kResearch, "idle_research_icon1.png", "idle_research_icon2.png"},
    {QueueInfo::kTraining, "idle_train_icon1.png", "idle_train_icon2.png"},
    {QueueInfo::kTrap, "idle_trap_icon1.png", "idle_trap_icon2.png"},
    {QueueInfo::kLockedBuilding, "idle_build_icon3.png", "idle_build_icon4.png"},
    {QueueInfo::kLockedResearch, "idle_research_icon3.png", "idle_research_icon4.png"},
};

const IdleLook* idleLook(QueueInfo::QueueType type) {
    const auto found = std::ranges::find(kIdleLooks, type, &IdleLook::type);
    return found == std::end(kIdleLooks) ? nullptr : &*found;
}

// The file counts as present when the search paths resolve it to a path that is not empty.
bool hasUiFile(const std::string& name) {
    return !engine::FileUtils::getInstance()->fullPathForFilename("ui/new/" + name).empty();
}

// The hints on the locked second queues play only when their files are on the device.
bool isHaveLocalSecondBuildAni() {
    return hasUiFile("idle_build_ani.csb") && hasUiFile("idle_build_ani0.plist") && hasUiFile("idle_build_ani0.png");
}
bool isHaveLocalSecondResearchAni() {
    return hasUiFile("idle_research_ani.csb") && hasUiFile("idle_research_ani0.plist") &&
           hasUiFile("idle_research_ani0.png");
}

// A missing node counts as standing still, so callers must still check the pointer before they
// move it.
bool runsAction(const engine::Node* node) { return node && node->getNumberOfRunningActions() > 0; }

float heightOf(const engine::Node* node) { return node ? node->getContentSize().height : 0; }

/// The layout's content sizes, which every panel shares.
struct Measures {
    // Each size stays 0 while its layout has not been loaded, and the placing code then simply
    // adds nothing for that part.
    float headerHeight = 0;
    float idleStripWidth = 0;
    float idleStripHeight = 0;
    float idleIconWidth = 0;
    float rowHeight = 0;
};
Measures& measures() { return engine::processState<Measures>(); }

using Configs = std::map<QueueInfo::QueueType, QueueConfig>;
Configs& queueConfigs() { return engine::processState<Configs>(); }

/// The whole seconds left until `endMs` as a row's time shows them (a started second counts whole), or -1 once due.
int64_t secondsShown(int64_t endMs) {
    // Rounding up keeps a running job from showing zero: 1500 ms left give 2, 1000 ms give 1 and 1
    // ms gives 1. The value changes once a second, which showProgress() uses to skip needless text
    // writes.
    const int64_t now = server_timestamp();
    if (now >= endMs) return -1;
    const int64_t left = endMs - now;
    return left / 1000 + (left % 1000 != 0 ? 1 : 0);
}

template <class Queue>
bool isDue(const Queue& queue, int64_t now) {
    // A job is due from the very millisecond of its end. The lists use the opposite test, now <
    // end, so a training row, for example, disappears at the moment its completion may be asked
    // for.
    return queue.getStatus() == IQueue::kRunning && queue.getEndTime() <= now;
}

}  // namespace

std::string QueueInfo::rowKey() const {
    // Kind 4 with queue 12 gives "4_12". Two signed 32-bit numbers take at most 11 characters
    // each, so with the underscore and the terminator 24 of the 32 bytes are enough.
    char key[32];
    std::snprintf(key, sizeof key, "%d_%d", type, queueId);
    return key;
}

// QueueScrollLayer

bool QueueScrollLayer::init() {
    width = kWidth;
    topBorder = kScrollBorder;
    bottomBorder = kScrollBorder;
    resize();
    return true;
}

bool QueueScrollLayer::onClick(engine::Touch*) { return false; }

void QueueScrollLayer::setHeight(float inner, float visible) {
    // resize() takes no arguments, so both heights are stored before it is called; the scroll view
    // then gets the same values as its window and its content.
    actualHeight = inner;
    height = visible;
    resize();
    scrollView->setContentSize({kWidth, visible});
    scrollView->setInnerContainerSize({kWidth, inner});
}

void QueueScrollLayer::addToLayer(engine::Node* node) { container->addChild(node); }

bool QueueScrollLayer::isClickOnScrollView(const engine::Touch* touch) const {
    // A null touch counts as a miss.
    return touch && scrollView->isHit(touch->getLocation());
}

// QueuePanelWidget

const std::map<QueueInfo::QueueType, QueueConfig>& QueuePanelWidget::getQueueConfigs() { return queueConfigs(); }

void QueuePanelWidget::initConfig() {
    using Q = QueueInfo;
    // type, icon, title, second text, order, free, help, speed-up, view
    const QueueConfig rows[] = {
        {Q::kBuilding, "queue_build", "140400", "140403", 1, true, true, true, false},
        {Q::kBuildingStatus2, "queue_build", "140421", "140403", 2, true, true, true, false},
        {Q::kBuildingStatus3, "queue_build", "140402", "140403", 3, true, true, true, false},
        {Q::kResearch, "queue_research", "140409", "140403", 4, false, true, true, false},
        {Q::kTraining, "queue_train", "140404", "140405", 5, false, false, true, false},
        {Q::kTrap, "queue_trap", "140407", "140405", 6, false, false, true, false},
        {Q::kHospital, "queue_heal", "140406", "140408", 7, false, true, true, false},
        {Q::kForge, "queue_craft", "140401", "140401", 8, false, false, true, false},
        {Q::kRallyMarch, "queue_rally", "140413", "140414", 9, false, false, false, true},
        {Q::kMarchGoing, "queue_go", "140410", "140412", 10, false, false, true, false},
        {Q::kMarchBack, "queue_back", "140411", "140412", 11, false, false, true, false},
        {Q::kDailyTask, "queue_dailyquest", "140418", "140415", 12, true, true, true, false},
        {Q::kAllianceTask, "queue_alliancequest", "140418", "140416", 13, false, false, true, false},
        {Q::kVipTask, "queue_vipquest", "140418", "140417", 14, false, false, true, false},
    };
    // emplace() keeps an entry that exists already, so a kind listed twice would keep its first
    // row.
    for (const QueueConfig& row : rows) queueConfigs().emplace(row.getType(), row);
}

bool QueuePanelWidget::init() {
    // The table is shared, so only the first panel fills it.
    if (queueConfigs().empty()) initConfig();
    // These three stand in for the quests' timers: initTaskQueueInfo() copies the running quest
    // into them and completeQueues() reads them. They must exist before the first updateQueues()
    // below, which dereferences them.
    dailyTaskQueue = std::make_shared<IQueue>();
    allianceTaskQueue = std::make_shared<IQueue>();
    vipTaskQueue = std::make_shared<IQueue>();

    secondQueuePopup = FunctionDesc::isOpen("second_queue_pup");
    hasBuildUnlockFiles = isHaveLocalSecondBuildAni();
    hasResearchUnlockFiles = isHaveLocalSecondResearchAni();

    // The parts are stacked from the bottom up: header, idle strip, running rows. Each height is
    // measured before the next part is placed on top of it, so the order of these blocks matters.
    // With a header of 30 and a strip of 60 the running panel starts at y = 90.
    Measures& m = measures();
    foldHeader = game::ui::createWidget(this, "renwumianban_new3", Vec2());
    if (foldHeader) {
        foldHeader->setLocalZOrder(kHeaderZ);
        m.headerHeight = heightOf(foldHeader);
        game::ui::setText(foldHeader, "Label_text", kHeaderOpen);
    }
    idlePanel = game::ui::createWidget(this, "renwumianban_new2", Vec2(0, m.headerHeight));
    if (idlePanel) {
        idlePanel->setLocalZOrder(kIdleStripZ);
        m.idleStripWidth = idlePanel->getContentSize().width;
        m.idleStripHeight = heightOf(idlePanel);
        game::ui::setText(idlePanel, "Label_text", kIdleStripTitle);
    }
    idleIconTemplate = game::ui::createWidget(this, "renwumianban_new4", Vec2());
    if (idleIconTemplate) {
        idleIconTemplate->setLocalZOrder(kHeaderZ);
        // The template itself is never shown; getIdleQueueWidget() clones it for each icon.
        idleIconTemplate->setVisible(false);
        m.idleIconWidth = idleIconTemplate->getContentSize().width;
    }
    runningPanel = game::ui::createWidget(this, "renwumianban_new1", Vec2(0, m.headerHeight + m.idleStripHeight));
    if (runningPanel) runningPanel->setLocalZOrder(kRunningPanelZ);
    rowTemplate = game::ui::createWidget(this, "building_renwumianban_2", Vec2());
    if (rowTemplate) {
        rowTemplate->setLocalZOrder(kRowTemplateZ);
        // This template stays hidden too, and newRow() clones it for each row.
        rowTemplate->setVisible(false);
        m.rowHeight = heightOf(rowTemplate);
    }
    const engine::Size panel = runningPanel ? runningPanel->getContentSize() : engine::Size();
    // This height is the fixed frame for all later placing: doUpdatePosition() and
    // resetScrollView() subtract the running panel's y from it to get the height in view.
    setContentSize({panel.width, panel.height + m.headerHeight + m.idleStripHeight});

    scrollLayer = QueueScrollLayer::create();
    scrollLayer->setAnchorPoint(engine::anchors::kBottomLeft);
    scrollLayer->setPosition({});
    scrollLayer->setContentSize({QueueScrollLayer::kWidth, kScrollStartHeight});
    scrollLayer->setLocalZOrder(kScrollZ);
    scrollLayer->setTouchChainPriority(kScrollZ);
    scrollLayer->setVisible(true);
    scrollLayer->setTouchChainEnabled(true);
    addChild(scrollLayer);
    addTouchChainNode(scrollLayer);
    scrollLayer->onShow();
    game::ui::addMask(this, getContentSize());

    // The lists and rows must exist before the scroll view is sized, since its content height is
    // counted from rowWidgets.
    updateQueues(false);
    resetScrollView();
    // doUpdatePosition() hides a panel that has no parent yet, so the visibility is set again here
    // from the lists alone.
    setVisible(!queueInfos.empty() || !idleQueueInfos.empty());

    for (const char* name : {note::kUiBuildingQueuesUpdated, note::kUiEquipmentForgeQueueUpdated,
                             note::kUiTrainingQueuesUpdated, note::kUiRecoverQueuesUpdated, note::kUiTrapQueuesUpdated,
                             note::kUiMarchQueuesUpdated, note::kUiTickTaskListUpdated}) {
        // These notifications only fit the scroll area again; the changed data itself is picked up
        // by the next update().
        observe(this, name, &QueuePanelWidget::onQueuesUpdated);
    }
    observe(this, note::kUiResearchQueuesUpdated, &QueuePanelWidget::onResearchQueuesUpdated);
    observe(this, note::kBuildingUiFreeOk, &QueuePanelWidget::onBuildingFreeOK);
    // The flag only takes effect in doUpdatePosition(), which keeps the whole panel hidden while
    // it is set.
    observe(this, note::kUiEnterBuildingEditMode, [this](engine::Payload) { buildingEditMode = true; });
    observe(this, note::kUiDidExitBuildingEditMode, [this](engine::Payload) { buildingEditMode = false; });
    // The triggers' own notifications carry the trigger's id, which the panel has no use for.
    for (const char* trigger : {guide::trigger::kMianqueueFree, guide::trigger::kMianqueueHelp}) {
        observe(this, trigger, [](engine::Payload payload) { (void)paramsOf(payload); });
    }
    scheduleUpdate();
    resetScrollView();
    return true;
}

void QueuePanelWidget::onQueuesUpdated(engine::Payload) { resetScrollView(); }

void QueuePanelWidget::onResearchQueuesUpdated(engine::Payload) {
    const auto step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    // The tutorial is refreshed only if its current step is a UI-limited trigger whose area
    // contains this button's name; all other steps are left as they are.
    if (step && step->isTrigger() && step->getArea().find("button_researchqueue_speedup") != std::string::npos &&
        step->isUILimit()) {
        TutorialUIManager::getInstance()->forceUpdateTutorial();
    }
    resetScrollView();
}

void QueuePanelWidget::update(float) {
    // Clearing the flag makes the first reader in this frame fetch the queues; completeQueues()
    // and updateQueues() then share that one reading.
    frameQueuesRead = false;
    // Completion has to come before the lists are rebuilt: initTaskQueueInfo() sets a task's
    // adapter idle once its end has passed, and an idle adapter no longer counts as due.
    completeQueues();
    updateQueues(false);
    resetScrollView();
}

void QueuePanelWidget::updateQueues(bool force) {
    // The lists are read anew in every frame, but the widgets are filled again only when what they show changed, or
    // when the last fill ran while a part of the panel moved and so left some of them where they were.
    shownQueueInfos.swap(queueInfos);
    // The swaps keep the previous lists for the comparison below. The current ones now hold older
    // entries, which both rebuilding methods clear first.
    shownIdleQueueInfos.swap(idleQueueInfos);
    doUpdateIdleQueueInfo();
    doUpdateQueueInfo();
    // What the next frame or tap sees is read anew.
    frameQueuesRead = false;
    frameQueuesHeld = {};
    // rowsSettled still tells about the previous fill at this point, so it is read before it is
    // overwritten. If a panel moved in frame 5, the fill of frame 5 skipped the placing and left
    // false here; frame 6 then fills again even with equal lists, and so on until a fill finds
    // both panels at rest.
    const bool settled = rowsSettled && !force;
    rowsSettled = !runsAction(runningPanel) && !runsAction(idlePanel);
    doUpdatePosition();
    doUpdateIdleQueueWidgets(!settled || idleQueueInfos != shownIdleQueueInfos);
    // Forcing does more than a refill: updateQueue() also restarts the alternating texts of rows
    // whose job is the same.
    doUpdateQueueWidgets(!settled || queueInfos != shownQueueInfos, force);
}

const QueuePanelWidget::FrameQueues& QueuePanelWidget::frameQueues() {
    // exchange() returns the old flag and sets it, so the first call reads the queues and later
    // calls get the held ones. updateQueues() empties the held queues, so the returned reference
    // must not be used across it.
    if (!std::exchange(frameQueuesRead, true)) {
        const GameUser* user = GameUser::getInstance();
        frameQueuesHeld = {user->getTrainingQueues(), user->getTrapQueues(), user->getMarchQueues()};
    }
    return frameQueuesHeld;
}

// Completing jobs

void QueuePanelWidget::completeQueues() {
    // One reading of the clock serves all queues, so every job in this pass is judged by the same
    // moment.
    const int64_t now = server_timestamp();
    // A job is asked for once; one that is still due after a pause (no reply, or a refusal) is asked again.
    std::erase_if(completionSentAt, [now](const auto& sent) { return now - sent.second >= kCompletionRetryMs; });
    // try_emplace() reports whether the key was new, and only then is the request sent. A job
    // asked for at 10000 ms is skipped until its entry is erased at 15000 ms, and is asked for
    // again in that same pass if it is still due.
    const auto complete = [&](const std::string& key, const auto& send) {
        if (completionSentAt.try_emplace(key, now).second) send();
    };
    // The letter in front keeps the kinds apart, as ids may repeat between them: building queue 3
    // is "b3" and research queue 3 is "r3". Null entries and jobs that are not due are passed
    // over.
    const auto each = [&](const char* kind, const auto& queues, const auto& send) {
        for (const auto& entry : queues) {
            const auto& queue = entry.second;
            if (queue && isDue(*queue, now)) complete(kind + std::to_string(queue->getId()), [&] { send(*queue); });
        }
    };

    const auto* buildings = BuildingDataManager::getInstance();
    each("b", buildings->getBuildingQueues(),
         [](const BuildingQueue& q) { BuildingManager::getInstance()->doComplete(q.getId()); });
    each("r", buildings->getResearchQueues(),
         [](const ResearchQueue& q) { UserManager::getInstance()->doResearchComplete(q.getTechId(), q.getId()); });
    if (const auto forge = EquipmentDataManager::getInstance()->getEquipmentForgeQueue(); forge && isDue(*forge, now))
        complete("f", [] { EquipmentManager::getInstance()->doForgeEquipmentComplete(); });
    GameUser* user = GameUser::getInstance();
    const FrameQueues& held = frameQueues();
    each("t", held.training,
         [](const TrainingQueue& q) { BattleManager::getInstance()->doSoldierTrainingComplete(q.getId()); });
    // The hospital has a single queue instead of a map, so it cannot go through each(); the key is
    // built the same way by hand.
    if (const auto hospital = user->getHospitalQueue(); hospital && isDue(*hospital, now)) {
        complete("h" + std::to_string(hospital->getId()),
                 [&] { BattleManager::getInstance()->doSoldierRecoverComplete(hospital->getId()); });
    }
    each("p", held.traps, [](const TrapQueue& q) { BattleManager::getInstance()->doTrapTrainingComplete(q.getId()); });
    for (const auto& [id, march] : held.marches) {
        // A march carries its own mark in its data instead of an entry in completionSentAt. The
        // mark is set before the request goes out, so this loop does not ask again after a pause
        // while the mark stands.
        if (!march || !isDue(*march, now) || !march->canUserComplete() || march->getUserCompleted()) continue;
        march->setUserCompleted(true);
        WorldManager::getInstance()->doMarchComplete(march->getId());
    }
    // An adapter without a running quest is idle and so is never due.
    for (const auto* task : {dailyTaskQueue.get(), allianceTaskQueue.get(), vipTaskQueue.get()}) {
        if (task && isDue(*task, now)) {
            // The quests' hub and their list see the same end: all of them tell it through one guard.
            complete("q" + std::to_string(task->getId()), [&] { game::quest::completeTimedQuest(task->getId()); });
        }
    }
}

// The lists

void QueuePanelWidget::doUpdateQueueInfo() {
    // Building and research rows stay for as long as their queue is busy, even past the end time.
    // All the other kinds lose their row as soon as the end is reached, whether or not the
    // completion has been answered.
    queueInfos.clear();
    const int64_t now = server_timestamp();
    const auto* buildings = BuildingDataManager::getInstance();
    for (const auto& [id, queue] : buildings->getBuildingQueues())
        if (queue && queue->isBusy()) queueInfos.push_back(queue_rows::rowOf(*queue));
    for (const auto& [id, queue] : buildings->getResearchQueues())
        if (queue && queue->isBusy()) queueInfos.push_back(queue_rows::rowOf(*queue));
    if (const auto forge = EquipmentDataManager::getInstance()->getEquipmentForgeQueue();
        forge && forge->isBusy() && now < forge->getEndTime()) {
        queueInfos.push_back(queue_rows::rowOf(*forge));
    }
    GameUser* user = GameUser::getInstance();
    // The same test serves pointers from the maps and the single hospital queue; null counts as
    // not running.
    const auto running = [now](const auto& queue) { return queue && queue->isBusy() && now < queue->getEndTime(); };
    const FrameQueues& held = frameQueues();
    for (const auto& [id, queue] : held.training)
        if (running(queue)) queueInfos.push_back(queue_rows::rowOf(*queue));
    if (const auto hospital = user->getHospitalQueue(); running(hospital))
        queueInfos.push_back(queue_rows::rowOf(*hospital));
    for (const auto& [id, queue] : held.traps)
        if (running(queue)) queueInfos.push_back(queue_rows::rowOf(*queue));
    for (const auto& [id, march] : held.marches) {
        // Marches that camp, collect, help or occupy are busy as well, but get no row here.
        if (!running(march) || march->isCamping() || march->isCollecting() || march->isHelped() ||
            march->isKingdomCityOccupying() || march->isWonderOccupying()) {
            continue;
        }
        queueInfos.push_back(queue_rows::rowOf(*march));
    }
    initDailyTaskQueueInfo();
    initAllianceTaskQueueInfo();
    initVipTaskQueueInfo();
    // The sort is stable, so rows that showsBefore() ranks alike keep the order in which they were
    // added above and do not swap places from frame to frame.
    std::ranges::stable_sort(queueInfos, queue_rows::showsBefore);
}

void QueuePanelWidget::initDailyTaskQueueInfo() { initTaskQueueInfo(QueueInfo::kDailyTask, *dailyTaskQueue); }
void QueuePanelWidget::initAllianceTaskQueueInfo() { initTaskQueueInfo(QueueInfo::kAllianceTask, *allianceTaskQueue); }
void QueuePanelWidget::initVipTaskQueueInfo() { initTaskQueueInfo(QueueInfo::kVipTask, *vipTaskQueue); }

void QueuePanelWidget::initTaskQueueInfo(QueueInfo::QueueType type, IQueue& adapter) {
    // The adapter starts idle in each pass and becomes running only at the end, so a quest that
    // has finished or vanished cannot leave an old end time behind for completeQueues().
    adapter.setStatus(IQueue::kIdle);
    const auto* quests = QuestDataManager::getInstance();
    // The quests are held in a local object, which keeps the iterator and the quest reference
    // below valid until the method returns.
    const QuestDataManager::DailyQuests tasks = type == QueueInfo::kDailyTask      ? quests->getDailyQuests()
                                                : type == QueueInfo::kAllianceTask ? quests->getAllianceQuests()
                                                                                   : quests->getVIPQuests();
    const auto task = std::ranges::find_if(
        tasks, [](const auto& entry) { return entry.second && entry.second->getStatus() == IQueue::kRunning; });
    // Only the first running quest is looked at. If its time is up, no row is added, even if
    // another quest of the kind is running.
    if (task == tasks.end() || server_timestamp() >= task->second->getEndTime()) return;
    const DailyQuestData& quest = *task->second;
    const std::string& userId = GameUser::getInstance()->getId();
    queueInfos.push_back(queue_rows::taskRowOf(type, quest, userId));
    // The copied id and end time are what completeQueues() uses in a later frame to notice the end
    // and to name the quest.
    adapter.setId(quest.getId());
    adapter.setUID(userId);
    adapter.setStartTime(quest.getStartTime());
    adapter.setEndTime(quest.getEndTime());
    adapter.setStatus(quest.getStatus());
}

void QueuePanelWidget::doUpdateIdleQueueInfo() {
    // The order of the additions is the order of the icons from left to right, because
    // updateIdleQueueWidgets places each icon by its index and this list is not sorted.
    idleQueueInfos.clear();
    const auto* buildings = BuildingDataManager::getInstance();
    const auto* effects = EffectDataManager::getInstance();
    for (const auto& [id, queue] : buildings->getBuildingQueues())
        if (queue && queue->isAvailableAndIdle()) idleQueueInfos.push_back(queue_rows::rowOf(*queue));
    // The features' names, made once: the lists are read in every frame.
    static const std::string kSecondBuildQueue = "second_build_queue";
    static const std::string kSecondResearchQueue = "second_research_queue";
    // The locked icon needs both conditions: the feature is open, and the player does not have the
    // effect that unlocks the queue. Once the effect exists, the entry is gone from the next list.
    if (FunctionDesc::isOpen(kSecondBuildQueue) && !effects->hasEffectData(kSecondBuildQueueEffect))
        idleQueueInfos.push_back(queue_rows::lockedRow(QueueInfo::kLockedBuilding));
    // Without an academy neither the idle research queues nor the locked one are offered.
    if (BuildingController::hasBuilding(BuildingType::kAcademy)) {
        for (const auto& [id, queue] : buildings->getResearchQueues())
            if (queue && queue->isAvailableAndIdle()) idleQueueInfos.push_back(queue_rows::rowOf(*queue));
        if (FunctionDesc::isOpen(kSecondResearchQueue) && !effects->hasEffectData(kSecondResearchQueueEffect))
            idleQueueInfos.push_back(queue_rows::lockedRow(QueueInfo::kLockedResearch));
    }
    // One of the two barracks kinds is enough to show the idle training queues.
    if (std::ranges::any_of(kBarracks, [](int32_t type) { return BuildingController::hasBuilding(type); })) {
        for (const auto& [id, queue] : frameQueues().training)
            if (queue && !queue->isBusy()) idleQueueInfos.push_back(queue_rows::rowOf(*queue));
    }
    // With the trap store full an idle trap queue could not be used, so it gets no icon.
    if (TrapData::getAllCount() < Building::getTrapTrainingMax()) {
        for (const auto& [id, queue] : frameQueues().traps)
            if (queue && !queue->isBusy()) idleQueueInfos.push_back(queue_rows::rowOf(*queue));
    }
}

// Placing

void QueuePanelWidget::doUpdatePosition() {
    const Measures& m = measures();
    const size_t n = queueInfos.size();
    // The running panel does not shrink but slides: the fewer rows there are to show, the higher
    // it stands, so that the rest lies above the widget's frame. With a base of 90 and rows of 50,
    // two visible rows put it 100 below the position for no rows.
    const float base = m.headerHeight + m.idleStripHeight;
    // A panel that an action is moving is left alone, since setting its position here would fight
    // the action in every frame.
    if (runningPanel && !runsAction(runningPanel)) {
        float y = base + m.rowHeight * kPanelRows;
        if (foldState == kOpen) {
            // Rows beyond kMaxOpenRows do not raise the visible height; they are reached by
            // scrolling.
            const int32_t r = std::min<int32_t>(static_cast<int32_t>(rowWidgets.size()), kMaxOpenRows);
            y = base + m.rowHeight * static_cast<float>(kPanelRows - r);
            if (foldHeader) game::ui::setText(foldHeader, "Label_text", kHeaderOpen);
        } else if (n >= kFoldedRows) {
            y = base + m.rowHeight * (kPanelRows - kFoldedRows);
            if (foldHeader)
                game::ui::setText(foldHeader, "Label_text",
                                  game::ui::getText(kHeaderFolded, "%d", static_cast<int32_t>(n) - kFoldedRows));
        } else if (n == 1) {
            y = base + m.rowHeight * (kPanelRows - 1);
        }
        runningPanel->setPosition({0, y});
    }
    if (runningPanel) {
        runningPanel->setVisible(n > 0);
        // The backdrop covers the rows that show, and takes no taps above the panel.
        if (engine::Widget* backdrop = runningPanel->findWidget("bg")) {
            // The part of the panel inside the frame, cut off at 0 so that a panel standing above
            // the frame does not give a negative size.
            const float shown = std::max(0.0f, getContentSize().height - runningPanel->getPositionY());
            backdrop->setContentSize({backdrop->getContentSize().width, shown});
        }
    }
    if (idlePanel) idlePanel->setVisible(!idleQueueInfos.empty());
    // The position is read back instead of reusing the target, so the strip and the header follow
    // the running panel while an action moves it.
    const float panelY = runningPanel ? runningPanel->getPositionY() : base;
    if (idlePanel && !runsAction(idlePanel)) {
        idlePanel->setPosition({0, panelY - m.idleStripHeight});
        // The strip grows with its icons: a title part of 100 and three icons of 60 make it 280
        // wide. updateIdleQueue() places the icons by the same sum.
        const engine::Size size(m.idleStripWidth + m.idleIconWidth * static_cast<float>(idleQueueInfos.size()),
                                m.idleStripHeight);
        idlePanel->setContentSize(size);
        for (const char* name : {"Panel_1", "bg"})
            if (engine::Widget* part = idlePanel->findWidget(name)) part->setContentSize(size);
    }
    if (foldHeader) {
        foldHeader->setVisible(n > kFoldedRows);
        if (!runsAction(foldHeader)) {
            // Without idle queues the header moves up into the strip's place. For a panel at 200,
            // a strip of 60 and a header of 30, it stands at 110 with icons and at 170 without.
            const float strip = idleQueueInfos.empty() ? 0 : m.idleStripHeight;
            foldHeader->setPosition({0, panelY - strip - m.headerHeight});
        }
    }
    // Outside the HUD (a host of its own) the panel counts as shown with the menus.
    NewMenuLayer* hud = getNewMenuLayer();
    const bool menusShown = !hud || (hud->isShowWorldMapAllMenu() && !hud->isKingdomOrServerMapMode());
    setVisible(getParent() && menusShown && (n > 0 || !idleQueueInfos.empty()) && !buildingEditMode);
    // This keeps the panel's top edge at baseHeight, whatever its own height is.
    setPosition({0, baseHeight - getContentSize().height});
}

// Rows on screen

engine::Widget* QueuePanelWidget::getRowWidget(const QueueInfo& info) const {
    const auto found = rowWidgets.find(info.rowKey());
    return found == rowWidgets.end() ? nullptr : found->second;
}

engine::Widget* QueuePanelWidget::getIdleWidget(const QueueInfo& info) const {
    const auto found = idleWidgets.find(info.rowKey());
    return found == idleWidgets.end() ? nullptr : found->second;
}

engine::Widget* QueuePanelWidget::getQueueWidget(const QueueInfo& info) {
    // An existing row is reused by its key, so a job keeps its widget, with its running text
    // actions and spinner, while the list around it changes.
    if (engine::Widget* row = getRowWidget(info)) return row;
    if (!scrollLayer) return nullptr;
    engine::Widget* row = newRow();
    if (!row) return nullptr;
    scrollLayer->addToLayer(row);
    rowWidgets[info.rowKey()] = row;
    return row;
}

engine::Widget* QueuePanelWidget::newRow() {
    if (!rowTemplate) return nullptr;
    engine::Widget* row = rowTemplate->clone();
    row->setAnchorPoint(engine::anchors::kBottomLeft);
    return row;
}

std::vector<engine::Widget*> QueuePanelWidget::refilledRows() {
    std::vector<engine::Widget*> rows;
    for (const QueueInfo& info : queueInfos) {
        engine::Widget* row = getRowWidget(info);
        // The result is all or nothing: a single missing row or busy button gives an empty list.
        // Otherwise the rows stand in the order of queueInfos, so a position in the result is also
        // the record that fillRow() takes.
        if (!row || isBusy(row->findWidget("Button_bt1"))) return {};
        rows.push_back(row);
    }
    return rows;
}

void QueuePanelWidget::fillRow(engine::Widget* row, int32_t record) {
    // An index outside the current list is ignored, as the list may have become shorter since the
    // caller took the index.
    if (!row || record < 0 || static_cast<size_t>(record) >= queueInfos.size()) return;
    const QueueInfo& info = queueInfos[static_cast<size_t>(record)];
    updateQueue(row, info, record, false);
    // The progress parts are looked up for this one call and then dropped; progressRows is not
    // changed.
    ProgressRow shown = progressRowOf(row);
    showProgress(shown, info);
}

engine::Widget* QueuePanelWidget::getIdleQueueWidget(const QueueInfo& info) {
    if (engine::Widget* icon = getIdleWidget(info)) return icon;
    if (!idleIconTemplate || !idlePanel) return nullptr;
    engine::Widget* icon = idleIconTemplate->clone();
    icon->setAnchorPoint(engine::anchors::kBottomLeft);
    idlePanel->addChild(icon);
    idleWidgets[info.rowKey()] = icon;
    return icon;
}

namespace {

/// Removes the widgets whose entry is gone.
void dropStale(std::unordered_map<std::string, engine::Widget*>& widgets, const std::vector<QueueInfo>& infos) {
    // The match goes by the tag and the data index that updateQueue() and updateIdleQueue() write,
    // not by the map's key, so this must run after the fill. The widget is detached before its
    // entry is erased, and no pointer to it is left in the map.
    std::erase_if(widgets, [&](const auto& entry) {
        engine::Widget* widget = entry.second;
        const bool kept = std::ranges::any_of(infos, [&](const QueueInfo& info) {
            return widget->getTag() == info.type && widget->getDataIndex() == info.queueId;
        });
        if (!kept) widget->removeFromParent();
        return !kept;
    });
}

void removeSpinner(engine::Widget* button) { RequestingSprite::removeRequestingSprite(button); }

}  // namespace

void QueuePanelWidget::doUpdateQueueWidgets(bool refill, bool force) {
    if (refill) {
        // progressRows runs parallel to queueInfos, one record for each entry. A row that could
        // not be made still gets an empty record, whose null parts showProgress() skips, so that
        // the later indices do not shift.
        progressRows.clear();
        for (size_t i = 0; i < queueInfos.size(); ++i) {
            ProgressRow& shown = progressRows.emplace_back();
            if (engine::Widget* row = getQueueWidget(queueInfos[i])) {
                updateQueue(row, queueInfos[i], static_cast<int32_t>(i), force);
                shown = progressRowOf(row);
            }
        }
        dropStale(rowWidgets, queueInfos);
    }
    // Without a refill the lists are equal to the last ones, so the records from that fill still
    // match by index and the widgets need not be searched for again.
    for (size_t i = 0; i < progressRows.size(); ++i) showProgress(progressRows[i], queueInfos[i]);
    // The help trigger is armed again only by a tap on a help button, never by the refresh itself.
    checkGuideTriggers();
}

void QueuePanelWidget::updateQueue(engine::Widget* row, const QueueInfo& info, int32_t index, bool force) {
    // The tag and the data index identify the row for dropStale(), so they are set before anything
    // else.
    row->setTag(info.type);
    row->setDataIndex(info.queueId);
    // While the panel moves, rows keep their old place. updateQueues() has noted the movement in
    // rowsSettled and fills again in the next frame.
    if (!runsAction(runningPanel)) {
        row->setPosition({0, measures().rowHeight * static_cast<float>(index)});
        row->setVisible(true);
    }
    auto* button = row->findWidget<engine::Button>("Button_bt1");
    if (info.colorType == QueueInfo::kNone) {
        // A running job without an action, such as a trap job that cannot be sped up.
        fill(row, {Fill::hidden("Panel_1"), Fill::shown("Panel_2"), Fill::key("Label_19", info.titleKey)});
        if (engine::Widget* panel = row->findWidget("Panel_2")) fill(panel, {Fill::image("Image_6", info.icon)});
        if (button) {
            removeSpinner(button);
            // Zero equals kNone, so the comparison below sees a change when this row later gets a
            // coloured button, and loads its pictures.
            button->setTag(0);
            button->setVisible(!info.buttonKey.empty());
        }
    } else {
        fill(row, {Fill::shown("Panel_1"), Fill::hidden("Panel_2")});
        if (auto* label = row->findWidget<engine::Text>("Label_name1")) {
            if (info.texts.size() == 2) {
                // The label remembers the queue and the subject that it is showing. Without this
                // test every refill would restart the fading, and the second of the two texts
                // might never get its turn.
                if (label->getTag() != info.queueId || label->getCustomText() != info.subjectKey || force) {
                    label->setTag(info.queueId);
                    label->setCustomText(info.subjectKey);
                    label->stopAllActions();
                    const auto setTo = [label](const std::string& text) {
                        return engine::call([label, text] { game::ui::writeText(label, tr(text)); });
                    };
                    // The second text is shown at once, since the sequence begins by fading out
                    // and then changes to the first.
                    game::ui::writeText(label, tr(info.texts[1]));
                    // The number of turns is the job's length in milliseconds, far more than
                    // needed: one turn takes 11.2 seconds, and a job of 60 seconds gets 60000 of
                    // them, so the texts keep changing until the job ends.
                    const auto turns = static_cast<uint32_t>(info.endTime - info.startTime);
                    label->runAction(
                        engine::repeat(engine::sequence(engine::fadeOut(kFadeSeconds), setTo(info.texts[0]),
                                                        engine::fadeIn(kFadeSeconds), engine::delay(kTextSeconds),
                                                        engine::fadeOut(kFadeSeconds), setTo(info.texts[1]),
                                                        engine::fadeIn(kFadeSeconds), engine::delay(kTextSeconds)),
                                       turns));
                }
            } else {
                game::ui::writeText(label, tr(info.titleKey));
            }
        }
        if (button) {
            fill(row, {Fill::key("Button_bt1", info.buttonKey), Fill::shown("Button_bt1", !info.buttonKey.empty())});
            button->setTitleFontSize(kQueuePanelCaptionFontSize);
            // The button's tag holds the colour of its loaded pictures, so they are loaded only
            // when the colour changes and not at each refill.
            if (info.colorType != button->getTag()) {
                const auto* look = queue_rows::buttonLook(info.colorType);
                button->loadTextures(look->normal, look->pressed);
                button->setTag(info.colorType);
                button->setCustomText(std::to_string(info.queueId));
                auto* spinner = button->getChildByTag(RequestingSprite::kTag);
                // When the colour changes, a spinner marked with 1 stays only if the new caption
                // is "B100008". Spinners with another mark are not touched here.
                if (spinner && spinner->getDataIndex() == 1 && info.buttonKey != "B100008") removeSpinner(button);
            }
        }
        if (engine::Widget* panel = row->findWidget("Panel_1")) fill(panel, {Fill::image("Image_6", info.icon)});
    }
}

QueuePanelWidget::ProgressRow QueuePanelWidget::progressRowOf(engine::Widget* row) {
    ProgressRow shown;
    for (size_t i = 0; i < std::size(queue_rows::kBars); ++i) {
        // The searches by name happen once for each fill; showProgress() then works in every frame
        // on the stored pointers.
        shown.bars[i] = row->findWidget<engine::LoadingBar>(queue_rows::kBars[i]);
        VERIFY(shown.bars[i]);
    }
    shown.time = row->findWidget<engine::Text>("Label_time1");
    VERIFY(shown.time);
    return shown;
}

void QueuePanelWidget::showProgress(ProgressRow& shown, const QueueInfo& info) {
    // The progress of the job, on the bar of the button's colour.
    const int64_t now = server_timestamp();
    // Requiring the start to lie before the end also keeps the total below from being zero when no
    // time has been taken off.
    const bool inProgress = info.startTime < info.endTime && now < info.endTime;
    const auto* look = queue_rows::buttonLook(info.colorType);
    for (size_t i = 0; i < std::size(queue_rows::kBars); ++i) {
        engine::LoadingBar* bar = shown.bars[i];
        if (!bar) continue;
        // The names are compared as text, since equal literals need not share an address. A row
        // without a button look shows no bar at all.
        const bool barShown = inProgress && look && std::string_view(look->bar) == queue_rows::kBars[i];
        bar->setVisible(barShown);
        if (barShown) {
            // The time taken off a job counts as done, so the bar jumps ahead instead of starting
            // over. With start 0, end 60000, 40000 taken off and now 20000, 60000 of 100000 are
            // done, which gives 60 percent.
            const double done = static_cast<double>(now + info.reducedTime - info.startTime);
            const double total = static_cast<double>(info.endTime + info.reducedTime - info.startTime);
            bar->setPercent(static_cast<float>(done * 100 / total));
        }
    }
    if (!shown.time) return;
    shown.time->setVisible(inProgress);
    // The time is written again only when the second that it shows has passed.
    if (const int64_t second = secondsShown(info.endTime); inProgress && second != shown.second) {
        shown.second = second;
        game::ui::writeText(shown.time, getTimestampDeviationString(info.endTime, true));
    }
}

void QueuePanelWidget::doUpdateIdleQueueWidgets(bool refill) {
    if (!refill) return;
    for (size_t i = 0; i < idleQueueInfos.size(); ++i) {
        // This has to be asked before getIdleQueueWidget(), which creates and stores a missing
        // icon; afterwards every icon would look old and get no pictures.
        const bool fresh = !getIdleWidget(idleQueueInfos[i]);
        if (engine::Widget* icon = getIdleQueueWidget(idleQueueInfos[i]))
            updateIdleQueue(icon, idleQueueInfos[i], static_cast<int32_t>(i), fresh);
    }
    dropStale(idleWidgets, idleQueueInfos);
}

void QueuePanelWidget::updateIdleQueue(engine::Widget* icon, const QueueInfo& info, int32_t index, bool fresh) {
    icon->setTag(info.type);
    icon->setDataIndex(info.queueId);
    const Measures& m = measures();
    if (!runsAction(idlePanel)) {
        // The icons follow the title part of the strip: with a title of 100 and icons of 60, index
        // 2 stands at 220.
        icon->setPosition({m.idleStripWidth + m.idleIconWidth * static_cast<float>(index), 0});
        icon->setVisible(true);
    }
    auto* button = icon->findWidget<engine::Button>("Button_kuang");
    const IdleLook* look = idleLook(info.type);
    if (!button || !look) return;
    // An icon stands for one kind of queue (its key holds the kind), so its pictures are loaded as it is made.
    if (fresh) button->loadTextures(look->normal, look->pressed);

    // The hint on a locked second queue, which goes once an icon of the same family shows that it is usable.
    const bool building = info.type <= QueueInfo::kBuildingStatus3 || info.type == QueueInfo::kLockedBuilding;
    const bool research = info.type == QueueInfo::kResearch || info.type == QueueInfo::kLockedResearch;
    if (!building && !research) return;
    // A reference to the member pointer, so that the assignments below change the panel's own
    // field for the family in question.
    ArmatureWidget*& animation = building ? buildUnlockAnimation : researchUnlockAnimation;
    const bool files = building ? hasBuildUnlockFiles : hasResearchUnlockFiles;
    if (!secondQueuePopup || !files) return;
    // The locked kinds are the two highest numbers, 101 and 102, so one comparison covers both.
    const bool locked = info.type >= QueueInfo::kLockedBuilding;
    // An idle first queue stands beside the locked second one: only the end of the lock lets the hint go, or it would
    // be made again and dropped in every frame, and never play.
    const int32_t lockedType = building ? QueueInfo::kLockedBuilding : QueueInfo::kLockedResearch;
    const bool stillLocked =
        std::ranges::any_of(idleQueueInfos, [&](const QueueInfo& each) { return each.type == lockedType; });
    // The hint is removed through an icon of its family that is not locked, once no locked entry
    // is left in the list. The pointer is cleared so that a later lock can make a new hint.
    if (!locked && animation && !stillLocked) {
        animation->stop();
        animation->setVisible(false);
        animation->removeFromParent();
        animation = nullptr;
    } else if (locked && !animation) {
        const std::string name = building ? "idle_build_ani" : "idle_research_ani";
        animation = game::ui::playArmature(button, name, button->getPosition(), kUnlockAnimationZ, "", 1);
        if (animation) animation->setTag(building ? kBuildUnlockAnimationTag : kResearchUnlockAnimationTag);
    }
}

void QueuePanelWidget::resetScrollView() {
    if (!scrollLayer || !runningPanel) return;
    const float y1 = runningPanel->getPositionY();
    const float visible = getContentSize().height - y1;
    // The content is at least as high as the view. Five rows of 60 need 307 with the extra height;
    // in a view of 180 they scroll, while in a view of 400 the content is 400.
    const float inner =
        std::max(visible, measures().rowHeight * static_cast<float>(rowWidgets.size()) + kRowsExtraHeight);
    // Without a row in view there is nothing to scroll.
    scrollLayer->setVisible(visible >= 1);
    if (visible < 1) return;
    // Most frames end here, so the scroll view is not laid out again without need. A move of the
    // running panel changes the visible height by the same amount, so the position below is
    // brought up to date together with the heights.
    if (std::abs(visible - scrollLayer->getContentH()) < 1 && std::abs(inner - scrollLayer->getInnerH()) < 1) return;
    // Truncation changes a height by less than 1, which stays within the tolerance of the test
    // above: 270.6 becomes 270.
    scrollLayer->setHeight(std::trunc(inner), std::trunc(visible));
    scrollLayer->setPositionY(y1);
}

bool QueuePanelWidget::isClickOnScrollView(engine::Touch* touch) {
    return scrollLayer && scrollLayer->isClickOnScrollView(touch);
}

// The result is null without a parent or with a parent of another class, and doUpdatePosition()
// then treats the menus as shown.
NewMenuLayer* QueuePanelWidget::getNewMenuLayer() { return dynamic_cast<NewMenuLayer*>(getParent()); }
