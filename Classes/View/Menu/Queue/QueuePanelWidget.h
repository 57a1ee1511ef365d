#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Classes/Data/RecordMaps.h"
#include "Classes/View/Menu/Queue/QueueInfo.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/RefilledRows.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class LoadingBar;
class Text;
class Touch;
class Widget;
}  // namespace engine
class ArmatureWidget;
class IQueue;
class MarchQueue;
class NewMenuLayer;
class TrainingQueue;
class TrapQueue;

/// The scrolled area of the queue panel that holds the running rows.
class QueueScrollLayer : public ScrollLayer {
public:
    static constexpr float kWidth = 460;

    CREATE_WITH_INIT(QueueScrollLayer)
    bool init();
    bool onClick(engine::Touch* touch) override;

    /// The content's full height and the visible height.
    void setHeight(float inner, float visible);
    void addToLayer(engine::Node* node);
    float getContentH() const { return height; }
    float getInnerH() const { return actualHeight; }
    bool isClickOnScrollView(const engine::Touch* touch) const;
};

/// The folding list of the player's timed jobs at the left of the HUD, with a strip of idle queues under it. It also
/// completes every job whose time has run out.
class QueuePanelWidget : public TouchChainMiddleLayer, public game::ui::RefilledRows {
public:
    /// How the list of running rows hangs: folded to two rows, or open.
    static constexpr int32_t kFolded = 1;
    static constexpr int32_t kOpen = 2;

    CREATE_WITH_INIT(QueuePanelWidget)

    bool init();
    void update(float delta) override;
    /// Whether the panel took the tap.
    bool onClick(engine::Touch* touch) override;
    /// Whether the touch lies on the scrolled list, so that a drag there keeps the map still.
    bool isClickOnScrollView(engine::Touch* touch);

    /// The y of the panel's top edge in the HUD; the panel hangs down from it.
    virtual float getBaseHeight() { return baseHeight; }
    virtual void setBaseHeight(float height) { baseHeight = height; }

    // The buttons that the tutorial points at, or null.
    engine::Widget* getFreeButton();
    engine::Widget* getHelpButton();
    engine::Widget* getResearchBoostButton();
    NewMenuLayer* getNewMenuLayer();

    void openOrFoldQueues();
    void openQueues();
    void foldQueues();
    int32_t getFoldState() const { return foldState; }

    /// The running rows and the idle icons as the last frame built them.
    const std::vector<QueueInfo>& getQueueInfos() const { return queueInfos; }
    const std::vector<QueueInfo>& getIdleQueueInfos() const { return idleQueueInfos; }
    /// The row widget of an entry, or null.
    engine::Widget* getRowWidget(const QueueInfo& info) const;
    engine::Widget* getIdleWidget(const QueueInfo& info) const;

    /// The running rows, in the order of queueInfos: each queue keeps its row, filled again as its job changes. None
    /// while a row's button waits for its request, whose mark a fill of another job would drop.
    std::vector<engine::Widget*> refilledRows() override;
    void fillRow(engine::Widget* row, int32_t record) override;
    engine::Widget* newRow() override;

    /// The kinds of job, filled on the first init().
    static const std::map<QueueInfo::QueueType, QueueConfig>& getQueueConfigs();

private:
    QueuePanelWidget() = default;
    static void initConfig();

