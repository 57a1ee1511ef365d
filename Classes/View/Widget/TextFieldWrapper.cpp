/*
 * Ties a text field, its scroll view and its input panel to the soft keyboard. Field events arrive
 * in onTextFieldEvent(), which opens or closes the keyboard or, after an edit, refits the panel
 * through updateTextFieldUI() and fitPanel(). A separate notification lifts the panel to the
 * keyboard's height, and closing puts it back at the position saved in init(). The fixed flag
 * turns off both the moving and the growing, while the counter goes on working.
 */
#include "Classes/View/Widget/TextFieldWrapper.h"

#include "Classes/View/Widget/CreateNoThrow.h"

#include <array>
#include <cmath>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/View/Toolkit/Switches.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Keyboard.h"
#include "Classes/View/Widget/TextInputLook.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

/// A change of the keyboard's state within this time of the last is a repeated event.
constexpr int64_t kToggleGapMs = 500;
constexpr float kFieldWidth = 378;
constexpr float kPanelWidth = 640;
constexpr float kScrollWidth = 402;

/// The panel for a number of lines.
struct PanelRow {
    float container;
    float input;
    float frame;
    float buttonY;
    float counterY;
    float scroll;
};

// The row index is the line count less one. fitPanel() takes its limit from the array's size, so
// another row would raise the number of lines before scrolling starts.
constexpr std::array<PanelRow, 5> kPanelRows{{
    {88, 51, 88, 45, 16, 51},
    {107, 73, 107, 65, 32, 73},
    {136, 101, 136, 93, 60, 101},
    {202, 128, 161, 120, 87, 128},
    {242, 154, 190, 146, 113, 154},
}};

// Also makes the widget visible, so a panel part hidden by the layout appears at the first fit.
// The width is kept.
void setHeight(engine::Widget* parent, const char* name, float height) {
    engine::Widget* widget = ui_get_child_widget(parent, name);
    if (!VERIFY(widget)) return;
    widget->setVisible(true);
    widget->setContentSize({widget->getContentSize().width, height});
}

void textFieldWrapperSetY(engine::Widget* parent, const char* name, float y) {
    engine::Widget* widget = ui_get_child_widget(parent, name);
    if (!VERIFY(widget)) return;
    if (widget->getPosition().y != y) widget->setPosition({widget->getPosition().x, y});
}

}  // namespace

TextFieldWrapper* TextFieldWrapper::create(engine::TextField* textField, engine::ScrollView* scrollView,
                                           engine::Widget* container) {
    return createNoThrow<TextFieldWrapper>(textField, scrollView, container);
}

// A missing widget does not fail init(); its own set-up is skipped, and the later methods test for
// null again.
bool TextFieldWrapper::init(engine::TextField* field, engine::ScrollView* scroll, engine::Widget* panel) {
    if (!Node::init()) return false;
    observe(this, note::kUiKeyboardDidShow, &TextFieldWrapper::onKeyboardShown);
    textFieldFixed = false;
    textField = field;
    scrollView = scroll;
    container = panel;
    if (VERIFY(textField)) {
        setUpTextField(textField, true);
        textField->setEventCallback(
            [this](engine::TextField* sender, engine::TextField::EventType type) { onTextFieldEvent(sender, type); });
        textField->setContainer(container);
    }
    if (VERIFY(scrollView)) setUpScrollView(scrollView, true);
    if (VERIFY(container)) {
        setTouchable(container, true);
        // Saved before any keyboard can lift the panel, since every return to rest uses this
        // position.
        containerOrigin = container->getPosition();
    }
    if (!textFieldFixed && textField) {
        // Sample text is rendered to measure one line, as fitPanel() divides by this height. The
        // field is then cleared, so text set before init() is lost.
        textField->setString("test");
        lineHeight = textField->getRenderedSize().height;
        textField->setString("");
        updateTextFieldUI();
    }
    return true;
}

TextFieldWrapper::~TextFieldWrapper() {
    // The callback captures this wrapper and must not outlive it. The field is held weakly, so it
    // tests as null if the layout went first.
    if (textField) textField->setEventCallback(nullptr);
}

// With a last change at 10,000, the answer is no at 10,499 and yes at 10,500. The initial 0 lets
// the first opening through.
bool TextFieldWrapper::mayToggle() const { return client_timestamp() - lastImeToggle >= kToggleGapMs; }

