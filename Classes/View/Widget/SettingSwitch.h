#pragma once

#include <string>

#include "Engine/Scene/Node.h"

namespace engine {
class Touch;
class Widget;
}  // namespace engine

/// The on/off switch of the settings screens: two buttons, of which the lit one shows the state.
class SettingSwitch : public engine::Node {
public:
    CREATE_WITH_INIT(SettingSwitch)
    bool init();

    /// Whether the touch was on the switch; a touch on a button sets the state.
    virtual bool onClick(engine::Touch* touch);
    void setOn(bool on);
    bool isOn() const { return on_; }
    /// The caption beside the switch, from a language key.
    void setSwitchName(const std::string& key);

private:
    engine::Widget* layout_ = nullptr;
    engine::Widget* onButton_ = nullptr;
    engine::Widget* offButton_ = nullptr;
    bool on_ = false;
};
