/*
 * Edits text at a caret: taps and keys come in, the characters change, and a label is laid out and
 * scrolled to match. The edits work on `characters_`, one entry for a character, while `text_` is
 * the same in UTF-8; the two are changed together, ahead of refresh(), which shows them. Editing
 * lasts as long as `keyboard_` holds a listener, and a record shared by the process names the
 * input that has the focus. openKeyboard() takes that focus over, and endEditing() gives it up,
 * whatever the reason for ending.
 */
#include "Engine/Widgets/TextInput.h"

#include "Engine/Scene/Director.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Engine/Text/FontTables.h"
#include "Engine/Text/TextLayout.h"
#include "Engine/Text/Utf8.h"

namespace engine {
namespace {

constexpr char32_t kMask = U'•';
constexpr float kCaretWidth = 2;
constexpr float kBlinkSeconds = 0.5f;
constexpr char kBlinkTimer[] = "caret";
/// Ahead of every node, so that typing does not also work the screen behind.
constexpr int32_t kKeyboardPriority = -100;

struct Focus {
    // Held weakly, so that having the focus is no reason for an input to live on.
    Weak<TextInput> input;
    bool keyboardShown = false;
};

void showKeyboard(bool shown) {
    // Hiding twice is passed over, but showing is announced again when the focus moves to another
    // input, although the keyboard is up already.
    if (std::exchange(processState<Focus>().keyboardShown, shown) == shown && !shown) return;
    Director::getInstance()->setTextInputActive(shown);
    EventDispatcher::getInstance()->dispatchCustomEvent(shown ? events::kKeyboardShown : events::kKeyboardHidden);
}

/// The offset of `content` in a shorter `room` that is nearest to `offset` and shows the stretch `from`..`to`.
float scrolled(float offset, float content, float room, float from, float to) {
    // With content 300 wide, a room of 100 and a caret at 250 to 252, an offset of 0 becomes 100 -
    // 252 = -152, which just brings the caret in at the far edge. An offset that shows the caret
    // already is kept.
    offset = std::max(std::min(offset, room - to), -from);
    return std::clamp(offset, room - content, 0.f);
}

}  // namespace

TextInput* TextInput::getFocused() { return processState<Focus>().input; }

TextInput::TextInput() : label_(make<Label>()) {
    format_.verticalAlign = TextVerticalAlign::Center;
    label_->setAnchorPoint(anchors::kBottomLeft);
    addRenderer(label_);
    setTouchEnabled(true);
}

void TextInput::copyPropertiesFrom(const Widget& source) {
    Widget::copyPropertiesFrom(source);
    const auto& input = static_cast<const TextInput&>(source);
    maxLength_ = input.maxLength_;
    password_ = input.password_;
    style_ = input.style_;
    format_ = input.format_;
    placeholder_ = input.placeholder_;
    // Last, since it lays the label out with everything copied above.
    setString(input.text_);
}

void TextInput::setString(const std::string& text) {
    text_ = text;
    characters_ = utf8::decode(text);
    caret_ = characters_.size();
    refresh();
}

void TextInput::setPlaceholderFont(const std::string& name, float size) {
    placeholder_.fontName = name;
    // Only the size goes through change(), so that the label is laid out once for both values.
    change(placeholder_.fontSize, size);
}

Size TextInput::getRenderedSize() const {
    return text_.empty() ? Size(0, TextLayout::lineHeightFor(style_.fontSize)) : label_->getRenderedSize();
}

// Focus

void TextInput::openKeyboard() {
    if (isEditing()) return;
    const Ref<TextInput> keep = this;
    // The focus is this input's before the previous one closes. The previous one's endEditing()
    // therefore neither clears the focus nor hides the keyboard in between.
    if (const Ref<TextInput> previous = std::exchange(processState<Focus>().input, this).get())
        previous->closeKeyboard();
    if (getFocused() != this) return;  // the previous one's owner has passed the keyboard on
    listenToKeyboard();
    moveCaret(characters_.size());
    onEditingBegan();
    // onEditingBegan() may run an owner's callback that ends the editing again, and then the
    // keyboard must stay down.
    if (isEditing()) showKeyboard(true);
}

void TextInput::endEditing(Ending ending) {
    if (!isEditing()) return;
    const Ref<TextInput> keep = this;
    // Emptying `keyboard_` is what ends the editing, and it comes first: a callback further down
    // that calls endEditing() again returns at once.
    EventDispatcher::getInstance()->removeListener(std::exchange(keyboard_, nullptr));
    if (getFocused() == this) processState<Focus>().input = nullptr;
    unschedule(kBlinkTimer);
    // With the editing over, this aims at index 0, so that a long text shows its beginning again.
    scrollToCaret();
    onEditingEnded(ending);
    // Asked after the owner was told, as it may have opened another input, which then keeps the
    // keyboard up.
    if (!getFocused()) showKeyboard(false);
}

void TextInput::setVisible(bool visible) {
    if (!visible && isVisible()) endEditing(Ending::Abandoned);
    Widget::setVisible(visible);
}

void TextInput::onExit() {
    endEditing(Ending::Silent);
    Widget::onExit();
}

void TextInput::onTouch(TouchPhase phase, Touch* touch) {
    if (phase != TouchPhase::Ended || !hitTest(touch->getLocation())) return;
    if (!isEditing()) return openKeyboard();
    // The layout counts from the label's corner, which scrolling moves, so the touch is taken
    // relative to it.
    moveCaret(label_->getLayout().getIndexAt(convertTouchToNodeSpace(touch) - label_->getPosition()));
}

// Typing

void TextInput::listenToKeyboard() {
    keyboard_ = makeRef<KeyboardListener>();
    keyboard_->onText = [this](const std::string& text, Event* event) {
        event->stopPropagation();
        insert(text);
    };
    keyboard_->onKeyPressed = [this](Key key, Event* event) {
        event->stopPropagation();
        pressKey(key);
    };
    // On release, or the screen behind would take that half of the stroke for itself.
    keyboard_->onKeyReleased = [this](Key key, Event* event) {
        event->stopPropagation();
        if (key == Key::Back) endEditing(Ending::Abandoned);
    };
    EventDispatcher::getInstance()->addListenerWithPriority(keyboard_, kKeyboardPriority, this);
}

void TextInput::pressKey(Key key) {
    switch (key) {
        case Key::Enter: return accepts('\n') ? insert("\n") : closeKeyboard();
        // At the start of the text there is nothing to take away: the index passed is then the
        // text's length, which erase() turns down.
        case Key::Backspace: return erase(caret_ > 0 ? caret_ - 1 : characters_.size());
        case Key::Delete: return erase(caret_);
        case Key::Left: return moveCaret(caret_ > 0 ? caret_ - 1 : 0);
        case Key::Right: return moveCaret(caret_ + 1);
        case Key::Up: return moveCaretByLines(1);
        case Key::Down: return moveCaretByLines(-1);
        case Key::Home: return moveCaret(0);
        case Key::End: return moveCaret(characters_.size());
        default: return;
    }
}

void TextInput::insert(const std::string& text) {
    std::u32string typed = utf8::decode(text);
    std::erase_if(typed, [this](char32_t character) { return !accepts(character); });
    // Cut after the filter, so that refused characters use up no room. With a limit of 10 and 8
    // characters there, 2 of 5 typed ones go in; a text set longer than the limit takes none.
    if (maxLength_ > 0) typed = typed.substr(0, std::max(0, maxLength_ - getStringLength()));
    if (typed.empty()) return;
    characters_.insert(caret_, typed);
    caret_ += typed.size();
    finishEdit(true);
}

void TextInput::erase(size_t index) {
    if (index >= characters_.size()) return;
    characters_.erase(index, 1);
    // For Backspace this steps back by one; for Delete the caret stays where it was.
    caret_ = index;
    finishEdit(false);
}

void TextInput::finishEdit(bool inserted) {
    const Ref<TextInput> keep = this;
    text_ = utf8::encode(characters_);
    refresh();
    showCaret();
    // Last, with text, label and caret already in step, because the owner may read or replace the
    // text from here.
    onEdited(inserted);
}

void TextInput::moveCaret(size_t index) {
    // The upper end is kept here, so that Key::Right may ask for one past the last character.
    caret_ = std::min(index, characters_.size());
    scrollToCaret();
    showCaret();
}

void TextInput::moveCaretByLines(int32_t lines) {
    const Rect caret = label_->getLayout().getCaret(caret_);
    // Heights grow upwards, so +1 aims one caret's height above the caret's middle, and the layout
    // finds the nearest index there.
    moveCaret(label_->getLayout().getIndexAt(caret.center() + Vec2(0, lines * caret.size.height)));
}

// Showing

void TextInput::showCaret() {
    // Lit and timed afresh at each move or edit, so that the caret does not vanish while someone
    // types.
    caretLit_ = true;
    unschedule(kBlinkTimer);
    schedule(kBlinkTimer, kBlinkSeconds, [this](float) { caretLit_ = !caretLit_; });
}

void TextInput::refresh() {
    TextStyle style = style_;
    TextFormat format = format_;
    format.wrap = wrapsLines();
    format.area = {format.wrap ? getTextBox().size.width : 0, 0};
    if (text_.empty()) {
        style.color = placeholder_.color;
        if (!placeholder_.fontName.empty()) style.fontName = placeholder_.fontName;
        if (placeholder_.fontSize > 0) style.fontSize = placeholder_.fontSize;
    }
    style.fontName = fontTables().choose(style.fontName);
    label_->setStyle(style);
    label_->setFormat(format);
    // The mask has one sign for each character, not each byte, so that caret indexes hold for it
    // as they do for the text.
    label_->setString(text_.empty() ? placeholder_.text
                      : password_   ? utf8::encode(std::u32string(characters_.size(), kMask))
                                    : text_);
    scrollToCaret();
}

void TextInput::scrollToCaret() {
    const Rect box = getTextBox();
    const TextLayout& layout = label_->getLayout();
    const Size content(layout.contentSize.width, layout.lines.front().box.maxY());
    const Rect caret = layout.getCaret(isEditing() ? caret_ : 0);
    const Vec2 spare = box.size.toVec2() - content.toVec2();
    const Vec2 before = label_->getPosition() - box.origin;

    // The alignments count halves of the spare room. With 40 to spare, a horizontal 1 gives 20 and
    // 2 gives 40; the vertical one counts down from the top, so that 0 gives 40 and 2 gives 0.
    Vec2 offset(spare.x * float(format_.align) / 2, spare.y * (1 - float(format_.verticalAlign) / 2));
    if (spare.x < 0) offset.x = scrolled(before.x, content.width, box.size.width, caret.minX(), caret.maxX());
    // A single line that is taller than the box keeps its alignment instead of being scrolled.
    if (spare.y < 0 && layout.lines.size() > 1) {
        offset.y = scrolled(before.y, content.height, box.size.height, caret.minY(), caret.maxY());
    }
    label_->setPosition(box.origin + offset);
}

Rect TextInput::getCaretRect() const {
    const Rect box = getTextBox();
    const Rect caret = label_->getLayout().getCaret(caret_);
    const Vec2 foot = caret.origin + label_->getPosition();
    // Centred on the gap between characters, but kept whole inside the box: in one from 0 to 100,
    // a caret at 100 is drawn from 98.
    const float left = std::max(box.minX(), std::min(foot.x - kCaretWidth / 2, box.maxX() - kCaretWidth));
    return {left, foot.y, kCaretWidth, caret.size.height};
}

void TextInput::draw(Renderer& renderer, const Transform& transform) {
    // A clip ends the batch, so only text that overflows gets one.
    const Rect box = getTextBox();
    const Size content = label_->getContentSize();
    const bool clips =
        content.width > box.size.width || (content.height > box.size.height && label_->getLineCount() > 1);
    if (clips) renderer.pushClipRect(transform, box);
    Widget::draw(renderer, transform);
    if (isEditing() && caretLit_)
        renderer.drawRect(transform, getCaretRect(), modulate(style_.color, getDisplayedColor()));
    if (clips) renderer.popClipRect();
}

}  // namespace engine
