#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

class EventInfoData;

namespace engine {
class Widget;
}  // namespace engine

/// The list of the running and coming events, grouped under titles that fold their rows away, each row with its
/// picture, the points, the bar of its targets and its countdown. A tap on a running event opens its screen.
class NewEventEntranceListView : public ScrollLayer {
public:
    static constexpr float kTopRoom = 60;
    static constexpr float kBottomRoom = 150;
    /// What the content adds under its last row.
    static constexpr float kContentFoot = 36;

    static NewEventEntranceListView* create() { return createScreen<NewEventEntranceListView>(); }
    ~NewEventEntranceListView() override;

    bool init();
    void updateEntranceList();
    void onEventListUpdated(engine::Payload payload);
    void refreshSomeStatus(engine::Payload payload);
    void initAllItems();
    void initItem(engine::Widget* row, const std::shared_ptr<EventInfoData>& event);
    void initComingItem(engine::Widget* row, const std::shared_ptr<EventInfoData>& event);
    void initGroupTitleItem(engine::Widget* title, const std::shared_ptr<EventInfoData>& firstEvent,
                            const int32_t& groupIndex);
    void setNameText(engine::Widget* row, const std::string& name);
    void updatePerSecond(float delta);
    void updateItem(engine::Widget* row, int32_t scheduleId);
    void update(float delta) override;
    bool onClick(engine::Touch* touch) override;
    void adjustSize();
    engine::Widget* getUIButton(int32_t* found) override;

    const std::vector<engine::Widget*>& getRunningRows() const { return runningRows_; }
    const std::vector<engine::Widget*>& getComingRows() const { return comingRows_; }
    const std::vector<engine::Widget*>& getTitleRows() const { return titleRows_; }
    const std::vector<std::vector<engine::Widget*>>& getGroups() const { return groups_; }
    /// The rows folded away, over all groups.
    uint32_t getCollapsedRowCount() const;
    /// How far the view has scrolled down, in percent of what it can scroll.
    float getScrolledPercent() const;
    void setScrolledPercent(float percent);

private:
    /// Whether an event counts only for alliances, and the player has none.
    static bool needsAlliance(const EventInfoData& event);
    void clearRows();
    void toggleGroup(size_t group);
    /// The schedule ids that the rows show, running ones first.
    std::vector<int32_t> shownEvents() const;
    static std::vector<int32_t> heldEvents();

    engine::Widget* explanation_ = nullptr;
    std::vector<engine::Widget*> runningRows_;
    std::vector<engine::Widget*> comingRows_;
    std::vector<engine::Widget*> titleRows_;
    std::vector<std::vector<engine::Widget*>> groups_;
    /// The rows that each group has folded away.
    std::vector<uint32_t> collapsed_;
    bool refreshFlag_ = false;
    int32_t rememberedEventId_ = 0;
    int32_t rememberedScheduleId_ = 0;
    engine::Widget* rememberedRow_ = nullptr;
    float rowHeight_ = 0;
    float explanationHeight_ = 0;
    float titleHeight_ = 0;
};

/// Writes the countdown of a row: green while the event is about to begin or settles (5), white while it runs (2);
/// 3 keeps the colour. Other states write nothing.
void updateCountdownDiff(engine::Widget* row, int32_t status, long long seconds);
