#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/Widget/UIWidget.h"

class CheckinTableViewLayer;
class RewardContent;

/// One page of the check-in screen: a calendar's title bar with its countdown and rules, its description, its final
/// reward with the state of the last stage, the unlock button of a calendar that must be unlocked, and the list of the
/// other stages. It is built once, the first time the screen asks.
class CheckinInfoWidget : public UIWidget {
public:
    static constexpr int32_t kHeaderGap = 160;
    /// An end this late is no end: the title bar says the calendar is permanent.
    static constexpr int64_t kNoEndTime = 2249715877000;

    static CheckinInfoWidget* create(int32_t index);

    bool init();
    void refreshView(int32_t unused);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void update(float seconds) override;
    void updateTime();
    void showReward(const RewardContent* reward);
    bool onClicked(engine::Touch*) { return false; }
    int32_t getNeedPoints(int32_t, int32_t) { return 0; }

    bool isBuilt() const { return built; }
    int32_t getCalendarId() const { return calendarId; }
    engine::Widget* getHeader() const { return header; }
    engine::Widget* getTitleBar() const { return titleBar; }
    engine::Widget* getFinalRow() const { return finalRow; }
    CheckinTableViewLayer* getStageList() const { return stageList; }

private:
    enum class Countdown { Buy, Event };

    void addHeader(float height);
    void addTitleBar(const std::string& title, const std::string& banner, float height);
    void addDescription(const std::string& text, float height);
    void addFinalRow(int32_t type, float height);
    void addStageList(float height);
    void showFinalState();
    void unlock();
    void claimFinal();
    void showFinalDetail(int32_t slot);
    void showRules();

    int32_t index = 0;
    int32_t calendarId = 0;
    bool built = false;
    float menuHeight = 0;
    float available = 0;
    float descriptionHeight = 0;
    engine::Widget* header = nullptr;
    engine::Widget* titleBar = nullptr;
    engine::Widget* description = nullptr;
    engine::Widget* finalRow = nullptr;
    engine::Widget* listFrame = nullptr;
    CheckinTableViewLayer* stageList = nullptr;
    int64_t titleCountdown = 0;
    Countdown titleCountdownKind = Countdown::Event;
    /// The final stage id, or the instant its countdown counts to while it shows.
    int64_t finalValue = 0;
    int64_t frames = 0;
};
