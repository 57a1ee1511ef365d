#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Widget;
}  // namespace engine

/// The scrolling body of an event's standings: a section each for the kingdoms, the camps, the alliances and the
/// players, a title and a row for each ranked entry.
class NewEventPaimingScrollView : public ScrollLayer {
public:
    /// Under the resource bar, the event screen's tab bar.
    static constexpr float kTabRoom = 80;
    static constexpr float kBottomBorder = 150;

    static NewEventPaimingScrollView* create() { return createScreen<NewEventPaimingScrollView>(); }

    bool init();
    bool onClick(engine::Touch*) override { return true; }
    void updateTableView() { initHistoryDatas(); }
    void initHistoryDatas();
    const std::vector<engine::Widget*>& getPlaced() const { return placed_; }

private:
    /// The section's title; its rows follow under it.
    engine::Widget* addTitle(const char* key);
    /// A row `index` rows under the title: the rank as a medal or a number, and the score.
    engine::Widget* addRow(const engine::Widget* title, int32_t index, int32_t rank, int64_t score);

    std::vector<engine::Widget*> placed_;
    float cursor_ = 0;
};

/// The ranking page of the event screen: asks for the standings of the event and shows them.
class NewEventPaimingLayer : public TouchChainMiddleLayer {
public:
    static constexpr int32_t kBodyZOrder = 2000;

    static NewEventPaimingLayer* create() { return createScreen<NewEventPaimingLayer>(); }
    ~NewEventPaimingLayer() override;

    bool init();
    bool onClick(engine::Touch*) override { return false; }
    void updateHistoryLayer(int32_t scheduleId);
    void onEventHistoryUpdated(engine::Payload payload);
    void refreshView();
    void initTableView();
    NewEventPaimingScrollView* getBody() const { return body_; }
    int32_t getScheduleId() const { return scheduleId_; }

private:
    NewEventPaimingScrollView* body_ = nullptr;
    int32_t scheduleId_ = 0;
};
