#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/View/Widget/CreateNoThrow.h"
#include "Engine/Scene/Node.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class Payload;
class ScrollView;
class TextField;
class Touch;
class Widget;
}  // namespace engine

/// Lets the player type into a layout's text field through the host's own text input: the typing happens there, and
/// the field mirrors it. The owner sets the callbacks, adds the wrapper to its node and removes it when the input is
/// finished; the host's input closes with it. It owns nothing of the layout.
class InputWidgetWrapper : public engine::Node, public engine::EditBoxDelegate {
public:
    using TextCallback = std::function<void(const std::string& text)>;

    /// Opens the host's input with the field's text and at most `maxLength` characters.
    static InputWidgetWrapper* create(engine::TextField* textField, int32_t maxLength);
    /// Sets up a field in its scroll view and panel, which are kept from taking touches; the panel is hidden.
    static InputWidgetWrapper* create(engine::TextField* textField, engine::ScrollView* scrollView,
                                      engine::Widget* container);
    ~InputWidgetWrapper() override;

    /// Closes the keyboard when the touch lands above it, and says whether it did.
    bool onClick(engine::Touch* touch);
    bool isIMEOpening() const { return imeOpening; }
    /// Mirrors the input into another field, and opens the host's input again; a null field is ignored.
    void setTextField(engine::TextField* field);
    void setMaxLength(int32_t length);
    int32_t getMaxLength() const { return maxLength; }
    float getKeyboardHeight() const { return keyboardHeight; }

    static void showEditText();
    static void hideEditText();
    static void openEditText();
    static void closeEditText();

    bool isTextFieldFixed() const { return textFieldFixed; }
    void setTextFieldFixed(bool fixed) { textFieldFixed = fixed; }

    void updateTextFieldUI() {}
    void editBoxReturn(engine::EditBox* /*box*/) override {}
    void editBoxTextChanged(engine::EditBox* /*box*/, const std::string& /*text*/) override {}

    /// Called with the text on every change that the host reports.
    TextCallback textUpdatedCallback = [](const std::string&) {};
    /// Called with the confirmed text, after the field was emptied.
    TextCallback textCompletedCallback = [](const std::string&) {};

private:
    template <class Node, class... Arguments>
    friend Node* createNoThrow(Arguments&&... arguments);
    bool init(engine::TextField* field, int32_t length);
    bool init(engine::TextField* field, engine::ScrollView* scroll, engine::Widget* panel);
    void observeInput(bool withHide);
    void onKeyboardShown(engine::Payload payload);
    void onKeyboardHidden();
    void onTextUpdated(engine::Payload payload);
    void onTextDone(engine::Payload payload);

    /// Kept for the owner; the wrapper does nothing with it.
    bool textFieldFixed = false;
    engine::Weak<engine::TextField> textField;
    engine::ScrollView* scrollView = nullptr;
    engine::Widget* container = nullptr;
    bool imeOpening = false;
    /// In points, from the last time the keyboard came up.
    float keyboardHeight = 0;
    int32_t maxLength = 500;
};
