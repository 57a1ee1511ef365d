#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class Touch;
}

/// Asks the player to rate the game with one to five stars: five lead to the store's rating page, fewer to a support
/// conversation. The rating is reported either way and the window closes through its owner.
class RateWindowWidget : public UIWidget {
public:
    static RateWindowWidget* create() { return createNoThrow<RateWindowWidget>(); }
    bool init();

    /// Whether the touch is on the close cross.
    bool canBeClosed(engine::Touch* touch);
    /// Whether the touch hit a star or the rate button; then it has acted.
    bool onClick(engine::Touch* touch);
    /// Lights the first `count` stars; a count beyond the stars does nothing.
    void lightStars(int32_t count);
    /// Lights the first `count` stars as the player's choice, and lights the rate button.
    void chooseStars(int32_t count);
    /// Reports the rating, leads to the store or to support, and closes.
    void rate();

    std::function<void()> closeCallback = [] {};
    engine::Widget* rateButton = nullptr;
    std::vector<engine::Widget*> starPanels;
    int32_t starCount = 0;
};
