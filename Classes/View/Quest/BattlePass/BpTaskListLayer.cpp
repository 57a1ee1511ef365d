/*
 * Shows the season's tasks with their progress and claims a finished task's reward. The list's
 * updateList copies the task data into items and calls showItems; a row's updateList turns one
 * entry into its widgets. A tap on a lit claim button marks the button and the list as waiting and
 * then sends the claim, so the rows of one list share a single claim at a time.
 */
#include "Classes/View/Quest/BattlePass/BpTaskListLayer.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Quest/BattlePass/BattlepassLayer.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/TableView.h"

namespace {

constexpr char kSeasonTaskLayout[] = "new/battle_pass_06_1";
constexpr char kSeasonTaskClaim[] = "Button_8";
constexpr float kSeasonTaskListBottom = 150;

}  // namespace

// A row.

bool BpTaskItemWidget::init() { return engine::Widget::init(); }

// Each fill builds the row anew, so a claim's dimmed button lasts until the list is built again.
void BpTaskItemWidget::updateList(const ListInfo& entry) {
    // The copy outlives the fill because onClick takes the task id from it.
    info = entry;
    setName("Task_" + std::to_string(info.id));
    if (!loadRow(layoutWidget, kSeasonTaskLayout, true)) return;
    // A task without steps shows an empty bar instead of dividing by zero; 3 of 12 steps give 25.
    const double percent = info.stepMax == 0 ? 0.0 : static_cast<double>(info.step) * 100.0 / info.stepMax;
    // The button is lit only in the claimable state, and onClick relies on that brightness instead
    // of testing the state again.
    fill({Fill::hidden("Panel_eq"), Fill::shown("ProgressBar_6"),
          Fill::percent("ProgressBar_6", static_cast<float>(percent)),
          Fill::text("Label_18", tr("209013", std::to_string(info.step), std::to_string(info.stepMax))),
          Fill::bright(kSeasonTaskClaim, info.st == kClaimable), Fill::image("Image_icon", info.icon),
          Fill::key("Label_4", info.name), Fill::key("Label_13", "B100058"),
          Fill::text("Label_14", std::to_string(info.reward ? info.reward->getSeasonPoint() : 0))});
}

// A second tap finds the button dimmed, or the list's claim under way, and sends nothing. The list's mark, hidden,
// holds the wait; the button's shows it.
bool BpTaskItemWidget::onClick(engine::Touch* touch) {
    engine::Widget* button = child(kSeasonTaskClaim);
    engine::Node* holder = claimHolder.get();
    if (!button || !ui_is_clicked(button, touch) || !button->isBright() || isBusy(button) ||
        (holder && isBusy(holder))) {
        return false;
    }
    // The marks go up before the request is sent, and both wait for the same notification. A row
    // without a holder is guarded by its own button alone.
    if (holder) {
        showBusy(holder, BusyNotifications{.reply = note::kUiBattlePassTaskUpdated});
        RequestingSprite::hideRequestingSprite(holder);
    }
    showBusy(button, BusyNotifications{.reply = note::kUiBattlePassTaskUpdated});
    UserManager::getInstance()->doGetBpTaskReward(info.id);
    return true;
}

// The list.

bool BpTaskListLayer::init() {
    initList(BattlepassLayer::jinduHeight(), BattlepassLayer::bottomHeight() + kSeasonTaskListBottom, kRowHeight, 1);
    return true;
}

engine::Widget* BpTaskListLayer::createItem(int32_t) {
    BpTaskItemWidget* row = BpTaskItemWidget::create();
    // Each row gets the list itself as holder, which is how a claim in one row blocks the others.
    if (row) row->setClaimHolder(this);
    return row;
}

void BpTaskListLayer::updateList(int32_t) {
    const auto tasks = QuestDataManager::getInstance()->bpTaskDatas;
    // With no tasks the method leaves before clearing, so the rows already on show stay.
    if (tasks.empty()) return;
    items.clear();
    for (const auto& task : tasks) {
        if (!task) continue;
        // Filled by position, so the order must match the fields of ListInfo.
        items.push_back({task->getId(), task->getSt(), task->getName(), task->getIcon(), task->getStep(),
                         task->getStepMax(), task->getRewardContent(), task->getHard()});
    }
    showItems();
}
