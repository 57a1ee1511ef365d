#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class Button;
class Payload;
class Text;
class Touch;
}  // namespace engine

/// A bar on top of the soft keyboard for a line of text, with a live count of its characters against the most that
/// it takes. Its owner creates it hidden; it shows itself on the keyboard and gets the text when the editing ends.
class HeadLineTextInputWidget : public UIWidget, public engine::EditBoxDelegate {
public:
    static HeadLineTextInputWidget* create();

    /// Puts the text into the box and opens the keyboard for at most `maxLength` characters.
    void openInput(const std::string& text, int32_t maxLength);
    std::string getText() const;
    /// The cancel button ends the editing without a word to the owner; the clear picture empties the box.
    bool onClick(engine::Touch* touch);

    void editBoxReturn(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxEditingAbandoned(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void onExit() override;

    /// The text, untrimmed, when an edit ends without being cancelled.
    std::function<void(const std::string& text)> onCompleteEdit = [](const std::string&) {};

private:
    template <class Node, class... Arguments>
    friend Node* createNoThrow(Arguments&&... arguments);
    bool init();
    void updateTextNum();
    void onKeyboardShown(engine::Payload payload);
    void onKeyboardHidden();
    /// Shows the bar on a keyboard of this height, and never under the bottom menu.
    void showOverKeyboard(float keyboardHeight);

    engine::Widget* root_ = nullptr;
    engine::Button* cancelButton_ = nullptr;
    engine::Widget* clearImage_ = nullptr;
    engine::Text* counter_ = nullptr;
    engine::EditBox* editBox_ = nullptr;
    int32_t maxLength = 0;
    /// The end of this edit is not passed on.
    bool skipCommit = false;
};
