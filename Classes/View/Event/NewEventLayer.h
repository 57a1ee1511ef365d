/*
 * Declares a screen that is pointed at a schedule with updateView4Type and then works from the id
 * stored there. Its child pointers start null and are filled as the layouts and views are built,
 * so users of the getters must expect null.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class EventInfoData;
class NewEventPaimingLayer;
class NewEventPersonalChallengeLayer;

namespace engine {
class Widget;
}  // namespace engine

/// The full-screen panel of one event schedule: its challenge view, and for events with a ranking a tab bar that
/// switches to the ranking view.
class NewEventLayer : public TouchChainMiddleLayer {
public:
    static constexpr float kTabBarDrop = 70;
    static constexpr int32_t kChallengePriority = 400;
    static constexpr int32_t kRankingPriority = 402;

    static NewEventLayer* create() { return createScreen<NewEventLayer>(); }
    ~NewEventLayer() override;

    bool init();
    bool onClick(engine::Touch* touch) override;
    // With `requestFirst` the challenge view opens only after the event list has arrived; without
    // it the view opens at once from the data already held.
    void updateView4Type(int32_t scheduleId, bool requestFirst);
    static std::shared_ptr<EventInfoData> getEventData(int32_t scheduleId);
    void showChallengeView(int32_t scheduleId);
    void showPaimingView(int32_t scheduleId);
    void requestEventList();
    void onEventListUpdated(engine::Payload payload);
    void initChallengeView();
    void initPaimingView();

    engine::Widget* getTabBar() const { return tabBar_; }
    engine::Widget* getChallengeTab() const { return challengeTab_; }
    engine::Widget* getRankingTab() const { return rankingTab_; }
    NewEventPersonalChallengeLayer* getChallengeView() const { return challengeView_; }
    NewEventPaimingLayer* getPaimingView() const { return paimingView_; }
    int32_t getScheduleId() const { return scheduleId_; }

private:
    engine::Widget* tabBar_ = nullptr;
    // Both tabs are children found inside tabBar_, so they are null when the bar did not load.
    engine::Widget* challengeTab_ = nullptr;
    engine::Widget* rankingTab_ = nullptr;
    engine::Widget* background_ = nullptr;
    NewEventPersonalChallengeLayer* challengeView_ = nullptr;
    NewEventPaimingLayer* paimingView_ = nullptr;
    int32_t scheduleId_ = 0;
    // Set once an event with a ranking has been shown; showPaimingView changes the tabs'
    // brightness only then.
    bool hasTabs_ = false;
};
