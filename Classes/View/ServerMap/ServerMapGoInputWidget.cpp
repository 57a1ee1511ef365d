#include "Classes/View/ServerMap/ServerMapGoInputWidget.h"

#include "Classes/View/Widget/CreateNoThrow.h"

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Keyboard.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr char kTextField[] = "TextField_16";
constexpr char kBackground[] = "ui_9p_01.png";
constexpr engine::Size kFieldSize{120, 50};

}  // namespace

ServerMapGoInputWidget* ServerMapGoInputWidget::create(engine::Widget* host) {
    return createNoThrow<ServerMapGoInputWidget>(host);
}

bool ServerMapGoInputWidget::init(engine::Widget* host) { return init(host, kTextField); }

bool ServerMapGoInputWidget::init(engine::Widget* host, const std::string& textFieldName) {
    if (!engine::Widget::init() || !host) return false;
    observe(this, note::kUiKeyboardDidShow, [this](engine::Payload) { imeOpening = true; });
    observe(this, note::kUiKeyboardDidHide, [this](engine::Payload) { imeOpening = false; });
    hostWidget = host;
    hostWidget->setEnabled(true);
    hostWidget->setTouchEnabled(true);
    setAnchorPoint(engine::anchors::kBottomLeft);
    hostSize = hostWidget->getContentSize();
    setContentSize(hostSize);
    textField = ui_get_child_textfield(hostWidget, textFieldName);
    if (!VERIFY(textField)) return true;
    textFieldSize = textField->getContentSize();
    textFieldPosition = textField->getPosition();
    textField->setContentSize(kFieldSize);
    editBox = createEditBox(textField, this, kBackground);
    if (!VERIFY(editBox)) return true;
    // The box's own set-up as an input of kingdom numbers, not something that the window shows.
    editBox->setInputMode(engine::EditBox::InputMode::Numeric);
    editBox->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
    editBox->setReturnKey(engine::EditBox::ReturnKey::Default);
    editBox->setMaxLength(maxLength);
    // The box stands in the field's place, under its name.
    editBox->setName(textFieldName);
    engine::Node* fieldParent = textField->getParent();
    (fieldParent ? fieldParent : hostWidget)->addChild(editBox);
    return true;
}

void ServerMapGoInputWidget::onExit() {
    if (editBox) {
        editBox->setVisible(false);
        editBox->closeKeyboard();
    }
    InputHelper::closeEditText();
    InputHelper::closeKeyboard();
    UIWidget::onExit();
}

void ServerMapGoInputWidget::editBoxReturn(engine::EditBox*) {}

void ServerMapGoInputWidget::editBoxTextChanged(engine::EditBox*, const std::string&) {}

std::string ServerMapGoInputWidget::getText() const { return editBox ? editBox->getText() : std::string(); }

std::string ServerMapGoInputWidget::getTextString() const { return textField ? textField->getString() : std::string(); }

void ServerMapGoInputWidget::setText(const std::string& text) {
    if (editBox) editBox->setText(text);
}

void ServerMapGoInputWidget::setPlaceholder(const std::string& text) {
    if (editBox) editBox->setPlaceholder(text);
}

void ServerMapGoInputWidget::setMaxLength(int32_t length) {
    maxLength = length;
    if (editBox) editBox->setMaxLength(length);
}

void ServerMapGoInputWidget::setBeginPosition(engine::Vec2 position) {
    beginPosition = position;
    setPosition(position);
}

void ServerMapGoInputWidget::openKeyboard() {
    if (editBox) editBox->openKeyboard();
}

void ServerMapGoInputWidget::closeKeyboard() {
    if (editBox) editBox->closeKeyboard();
}

bool ServerMapGoInputWidget::onClick(engine::Touch*) { return true; }
