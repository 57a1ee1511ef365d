#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Text/TextStyle.h"
#include "Engine/Widgets/TableView.h"

class BeastUnlockQuestData;
class BeastUnlockQuestDesc;
class NewBeastBottomTableView;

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
    /// The list whose claims the row sends and shows.
    void setList(NewBeastBottomTableView* owner) { list = owner; }
    bool onClick(engine::Touch* touch);
    /// A claim's answer has come: the row shows its quest as the game now holds it, and flies the reward of the claim
    /// that it answered.
    void onClickOKCallback(engine::Payload payload);
    void updatePerSecond(float seconds);
    static bool isCanShowNormalTaskCDTime();
    void showGetRewardAni();

    int32_t getQuestId() const { return questId; }
    int32_t getIndex() const { return index; }
    int32_t getStatus() const { return status; }
    /// The quest's row of the table, once filled.
    const std::shared_ptr<BeastUnlockQuestDesc>& getDesc() const { return desc; }

private:
    void showCountdown();
    /// The Go There of a quest under way: the quest's guide.
    void goThere();
    /// Whether a claim of the row's quest waits for its answer or its reward still flies: it is not offered again.
    bool isClaiming() const;

    NewBeastBottomTableView* list = nullptr;
    std::shared_ptr<BeastUnlockQuestData> quest;
    std::shared_ptr<BeastUnlockQuestDesc> desc;
    int32_t index = -1;
    int32_t questType = -1;
    int32_t taskId = -1;
    int32_t status = 0;
    int32_t questId = -1;
    engine::Vec2 origin;
    int64_t endTime = 0;
    /// The title's look as the layout gives it, which a long title changes: a short one shows in it again.
    engine::TextStyle titleStyle;
    engine::TextFormat titleFormat;
    engine::Size titleSize;
    bool titleAutoSize = false;
};

/// The list of the beast unlock quests inside the cage's quest dialog. It keeps the claims of its rows: each claim
/// waits for its own answer, whichever rows the table shows meanwhile, and an answer that comes after the wait's 30
/// seconds is shown all the same.
class NewBeastBottomTableView : public UIWidget, public engine::TableViewDataSource {
public:
    static constexpr float kRowHeight = 120;

    static NewBeastBottomTableView* create(float width, float height);
    bool init(float width, float height);
    /// An empty list changes nothing.
    void updateItems(const std::vector<int32_t>& ids, engine::Vec2 origin);

    /// Claims the reward of the quest of this record id, shown on `button`; nothing while a claim of it waits.
    void claim(int32_t questId, engine::Widget* button);
    /// Whether a claim of the quest waits for its answer, for 30 seconds at most.
    bool isWaiting(int32_t questId) const;
    /// Whether the reward of an answered claim of the quest flies to the dialog.
    bool isFlying(int32_t questId) const { return flying.contains(questId); }
    /// Takes the claim of a row whose reward has flown.
    void onRewardFlown(int32_t questId);
    /// The answer of a claim: the claims that it answered end, the rows show what the game now holds.
    void onClaimAnswered(engine::Payload payload);

    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;

    engine::TableView* getTableView() const { return tableView; }
    const std::vector<std::shared_ptr<BeastUnlockQuestData>>& getQuests() const { return quests; }

private:
    /// The wait of the quest's claim, on a node of the list that stays while its rows are recycled.
    engine::Node* claimWait(int32_t questId) const;
    void refreshRows();

    engine::TableView* tableView = nullptr;
    engine::Vec2 origin;
    std::vector<std::shared_ptr<BeastUnlockQuestData>> quests;
    /// One node for each claim sent, tagged with its record id, that wears its wait.
    engine::Node* claimWaits = nullptr;
    /// The claims sent whose answer has not come, also after their wait's 30 seconds: an answer that comes late
    /// still ends its claim.
    std::set<int32_t> claimsOut;
    /// The claims answered whose reward still flies.
    std::set<int32_t> flying;
};