void TextFieldWrapper::onTextFieldEvent(engine::TextField* sender, engine::TextField::EventType type) {
    // Called without a test, so whoever replaces the callback must assign something callable; an
    // empty std::function would throw here.
    textFieldEventCallback(sender, type);
    using enum engine::TextField::EventType;
    switch (type) {
        case Attached:
            if (!imeOpen && mayToggle()) {
                ui_open_ime(imeOpen, lastImeToggle);
            }
            break;
        case Detached:
            // A detach that comes too soon after the last change is ignored as a whole: the panel
            // is not moved back either.
            if (imeOpen && mayToggle()) {
                if (!textFieldFixed && container) container->setPosition(containerOrigin);
                ui_close_ime(imeOpen, lastImeToggle);
            }
            break;
        case Inserted:
        case DeletedBackward: updateTextFieldUI(); break;
    }
}

void TextFieldWrapper::onKeyboardShown(engine::Payload payload) {
    // The notification is not tied to this field, so a wrapper with touches turned off leaves its
    // panel where it is.
    if (!touchEnabled || textFieldFixed || !container) return;
    const std::optional<float> height = keyboardHeightOf(paramsOf(payload));
    if (height) container->setPosition({0, *height});
}

void TextFieldWrapper::updateTextFieldUI() {
    if (!textField || !container) return;
    if (textNumVisible) {
        engine::Text* counter = ui_get_child_text(container, "text_fontnum");
        if (VERIFY(counter)) {
            counter->setVisible(true);
            // The 500 written here repeats kMaxLength in TextInputLook.cpp; the two must change
            // together.
            game::ui::writeText(counter, game::ui::getText(std::to_string(textField->getStringLength()) + "/500"));
        }
    }
    // A panel with a search button keeps its layout's size; just the counter is refreshed for it.
    if (textFieldFixed || ui_get_child_button(container, "Button_search")) return;
    fitPanel();
}

// The caller must have checked the field and the container, as both are used here untested.
void TextFieldWrapper::fitPanel() {
    const float height = textField->getRenderedSize().height;
    textField->setContentSize({kFieldWidth, height});
    // Rounded up, so a partly filled line counts: a height of 66 with lines of 22 gives 3, and 67
    // gives 4. An unmeasured line height counts as one line.
    const int32_t lines = lineHeight > 0 ? static_cast<int32_t>(std::ceil(height / lineHeight)) : 1;
    // The clamp keeps the index within the table: 0 lines use the first row, 3 use the third, and
    // 7 use the fifth.
    const PanelRow& row = kPanelRows[std::clamp(lines, 1, static_cast<int32_t>(kPanelRows.size())) - 1];
    container->setContentSize({kPanelWidth, row.container});
    setHeight(container, "Panel_input", row.input);
    setHeight(container, "Panel_67", row.frame);
    textFieldWrapperSetY(container, "Button_3", row.buttonY);
    textFieldWrapperSetY(container, "text_fontnum", row.counterY);
    if (!VERIFY(scrollView)) return;
    scrollView->setContentSize({kScrollWidth, row.scroll});
    if (lines <= static_cast<int32_t>(kPanelRows.size())) {
        // Inner and outer size are equal, so up to five lines there is nothing to scroll.
        scrollView->setInnerContainerSize({kScrollWidth, row.scroll});
        return;
    }
    // From six lines on the panel stays at five and the text scrolls, showing its end.
    scrollView->setInnerContainerSize({kScrollWidth, height});
    scrollView->jumpToBottom();
}

void TextFieldWrapper::setTouchEnabled(bool enabled) {
    touchEnabled = enabled;
    // The container is left out and stays touchable; the flag above is what stops it from
    // following the keyboard.
    for (engine::Widget* widget :
         {static_cast<engine::Widget*>(textField.get()), static_cast<engine::Widget*>(scrollView)}) {
        if (!widget) continue;
        widget->setEnabled(enabled);
        widget->setTouchEnabled(enabled);
    }
}

void TextFieldWrapper::setTextNumVisible(bool visible) {
    // The flag is needed besides the call below, because updateTextFieldUI() would otherwise show
    // the counter again at the next edit.
    textNumVisible = visible;
    game::ui::setVisible(container, "text_fontnum", visible);
}

void TextFieldWrapper::openEditText() {
    if (textField) textField->openKeyboard();
}

// An explicit close does not ask mayToggle(), so the gap between changes does not hold it back
// here.
void TextFieldWrapper::closeEditText() {
    if (!textFieldFixed && container) container->setPosition(containerOrigin);
    ui_close_ime(imeOpen, lastImeToggle);
    if (textField) textField->closeKeyboard();
}

bool TextFieldWrapper::getStateIME() const { return textField && textField->isEditing(); }
