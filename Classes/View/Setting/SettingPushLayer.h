#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Slider;
class Widget;
}  // namespace engine

/// The three stop marks of a row's slider, by name, and the percent of each.
extern const std::map<std::string, int32_t> clickImages;

/// A row per kind of push notification, each with a slider of three levels: a drag is stored and sent half a second
/// after it ends, a tap on a stop mark at once.
class SettingPushListLayer : public ScrollLayer {
public:
    static constexpr char kRowLayout[] = "new/more_006_1";
    static constexpr float kBottomRoom = 150;
    static constexpr int64_t kSettleMs = 500;

    struct PushWidgetInfo {
        engine::Widget* widget = nullptr;
        engine::Slider* slider = nullptr;
        int32_t type = 0;
        int32_t id = 0;
    };

    static SettingPushListLayer* create() { return createScreen<SettingPushListLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    static float getTargetPercent(int32_t type);
    /// Snaps the kind's slider to its nearest stop and gives that level; 0 when no row has the kind.
    int32_t getSliderSetting(int32_t type);
    void onSliderPercentChanged(engine::Slider* sender);
    void updatePercent(float delta);
    /// A drag still settling when the list goes is applied then, so that the level the player left is kept.
    void onExit() override;

    const std::vector<PushWidgetInfo>& getPushWidgets() const { return pushWidgets; }

private:
    /// Stores the kind's level from its slider and sends every level.
    void applySetting(int32_t type);

    std::vector<PushWidgetInfo> pushWidgets;
    int32_t pendingType = -1;
    int64_t pendingTime = 0;
};

/// The push notification settings screen.
class SettingPushLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kTitleKey[] = "202412";

    static SettingPushLayer* create() { return createScreen<SettingPushLayer>(); }

    bool init();
    bool onClick(engine::Touch*) override { return false; }

    SettingPushListLayer* getListLayer() const { return listLayer; }

private:
    engine::Widget* backgroundWidget = nullptr;
    SettingPushListLayer* listLayer = nullptr;
};
