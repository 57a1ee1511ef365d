#pragma once

#include <string>

#include "Classes/Controller/WindowOptions.h"
#include "Classes/View/Window/BaseAdaptiveWindowWidget.h"
#include "Engine/Animation/Actions.h"

/// The confirmation with two buttons, confirm on the right. Each button, and the close button, runs at most one
/// callback and closes it.
class CommonConfirmWindowWidget : public BaseAdaptiveWindowWidget {
public:
    CREATE_WITH_INIT(CommonConfirmWindowWidget)
    bool init(const std::string& titleKey, const std::string& text, engine::CallAction* confirmCallback,
              const ConfirmOptions& options = {});

    int32_t getButtonsLayout() override { return 2; }
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;

    engine::Button* getConfirmButton() const { return confirmButton_; }
    engine::Button* getCancelButton() const { return cancelButton_; }

protected:
    /// Builds the window with the confirm and cancel buttons in these places and colours.
    bool initWith(const std::string& titleKey, const std::string& text, engine::CallAction* confirmCallback,
                  const ConfirmOptions& options, const char* confirmPlace, int32_t confirmColor,
                  const char* cancelPlace, int32_t cancelColor);

    engine::Ref<engine::CallAction> confirmCallback_;
    engine::Ref<engine::CallAction> cancelCallback_;
    engine::Ref<engine::CallAction> closeCallback_;
    engine::Button* confirmButton_ = nullptr;
    engine::Button* cancelButton_ = nullptr;
};

/// The same with the confirming button, red, on the left; the cancelling one is always blue.
class CommonConfirmWindowOKLeftWidget : public CommonConfirmWindowWidget {
public:
    CREATE_WITH_INIT(CommonConfirmWindowOKLeftWidget)
    bool init(const std::string& titleKey, const std::string& text, engine::CallAction* confirmCallback,
              const ConfirmOptions& options = {});
};
