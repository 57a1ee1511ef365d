#pragma once

#include <string>

#include "Engine/Text/Label.h"
#include "Engine/Widgets/Widget.h"

namespace engine {

namespace events {
/// Sent when a text input takes the keyboard, and when the last one has let go of it.
inline constexpr const char* kKeyboardShown = "event_keyboard_shown";
inline constexpr const char* kKeyboardHidden = "event_keyboard_hidden";
}  // namespace events

/// What the text field and the edit box share: text that is typed at a caret and scrolls within the box. A tap starts
/// the editing, and one input at a time has the keyboard.
class TextInput : public Widget {
public:
    /// The input that has the keyboard, if any.
    static TextInput* getFocused();

    /// Moves the caret to the end. It is no edit: nobody is told, and the length is not limited.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// In characters.
    int32_t getStringLength() const { return characters_.size(); }
    int32_t getCaretIndex() const { return caret_; }
    /// Typing stops at so many characters; 0 for no limit.
    void setMaxLength(int32_t length) { maxLength_ = length; }
    int32_t getMaxLength() const { return maxLength_; }
    void setPasswordEnabled(bool enabled) { change(password_, enabled); }
    bool isPasswordEnabled() const { return password_; }

    void setStyle(const TextStyle& style) { change(style_, style); }
    const TextStyle& getStyle() const { return style_; }
    void setFontName(const std::string& name) { change(style_.fontName, name); }
    const std::string& getFontName() const { return style_.fontName; }
    void setFontSize(float size) { change(style_.fontSize, size); }
    float getFontSize() const { return style_.fontSize; }
    void setTextColor(Color color) { change(style_.color, color); }
    Color getTextColor() const { return style_.color; }
    void setAlignment(TextAlign align) { change(format_.align, align); }
    TextAlign getAlignment() const { return format_.align; }
    void setVerticalAlignment(TextVerticalAlign align) { change(format_.verticalAlign, align); }
    TextVerticalAlign getVerticalAlignment() const { return format_.verticalAlign; }
    void setLineBreakWithoutSpace(bool enabled) { change(format_.breakWithoutSpaces, enabled); }

    /// Shown while the text is empty.
    void setPlaceholder(const std::string& text) { change(placeholder_.text, text); }
    const std::string& getPlaceholder() const { return placeholder_.text; }
    void setPlaceholderColor(Color color) { change(placeholder_.color, color); }
    Color getPlaceholderColor() const { return placeholder_.color; }
    /// Until this is called, the text's.
    void setPlaceholderFont(const std::string& name, float size);

    void openKeyboard();
    void closeKeyboard() { endEditing(Ending::Confirmed); }
    bool isEditing() const { return keyboard_ != nullptr; }

    /// Of the text, not the placeholder; at least one line high.
    Size getRenderedSize() const;
    /// It shows the text, its mask or the placeholder, and is moved to keep the caret in view.
    const Label* getLabel() const { return label_; }

    /// Hiding it abandons the editing, and so does leaving the scene, though without a word to its owner.
    void setVisible(bool visible) override;
    void onExit() override;

protected:
    enum class Ending { Confirmed, Abandoned, Silent };

    TextInput();

    void copyPropertiesFrom(const Widget& source) override;
    void onSizeChanged() override { refresh(); }
    void onTouch(TouchPhase phase, Touch* touch) override;
    void draw(Renderer& renderer, const Transform& transform) override;
    void refresh();
    void endEditing(Ending ending);

    /// Where the text goes.
    virtual Rect getTextBox() const { return {{}, getContentSize()}; }
    virtual bool wrapsLines() const { return true; }
    /// Where a line feed is not accepted, the Enter key ends the editing.
    virtual bool accepts(char32_t character) const { return character >= ' '; }
    virtual void onEditingBegan() = 0;
    virtual void onEdited(bool inserted) = 0;
    virtual void onEditingEnded(Ending ending) = 0;

private:
    struct Placeholder {
        std::string text;
        Color color = Color::hex(0x7F7F7F);
        std::string fontName;
        float fontSize = 0;
    };

    template <class T>
    void change(T& field, const T& value) {
        field = value;
        refresh();
    }

    void listenToKeyboard();
    void pressKey(Key key);
    void insert(const std::string& text);
    void erase(size_t index);
    void finishEdit(bool inserted);
    void moveCaret(size_t index);
    void moveCaretByLines(int32_t lines);
    void showCaret();
    void scrollToCaret();
    Rect getCaretRect() const;

    Label* label_ = nullptr;
    std::string text_;
    std::u32string characters_;
    size_t caret_ = 0;
    int32_t maxLength_ = 0;
    bool password_ = false;
    bool caretLit_ = false;
    TextStyle style_;
    TextFormat format_;
    Placeholder placeholder_;
    Ref<KeyboardListener> keyboard_;
};

}  // namespace engine
