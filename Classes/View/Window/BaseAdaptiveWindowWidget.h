#pragma once

#include <string>

#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Classes/View/Window/ButtonInfo.h"

namespace engine {
class Button;
}

/// The frame of the text windows: a title, a text whose window grows with it, and a row of up to two buttons.
class BaseAdaptiveWindowWidget : public AbstractWindowWidget {
public:
    static constexpr char kLayout[] = "new/Popup_window_new_53_1";

    /// 0 no buttons, 1 one, 2 two; any other fails init().
    virtual int32_t getButtonsLayout() = 0;
    virtual bool canShowBookmarkIcon() { return false; }

    bool init();
    /// Writes the text (a language key, or a finished text with `raw`) and grows the window with it.
    void doUpdateContent(const std::string& text, bool raw);
    /// Makes the body `growth` + 25 points taller than the layout's.
    void onContentHeightChanged(float growth);
    /// Sets up the button place `slot` after `info`, and returns its shown button; null when a part is missing.
    engine::Button* buildButton(engine::Widget* slot, const ButtonInfo& info);

    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;

    engine::Widget* getBody() const { return body_; }
    engine::Widget* getButtonsPanel() const { return buttonsPanel_; }
    engine::Size getTextAreaSize() const { return textAreaSize_; }
    engine::Size getBodySize() const { return bodySize_; }

protected:
    engine::Widget* bookmarkIcon_ = nullptr;
    engine::Widget* body_ = nullptr;
    engine::Widget* upperPanel_ = nullptr;
    engine::Widget* buttonsPanel_ = nullptr;
    engine::Size textAreaSize_;
    engine::Size bodySize_;
    float buttonsPanelY_ = 0;
};
