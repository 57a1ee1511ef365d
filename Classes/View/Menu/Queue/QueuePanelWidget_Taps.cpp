/*
 * Turns taps on the queue panel into actions, slides the panel between its folded and open
 * heights, and tells the tutorial when a free or help row can be pointed at. onClick tries the
 * fold header, the idle icons, the running rows and the scrolled list in that order and hands a
 * hit to the handler of its part. A handler knows its job by the tag and data index kept on the
 * widget and asks the data managers for the queue again, so that a tap acts on the job's present
 * state, not on the one last drawn. The tutorial functions share freeTriggerPending and
 * helpTriggerPending: checkGuideTriggers lowers a flag as it announces the trigger, and a finished
 * free build or a call for help can raise it again.
 */
#include <algorithm>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingPosition.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Quest/QuestDetail.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Battle/TrainingQueue.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Equipment/EquipmentForgeQueue.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Quest/QuestData.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Building/Upgrade/NewBuildingUpgradeLayer.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Item/Boost/BoostLayer.h"
#include "Classes/View/Item/Purchase/ItemPurchaseLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Queue/QueuePanelUnlockWindow.h"
#include "Classes/View/Menu/Queue/QueuePanelWidget.h"
#include "Classes/View/Menu/Queue/QueueRows.h"
#include "Classes/View/SceneLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"

using namespace queue_rows;

namespace {

constexpr float kFoldSeconds = 0.12f;
constexpr char kFreeArea[] = "button_mianqueue_free";

// The busy mark that waits for a free finish (0) or a call for help (1), at half the button's size.
constexpr float kSpinnerScale = 0.5f;
// These numbers index kSpinnerReplies, so the order of that array has to follow them.
constexpr int32_t kFreeSpinner = 0;
constexpr int32_t kHelpSpinner = 1;
/// What answers each kind of the mark's request, by kind.
constexpr const char* kSpinnerReplies[] = {note::kBuildingUiFreeOk, note::kUiCallAllianceHelpOk};

// The purchase lists of the locked second queues.
constexpr int32_t kBuildQueuePurchase = 9;
constexpr int32_t kResearchQueuePurchase = 10;

// Alliance help kinds.
constexpr int32_t kHelpBuilding = 1;
constexpr int32_t kHelpResearch = 2;
constexpr int32_t kHelpHospital = 4;
constexpr int32_t kHelpForge = 6;

/// A kind of speed-up list: its queue type and its title.
struct SpeedupList {
    UserManager::QueueType type;
    const char* title;
    // The name under which the tap is logged once the list has been opened.
    const char* event;
};

// A null widget or touch counts as a miss, which lets callers pass the result of findWidget
// unchecked.
bool hits(engine::Widget* widget, const engine::Touch* touch) {
    return widget && touch && widget->isHit(touch->getLocation());
}

bool hitsChild(engine::Widget* parent, const char* name, const engine::Touch* touch) {
    return parent && hits(parent->findWidget(name), touch);
}

// A substring test: an area whose text holds a longer name containing this one matches too, and an
// empty name matches any area. A null step gives false, so the tutorial's current step can be
// passed as it comes.
bool areaHas(const NewTutorialConfig::Ptr& step, const char* name) {
    return step && step->getArea().find(name) != std::string::npos;
}

/// Opens the speed-up list of a job.
void showSpeedups(std::shared_ptr<IQueue> queue, UserManager::QueueType type, const char* title) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    // The layer is given its job before it is shown, so that it doesn't come up with the content
    // of the job before.
    if (auto* boostLayer = scene->getBoostLayer()) boostLayer->updateBoostLayer(queue, type, title, false);
    scene->showBoostLayer();
}

/// Opens the construction panel of a plot for a building type.
void showConstruction(int32_t positionId, int32_t type) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    if (NewBuildingUpgradeLayer* panel = scene->getNewBuildingUpgradeLayer())
        panel->updateConstruction(positionId, type);
    scene->showNewBuildingUpgradeLayer();
}

