#pragma once

#include <functional>

#include "Engine/Render/SpriteFrame.h"
#include "Engine/Widgets/TextInput.h"

namespace engine {

class EditBox;

/// Hears what the player does in an edit box.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;

    virtual void editBoxEditingDidBegin(EditBox* /*box*/) {}
    virtual void editBoxTextChanged(EditBox* /*box*/, const std::string& /*text*/) {}
    /// The return key was pressed or the keyboard closed, other than by the back key or by hiding the box.
    virtual void editBoxReturn(EditBox* /*box*/) {}
    /// The back key gave the editing up, or the box was hidden while it was edited; comes before
    /// editBoxEditingDidEnd.
    virtual void editBoxEditingAbandoned(EditBox* /*box*/) {}
    /// Comes after editBoxReturn or editBoxEditingAbandoned.
    virtual void editBoxEditingDidEnd(EditBox* /*box*/) {}
};

/// The part of the screen, in points, that the keyboard covers before and after it moves.
struct KeyboardInfo {
    Rect begin;
    Rect end;
};

/// A text input on a nine-slice background. It keeps the keyboard until that is closed or another input takes it.
class EditBox : public TextInput {
public:
    /// Any wraps the text in a box that is two lines high, and takes line feeds there under the default return key.
    enum class InputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
    /// All but Password are hints for an on-screen keyboard; what is typed is never changed.
    enum class InputFlag { Password, Sensitive, InitialCapsWord, InitialCapsSentence, InitialCapsAllCharacters };
    enum class ReturnKey { Default, Done, Send, Search, Go };
    using KeyboardCallback = std::function<void(const KeyboardInfo&)>;

    CREATE_WITH_INIT(EditBox)
    /// `background` names a sprite frame or picture file, or is empty.
    bool init(Size size = {}, const std::string& background = "");

    void setText(const std::string& text) { setString(text); }
    const std::string& getText() const { return getString(); }

    /// Not owned. One that is a node or any other Tracked object is forgotten when it dies.
    void setDelegate(EditBoxDelegate* delegate);
    EditBoxDelegate* getDelegate() const { return delegateLife_.isAlive() ? delegate_ : nullptr; }
    void setInputMode(InputMode mode);
    InputMode getInputMode() const { return mode_; }
    void setInputFlag(InputFlag flag) { setPasswordEnabled(flag == InputFlag::Password); }
    void setReturnKey(ReturnKey key) { returnKey_ = key; }
    void setOnKeyboardWillShow(KeyboardCallback callback) { willShow_ = std::move(callback); }
    void setOnKeyboardWillHide(KeyboardCallback callback) { willHide_ = std::move(callback); }

protected:
    Widget* makeBlank() const override { return create(); }
    void copyPropertiesFrom(const Widget& source) override;
    void copyTiesFrom(const Widget& source) override;
    void draw(Renderer& renderer, const Transform& transform) override;
    Rect getTextBox() const override;
    bool wrapsLines() const override;
    bool accepts(char32_t character) const override;
    void onEditingBegan() override;
    void onEdited(bool inserted) override;
    void onEditingEnded(Ending ending) override;

private:
    void tell(void (EditBoxDelegate::*event)(EditBox*));
    void drawFocusFrame(Renderer& renderer, const Transform& transform) const;

    Ref<SpriteFrame> background_;
    EditBoxDelegate* delegate_ = nullptr;
    Lifeline delegateLife_;
    InputMode mode_ = InputMode::Any;
    ReturnKey returnKey_ = ReturnKey::Default;
    KeyboardCallback willShow_;
    KeyboardCallback willHide_;
};

}  // namespace engine
