#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Quest/Mission.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

class RechargeBannerWidget;

class AsyncImageLoader;

namespace engine {
class Texture;
class Widget;
}  // namespace engine

/// The column of the hub's four entries: city, daily, alliance and VIP quests, each with its badge, count of quests
/// to start and the running quest's countdown.
class TaskEntranceListLayer : public ScrollLayer {
public:
    static constexpr float kBottomRoom = 150;

    /// One entry: where its widget is kept, its kind, title, icon and what a tap does.
    struct TaskEntranceListItem {
        engine::Widget** widget = nullptr;
        Mission mission = kCityMission;
        std::string titleKey;
        std::string icon;
        std::function<void()> onTap;
    };

    static TaskEntranceListLayer* create() { return createScreen<TaskEntranceListLayer>(); }
    ~TaskEntranceListLayer() override;

    bool init();
    void onDailyQuestListUpdated(engine::Payload);
    void onVipInfoUpdated(engine::Payload);
    void onRequestRefused(engine::Payload);
    /// The completion met no answer in the wait's time: it may be told again.
    void onCompletionLapsed(float);
    bool onClick(engine::Touch* touch) override;
    void update(float delta) override;
    void updateEntranceList();
    void initItems();
    void updateItem(engine::Widget* widget, Mission mission);

    engine::Widget* getEntry(Mission mission) const;
    bool isCompletionRequested() const { return completionRequested; }

private:
    void openCityQuests();
    void openTimedQuests(Mission mission, const char* action);
    void openAllianceQuests();
    void openVipQuests();
    void updateTimedItem(engine::Widget* widget, Mission mission);
    void endCompletionWait();

    engine::Widget* cityEntry = nullptr;
    engine::Widget* dailyEntry = nullptr;
    engine::Widget* allianceEntry = nullptr;
    engine::Widget* vipEntry = nullptr;
    std::vector<TaskEntranceListItem> items;
    bool completionRequested = false;
    int32_t frameCounter = 0;
    float entryHeight = 0;
};

/// The quest hub that the bottom menu's task button opens: a header picture, the battle pass's gate while there is a
/// season, and the column of quest entries, built once both the quest list and the quest pictures are in.
class TaskEntranceLayer : public TouchChainMiddleLayer {
public:
    static TaskEntranceLayer* create() { return createScreen<TaskEntranceLayer>(); }
    ~TaskEntranceLayer() override;

    bool init();
    /// Asks for the quest list.
    void updateTask();
    void tryLoadingPlist();
    void onTaskListUpdated(engine::Payload);
    void onResourceLoaded(engine::Texture* texture);
    void onRefreshTaskEntraceLayer(engine::Payload);
    bool onClick(engine::Touch* touch) override;
    void update(float delta) override;
    void onExit() override;

    void refreshUI();
    void initImageWidget();
    void initBattlePassGate();
    void initTaskList();
    void updateBattlePassGate();

    TaskEntranceListLayer* getTaskList() const { return taskList; }
    engine::Widget* getPassGate() const { return passGate; }
    engine::Widget* getPictureWidget() const { return pictureWidget; }

    /// The heights of the header picture and the gate, which the column leaves above itself.
    static float& imageWidgetHeight();
    static float& bpWidgetHeight();

private:
    TaskEntranceListLayer* taskList = nullptr;
    engine::Widget* rootWidget = nullptr;
    RechargeBannerWidget* banner = nullptr;
    engine::Widget* pictureWidget = nullptr;
    engine::Widget* passGate = nullptr;
    bool waitingForList = false;
    bool loadingSheet = false;
    std::shared_ptr<AsyncImageLoader> sheetLoader;
};
