/*
 * Passes text between a layout's text field and the host's input. The init methods open the host's
 * input and then subscribe to its notifications; from there each reported change is written to the
 * field and handed to the owner's callback. The keyboard notifications keep the state that onClick
 * needs to tell whether a touch lies above the keyboard.
 */
#include "Classes/View/Widget/InputWidgetWrapper.h"

#include "Classes/View/Widget/CreateNoThrow.h"

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/View/Widget/Keyboard.h"
#include "Classes/View/Widget/TextInputLook.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/TextField.h"

namespace {

/// The text of a notification, if it has one.
const Value* textOf(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    const auto found = params.find("text");
    return found == params.end() ? nullptr : &found->second;
}

}  // namespace

InputWidgetWrapper* InputWidgetWrapper::create(engine::TextField* textField, int32_t maxLength) {
    return createNoThrow<InputWidgetWrapper>(textField, maxLength);
}

InputWidgetWrapper* InputWidgetWrapper::create(engine::TextField* textField, engine::ScrollView* scrollView,
                                               engine::Widget* container) {
    return createNoThrow<InputWidgetWrapper>(textField, scrollView, container);
}

bool InputWidgetWrapper::init(engine::TextField* field, int32_t length) {
    if (!Node::init()) return false;
    textField = field;
    // A null field opens the input with an empty text; the field is tested again before each later
    // write.
    InputHelper::openEditText(field ? field->getString() : std::string(), length);
    observeInput(false);
    return true;
}

bool InputWidgetWrapper::init(engine::TextField* field, engine::ScrollView* scroll, engine::Widget* panel) {
    if (!Node::init()) return false;
    textField = field;
    scrollView = scroll;
    container = panel;
    if (VERIFY(textField)) {
        setUpTextField(textField, false);
        textField->setLineBreakWithoutSpace(true);
    }
    if (VERIFY(scrollView)) setUpScrollView(scrollView, false);
    if (VERIFY(container)) {
        setTouchable(container, false);
        container->setVisible(false);
    }
    InputHelper::openEditText();
    imeOpening = false;
    observeInput(true);
    return true;
}

// Removing the wrapper is enough to end the input, as the host's side is closed together with the
// node.
InputWidgetWrapper::~InputWidgetWrapper() { InputHelper::closeEditText(); }

void InputWidgetWrapper::observeInput(bool withHide) {
    observe(this, note::kUiKeyboardDidShow, &InputWidgetWrapper::onKeyboardShown);
    if (withHide) observe(this, note::kUiKeyboardDidHide, &InputWidgetWrapper::onKeyboardHidden);
    observe(this, note::kUiInputTextUpdated, &InputWidgetWrapper::onTextUpdated);
    observe(this, note::kUiInputTextDone, &InputWidgetWrapper::onTextDone);
    // Focus changes are heard and change nothing.
    observe(this, note::kUiInputGotFocus, [](engine::Payload) {});
    observe(this, note::kUiInputLostFocus, [](engine::Payload) {});
}

void InputWidgetWrapper::onKeyboardShown(engine::Payload payload) {
    const std::optional<float> height = keyboardHeightOf(paramsOf(payload));
    // A notification without a height changes nothing, so imeOpening becomes true only together
    // with a height.
    if (!height) return;
    imeOpening = true;
    keyboardHeight = *height;
}

void InputWidgetWrapper::onKeyboardHidden() { imeOpening = false; }

void InputWidgetWrapper::onTextUpdated(engine::Payload payload) {
    const Value* text = textOf(payload);
    if (!text) return;
    const std::string typed = text->asString();
    if (textField) textField->setString(typed);
    textUpdatedCallback(typed);
}

void InputWidgetWrapper::onTextDone(engine::Payload payload) {
    const Value* text = textOf(payload);
    if (!text) return;
    const std::string typed = text->asString();
    // The text is copied out before the field is emptied, and the callback comes last, so the
    // owner finds the field ready for the next input.
    if (textField) textField->setString("");
    textCompletedCallback(typed);
}

bool InputWidgetWrapper::onClick(engine::Touch* touch) {
    // A touch exactly at the keyboard's height still counts as on it: with a height of 300, y =
    // 300 is left alone and y = 301 closes it.
    if (!imeOpening || !touch || keyboardHeight <= 0 || touch->getLocation().y <= keyboardHeight) return false;
    // The state is cleared at once, without waiting for the hide notification, which the first
    // kind of wrapper does not observe; a second touch is then not taken again.
    keyboardHeight = 0;
    imeOpening = false;
    InputHelper::closeKeyboard();
    return true;
}

void InputWidgetWrapper::setTextField(engine::TextField* field) {
    if (!field) return;
    textField = field;
    InputHelper::openEditText();
}

void InputWidgetWrapper::setMaxLength(int32_t length) {
    maxLength = length;
    InputHelper::setMaxLength(length);
}

void InputWidgetWrapper::showEditText() { InputHelper::showEditText(); }
void InputWidgetWrapper::hideEditText() { InputHelper::hideEditText(); }
void InputWidgetWrapper::openEditText() { InputHelper::openEditText(); }
void InputWidgetWrapper::closeEditText() { InputHelper::closeEditText(); }
