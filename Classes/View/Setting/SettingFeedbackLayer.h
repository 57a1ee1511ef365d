#pragma once

#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Widget;
}

/// The topics of the feedback screen, one row each; a tap opens a support conversation about that topic.
class SettingFeedbackTableViewLayer : public ScrollLayer {
public:
    static constexpr char kRowLayout[] = "new/more_010_1";
    static constexpr float kBottomRoom = 150;
    static constexpr int32_t kTopicCount = 7;

    static SettingFeedbackTableViewLayer* create() { return createScreen<SettingFeedbackTableViewLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;

    const std::vector<engine::Widget*>& getTopicRows() const { return topicRows; }

private:
    std::vector<engine::Widget*> topicRows;
};

/// The feedback screen: a tip, and the topics under it.
class SettingFeedbackLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kTitleKey[] = "206700";
    static constexpr char kTipLayout[] = "gain_new_01_1";
    static constexpr int32_t kListPriority = 520;

    /// What the top bar and the tip take at the top of the screen; the list that is made next starts under it.
    static float topHeight;

    static SettingFeedbackLayer* create() { return createScreen<SettingFeedbackLayer>(); }

    bool init();
    bool onClick(engine::Touch*) override { return false; }
    /// The tip, then the list under it.
    void updateLayer();
    void initTipWidget();
    void initListLayer();

    engine::Widget* getTipWidget() const { return tipWidget; }
    SettingFeedbackTableViewLayer* getListLayer() const { return listLayer; }

private:
    engine::Widget* backgroundWidget = nullptr;
    engine::Widget* tipWidget = nullptr;
    SettingFeedbackTableViewLayer* listLayer = nullptr;
};

/// The help screen: the server's time, the app's version and the device's id, and the way to customer support.
class SettingHelpLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kTitleKey[] = "102025";
    static constexpr char kHelpLayout[] = "new/help";

    static SettingHelpLayer* create() { return createScreen<SettingHelpLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    void serverTimeUpdate(float delta);

    /// The server's time of day in UTC, on a 12-hour clock without its marker: "2026-12-30 01:05:09" at 13:05:09.
    static std::string serverTimeText(int64_t seconds);

    engine::Widget* getHelpButton() const;

private:
    engine::Widget* backgroundWidget = nullptr;
    engine::Widget* helpWidget = nullptr;
};