void centreWorldMapOn(const MarchQueue& march) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    // Without a scene the map is null as well, and the call does nothing.
    if (SceneWorldMap* map = scene ? scene->getWorldMapLayer() : nullptr) map->goTo(march.getEndVec3(), false, false);
}

}  // namespace

void QueuePanelWidget::logQueueClick(const std::string& event) const {
    // The name is taken from the object's runtime type, so a derived panel logs under its own
    // class name.
    VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"}, {"1", runtimeTypeName(typeid(*this))}, {"3", event}});
}

// Folding

void QueuePanelWidget::openOrFoldQueues() {
    // A tap during the slide is dropped; otherwise a second move would run against the first and
    // the parts could end apart.
    if (!runningPanel || runningPanel->getNumberOfRunningActions() > 0) return;
    // Both sizes are tested because the open height is worked out from rowWidgets and the number
    // in the folded header from queueInfos. With no more than kFoldedRows rows there is nothing to
    // unfold.
    if (rowWidgets.size() <= kFoldedRows || queueInfos.size() <= kFoldedRows) return;
    foldState == kFolded ? openQueues() : foldQueues();
}

void QueuePanelWidget::openQueues() {
    foldState = kOpen;
    if (foldHeader) game::ui::setText(foldHeader, "Label_text", kHeaderOpen);
    // Rows above kMaxOpenRows don't lower the panel further; they have to be reached by scrolling.
    const int32_t r = std::min<int32_t>(static_cast<int32_t>(rowWidgets.size()), kMaxOpenRows);
    const float rowHeight = rowTemplate ? rowTemplate->getContentSize().height : 0;
    // The y of the running panel when kPanelRows rows show. Each row fewer raises it by one row
    // height, so kPanelRows cancels out and r rows end at the content height minus r row heights:
    // with a height of 400, rows of 50 and r = 3, the target is 250.
    const float base = getContentSize().height - rowHeight * kPanelRows;
    moveFoldedParts(base + rowHeight * static_cast<float>(kPanelRows - r));
}

void QueuePanelWidget::foldQueues() {
    foldState = kFolded;
    if (foldHeader) {
        // The folded header tells how many entries lie beyond the kFoldedRows that stay in view.
        game::ui::setText(
            foldHeader, "Label_text",
            game::ui::getText(kHeaderFolded, "%d", static_cast<int32_t>(queueInfos.size()) - kFoldedRows));
    }
    const float rowHeight = rowTemplate ? rowTemplate->getContentSize().height : 0;
    const float base = getContentSize().height - rowHeight * kPanelRows;
    // The same sum as in openQueues with kFoldedRows in place of r, so the panel ends where
    // exactly the folded rows show.
    moveFoldedParts(base + rowHeight * (kPanelRows - kFoldedRows));
}

// Slides the three parts as one stack, where targetY is the y of the running panel, the idle strip
// hangs under it and the header under the strip. With targetY 250, a strip of 60 and a header of
// 30, they go to 250, 190 and 160. All use the same duration, which keeps them joined on the way.
// openOrFoldQueues looks at the action on runningPanel to tell whether a slide is still going on.
void QueuePanelWidget::moveFoldedParts(float targetY) {
    const float strip = idlePanel ? idlePanel->getContentSize().height : 0;
    const float header = foldHeader ? foldHeader->getContentSize().height : 0;
    if (runningPanel && runningPanel->isVisible()) runningPanel->runAction(engine::moveTo(kFoldSeconds, {0, targetY}));
    if (idlePanel && idlePanel->isVisible()) idlePanel->runAction(engine::moveTo(kFoldSeconds, {0, targetY - strip}));
    if (foldHeader && foldHeader->isVisible()) {
        // With no idle queue the header closes up to the rows: in the example above it goes to
        // 220, not 160.
        const float idle = idleQueueInfos.empty() ? 0 : strip;
        foldHeader->runAction(engine::moveTo(kFoldSeconds, {0, targetY - idle - header}));
    }
}

