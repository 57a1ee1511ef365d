#pragma once

#include <string>

#include "Classes/Controller/WindowOptions.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Classes/View/Window/BaseAdaptiveWindowWidget.h"
#include "Engine/Animation/Actions.h"

namespace engine {
class Text;
}

/// The text of an alert that is taller than the window may grow: it scrolls in a place at most 260 points high.
class CommonAlertWindowTextScollLayer : public ScrollLayer {
public:
    static constexpr float kMaxShownHeight = 260;

    CREATE_WITH_INIT(CommonAlertWindowTextScollLayer)
    bool init(engine::Text* text, int32_t placeHeight);

    bool onClick(engine::Touch* /*touch*/) override { return false; }
    /// How much taller the text is than its place in the window, never below 0.
    float getAddHeight() const { return addHeight_; }

private:
    float addHeight_ = 0;
};

/// The alert with one button. A press runs its callback and closes it; the close button closes it without.
class CommonAlertWindowWidget : public BaseAdaptiveWindowWidget {
public:
    CREATE_WITH_INIT(CommonAlertWindowWidget)
    bool init(const std::string& titleKey, const std::string& text, engine::CallAction* callback = nullptr,
              const AlertOptions& options = {});

    int32_t getButtonsLayout() override { return 1; }
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;
    engine::Widget* getUIButton(int32_t* type) override;

    engine::Button* getButton() const { return button_; }
    CommonAlertWindowTextScollLayer* getTextScrollLayer() const { return textScrollLayer_; }

private:
    engine::Ref<engine::CallAction> callback_;
    engine::Button* button_ = nullptr;
    CommonAlertWindowTextScollLayer* textScrollLayer_ = nullptr;
};
