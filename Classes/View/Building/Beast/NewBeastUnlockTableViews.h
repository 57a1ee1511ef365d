#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/TableView.h"

class BeastUnlockQuestData;
class BeastUnlockQuestDesc;

/// One beast unlock quest: its icon and progress and, by its kind and state, the button that leads to where it is
/// done, claims its reward, buys its pack, or the mark that it is done; and the time until the quests renew.
class NewBeastLineItem : public UIWidget {
public:
    static constexpr float kRowWidth = 559;
    /// The kind of quest that the player buys rather than does.
    static constexpr int32_t kBoughtQuest = 1;
    static constexpr int32_t kNormalQuest = 2;
    static constexpr int32_t kFlyTag = 202111170;

    static NewBeastLineItem* create();
    bool init();
    void updateItem(const std::shared_ptr<BeastUnlockQuestData>& record, int32_t index, engine::Vec2 origin);
    bool onClick(engine::Touch* touch);
    void onClickOKCallback(engine::Payload payload);
    void onClaimFailed(engine::Payload payload);
    void updatePerSecond(float seconds);
    static bool isCanShowNormalTaskCDTime();
    void showGetRewardAni();

    int32_t getQuestId() const { return questId; }
    int32_t getStatus() const { return status; }

private:
    void showCountdown();

    std::shared_ptr<BeastUnlockQuestData> quest;
    std::shared_ptr<BeastUnlockQuestDesc> desc;
    int32_t index = -1;
    int32_t questType = -1;
    int32_t taskId = -1;
    int32_t status = 0;
    int32_t questId = -1;
    engine::Vec2 origin;
    int64_t endTime = 0;
};

/// The list of the beast unlock quests inside the cage's quest dialog.
class NewBeastBottomTableView : public UIWidget, public engine::TableViewDataSource {
public:
    static constexpr float kRowHeight = 120;

    static NewBeastBottomTableView* create(float width, float height);
    bool init(float width, float height);
    /// An empty list changes nothing.
    void updateItems(const std::vector<int32_t>& ids, engine::Vec2 origin);

    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;

    engine::TableView* getTableView() const { return tableView; }
    const std::vector<std::shared_ptr<BeastUnlockQuestData>>& getQuests() const { return quests; }

private:
    engine::TableView* tableView = nullptr;
    engine::Vec2 origin;
    std::vector<std::shared_ptr<BeastUnlockQuestData>> quests;
};
