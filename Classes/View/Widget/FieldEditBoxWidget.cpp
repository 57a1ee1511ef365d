/*
 * Puts an edit box in place of a text field of a host layout and passes text, placeholder, length
 * and keyboard calls on to it. initField has to run first, as it finds the field and creates the
 * box; until then the text getters give an empty string and the setters leave the box out. Leaving
 * the scene closes the keyboard.
 */
#include "Classes/View/Widget/FieldEditBoxWidget.h"

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Keyboard.h"
#include "Engine/Widgets/TextField.h"

bool FieldEditBoxWidget::initField(engine::Widget* host, const std::string& textFieldName, const FieldLook& look) {
    if (!engine::Widget::init() || !host) return false;
    // The payload is not looked at, so the flag tells that a keyboard is up, not that this box
    // opened it.
    observe(this, note::kUiKeyboardDidShow, [this](engine::Payload) { imeOpening = true; });
    observe(this, note::kUiKeyboardDidHide, [this](engine::Payload) { imeOpening = false; });
    hostWidget = host;
    hostWidget->setEnabled(true);
    hostWidget->setTouchEnabled(true);
    setAnchorPoint(engine::anchors::kBottomLeft);
    hostSize = hostWidget->getContentSize();
    setContentSize(hostSize);
    textField = ui_get_child_textfield(hostWidget, textFieldName);
    // Only a failed base init or a null host makes initField fail. Without the field or the box it
    // still gives true, which is why the other methods check their pointers.
    if (!VERIFY(textField)) return true;
    if (look.centred) {
        textField->setAlignment(engine::TextAlign::Center);
        textField->setVerticalAlignment(engine::TextVerticalAlign::Center);
    }
    // The field's own size and place are kept before the look's size replaces them on the field.
    textFieldSize = textField->getContentSize();
    textFieldPosition = textField->getPosition();
    textField->setContentSize(look.fieldSize);
    editBox = createEditBox(textField, this, look.frame);
    if (!VERIFY(editBox)) return true;
    // The box's own set-up, not something that the window shows.
    editBox->setInputMode(look.inputMode);
    editBox->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
    editBox->setReturnKey(engine::EditBox::ReturnKey::Default);
    // Called once the box exists, since setMaxLength only stores the number while there is none.
    setMaxLength(look.maxLength);
    editBox->setName(textFieldName);
    // A look that wants the box beside the field falls back to the host when the field has no
    // parent.
    engine::Node* fieldParent = textField->getParent();
    (look.besideField && fieldParent ? fieldParent : hostWidget)->addChild(editBox);
    return true;
}

void FieldEditBoxWidget::onExit() {
    // The box is hidden and its keyboard closed while the widget is still in the scene, before the
    // base class handles the exit.
    if (editBox) {
        editBox->setVisible(false);
        editBox->closeKeyboard();
    }
    InputHelper::closeEditText();
    InputHelper::closeKeyboard();
    UIWidget::onExit();
}

std::string FieldEditBoxWidget::getText() const { return editBox ? editBox->getText() : std::string(); }

std::string FieldEditBoxWidget::getTextString() const { return textField ? textField->getString() : std::string(); }

void FieldEditBoxWidget::setText(const std::string& text) {
    if (editBox) editBox->setText(text);
}

void FieldEditBoxWidget::setPlaceholder(const std::string& text) {
    if (editBox) editBox->setPlaceholder(text);
}

void FieldEditBoxWidget::setMaxLength(int32_t length) {
    maxLength = length;
    if (editBox) editBox->setMaxLength(length);
}

void FieldEditBoxWidget::setBeginPosition(engine::Vec2 position) {
    beginPosition = position;
    setPosition(position);
}

void FieldEditBoxWidget::openKeyboard() {
    if (editBox) editBox->openKeyboard();
}

void FieldEditBoxWidget::closeKeyboard() {
    if (editBox) editBox->closeKeyboard();
}
