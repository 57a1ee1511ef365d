/*
 * Puts an edit box in the place of a layout's text field and mirrors the length of its text in a
 * row of markers. build() has to succeed first; until then the other methods do nothing or report
 * no entry. The owner passes each text change to filter(), then refreshes the markers and asks for
 * the complete entry. The edit box holds the text, and no copy of it is kept here.
 */
#include "Classes/View/Account/PinCodeField.h"

#include "Classes/Constants/Format.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/TextField.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kPinFieldName[] = "TextField_num";
constexpr char kPinFieldFrame[] = "build_new_9patch_03.png";
constexpr char kDotPanelPrefix[] = "Panel_number_";
constexpr char kDotName[] = "Image_d";

}  // namespace

bool PinCodeField::build(engine::Widget* panel, engine::EditBoxDelegate* delegate, Ink ink,
                         const std::string& placeholder) {
    engine::TextField* field = panel ? ui_get_child_textfield(panel, kPinFieldName) : nullptr;
    if (!field) return false;
    pinEditBox = createEditBox(field, delegate, kPinFieldFrame);
    if (!pinEditBox) return false;
    pinEditBox->setTextColor(ink == Ink::Black ? engine::colors::kBlack : field->getPlaceholderColor());
    pinEditBox->setPlaceholder(placeholder);
    pinEditBox->setMaxLength(kDigits);
    pinEditBox->setInputMode(engine::EditBox::InputMode::Numeric);
    pinEditBox->setInputFlag(engine::EditBox::InputFlag::Password);
    pinEditBox->setReturnKey(engine::EditBox::ReturnKey::Done);
    pinEditBox->setEnabled(true);
    pinEditBox->setTouchEnabled(true);
    // One above the layout's own field, which stays in the panel, so that the box is drawn over
    // it.
    pinEditBox->setLocalZOrder(field->getLocalZOrder() + 1);
    // The box stands in the field's place, under its name.
    pinEditBox->setName(field->getName());
    if (engine::Node* parent = field->getParent()) parent->addChild(pinEditBox);
    pinDots.clear();
    for (int32_t k = 0; k < kDigits; ++k) {
        // The rows are "Panel_number_0" to "Panel_number_3", in typing order.
        engine::Widget* row = game::ui::getWidget(panel, kDotPanelPrefix + std::to_string(k));
        engine::Widget* dot = row ? game::ui::getWidget(row, kDotName) : nullptr;
        if (dot) dot->setVisible(false);
        // A missing marker is stored as null, so that index k keeps standing for digit k.
        pinDots.push_back(dot);
    }
    return true;
}

void PinCodeField::resetPinUI() {
    for (engine::Widget* dot : pinDots) {
        if (dot) dot->setVisible(false);
    }
    if (pinEditBox) pinEditBox->setText("");
}

bool PinCodeField::filter(const std::string& text) {
    if (!pinEditBox) return false;
    const std::string digits = filterStringRemainNumbers(text);
    if (digits != text) pinEditBox->setText(digits);
    return pinEditBox->getText().size() <= kDigits;
}

void PinCodeField::updatePinUI() {
    if (!pinEditBox) return;
    const size_t typed = pinEditBox->getText().size();
    if (typed > kDigits) return;
    for (size_t k = 0; k < pinDots.size(); ++k) {
        // With two characters typed, markers 0 and 1 are lit and 2 and 3 dark; deleting a
        // character darkens its marker again.
        if (pinDots[k]) pinDots[k]->setVisible(k < typed);
    }
}

int32_t PinCodeField::completeEntry() const {
    if (!pinEditBox) return -1;
    const std::string& text = pinEditBox->getText();
    // With exactly four digits guaranteed, the conversion below can neither throw nor overflow:
    // "0042" gives 42.
    if (text.size() != kDigits || filterStringRemainNumbers(text) != text) return -1;
    return std::stoi(text);
}

void PinCodeField::openKeyboard() {
    if (pinEditBox) pinEditBox->openKeyboard();
}

void PinCodeField::hideField() {
    if (!pinEditBox) return;
    pinEditBox->closeKeyboard();
    pinEditBox->setVisible(false);
}
