#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/Object.h"

namespace engine {
class Touch;
}

/// The small confirmation of the hero screens: a title, a text and one confirm button, or the bounty's amount with a
/// cancel and a confirm button.
class HeroPopupWindowWidget : public UIWidget {
public:
    static constexpr int32_t kPlainConfirm = 0;
    static constexpr int32_t kBountyConfirm = 1;

    CREATE_WITH_INIT(HeroPopupWindowWidget)
    bool init();
    /// The title, text and button caption are language keys, or texts shown as they are.
    void updateConfirm(const std::string& title, const std::string& text, std::function<void()> callback,
                       const std::string& buttonText);
    void updateConfirmBounty(double amount, std::function<void()> callback);
    /// Whether the touch closes the window without confirming.
    bool canBeClosed(engine::Touch* touch) const;
    /// Whether the touch confirmed; the callback has run then.
    bool onClicked(engine::Touch* touch);

    int32_t getConfirmMode() const { return confirmMode; }

private:
    /// Sets a label's text only when it changes.
    void showText(const char* name, const std::string& text);

    engine::Widget* bodyPanel = nullptr;
    int32_t confirmMode = kPlainConfirm;
    std::function<void()> onConfirm = [] {};
};
