/*
 * Builds the frame that text windows share and fits its height to the text. init() loads the
 * layout, remembers its original sizes and picks one of three button arrangements through
 * getButtonsLayout(), so it has to succeed before anything else is used. doUpdateContent() then
 * measures the text against those remembered sizes and passes the growth to
 * onContentHeightChanged(). Derived windows call buildButton() for their button places and keep
 * the returned buttons to test taps against.
 */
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
// Added to the label in doUpdateContent() and to the body in onContentHeightChanged(), so the two
// grow by the same amount.
constexpr float kTextMargin = 25;

/// The three places of one buttons layout: which panel shows, which hides, and which of its rows shows.
struct ButtonsLayout {
    const char* shownPanel;
    const char* hiddenPanel;
    const char* shownRow;
    const char* hiddenRow;
};

// Indexed by the value of getButtonsLayout(). Entry 0 has no rows to switch, hence its null names,
// which init() checks before using them.
constexpr std::array<ButtonsLayout, 3> kButtonsLayouts{{
    {"Panel_down_0", "Panel_down", nullptr, nullptr},
    {"Panel_down", "Panel_down_0", "Panel_one", "Panel_two"},
    {"Panel_down", "Panel_down_0", "Panel_two", "Panel_one"},
}};

/// The coloured buttons of a button place, in the order of ButtonInfo::Color.
constexpr std::array<const char*, 4> kColorButtons{"Button_b", "Button_r", "Button_g", "Button_y"};

/// The parts of a button place that every button's set-up needs; the yellow button is only looked for when shown.
constexpr std::array<const char*, 6> kButtonParts{"Button_b", "Button_r", "Button_g", "Label", "icon_1", "icon_2"};

}  // namespace

bool BaseAdaptiveWindowWidget::init() {
    if (!engine::Widget::init()) return false;
    body_ = loadLayout(this, kLayout);
    if (!body_) return false;
    // With the anchor at the top left, the top edge stays put when the body gets taller and the
    // extra height goes downward.
    body_->setAnchorPoint({0, 1});
    body_->setPosition({0, 0});
    // Taken before any text is written: all later growth is counted from this size, not from the
    // current one.
    bodySize_ = body_->getContentSize();

    upperPanel_ = child("Panel_up");
    engine::Text* text = ui_get_child_text(upperPanel_, "Label_text");
    if (!upperPanel_ || !text) return false;
    textAreaSize_ = text->getContentSize();

    const int32_t layout = getButtonsLayout();
    // The value comes from a derived class and indexes the table below, so anything outside 0 to 2
    // ends here.
    if (layout < 0 || layout >= static_cast<int32_t>(kButtonsLayouts.size())) return false;
    const ButtonsLayout& places = kButtonsLayouts[layout];
    fill({Fill::hidden(places.hiddenPanel), Fill::shown(places.shownPanel)});
    buttonsPanel_ = child(places.shownPanel);
    if (!buttonsPanel_) return false;
    if (places.shownRow) fill(buttonsPanel_, {Fill::shown(places.shownRow), Fill::hidden(places.hiddenRow)});

    buttonsPanelY_ = buttonsPanel_->getPositionY();
    bookmarkIcon_ = child("Image_left");
    // The bookmark is optional: a layout without "Image_left" still initialises.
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
    // With a text area 100 high, a text of 140 gives growth 40: the label becomes 165 high and the
    // body 65 taller. A text of 85 gives -15, still above the limit, so the label gets 110 and the
    // body 10 more. A text of 70 gives -30: the label returns to 100 and the body is left as it
    // is.
    const float growth = height - textAreaSize_.height;
    if (growth > kShrinkLimit) {
        label->setContentSize({textAreaSize_.width, height + kTextMargin});
        onContentHeightChanged(growth);
    } else {
        label->setContentSize(textAreaSize_);
    }
}

void BaseAdaptiveWindowWidget::onContentHeightChanged(float growth) {
    // Starts from the layout's size, so calls replace each other instead of adding up: growth 40
    // and then 10 ends 35 above the layout's height, not 100.
    if (body_) body_->setContentSize({bodySize_.width, bodySize_.height + growth + kTextMargin});
}

// Checks the colour and the parts before changing anything, so a slot that fails these checks
// keeps its look. An unknown colour also gives null, which keeps the index in the last line within
// the table.
engine::Button* BaseAdaptiveWindowWidget::buildButton(engine::Widget* slot, const ButtonInfo& info) {
    if (info.color < 0 || info.color >= static_cast<int32_t>(kColorButtons.size())) return nullptr;
    for (const char* part : kButtonParts) {
        if (!ui_get_child_widget(slot, part)) return nullptr;
    }
    // The yellow button stands alone: with it, the three others hide.
    fill(slot, {Fill::shown("Button_b", info.color == ButtonInfo::kBlue),
                Fill::shown("Button_r", info.color == ButtonInfo::kRed),
                Fill::shown("Button_g", info.color == ButtonInfo::kGreen),
                Fill::shown("icon_1", info.iconMode == ButtonInfo::kIcon1),
                Fill::shown("icon_2", info.iconMode == ButtonInfo::kIcon2), Fill::key("Label", info.captionKey)});
    if (info.color == ButtonInfo::kYellow) fill(slot, {Fill::shown("Button_y")});
    if (info.iconMode == ButtonInfo::kIcon1) fill(slot, {Fill::image("icon_1", info.iconImage)});
    if (info.iconMode == ButtonInfo::kIcon2) fill(slot, {Fill::image("icon_2", info.iconImage)});
    return ui_get_child_button(slot, kColorButtons[static_cast<size_t>(info.color)]);
}

bool BaseAdaptiveWindowWidget::onClickAndClose(engine::Touch* touch) { return clicked("Button_close", touch); }

// A tap on the body is taken here and keeps the window open. The stack is expected to get false
// for a tap beside it.
bool BaseAdaptiveWindowWidget::onClickAndStay(engine::Touch* touch) { return ui_is_clicked(body_, touch); }
