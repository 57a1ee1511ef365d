#include "Classes/View/Window/BaseAdaptiveWindowWidget.h"

#include <array>

#include "Classes/Constants/Guard.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

namespace {

/// How much the text may shrink before the window keeps its layout's size, and the margin under the text.
constexpr float kShrinkLimit = -20;
constexpr float kTextMargin = 25;

/// The three places of one buttons layout: which panel shows, which hides, and which of its rows shows.
struct ButtonsLayout {
    const char* shownPanel;
    const char* hiddenPanel;
    const char* shownRow;
    const char* hiddenRow;
};

constexpr std::array<ButtonsLayout, 3> kButtonsLayouts{{
    {"Panel_down_0", "Panel_down", nullptr, nullptr},
    {"Panel_down", "Panel_down_0", "Panel_one", "Panel_two"},
    {"Panel_down", "Panel_down_0", "Panel_two", "Panel_one"},
}};

/// The coloured buttons of a button place, in the order of ButtonInfo::Color.
constexpr std::array<const char*, 4> kColorButtons{"Button_b", "Button_r", "Button_g", "Button_y"};

void setShown(engine::Widget* widget, bool visible) {
    if (VERIFY(widget)) widget->setVisible(visible);
}

}  // namespace

bool BaseAdaptiveWindowWidget::init() {
    if (!engine::Widget::init()) return false;
    addWidget(this, body_, kLayout);
    if (!body_) return false;
    body_->setAnchorPoint({0, 1});
    body_->setPosition({0, 0});
    bodySize_ = body_->getContentSize();

    upperPanel_ = ui_get_child_widget(body_, "Panel_up");
    engine::Text* text = ui_get_child_text(upperPanel_, "Label_text");
    if (!upperPanel_ || !text) return false;
    textAreaSize_ = text->getContentSize();

    const int32_t layout = getButtonsLayout();
    if (layout < 0 || layout >= static_cast<int32_t>(kButtonsLayouts.size())) return false;
    const ButtonsLayout& places = kButtonsLayouts[layout];
    setShown(ui_get_child_widget(body_, places.hiddenPanel), false);
    buttonsPanel_ = ui_get_child_widget(body_, places.shownPanel);
    setShown(buttonsPanel_, true);
    if (places.shownRow) {
        setShown(ui_get_child_widget(buttonsPanel_, places.shownRow), true);
        setShown(ui_get_child_widget(buttonsPanel_, places.hiddenRow), false);
    }
    if (!buttonsPanel_) return false;

    buttonsPanelY_ = buttonsPanel_->getPositionY();
    bookmarkIcon_ = ui_get_child_widget(body_, "Image_left");
    if (bookmarkIcon_) bookmarkIcon_->setVisible(canShowBookmarkIcon());
    body_->setCameraMask(panelCameraMask(), true);
    return true;
}

void BaseAdaptiveWindowWidget::doUpdateContent(const std::string& text, bool raw) {
    if (!upperPanel_) return;
    engine::Text* label = ui_get_child_text(upperPanel_, "Label_text");
    if (!VERIFY(label)) return;
    label->setAutoSize(false);
    game::ui::setMultiLineText(label, label->getContentSize(), text, false, raw);
    const float height = label->getContentSize().height;
    const float growth = height - textAreaSize_.height;
    if (growth > kShrinkLimit) {
        label->setContentSize({textAreaSize_.width, height + kTextMargin});
        onContentHeightChanged(growth);
    } else {
        label->setContentSize(textAreaSize_);
    }
}

void BaseAdaptiveWindowWidget::onContentHeightChanged(float growth) {
    if (body_) body_->setContentSize({bodySize_.width, bodySize_.height + growth + kTextMargin});
}

engine::Button* BaseAdaptiveWindowWidget::buildButton(engine::Widget* slot, const ButtonInfo& info) {
    std::array<engine::Button*, 4> buttons{};
    for (size_t index = 0; index < buttons.size(); ++index) {
        buttons[index] = ui_get_child_button(slot, kColorButtons[index]);
    }
    engine::Text* label = ui_get_child_text(slot, "Label");
    engine::Widget* icon1 = ui_get_child_widget(slot, "icon_1");
    engine::Widget* icon2 = ui_get_child_widget(slot, "icon_2");
    if (!buttons[ButtonInfo::kBlue] || !buttons[ButtonInfo::kRed] || !buttons[ButtonInfo::kGreen] || !label || !icon1 ||
        !icon2) {
        return nullptr;
    }
    if (info.color < 0 || info.color >= static_cast<int32_t>(buttons.size())) return nullptr;
    // The yellow button stands alone: with it, the three others hide.
    for (int32_t color = ButtonInfo::kBlue; color <= ButtonInfo::kGreen; ++color) {
        buttons[color]->setVisible(color == info.color);
    }
    engine::Button* shown = buttons[info.color];
    if (info.color == ButtonInfo::kYellow) setShown(shown, true);

    icon1->setVisible(info.iconMode == ButtonInfo::kIcon1);
    icon2->setVisible(info.iconMode == ButtonInfo::kIcon2);
    if (info.iconMode == ButtonInfo::kIcon1 || info.iconMode == ButtonInfo::kIcon2) {
        const char* icon = info.iconMode == ButtonInfo::kIcon1 ? "icon_1" : "icon_2";
        game::ui::setImage(slot, icon, info.iconImage);
    }
    game::ui::setText(slot, "Label", info.captionKey);
    return shown;
}

bool BaseAdaptiveWindowWidget::onClickAndClose(engine::Touch* touch) {
    return ui_child_button_is_clicked(body_, "Button_close", touch);
}

bool BaseAdaptiveWindowWidget::onClickAndStay(engine::Touch* touch) { return ui_is_clicked(body_, touch); }
