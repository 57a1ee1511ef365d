#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/RewardContent.h"
#include "Classes/Data/Quest/QuestData.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/FlyingIcons.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/TableView.h"

class ArmatureWidget;
class NewChapterQuestMainTableViewWidget;

namespace engine {
class Event;
class Touch;
}  // namespace engine

/// One reward of a chapter quest: its picture, badge and count. A touch on it shows the reward's tip.
class NewCQItem : public UIWidget {
public:
    static NewCQItem* create() { return createScreen<NewCQItem>(); }

    bool init();
    void updateItem(const RewardContent::RewardInfo& reward, int32_t questUniqueId, int32_t index);
    /// Whether the touch was on the reward, whose tip it opened.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event = nullptr);

    engine::Widget* getIcon() const;
    const RewardContent::RewardInfo& getReward() const { return reward; }

private:
    int32_t questUniqueId = -1;
    int32_t index = -1;
    RewardContent::RewardInfo reward;
};

/// The rewards of a chapter quest that has more than fit in a line, in a list that scrolls sideways. The row offers
/// it the touches.
class NewCQItemTableView : public TableViewLayer {
public:
    static constexpr float kWidth = 420;
    static constexpr float kHeight = 106;
    static constexpr float kCellWidth = 84;
    static constexpr float kCellHeight = 103;

    static NewCQItemTableView* create() { return createScreen<NewCQItemTableView>(); }

    bool init();
    /// An empty list changes nothing.
    void updateItems(const std::vector<RewardContent::RewardInfo>& rewards, int32_t questUniqueId);

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    /// Offers the touch to the icons in view, until one takes it.
    bool onClick(engine::Touch* touch) override;

private:
    std::vector<RewardContent::RewardInfo> rewards;
    int32_t questUniqueId = -1;
};

/// A row of the chapter quest window: one quest, locked or open, with its progress, rewards and its go, claim or done
/// state; or, filled otherwise, the chapter's own reward under the list, with the button that opens its window. A
/// claimed reward flies from the row's icons to the menu; then the rows whose quests it opened play their unlock.
class NewChapterQuestItemWidget : public UIWidget {
public:
    /// The rewards that fit in a line; more go into a list.
    static constexpr size_t kRewardsInLine = 5;
    static constexpr int32_t kButtonGlowTag = 20211027;
    static constexpr int32_t kUnlockTag = 20211028;
    static constexpr int32_t kRewardTag = 20211104;

    static NewChapterQuestItemWidget* create() { return createScreen<NewChapterQuestItemWidget>(); }
    ~NewChapterQuestItemWidget() override;

    bool init();
    void updateChapterQuestTaskListItemInfo(std::shared_ptr<ChapterQuestData> quest, int32_t chapterId, int32_t index,
                                            NewChapterQuestMainTableViewWidget* owner);
    void updateChapterQuestItemInfo(const std::vector<RewardContent::RewardInfo>& rewards, int32_t chapterId);
    void refreshView();
    void resetUIHideShow();
    void drawItemsTableViewOrLineUI();
    /// Every quest of the chapter is claimed; also when it has none.
    static bool isCanGetAllReward();
    game::ui::FlyWidgets getFlyWidgets() { return flyIcons.copies(); }
    /// Whether the row took the touch.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event = nullptr);

    void onClickOKCallback(engine::Payload payload);
    void onRefreshUIAfterFlyIconsAniFinishCallback(engine::Payload payload);

    bool isUnlocked() const { return unlocked; }
    bool isQuestRow() const { return isQuestRow_; }
    bool isFlying() const { return flying; }
    bool hasPlayedUnlock() const { return unlockPlayed; }
    int32_t getQuestUniqueId() const { return questUniqueId; }
    const std::vector<RewardContent::RewardInfo>& getRewards() const { return rewards; }
    /// The claim button is waiting for its reply.
    bool isClaimPending() const;

private:
    void goToQuest();
    void claimQuest();
    void claimChapter();
    /// Plays the unlock over the row, after which the window is rebuilt.
    void playUnlock();
    void rebuildWindow();
    void putButtonGlow(const char* button);

    engine::Widget* lockPanel = nullptr;
    engine::Widget* contentPanel = nullptr;
    engine::Widget* rewardPanel = nullptr;
    engine::Widget* extraPanel = nullptr;
    engine::Widget* completePanel = nullptr;
    engine::Widget* goButton = nullptr;
    engine::Widget* claimButton = nullptr;
    engine::Widget* progressLabel = nullptr;
    ArmatureWidget* unlockArmature = nullptr;
    ArmatureWidget* buttonArmature = nullptr;
    std::shared_ptr<ChapterQuestData> quest;
    std::shared_ptr<RewardContent> rewardContent;
    std::vector<RewardContent::RewardInfo> rewards;
    bool unlocked = false;
    int32_t chapterId = 0;
    int32_t rowIndex = -1;
    bool isQuestRow_ = false;
    int32_t questId = -1;
    bool unlockPlayed = false;
    NewCQItemTableView* rewardTable = nullptr;
    std::vector<NewCQItem*> rewardIcons;
    int32_t questUniqueId = -1;
    game::ui::FlyingIcons flyIcons;
    NewChapterQuestMainTableViewWidget* ownerTable = nullptr;
    bool flying = false;
};