// Taps

bool QueuePanelWidget::onClick(engine::Touch* touch) {
    // The first part hit decides, so the order of the tests matters: header, idle strip, rows,
    // then the bare areas. A true result means that the panel took the tap, even where nothing was
    // opened by it.
    if (!isVisible()) return false;
    if (foldHeader && foldHeader->isVisible() && hits(foldHeader, touch)) {
        openOrFoldQueues();
        return true;
    }
    if (idlePanel && idlePanel->isVisible()) {
        for (const auto& [key, icon] : idleWidgets) {
            if (icon->isVisible() && hits(icon, touch)) return onIdleQueueClicked(icon);
        }
        // A tap between the icons is still taken, so it doesn't pass through the strip to what
        // lies behind.
        if (hits(idlePanel, touch)) return true;
    }
    if (runningPanel && runningPanel->isVisible()) {
        for (const auto& [key, row] : rowWidgets) {
            // The row's "bg" child is tested and not the row itself, so only the drawn background
            // reacts.
            if (row->isVisible() && hitsChild(row, "bg", touch)) {
                onRunningQueueClicked(row, touch);
                return true;
            }
        }
    }
    // What is left are the gaps in the list and the panel's own background; both take the tap
    // without acting on it.
    if (isClickOnScrollView(touch)) return true;
    return hitsChild(runningPanel, "bg", touch);
}

// The icon's tag is the QueueInfo type that it stands for. The result is true for every tag,
// unknown ones included, because the icon was hit in any case.
bool QueuePanelWidget::onIdleQueueClicked(engine::Widget* icon) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    const auto lockedQueue = [&](QueuePanelUnlockWindow::PopUnlockQueueWinType window, int32_t purchase) {
        // secondQueuePopup decides how a locked second queue is offered: in the unlock window, or
        // in the purchase layer filled with the given list.
        if (secondQueuePopup) {
            QueuePanelUnlockWindow::showWindow(window);
        } else if (scene) {
            if (auto* itemPurchaseLayer = scene->getItemPurchaseLayer())
                itemPurchaseLayer->updatePurchaseItems(purchase, -1, -1, -1);
            scene->showItemPurchaseLayer();
        }
    };
    switch (icon->getTag()) {
        case QueueInfo::kBuilding:
        case QueueInfo::kBuildingStatus2:
        case QueueInfo::kBuildingStatus3:
            onIdleBuildingQueueClicked();
            logQueueClick("IdleBuildingQueue_click");
            break;
        case QueueInfo::kResearch:
            BuildingController::getInstance()->showBuildingLayer(BuildingType::kAcademy);
            logQueueClick("IdleResearchQueue_click");
            break;
        case QueueInfo::kTraining: {
            const auto queue = GameUser::getInstance()->getTrainingQueue(static_cast<int32_t>(icon->getDataIndex()));
            // For a training icon the data index is the queue's id. A queue that can't be found
            // gives building 0, and then no building layer is opened.
            const int32_t building = queue ? TrainingQueue::getBuildingTypeByTrainQueue(queue->getTrainQueue()) : 0;
            if (building > 0) BuildingController::getInstance()->showBuildingLayer(building);
            logQueueClick("IdleTrainingQueue_click");
            break;
        }
        case QueueInfo::kTrap:
            BuildingController::getInstance()->showBuildingLayer(BuildingType::kWall);
            logQueueClick("TrapQueue_click");
            break;
        case QueueInfo::kLockedBuilding:
            lockedQueue(QueuePanelUnlockWindow::kBuildingQueue, kBuildQueuePurchase);
            logQueueClick("BuildingLockedQueue_click");
            break;
        case QueueInfo::kLockedResearch:
            lockedQueue(QueuePanelUnlockWindow::kResearchQueue, kResearchQueuePurchase);
            logQueueClick("ResearchLockedQueue_click");
            break;
        default: break;
    }
    return true;
}

