#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Data/Quest/QuestData.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Quest/Mission.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/RefilledRows.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/Lifeline.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"

class IQueue;

namespace engine {
class Widget;
}  // namespace engine

/// One reward line of a timed quest.
struct TickTaskRewardCellInfo {
    std::string icon;
    std::string description;
    /// Already translated.
    std::string name;
    /// -1 for resources and points.
    int32_t quality = -1;
    int32_t count = 0;
};

/// The reward lines of a timed quest's reward map, in the order that the list shows them.
std::vector<TickTaskRewardCellInfo> tickTaskRewardLines(const ValueMap& reward);

/// The timed quests of one kind: the running one under its countdown and speed-up, then those whose reward waits,
/// those that can start and those offered for the VIP claim; each row folds out its rewards.
class TickTaskListLayer : public ScrollLayer, public game::ui::RefilledRows {
public:
    static constexpr float kRowHeight = 80;
    static constexpr float kLineHeight = 40;
    static constexpr float kBottomRoom = 245;

    static TickTaskListLayer* create() { return createScreen<TickTaskListLayer>(); }
    ~TickTaskListLayer() override;

    bool init();
    void refreshView(float top, Mission mission);
    void refreshView();
    void setScrollStop();
    void onSetScrollStart(engine::Payload);
    void onTickTaskListUpdated(engine::Payload);
    /// The ends of the list's wait other than the next list: its 30 seconds, and its own request's refusal.
    void onWaitLapsed(engine::Payload);
    void onWaitRefused(engine::Payload);
    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesMoved(const engine::Touches& touches, engine::Event* event) override;
    bool onClick(engine::Touch* touch) override;
    /// The tutorial's start button of a daily quest; with none to start the step goes on without it.
    engine::Widget* getUIButton(int32_t* index) override;
    void disableButtons(bool off);
    /// The busy mark, shown before the request goes, until the next list. A wait that ends without it (a refusal, 30
    /// seconds) gives every button back the look that the list held has for it.
    void addLoadingSpriteToButton(engine::Widget* button);
    std::string getTaskBoostTitle() const;
    void update(float dt) override;
    void updateProgress();

    int32_t getTaskRowCount() const { return taskRowCount; }
    engine::Widget* getTaskRow(int32_t index) const;
    engine::Widget* getProgressPanel() const { return progressPanel; }
    engine::Widget* getVipBoxPanel() const { return vipBoxPanel; }
    engine::Widget* getEmptyPanel() const { return emptyPanel; }
    engine::Widget* getXpTip() const { return xpTip; }
    bool isCompletionRequested() const { return completionRequested; }
    bool isExpanded(int32_t questId) const;

    /// The quests' rows, kept for the next list and filled again.
    std::vector<engine::Widget*> refilledRows() override;
    void fillRow(engine::Widget* row, int32_t record) override;
    engine::Widget* newRow() override;

private:
    void updateVipWidget();
    void selectProcessingTask();
    void layOutRow(const DailyQuestData& quest);
    /// What the row shows of the quest, whatever it showed before.
    void fillTaskRow(engine::Widget* row, const DailyQuestData& quest);
    engine::Widget* initRewardWidget(const DailyQuestData& quest);
    engine::Widget* takeRewardLine();
    void updateItemsView();
    bool onRowClick(engine::Widget* row, engine::Touch* touch);
    void sendFromRow(engine::Widget* button, int32_t id, void (*request)(int32_t), const char* action);
    void speedUp();
    void endWaitWithoutList();

    engine::Widget* emptyPanel = nullptr;
    engine::Widget* progressPanel = nullptr;
    engine::Widget* vipBoxPanel = nullptr;
    engine::Widget* speedUpButton = nullptr;
    std::vector<engine::Widget*> taskRows;
    int32_t taskRowCount = 0;
    /// The quests of the rows in use, in their order.
    std::vector<int32_t> rowQuestIds;
    std::vector<engine::Ref<engine::Widget>> rewardLines;
    int32_t rewardLineCount = 0;
    std::vector<engine::Widget*> rewardPanels;
    std::map<int32_t, bool> expanded;
    Mission mission = kDailyMission;
    std::shared_ptr<DailyQuestData> runningQuest;
    bool completionRequested = false;
    std::shared_ptr<IQueue> speedUpQueue;
    engine::Widget* xpTip = nullptr;
    int32_t frameCounter = 0;
    float nextRowTop = 0;
    engine::Widget* guideStartButton = nullptr;
};

/// The panel of the timed quests of one kind: the countdown to the next list, the kind's description, the list, and
/// the buttons of the kind's information and of a new list.
class TickTaskLayer : public TouchChainMiddleLayer {
public:
    static TickTaskLayer* create() { return createScreen<TickTaskLayer>(); }
    ~TickTaskLayer() override;

    bool init();
    /// Asks for the timed quests and shows them of this kind; nothing while a request is on its way.
    void fetchAndUpdate(Mission kind);
    void updateMenu();
    void refreshView();
    void onTickTaskListUpdated(engine::Payload);
    void onWaitEnded(engine::Payload);
    void update(float dt) override;
    void schedulePerSecond();
    bool onClick(engine::Touch* touch) override;

    Mission getMission() const { return mission; }
    /// The busy mark on the panel is the waitingSprite of a fetch on its way.
    bool isFetching() { return isBusy(this); }
    TickTaskListLayer* getTaskList() const { return taskList; }
    engine::Widget* getRefreshHeader() const { return refreshHeader; }
    engine::Widget* getRefreshButton() const { return refreshButton; }

private:
    static void refreshQuests(Mission kind);

    engine::Widget* rootWidget = nullptr;
    engine::Widget* refreshHeader = nullptr;
    engine::Widget* descriptionPanel = nullptr;
    engine::Widget* bottomBar = nullptr;
    engine::Widget* questInfoButton = nullptr;
    engine::Widget* refreshButton = nullptr;
    TickTaskListLayer* taskList = nullptr;
    Mission mission = kDailyMission;
    float secondTimer = 1.0f;
    float headerHeight = 0;
    float baseHeaderHeight = 0;
};
