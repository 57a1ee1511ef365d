/*
 * Shows an on/off state as two buttons painted oppositely and lets a touch change it. init() loads
 * the layout and finds both buttons. setOn() stores the state in on_ and repaints them, and
 * onClick() goes through it too, so picture and state stay together. A change calls no listener;
 * isOn() gives the result.
 */
#include "Classes/View/Widget/SettingSwitch.h"

#include <array>

#include "Classes/Constants/Guard.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Widget.h"

namespace {

// The file ui/setting_1_1.csb.
constexpr char kSwitchLayout[] = "setting_1_1";

struct Tint {
    const char* part;
    engine::Color lit;
    engine::Color unlit;
};

constexpr std::array<Tint, 4> kTints{{
    {"button_color", {255, 15, 14}, {102, 102, 202}},
    {"button_background", {255, 15, 14}, {171, 171, 171}},
    {"button_gradient", {38, 1, 4}, {43, 43, 43}},
    {"button_bright", {255, 117, 119}, {163, 163, 163}},
}};

/// Lights the button or dims it; a missing part is a failed check.
void paint(engine::Widget* button, bool lit) {
    button->setBright(lit);
    for (const Tint& tint : kTints) {
        engine::Widget* part = ui_get_child_widget(button, tint.part);
        if (!VERIFY(part)) continue;
        part->setVisible(true);
        part->setColor(lit ? tint.lit : tint.unlit);
    }
}

}  // namespace

bool SettingSwitch::init() {
    if (!Node::init()) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    addWidget(this, layout_, kSwitchLayout);
    if (!layout_) return false;
    layout_->setAnchorPoint(engine::anchors::kBottomLeft);
    layout_->setEnabled(true);
    layout_->setTouchEnabled(true);
    onButton_ = ui_get_child_widget(layout_, "button_on");
    offButton_ = ui_get_child_widget(layout_, "button_off");
    // paint() uses its button without a null check, so a switch lacking either one is refused
    // here.
    if (!onButton_ || !offButton_) return false;
    setContentSize(layout_->getContentSize());
    setOn(on_);
    return true;
}

void SettingSwitch::setOn(bool on) {
    on_ = on;
    // After setOn(true), button_color is {255, 15, 14} in button_on and {102, 102, 202} in
    // button_off.
    paint(onButton_, on);
    paint(offButton_, !on);
}

bool SettingSwitch::onClick(engine::Touch* touch) {
    if (!ui_is_clicked(layout_, touch)) return false;
    if (ui_is_clicked(onButton_, touch)) {
        setOn(true);
    } else if (ui_is_clicked(offButton_, touch)) {
        setOn(false);
    }
    // True means just that the switch was touched: a touch beside both buttons, or on the one
    // already lit, leaves the state as it was.
    return true;
}

void SettingSwitch::setSwitchName(const std::string& key) { game::ui::setText(layout_, "text_name", key); }