    /// Sends the completion of every job whose time is up.
    void completeQueues();
    /// The player's training, trap and march queues, read once for a frame's completions and lists.
    struct FrameQueues {
        RecordMap<TrainingQueue> training;
        RecordMap<TrapQueue> traps;
        RecordMap<MarchQueue> marches;
    };
    const FrameQueues& frameQueues();
    void updateQueues(bool force);
    void doUpdateIdleQueueInfo();
    void doUpdateQueueInfo();
    void doUpdatePosition();
    /// What moves in a running row as time passes: its bars and its time, with the second that the time shows.
    struct ProgressRow {
        std::array<engine::LoadingBar*, 3> bars{};
        engine::Text* time = nullptr;
        int64_t second = std::numeric_limits<int64_t>::min();
    };
    void doUpdateIdleQueueWidgets(bool refill);
    void doUpdateQueueWidgets(bool refill, bool force);
    void updateQueue(engine::Widget* row, const QueueInfo& info, int32_t index, bool force);
    static ProgressRow progressRowOf(engine::Widget* row);
    static void showProgress(ProgressRow& shown, const QueueInfo& info);
    void updateIdleQueue(engine::Widget* icon, const QueueInfo& info, int32_t index, bool fresh);
    engine::Widget* getQueueWidget(const QueueInfo& info);
    engine::Widget* getIdleQueueWidget(const QueueInfo& info);
    void resetScrollView();
    // The running daily, alliance and VIP task, each over one helper.
    void initDailyTaskQueueInfo();
    void initAllianceTaskQueueInfo();
    void initVipTaskQueueInfo();
    void initTaskQueueInfo(QueueInfo::QueueType type, IQueue& adapter);
    void moveFoldedParts(float targetY);

    // Taps
    bool onIdleQueueClicked(engine::Widget* icon);
    void onIdleBuildingQueueClicked();
    void onRunningQueueClicked(engine::Widget* row, engine::Touch* touch);
    void onMarchQueueClicked(engine::Widget* row, engine::Touch* touch);
    void onBuildingFreeOK(engine::Payload payload);
    void onResearchQueuesUpdated(engine::Payload payload);
    void onQueuesUpdated(engine::Payload payload);
    /// The button's busy mark for a request of the kind, shown before it is sent; false, and nothing is to be sent,
    /// while the same request of the button still waits.
    bool showRequestSpinner(engine::Widget* button, int32_t kind);
    void logQueueClick(const std::string& event) const;

    // The tutorial's triggers
    bool checkIsCanDealByTrigger(const std::string& trigger, bool local) const;
    void checkGuideClickTrigger5(int32_t kind);
    void checkHelpTrigger();
    void checkGuideTriggers();

    engine::Widget* runningPanel = nullptr;
    engine::Widget* rowTemplate = nullptr;
    engine::Widget* foldHeader = nullptr;
    engine::Widget* idlePanel = nullptr;
    engine::Widget* idleIconTemplate = nullptr;
    std::unordered_map<std::string, engine::Widget*> rowWidgets;
    std::unordered_map<std::string, engine::Widget*> idleWidgets;
    std::vector<QueueInfo> queueInfos;
    std::vector<QueueInfo> idleQueueInfos;
    /// The lists that the widgets show, and whether no part of the panel moved while they were filled.
    std::vector<QueueInfo> shownQueueInfos;
    std::vector<QueueInfo> shownIdleQueueInfos;
    bool rowsSettled = false;
    /// The running rows in the order of queueInfos.
    std::vector<ProgressRow> progressRows;
    int32_t foldState = kFolded;
    float baseHeight = 0;
    std::shared_ptr<IQueue> dailyTaskQueue;
    std::shared_ptr<IQueue> allianceTaskQueue;
    std::shared_ptr<IQueue> vipTaskQueue;
    bool buildingEditMode = false;
    QueueScrollLayer* scrollLayer = nullptr;
    ArmatureWidget* buildUnlockAnimation = nullptr;
    ArmatureWidget* researchUnlockAnimation = nullptr;
    bool freeTriggerPending = true;
    bool helpTriggerPending = true;
    bool secondQueuePopup = false;
    bool hasBuildUnlockFiles = false;
    bool hasResearchUnlockFiles = false;
    /// When each job last had its completion sent, so that one that waits for the reply is asked again only after a
    /// pause.
    std::unordered_map<std::string, int64_t> completionSentAt;
    FrameQueues frameQueuesHeld;
    bool frameQueuesRead = false;
};
