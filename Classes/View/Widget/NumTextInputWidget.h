#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class Button;
class Touch;
}  // namespace engine

/// A bar over the keyboard for a whole number between 0 and a bound, written with thousands separators as it is
/// typed. The owner shows and hides it from the keyboard callbacks and gets the number on return.
class NumTextInputWidget : public UIWidget, public engine::EditBoxDelegate {
public:
    static NumTextInputWidget* create();

    /// Empties the box and opens the keyboard; the current value stands as placeholder.
    void openInput(int32_t maxValue, int32_t currentValue);
    /// The done button closes the keyboard; the clear picture empties the box.
    bool onClick(engine::Touch* touch);
    void setOnKeyboardWillShow(engine::EditBox::KeyboardCallback callback);
    void setOnKeyboardWillHide(engine::EditBox::KeyboardCallback callback);

    void editBoxReturn(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    /// The number typed, when the box returns.
    std::function<void(int32_t value)> onCompleteEdit = [](int32_t) {};

private:
    template <class Node, class... Arguments>
    friend Node* createNoThrow(Arguments&&... arguments);
    bool init();

    engine::Widget* root_ = nullptr;
    engine::Button* doneButton_ = nullptr;
    engine::Widget* clearImage_ = nullptr;
    engine::EditBox* editBox_ = nullptr;
    /// The number lies between this and 0.
    int32_t maxValue = 0;
};

/// A typed number, with the "," of its display left out; empty or unreadable text is 0, and one beyond the range of
/// the type is its limit.
int32_t readTypedNumber(const std::string& text);
