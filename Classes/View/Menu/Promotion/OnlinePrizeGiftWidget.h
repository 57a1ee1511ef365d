#pragma once

#include <cstdint>

#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Touch;
}
class ArmatureWidget;

/// The HUD's treasure chest of the online-time prize: it shakes when the prize may be collected and counts down while
/// the player must stay longer. While a secret prize can be claimed, that gift takes the chest's place.
class OnlinePrizeGiftWidget : public UIWidget {
public:
    static OnlinePrizeGiftWidget* create() { return createNoThrow<OnlinePrizeGiftWidget>(); }
    bool init();
    void update(float delta) override;

    /// Whether the touch hit the shown secret gift or chest; then the dialog is open.
    bool onClick(engine::Touch* touch);
    /// Refreshes the countdown and reports the online prize as due once its time is up.
    void updateGift();
    /// Shows the animation of the present prize state.
    void updateGiftArmature(bool animateClose);

    engine::Widget* layoutRoot = nullptr;
    engine::Widget* countdownPanel = nullptr;
    ArmatureWidget* chestAnimation = nullptr;
    ArmatureWidget* secretAnimation = nullptr;
    int32_t frameCount = 0;

private:
    /// The end of the prize whose completion went out: the server may tell of the same prize again before its answer,
    /// as a reload does, and it is reported once.
    int64_t reportedEndTime_ = 0;

    void onPrizeCompleted(engine::Payload payload);
    void onRewardOk(engine::Payload payload);
    void onRewardError(engine::Payload payload);
};
