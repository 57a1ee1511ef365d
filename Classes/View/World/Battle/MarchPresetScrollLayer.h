#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Classes/View/Widget/ScrollLayer.h"
#include "Classes/View/World/Battle/MarchRules.h"

class AllianceWarData;
class MarchPresetData;

/// The strip of saved march presets on the march setup screen: a button each, which shows whether the preset fits
/// this march, and hands a usable one to the screen.
class MarchPresetScrollLayer : public ScrollLayer {
public:
    static constexpr float kButtonSide = 64;

    static MarchPresetScrollLayer* create(bool beastsAllowed, bool lordAllowed, std::shared_ptr<AllianceWarData> war);
    virtual bool init(bool beasts, bool lord, std::shared_ptr<AllianceWarData> war);
    /// Acts on the button hit, and never takes the click.
    bool onClick(engine::Touch* touch) override;
    void initScrollView();
    /// Whether the touch lands on one of the preset buttons.
    bool hitsButton(engine::Touch* touch) const;

    /// What a usable preset does when tapped.
    std::function<void(int32_t)> onPresetClick = [](int32_t) {};

    /// The state that a preset shows on this march.
    march_rules::PresetState stateOf(const MarchPresetData& preset) const;

private:
    bool beastsAllowed = false;
    bool lordAllowed = false;
    std::shared_ptr<AllianceWarData> warData;
};