// Sends the player to whatever the first usable recommended building quest asks for. Once a quest
// passes the filter, each path through the loop body returns, so later quests are not tried even
// if this one leads nowhere. Without such a quest the tap opens nothing.
void QueuePanelWidget::onIdleBuildingQueueClicked() {
    for (const auto& quest : QuestDataManager::getInstance()->getRecommendQuests()) {
        const auto detail = quest ? QuestDetail::getQuestDetail(quest->getId()) : nullptr;
        if (!detail || detail->getTypeView() != QuestDetail::kBuilding || detail->getGuideX().empty()) continue;
        // atoi turns text that isn't a number into 0, so an empty level is handled like level 1,
        // as a new building.
        const int32_t type = std::atoi(detail->getPara1().c_str());
        const int32_t level = std::atoi(detail->getPara2().c_str());
        if (level <= 1) {
            const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(type);
            if (!desc) return;
            // For these types the plot is found by the building it is meant for, and the first
            // match in the table is used. Other types, and those without a match, go on to the
            // tutorial's guide for the quest.
            if (desc->getTypeIni() == 1) {
                const std::string wanted = std::to_string(type);
                for (const auto& [id, position] : BuildingPosition::table().all()) {
                    if (position->getBuilding() == wanted) return showConstruction(id, type);
                }
            }
            MainScene* scene = UIManager::getInstance()->getMainScene();
            if (auto* guide = scene ? dynamic_cast<NewTutorialLayer*>(scene->getGuideLayer()) : nullptr)
                guide->showTaskGuide(std::atoi(detail->getGuideX().c_str()));
            return;
        }
        // Looks for the building to upgrade from the wanted level downwards: for level 5 it tries
        // 4, 3, 2 and 1, so the one nearest the goal is shown.
        for (int32_t k = level - 1; k >= 1; --k) {
            if (const auto building = BuildingController::getBuilding(type, k))
                return BuildingController::getInstance()->showBuildingLayer(building);
        }
        // Nothing of the type stands yet: the plots of the first quest of the chain's guide.
        const auto first = QuestDetail::getQuestDetail(quest->getId() - level + 1);
        // The ids in a chain are taken to rise by one per level: quest 1005 for level 5 leads back
        // to 1005 - 5 + 1 = 1001. The step wanted is the one two after the number in that first
        // quest's guide.
        const auto step =
            first ? NewTutorialConfig::getNewTutorialConfig(std::atoi(first->getGuideX().c_str()) + 2) : nullptr;
        if (!step) return;
        // The step's area lists plot ids; the first one that exists and is still empty is offered
        // for construction.
        for (int32_t positionId : getIntVectorFromRegex(step->getArea())) {
            const auto position = BuildingPosition::table().find(positionId);
            if (position && !position->hasBuilding()) return showConstruction(positionId, type);
        }
        return;
    }
}

