/*
 * Lets the player type a whole number that is regrouped with thousand separators at each change.
 * Opening stores the bound, each text change is parsed, clamped to that bound and written back,
 * and the return event parses the final text and passes it to the completion callback. The other
 * methods use the edit box unchecked, so init must have succeeded first.
 */
#include "Classes/View/Widget/NumTextInputWidget.h"

#include "Classes/View/Widget/CreateNoThrow.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <new>

#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/InputBar.h"
#include "Engine/Widgets/Button.h"

namespace {

constexpr InputBarStyle kNumInputStyle{"new/lords_new_23_1", "_Done_", true};

}  // namespace

// Reads the leading number and ignores what follows: "1,234" gives 1234, "12a" gives 12, and empty
// text or a lone minus gives 0.
int32_t readTypedNumber(const std::string& text) {
    std::string digits;
    std::ranges::copy_if(text, std::back_inserter(digits), [](char c) { return c != ','; });
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Here the text exceeds even 64 bits and no value was stored, so the sign alone picks the
        // limit.
        return digits.starts_with('-') ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    }
    if (error != std::errc()) return 0;
    // Values that fit 64 bits but not 32 saturate too: 3000000000 becomes 2147483647.
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

NumTextInputWidget* NumTextInputWidget::create() { return createNoThrow<NumTextInputWidget>(); }

bool NumTextInputWidget::init() {
    editBox_ = buildInputBar(this, root_, kNumInputStyle, this);
    if (!editBox_) return false;
    doneButton_ = ui_get_child_button(root_, "Button_8");
    clearImage_ = ui_get_child_widget(root_, "Image_9");
    VERIFY(doneButton_);
    VERIFY(clearImage_);
    return true;
}

void NumTextInputWidget::openInput(int32_t bound, int32_t currentValue) {
    maxValue = bound;
    editBox_->setText("");
    editBox_->openKeyboard();
    // The current value appears only as a placeholder, so typing starts from empty text.
    editBox_->setPlaceholder(toThousandSeparatorString(currentValue));
}

bool NumTextInputWidget::onClick(engine::Touch* touch) {
    if (ui_button_is_clicked(doneButton_, touch)) {
        // Only closes the keyboard; the number is delivered by editBoxReturn.
        editBox_->closeKeyboard();
        return true;
    }
    if (ui_is_clicked(clearImage_, touch)) {
        editBox_->setText("");
        editBox_->setPlaceholder("0");
        return true;
    }
    return false;
}

void NumTextInputWidget::setOnKeyboardWillShow(engine::EditBox::KeyboardCallback callback) {
    editBox_->setOnKeyboardWillShow(std::move(callback));
}

void NumTextInputWidget::setOnKeyboardWillHide(engine::EditBox::KeyboardCallback callback) {
    editBox_->setOnKeyboardWillHide(std::move(callback));
}

void NumTextInputWidget::editBoxTextChanged(engine::EditBox* box, const std::string& text) {
    // Ordering the bound against 0 keeps the clamp's limits valid for either sign: 500 allows 0 to
    // 500, -50 allows -50 to 0. With 500, typing "1,234" becomes 500.
    const int32_t value = std::clamp(readTypedNumber(text), std::min(maxValue, 0), std::max(maxValue, 0));
    box->setText(toThousandSeparatorString(value));
}

void NumTextInputWidget::editBoxReturn(engine::EditBox* box) { onCompleteEdit(readTypedNumber(box->getText())); }
