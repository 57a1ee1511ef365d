/*
 * Keeps the notification names and buttons of a confirmation between init(), which sets them, and
 * onClickAndClose(), which picks one name by the button hit.
 */
#pragma once

#include <string>

#include "Classes/Controller/WindowOptions.h"
#include "Classes/View/Window/BaseAdaptiveWindowWidget.h"

/// A confirmation whose buttons post named notifications, on the next frame, in place of callbacks.
class CommonConfirmEventWindow : public BaseAdaptiveWindowWidget {
public:
    CREATE_WITH_INIT(CommonConfirmEventWindow)
    bool init(const std::string& titleKey, const std::string& text, const ConfirmEvents& events);

    // Selects the "Panel_two" row of the frame, which has a place for each button.
    int32_t getButtonsLayout() override { return 2; }
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;

    engine::Button* getRightButton() const { return rightButton_; }

private:
    std::string confirmNotification_;
    std::string cancelNotification_;
    // May be empty; the close button then posts cancelNotification_.
    std::string closeNotification_;
    // Null until init() has built it.
    engine::Button* rightButton_ = nullptr;
    engine::Button* leftButton_ = nullptr;
};
