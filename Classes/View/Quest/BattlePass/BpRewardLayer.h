#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Quest/BattlePass/BpListLayer.h"
#include "Engine/Core/NotificationCenter.h"

class RewardContent;

/// One level of the battle pass: its number, up to five reward slots (the last its season gold), the marks of a
/// claimable, a special and a claimed level, and the stamp of a claim.
class BpRewardItemWidget : public BpListRow {
public:
    struct ListInfo {
        int32_t level = 0;
        int32_t specialLevel = 0;
        /// 0 locked, 1 claimed, 2 claimable now, 5 claimed in full.
        int32_t state = 0;
        std::shared_ptr<RewardContent> reward;
        int32_t seasonGold = 0;
    };
    static constexpr int32_t kLocked = 0;
    static constexpr int32_t kClaimed = 1;
    static constexpr int32_t kClaimable = 2;
    static constexpr int32_t kClaimedInFull = 5;
    static constexpr int32_t kMostSlots = 5;
    static constexpr int32_t kStampTag = 20200218;
    /// How long the stamp plays before the claimed mark shows.
    static constexpr float kStampSeconds = 1.5f;

    static BpRewardItemWidget* create() { return createScreen<BpRewardItemWidget>(); }
    ~BpRewardItemWidget() override;

    bool init();
    void updateList(const ListInfo& info);
    void showReward(const std::shared_ptr<RewardContent>& reward);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onClickOK(engine::Payload);

    const ListInfo& getInfo() const { return info; }
    /// The variant of the layout on show, or null.
    engine::Widget* getShownVariant() const;

private:
    /// Whether the reward fits the row's slots.
    bool fits() const;

    int32_t entryCount = 0;
    engine::Widget* layoutWidget = nullptr;
    ListInfo info;
    /// Where the layout places the stamp's area; a stamp stands a little off it.
    std::optional<engine::Vec2> stampHome;
};

/// The battle pass's levels, one row a level in the order of the level table, scrolled to the first unclaimed one.
/// A touch on a reward slot, as it begins, shows that reward.
class BpRewardLayer : public BpListLayer<BpRewardItemWidget> {
public:
    static constexpr float kRowHeight = 134;

    static BpRewardLayer* create() { return createScreen<BpRewardLayer>(); }

    bool init();
    void updateList(int32_t);

    int32_t getLastClaimedLevel() const { return lastClaimedLevel; }
    engine::TableView* getTableView() const { return tableView; }

private:
    int32_t lastClaimedLevel = 0;
};
