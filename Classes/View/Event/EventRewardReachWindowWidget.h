#pragma once

#include "Classes/Plugin/Value.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Window/AbstractWindowWidget.h"

namespace engine {
class Widget;
}  // namespace engine

/// The pop-up of event stages just reached: the event, the score along the bar of its stages, and the rewards of the
/// stages reached. Its button leads to the events.
class EventRewardReachWindowWidget : public AbstractWindowWidget {
public:
    static constexpr char kLayout[] = "new/Popup_window_new_04_1";
    /// The width over which the stage marks are spread, and their height under the bar.
    static constexpr int64_t kMarkSpan = 602;
    static constexpr float kMarkY = -14;
    static constexpr float kBarSeconds = 0.5f;

    static EventRewardReachWindowWidget* create() { return createScreen<EventRewardReachWindowWidget>(); }

    bool init();
    /// Fills the window from the last entry of the list; the reward list shows every entry's stage.
    void showRewardReach(const ValueVector& list);
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch*) override { return false; }

    engine::Widget* getBody() const { return body_; }

private:
    engine::Widget* body_ = nullptr;
};
