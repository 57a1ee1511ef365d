#pragma once

#include <cstdint>
#include <functional>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

class EquipmentInfoEffectWidget;
class GemCommandWidget;

/// The scrolling body of an owned equipment's detail: its gem sockets above its effect table. The sockets' taps go to
/// the owner through the three callbacks, which the owner sets before the first updateEquipment().
class NewEquipmentInfoLayer : public ScrollLayer {
public:
    static constexpr float kBottomBorder = 240;

    std::function<void(int32_t)> onInlayClicked = [](int32_t) {};
    std::function<void(int32_t, int32_t)> onRemoveClicked = [](int32_t, int32_t) {};
    std::function<void(int32_t)> onGemClicked = [](int32_t) {};

    static NewEquipmentInfoLayer* create() { return createScreen<NewEquipmentInfoLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    void updateEquipment(int32_t equipmentId);
    void setScrollEnabled(bool enabled);
    void onEquipmentInfoShow(engine::Payload payload);

    GemCommandWidget* getGemPanel() const { return gemPanel; }
    EquipmentInfoEffectWidget* getEffectPanel() const { return effectPanel; }

private:
    /// Puts the panel below the ones above it: `y` is the bottom of those.
    void stack(engine::Node* panel, float& y);

    GemCommandWidget* gemPanel = nullptr;
    EquipmentInfoEffectWidget* effectPanel = nullptr;
};
