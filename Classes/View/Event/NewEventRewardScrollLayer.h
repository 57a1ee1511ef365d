#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Plugin/Value.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Event/NewEventMemberLayers.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Classes/View/Window/AbstractWindowWidget.h"

namespace engine {
class Widget;
}  // namespace engine

/// Which reward list a window or pop-up shows.
enum RewardScrollMode : int32_t {
    kRewardAllRanks = 0,
    kRewardSingleRank = 1,
    kRewardAllRanksAgain = 2,
    kRewardSingleRankAgain = 3,
    kRewardStages = 4,
};

/// The base of the scrolling reward lists of events: the values that a list is built from, and the widgets that it
/// copied into its content, which it takes away when it leaves.
class NewEventRewardScrollLayer : public ScrollLayer {
public:
    /// The list of the mode; null for an unknown one.
    static NewEventRewardScrollLayer* createRewardLayer(RewardScrollMode mode);
    ~NewEventRewardScrollLayer() override;

    void onExit() override;
    bool onClick(engine::Touch*) override { return false; }

    void setScheduleId(int32_t scheduleId) { scheduleId_ = scheduleId; }
    void setEventType(EventType type) { eventType_ = type; }
    void setItemType(int32_t itemType) { itemType_ = itemType; }
    void setRank(int32_t rank) { rank_ = rank; }
    void setEventReachedVector(const ValueVector& reached) { reached_ = reached; }
    void updateScrollLayer();
    virtual void updateContent() = 0;
    virtual void updateScrollSize();
    virtual engine::Widget* copyItem(engine::Widget* item);

    int32_t getScheduleId() const { return scheduleId_; }
    EventType getEventType() const { return eventType_; }
    int32_t getItemType() const { return itemType_; }
    int32_t getRank() const { return rank_; }
    const std::vector<engine::Widget*>& getCopiedItems() const { return copied_; }
    float getCursor() const { return cursor_; }

protected:
    /// Sizes the node and its view; `viewHeight` is the height that the rows are laid from.
    bool initList(engine::Size size, float viewHeight);
    void clearCopiedItems();
    /// A row of rank rewards at the cursor: the ranks, and a cell for each entry of the reward. `gap` lies between
    /// the rows; `shortAmounts` writes amounts in brief.
    void addRankRow(const std::string& ranks, const class RewardContent* reward, float gap, bool shortAmounts);

    std::vector<engine::Widget*> copied_;
    int32_t scheduleId_ = 0;
    EventType eventType_ = kEventPersonal;
    int32_t itemType_ = 0;
    int32_t rank_ = 0;
    float cursor_ = 0;
    ValueVector reached_;
};

/// Every rank band of a running event's ranking, with its reward.
class NewEventAllRankRewardScrollLayer : public NewEventRewardScrollLayer {
public:
    static constexpr float kWidth = 560;
    static constexpr float kHeight = 660;

    static NewEventAllRankRewardScrollLayer* create() { return createScreen<NewEventAllRankRewardScrollLayer>(); }
    bool init();
    void updateContent() override;
};

/// The rank band of a past event that one rank falls in, with its reward.
class NewEventSingleRankRewardScrollLayer : public NewEventRewardScrollLayer {
public:
    static constexpr float kWidth = 560;
    static constexpr float kHeight = 560;

    static NewEventSingleRankRewardScrollLayer* create() { return createScreen<NewEventSingleRankRewardScrollLayer>(); }
    bool init();
    void updateContent() override;
};

/// The stages just reached, each with its target and reward.
class NewEventStageRewardScrollLayer : public NewEventRewardScrollLayer {
public:
    static constexpr float kWidth = 580;
    static constexpr float kHeight = 300;

    static NewEventStageRewardScrollLayer* create() { return createScreen<NewEventStageRewardScrollLayer>(); }
    bool init();
    void updateContent() override;
    /// It sizes itself at the end of its content.
    void updateScrollSize() override {}
    engine::Widget* copyItem(engine::Widget* item) override;

private:
    /// Loads a layout, adds it to the content and keeps it among the copied widgets.
    engine::Widget* addPiece(const char* layout);
};

/// The window of an event's rank rewards: every band of a running event, or the band of one rank in a past event.
class NewEventRewardInfoWindow : public AbstractWindowWidget {
public:
    static constexpr char kLayout[] = "new/event_new_windows1_1";

    static NewEventRewardInfoWindow* create() { return createScreen<NewEventRewardInfoWindow>(); }

    bool init();
    void showAllRankRewardInfoWindow(int32_t scheduleId, EventType type);
    void showRankRewardInfoWindow(int32_t scheduleId, int32_t rank, const std::string& name, int32_t itemType);
    void showAllianceRankRewardInfoWindow(int32_t scheduleId, int32_t itemType, int32_t rank, const std::string& name);
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;

    NewEventRewardScrollLayer* getList() const { return list_; }

private:
    /// The band of one rank, under the heading of a player or an alliance.
    void showSingleRank(RewardScrollMode mode, EventType type, int32_t scheduleId, int32_t itemType, int32_t rank,
                        const char* whoKey, const std::string& name);
    /// Makes the list of the mode in the panel and builds it.
    NewEventRewardScrollLayer* placeList(RewardScrollMode mode, const char* panel);

    engine::Widget* body_ = nullptr;
    NewEventRewardScrollLayer* list_ = nullptr;
};
