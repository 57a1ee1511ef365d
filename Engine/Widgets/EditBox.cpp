/*
 * Adds to TextInput a background, a frame that marks focus, a filter by input mode, and reports to
 * a delegate and to keyboard callbacks. The editing hooks turn each step into events, and every
 * event asks getDelegate anew, so a tracked delegate that has died is passed over. Whether lines
 * wrap follows from the mode and the box's height, and this in turn decides whether a line feed is
 * accepted.
 */
#include "Engine/Widgets/EditBox.h"

#include <algorithm>

#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/NineSlice.h"
#include "Engine/Text/TextLayout.h"

namespace engine {
namespace {

constexpr float kSidePadding = 6;
constexpr float kFocusLine = 2;

/// Takes a copy, because the callback may replace itself. A real keyboard covers none of the screen.
void announceKeyboard(EditBox::KeyboardCallback callback) {
    const Rect bottomEdge(0, 0, Director::getInstance()->getVisibleSize().width, 0);
    if (callback) callback({bottomEdge, bottomEdge});
}

}  // namespace

bool EditBox::init(Size size, const std::string& background) {
    if (!background.empty()) background_ = SpriteFrameCache::getInstance()->getPicture(background);
    setContentSize(size);
    return true;
}

void EditBox::copyPropertiesFrom(const Widget& source) {
    const auto& box = static_cast<const EditBox&>(source);
    TextInput::copyPropertiesFrom(source);
    background_ = box.background_;
    returnKey_ = box.returnKey_;
    willShow_ = box.willShow_;
    willHide_ = box.willHide_;
    // Set through the setter, which also refreshes, and last, so that the refresh finds the other
    // properties already copied.
    setInputMode(box.mode_);
}

void EditBox::copyTiesFrom(const Widget& source) {
    TextInput::copyTiesFrom(source);
    // The setter takes a lifeline for this box as well. If the source's delegate has died,
    // getDelegate gives null and this box gets none.
    setDelegate(static_cast<const EditBox&>(source).getDelegate());
}

void EditBox::setDelegate(EditBoxDelegate* delegate) {
    // Looks sideways for a Tracked base that the delegate's class may have beside EditBoxDelegate,
    // so the delegate must be alive when it is set. One without that base is not noticed when it
    // dies: its owner has to set null here first.
    const auto* tracked = dynamic_cast<const Tracked*>(delegate);
    delegate_ = delegate;
    delegateLife_ = tracked ? tracked->lifeline() : Lifeline();
}

void EditBox::setInputMode(InputMode mode) {
    mode_ = mode;
    refresh();
}

void EditBox::draw(Renderer& renderer, const Transform& transform) {
    if (background_) {
        // A picture without insets of its own is cut into thirds: one of 30 by 60 gets 10 at the
        // left and right and 20 at the top and bottom.
        const Size third = background_->getOriginalSize() * (1.f / 3);
        const Insets insets =
            background_->getInsets().value_or(Insets{third.width, third.height, third.width, third.height});
        drawNineSlice(renderer, transform, *background_, {{}, getContentSize()}, insets, getDisplayedColor());
    }
    TextInput::draw(renderer, transform);
    if (isEditing()) drawFocusFrame(renderer, transform);
}

void EditBox::drawFocusFrame(Renderer& renderer, const Transform& transform) const {
    // The box that has the keyboard says so by a frame in its text's colour, which, unlike the caret, never blinks.
    const Size size = getContentSize();
    const Color color = modulate(getTextColor(), getDisplayedColor());
    // Never more than half the box, so the sides below cannot get a negative height: a box 3
    // points high gets lines of 1.5 and sides of 0.
    const float line = std::min({kFocusLine, size.width / 2, size.height / 2});
    renderer.drawRect(transform, {0, 0, size.width, line}, color);
    renderer.drawRect(transform, {0, size.height - line, size.width, line}, color);
    // The sides leave out the corners, which a translucent colour would otherwise cover twice.
    renderer.drawRect(transform, {0, line, line, size.height - 2 * line}, color);
    renderer.drawRect(transform, {size.width - line, line, line, size.height - 2 * line}, color);
}

Rect EditBox::getTextBox() const {
    const Size size = getContentSize();
    return {kSidePadding, 0, std::max(0.f, size.width - 2 * kSidePadding), size.height};
}

bool EditBox::wrapsLines() const {
    return mode_ == InputMode::Any && getContentSize().height >= 2 * TextLayout::lineHeightFor(getFontSize());
}

bool EditBox::accepts(char32_t character) const {
    // Settled before the modes are looked at, so a line feed never gets as far as
    // TextInput::accepts. wrapsLines already rules out every mode but Any.
    if (character == '\n') return wrapsLines() && returnKey_ == ReturnKey::Default && !isPasswordEnabled();
    const bool isDigit = character >= '0' && character <= '9';
    switch (mode_) {
        case InputMode::Numeric: return isDigit;
        case InputMode::Decimal: return isDigit || character == '.';
        case InputMode::PhoneNumber: return isDigit || character == '+';
        default: return TextInput::accepts(character);
    }
}

void EditBox::onEditingBegan() {
    announceKeyboard(willShow_);
    tell(&EditBoxDelegate::editBoxEditingDidBegin);
}

void EditBox::onEdited(bool /*inserted*/) {
    // A copy, because the delegate often corrects the text.
    if (EditBoxDelegate* delegate = getDelegate()) delegate->editBoxTextChanged(this, std::string(getText()));
}

void EditBox::onEditingEnded(Ending ending) {
    // A silent ending reaches neither the delegate nor the keyboard callback.
    if (ending == Ending::Silent) return;
    // Any ending left other than Confirmed counts as abandoned.
    tell(ending == Ending::Confirmed ? &EditBoxDelegate::editBoxReturn : &EditBoxDelegate::editBoxEditingAbandoned);
    tell(&EditBoxDelegate::editBoxEditingDidEnd);
    announceKeyboard(willHide_);
}

void EditBox::tell(void (EditBoxDelegate::*event)(EditBox*)) {
    // Fetched for each event, because the delegate may replace or remove itself while it handles
    // one: if it does so in editBoxReturn, editBoxEditingDidEnd goes to the new delegate or to no
    // one.
    if (EditBoxDelegate* delegate = getDelegate()) (delegate->*event)(this);
}

}  // namespace engine
