#pragma once

#include <cstdint>
#include <functional>

#include "Classes/View/Widget/CreateNoThrow.h"
#include "Engine/Scene/Node.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/TextField.h"

namespace engine {
class Payload;
class ScrollView;
class Widget;
}  // namespace engine

/// Keeps a layout's own text field for typing, and manages the soft keyboard for it: the input panel rides on the
/// keyboard and grows line by line, up to five, as the text wraps. It owns nothing of the layout.
class TextFieldWrapper : public engine::Node, public engine::EditBoxDelegate {
public:
    using EventCallback = std::function<void(engine::TextField* sender, engine::TextField::EventType type)>;

    /// The field, the scroll view that holds it and the input panel; all three are needed.
    static TextFieldWrapper* create(engine::TextField* textField, engine::ScrollView* scrollView,
                                    engine::Widget* container);
    ~TextFieldWrapper() override;

    /// Refreshes the counter and fits the panel to the text.
    void updateTextFieldUI();
    /// Whether the field and its scroll view take touches, and the panel follows the keyboard.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled; }
    void setTextNumVisible(bool visible);
    bool isIMEOpening() const { return imeOpen; }
    void openEditText();
    /// Puts the panel back, unless it is fixed, and closes the keyboard.
    void closeEditText();
    /// Whether the field has the keyboard.
    bool getStateIME() const;

    bool isTextFieldFixed() const { return textFieldFixed; }
    void setTextFieldFixed(bool fixed) { textFieldFixed = fixed; }

    void editBoxReturn(engine::EditBox* /*box*/) override {}
    void editBoxTextChanged(engine::EditBox* /*box*/, const std::string& /*text*/) override {}

    /// Hears every event of the field before the wrapper does.
    EventCallback textFieldEventCallback = [](engine::TextField*, engine::TextField::EventType) {};

private:
    template <class Node, class... Arguments>
    friend Node* createNoThrow(Arguments&&... arguments);
    bool init(engine::TextField* field, engine::ScrollView* scroll, engine::Widget* panel);
    void onTextFieldEvent(engine::TextField* sender, engine::TextField::EventType type);
    void onKeyboardShown(engine::Payload payload);
    /// Whether the keyboard last opened or closed long enough ago to change again.
    bool mayToggle() const;
    void fitPanel();

    /// The panel neither moves nor grows.
    bool textFieldFixed = false;
    engine::Weak<engine::TextField> textField;
    engine::ScrollView* scrollView = nullptr;
    engine::Widget* container = nullptr;
    /// The keyboard was opened through this wrapper.
    bool imeOpen = false;
    bool touchEnabled = true;
    bool textNumVisible = true;
    /// Client time in milliseconds of the last opening or closing of the keyboard.
    int64_t lastImeToggle = 0;
    engine::Vec2 containerOrigin;
    /// The height of one line of text in the field.
    float lineHeight = 0;
};