// Apart from marches, a tap anywhere on the row's background counts as a tap on its button, so
// touch is passed on only for the march kinds. Each case fetches its queue by the row's id and
// does nothing when the job has gone since the row was drawn.
void QueuePanelWidget::onRunningQueueClicked(engine::Widget* row, engine::Touch* touch) {
    const auto id = static_cast<int32_t>(row->getDataIndex());
    auto* button = row->findWidget<engine::Button>("Button_bt1");
    // The mark comes first because it also acts as the gate: if it is refused, no call goes out,
    // no trigger is checked and no click is logged.
    const auto help = [&](int32_t kind, int32_t queueId, const char* event) {
        if (!showRequestSpinner(button, kHelpSpinner)) return;
        AllianceManager::getInstance()->doCallAllianceHelp(kind, queueId);
        checkHelpTrigger();
        logQueueClick(event);
    };
    const auto speedup = [&](std::shared_ptr<IQueue> queue, const SpeedupList& list) {
        showSpeedups(std::move(queue), list.type, list.title);
        logQueueClick(list.event);
    };
    const auto* buildings = BuildingDataManager::getInstance();
    GameUser* user = GameUser::getInstance();
    switch (row->getTag()) {
        case QueueInfo::kBuilding:
        case QueueInfo::kBuildingStatus2:
        case QueueInfo::kBuildingStatus3: {
            const auto queue = buildings->getBuildingQueue(id);
            if (!queue) return;
            // One tap does the first thing that applies: finish for free, then ask for help, then
            // speed up. Changing the order would open the speed-up list for a job that could be
            // finished free.
            if (queue->canFree()) {
                if (!showRequestSpinner(button, kFreeSpinner)) return;
                BuildingManager::getInstance()->doFree(id);
                logQueueClick("BuildingQueue_freeBtn_click");
            } else if (queue->canHelp()) {
                help(kHelpBuilding, id, "BuildingQueue_helpBtn_click");
            } else if (queue->canSpeedup()) {
                speedup(queue, {UserManager::QueueType(1), "201800", "BuildingQueue_boostBtn_click"});
            }
            return;
        }
        case QueueInfo::kResearch: {
            const auto queue = buildings->getResearchQueue(id);
            if (!queue) return;
            if (queue->canHelp()) {
                help(kHelpResearch, id, "ResearchQueue_helpBtn_click");
            } else if (queue->canSpeedup()) {
                speedup(queue, {UserManager::QueueType(2), "201801", "ResearchQueue_boostBtn_click"});
            }
            return;
        }
        case QueueInfo::kForge: {
            const auto queue = EquipmentDataManager::getInstance()->getEquipmentForgeQueue();
            // The lookup takes no id, so the queue's own id is compared with the row's; a row left
            // from another job must not act on the present one. The hospital case does the same.
            if (!queue || queue->getId() != id) return;
            if (queue->canHelp()) {
                help(kHelpForge, id, "ForgeQueue_helpBtn_click");
            } else if (queue->isBusy()) {
                // Reached when help can't be asked for; any busy queue then opens its speed-up
                // list.
                speedup(queue, {UserManager::QueueType(6), "201806", "ForgeQueue_boostBtn_click"});
            }
            return;
        }
        case QueueInfo::kTraining: {
            const auto queue = user->getTrainingQueue(id);
            if (queue && queue->isBusy())
                speedup(queue, {UserManager::QueueType(3), "201803", "TrainingQueue_boostBtn_click"});
            return;
        }
        case QueueInfo::kHospital: {
            const auto queue = user->getHospitalQueue();
            if (!queue || queue->getId() != id) return;
            if (queue->canHelp()) {
                help(kHelpHospital, id, "HospitalQueue_helpBtn_click");
            } else if (queue->isBusy()) {
                speedup(queue, {UserManager::QueueType(4), "201804", "HospitalQueue_boostBtn_click"});
            }
            return;
        }
        case QueueInfo::kTrap: {
            const auto queue = user->getTrapQueue(id);
            if (queue && queue->isBusy())
                speedup(queue, {UserManager::QueueType(9), "201805", "TrapQueue_boostBtn_click"});
            return;
        }
        case QueueInfo::kRallyMarch:
        case QueueInfo::kMarchGoing:
        // Here the place of the touch matters: the button and the rest of the row do different
        // things.
        case QueueInfo::kMarchBack: return onMarchQueueClicked(row, touch);
        case QueueInfo::kDailyTask:
        case QueueInfo::kAllianceTask:
        case QueueInfo::kVipTask: {
            // Ties a row kind to the panel's helper queue, the quest found under the row's id and
            // the list to open.
            struct TaskKind {
                QueueInfo::QueueType type;
                std::shared_ptr<IQueue> adapter;
                std::shared_ptr<DailyQuestData> task;
                SpeedupList list;
            };
            const auto* quests = QuestDataManager::getInstance();
            const UserManager::QueueType taskQueue{7};
            const TaskKind kinds[] = {
                {QueueInfo::kDailyTask,
                 dailyTaskQueue,
                 quests->getDailyQuest(id),
                 {taskQueue, "201807", "DailyTaskQueue_boostBtn_click"}},
                {QueueInfo::kAllianceTask,
                 allianceTaskQueue,
                 quests->getAllianceQuest(id),
                 {taskQueue, "201808", "AllianceTaskQueue_boostBtn_click"}},
                {QueueInfo::kVipTask,
                 vipTaskQueue,
                 quests->getVIPQuest(id),
                 {taskQueue, "201809", "VipTaskQueue_boostBtn_click"}},
            };
            for (const TaskKind& kind : kinds) {
                // All three quests are looked up with the same id, which may exist in more than
                // one kind, so the row's tag picks the entry. The status is read from the quest,
                // and a task that is no longer running is left alone.
                if (kind.type == row->getTag() && kind.task && kind.task->getStatus() == IQueue::kRunning)
                    speedup(kind.adapter, kind.list);
            }
            return;
        }
        default: return;
    }
}

