#pragma once

#include <string>

#include "Classes/View/Widget/UIWidget.h"

/// A tip bar: one centred text of several lines on a background that grows with it. It hangs by its top-left corner.
class MailTipsWidget : public UIWidget {
public:
    /// The width at which the tip wraps, and what the background adds to the text's height.
    static constexpr float kTipWidth = 580;
    static constexpr float kTipPadding = 40;

    CREATE_WITH_INIT(MailTipsWidget)
    ~MailTipsWidget() override;

    /// Always true: a tip without its layout shows nothing.
    bool init(const std::string& key);
    /// Replaces the text; the background keeps its height.
    void setTip(const std::string& key);

private:
    engine::Widget* layout = nullptr;
};
