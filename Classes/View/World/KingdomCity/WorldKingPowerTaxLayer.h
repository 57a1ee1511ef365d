#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Slider;
}  // namespace engine

/// The king sets the kingdom's tax rate, paid with kingdom score, once the last change has cooled down.
class WorldKingPowerTaxLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kLayout[] = "new/kingship_04_1";
    /// The slider's whole range, in rates.
    static constexpr int32_t kHighestRate = 10;

    static WorldKingPowerTaxLayer* create() { return createScreen<WorldKingPowerTaxLayer>(); }
    bool init();

    void updateInfo(const std::string& title, int32_t serverId, int32_t cost);
    void doUpdateInfo();
    void onSliderPercentChanged(int32_t percent);
    void onKingdPowerUpdate(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;
    void update(float seconds) override;

    /// The rate that a slider at `percent` chooses, no more than `maximum`.
    static int32_t rateOf(int32_t percent, int32_t maximum);

    int32_t getChosenRate() const { return chosenRate_; }
    engine::Slider* getSlider() const { return slider_; }
    engine::Widget* getConfirmButton() const { return confirmButton_; }

private:
    /// The ready part or the cooldown part, and whether the confirm button may act.
    void showState(bool afterRefresh);
    void confirm();

    engine::Widget* background_ = nullptr;
    engine::Widget* taxPanel_ = nullptr;
    engine::Widget* tip_ = nullptr;
    engine::Widget* panel2_ = nullptr;
    engine::Widget* confirmButton_ = nullptr;
    engine::Widget* readyPart_ = nullptr;
    engine::Widget* cooldownPart_ = nullptr;
    engine::Slider* slider_ = nullptr;
    int32_t serverId_ = 0;
    int32_t cost_ = 0;
    int32_t chosenRate_ = 0;
    int32_t currentRate_ = 0;
    std::string countdown_;
};