// The states are tested from the most particular to the most general, and the first match wins.
// The middle branches need a tap off the button; a tap on the button passes them by and reaches
// the last branch, which opens the speed-up list if the march is in one of its states.
void QueuePanelWidget::onMarchQueueClicked(engine::Widget* row, engine::Touch* touch) {
    const auto march = GameUser::getInstance()->getMarchQueue(static_cast<int32_t>(row->getDataIndex()));
    if (!march) return;
    auto* button = row->findWidget("Button_bt1");
    // A hidden button doesn't count as hit, so a tap where it would be is treated as a tap on the
    // row.
    const bool onButton = button && button->isVisible() && hits(button, touch);
    WorldController* world = WorldController::getInstance();
    // A helped march comes first because its button recalls the march, whereas in the last branch
    // the button means speed-up.
    if (march->isHelped()) {
        if (onButton) {
            WorldManager::getInstance()->doMarchRecall(march);
            logQueueClick("MarchQueue_Recall_click");
        } else {
            centreWorldMapOn(*march);
            logQueueClick("MarchQueue_gotoMap_click");
        }
    } else if ((march->isTeamRalliedByLeader() || march->isTeamRalliedByMember()) && !onButton) {
        world->goToAllianceWar(march);
        logQueueClick("MarchQueue_gotoAllianceWar_click");
    } else if (march->isTeamRally() && !onButton) {
        world->goToMap(march);
        logQueueClick("MarchQueue_gotoMap_click");
    } else if ((march->isCollecting() || march->isCamping() || march->isTeamRally() ||
                march->isKingdomCityOccupying() || march->isWonderOccupying()) &&
               !onButton) {
        centreWorldMapOn(*march);
        logQueueClick("MarchQueue_gotoMap_click");
    } else if (march->isReturning() || march->isMarching() || march->isHelping() || march->isTeamAttack() ||
               march->isResourceHelping()) {
        if (onButton) {
            showSpeedups(march, UserManager::QueueType(5), "201802");
            logQueueClick("MarchQueue_boostBtn_click");
        } else if (hitsChild(row, "Panel_jindu1", touch)) {
            world->goToMap(march);
            logQueueClick("MarchQueue_gotoMap_click");
        }
    }
}

