#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Forward.h"

/// The four-digit PIN field of the PIN page and of the two PIN windows: an edit box in the place of the panel's
/// "TextField_num", numeric, masked and at most four characters long, and a marker lit for each digit typed.
class PinCodeField {
public:
    static constexpr int32_t kDigits = 4;

    /// How the field's text looks: black, or the colour of the layout field's placeholder.
    enum class Ink { Black, Placeholder };

    /// Replaces the panel's text field by the edit box, with the window as its delegate, and collects the markers,
    /// hidden. False when the panel lacks the field.
    bool build(engine::Widget* panel, engine::EditBoxDelegate* delegate, Ink ink, const std::string& placeholder = "");

    /// Hides the four markers and empties the field.
    void resetPinUI();
    /// Keeps only the digits of what was typed, writing them back when that removed anything. True when the field then
    /// holds at most four characters, that is when the markers and the entry are to be looked at again.
    bool filter(const std::string& text);
    /// With at most four characters, lights one marker per character.
    void updatePinUI();
    /// The PIN that the field spells when it holds exactly four characters; -1 otherwise.
    int32_t completeEntry() const;

    void openKeyboard();
    /// Hides the field and closes its keyboard.
    void hideField();

    engine::EditBox* getEditBox() const { return pinEditBox; }
    const std::vector<engine::Widget*>& getDots() const { return pinDots; }

private:
    engine::EditBox* pinEditBox = nullptr;
    std::vector<engine::Widget*> pinDots;
};