// A mark's data index holds the kind of request it waits for. While a free finish (0) waits,
// another tap for 0 returns false, but a call for help (1) replaces the mark and returns true.
bool QueuePanelWidget::showRequestSpinner(engine::Widget* button, int32_t kind) {
    // Without a button no mark can be shown, and the caller then sends nothing either.
    if (!button) return false;
    // The same request again while it waits sends nothing; one of another kind, which a change of the row brought,
    // takes the place of the one that the button waited for.
    const engine::Node* waiting = button->getChildByTag(RequestingSprite::kTag);
    if (waiting && waiting->getDataIndex() == kind) return false;
    // The old mark has to go first, or the lookup by tag below could find it instead of the new
    // one.
    RequestingSprite::removeRequestingSprite(button);
    showBusy(button, kSpinnerReplies[kind]);
    if (engine::Node* mark = button->getChildByTag(RequestingSprite::kTag)) {
        mark->setScale(kSpinnerScale);
        // The next tap compares its kind with this value to recognise a repeated request.
        mark->setDataIndex(kind);
    }
    return true;
}

// Moves the tutorial on first, then marks the finished building queue as idle. The two parts are
// independent: a reply without a usable queue still advances the tutorial.
void QueuePanelWidget::onBuildingFreeOK(engine::Payload payload) {
    TutorialUIManager* tutorial = TutorialUIManager::getInstance();
    const auto step = tutorial->getNewTutorialConfig();
    if (step && step->isNewUser() && areaHas(step, kFreeArea) && step->isUILimit()) tutorial->forceUpdateTutorial();
    if (checkIsCanDealByTrigger(guide::trigger::kMianqueueFree, false)) freeTriggerPending = true;
    // The step is read again because the forced update above may have replaced it.
    const auto current = tutorial->getNewTutorialConfig();
    if (current && !current->isNewUser() && current->getTrigger() == guide::trigger::kMianqueueFree &&
        current->isTrigger() && areaHas(current, kFreeArea) && current->isUILimit()) {
        tutorial->forceUpdateTutorial();
    }
    const ValueMap& params = paramsOf(payload);
    const auto queueMap = params.find("queue");
    if (queueMap == params.end() || !queueMap->second.isMap()) return;
    const int32_t id = try_get_int_value(queueMap->second.asValueMap(), "id");
    if (const auto queue = BuildingDataManager::getInstance()->getBuildingQueue(id)) {
        // The local queue is released at once: no building, an end time of now and idle status, so
        // that it no longer counts as a running job when the lists are next built.
        queue->setBuildingId(0);
        queue->setEndTime(server_timestamp());
        queue->setStatus(IQueue::kIdle);
    }
}

// The tutorial's triggers

bool QueuePanelWidget::checkIsCanDealByTrigger(const std::string& trigger, bool local) const {
    if (trigger.empty()) return false;
    const int32_t complete = NewTutorialConfig::getTriggerCompleteTimesByTrigger(trigger);
    if (local) return LocalDataManager::getInstance()->getGuideTrigger(trigger) < 1 && complete < 1;
    const int32_t total = NewTutorialConfig::getTriggerTotalTimesByTrigger(trigger);
    return total >= 1 && complete < total;
}

void QueuePanelWidget::checkGuideClickTrigger5(int32_t kind) {
    if (!isInGuide()) return;
    // These kinds are numbered apart from the spinner's: here 1 is the free button and 2 the help
    // button, there they are 0 and 1.
    const char* area = kind == 1   ? "button_mianqueue_free"
                       : kind == 2 ? "button_mianqueue_help"
                       : kind == 3 ? "button_mian_help"
                                   : "";
    const auto step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    // The test of *area is needed for unknown kinds: their name is empty, and find would report an
    // empty name in any area, which would push on an unrelated step.
    if (step && step->isTrigger() && *area && areaHas(step, area) && step->isUILimit())
        TutorialUIManager::getInstance()->forceUpdateTutorial();
}

void QueuePanelWidget::checkHelpTrigger() {
    // The step that points at the help button is finished before the flag is raised for a later
    // round.
    checkGuideClickTrigger5(2);
    if (checkIsCanDealByTrigger(guide::trigger::kMianqueueHelp, false)) helpTriggerPending = true;
}

// Does two things: announces a free or help row when no tutorial is under way, and ends the help
// step when its row has gone.
void QueuePanelWidget::checkGuideTriggers() {
    TutorialUIManager* tutorial = TutorialUIManager::getInstance();
    if (!queueInfos.empty() && !NewTutorialConfig::isInNewUserTutorial() && !tutorial->isSteping()) {
        // In these two lines a flag can only fall. Once it is down, the && skips the lookup of the
        // trigger's counts.
        freeTriggerPending = freeTriggerPending && checkIsCanDealByTrigger(guide::trigger::kMianqueueFree, false);
        helpTriggerPending = helpTriggerPending && checkIsCanDealByTrigger(guide::trigger::kMianqueueHelp, false);
        // Takes the first matching row in list order, so one call announces at most one trigger;
        // the other kind keeps its flag for a later call.
        const auto found = std::ranges::find_if(queueInfos, [&](const QueueInfo& info) {
            return (info.colorType == QueueInfo::kFree && freeTriggerPending) ||
                   (info.colorType == QueueInfo::kHelp && helpTriggerPending);
        });
        // An entry without a widget yet has nothing to point at, so its flag stays up and the next
        // call tries again.
        if (found != queueInfos.end() && getRowWidget(*found)) {
            const bool free = found->colorType == QueueInfo::kFree;
            (free ? freeTriggerPending : helpTriggerPending) = false;
            // The flag is already down here, so code that the notification runs can't set off the
            // same trigger a second time.
            notify(guide::trigger::kNotification,
                   {{"id", free ? guide::trigger::kMianqueueFree : guide::trigger::kMianqueueHelp}});
        }
    }
    // Covers a help row that vanishes, for example because the job ended, while the tutorial still
    // points at its button. The step would have no target left, so it is pushed on and the flag
    // raised for the next help row.
    if (!NewTutorialConfig::isInNewUserTutorial() && tutorial->isSteping() && !helpTriggerPending) {
        const auto step = tutorial->getNewTutorialConfig();
        const bool noHelpRow =
            std::ranges::none_of(queueInfos, [](const QueueInfo& info) { return info.colorType == QueueInfo::kHelp; });
        if (step && step->isTrigger() && areaHas(step, "button_mianqueue_help") && step->isUILimit() && noHelpRow) {
            tutorial->forceUpdateTutorial();
            helpTriggerPending = true;
        }
    }
}

// The tutorial's buttons

engine::Widget* QueuePanelWidget::getFreeButton() {
    // Only the first free row is considered: if it has no widget the result is null, even when a
    // later free row has one.
    for (const QueueInfo& info : queueInfos) {
        if (info.colorType != QueueInfo::kFree) continue;
        engine::Widget* row = getRowWidget(info);
        return row ? row->findWidget("Button_bt1") : nullptr;
    }
    return nullptr;
}

engine::Widget* QueuePanelWidget::getHelpButton() {
    for (const QueueInfo& info : queueInfos) {
        if (info.colorType != QueueInfo::kHelp) continue;
        engine::Widget* row = getRowWidget(info);
        return row ? row->findWidget("Button_bt1") : nullptr;
    }
    return nullptr;
}

engine::Widget* QueuePanelWidget::getResearchBoostButton() {
    // The tech of the trigger "academy_unfinish_2030000", its third part.
    const int32_t techId = 2030000;
    for (const QueueInfo& info : queueInfos) {
        // The entry shows the state when the list was built, so it serves as a first filter; the
        // live queue is then asked for its tech and whether it can still be sped up.
        if (info.type != QueueInfo::kResearch || info.colorType != QueueInfo::kSpeedup) continue;
        const auto queue = BuildingDataManager::getInstance()->getResearchQueue(info.queueId);
        if (!queue || queue->getTechId() != techId || !queue->canSpeedup()) continue;
        engine::Widget* row = getRowWidget(info);
        return row ? row->findWidget("Button_bt1") : nullptr;
    }
    return nullptr;
}
