/*
 * Shows one of three pictures by the widget's state, with a title fitted into the content size.
 * The natural size depends on the normal picture and the title's text and font, so the setters of
 * these end in adoptNaturalSize, while loading a pressed or disabled picture alone leaves the size
 * as it is.
 */
#include "Engine/Widgets/Button.h"

namespace engine {
namespace {

constexpr float kTitleMargin = 6;
constexpr Color kPressedTint{200, 200, 200};
constexpr Color kDimmedTint{128, 128, 128};

}  // namespace

Button::Button() : title_(Label::create()) {
    title_->setAnchorPoint(anchors::kMiddle);
    title_->setFormat(
        {.align = TextAlign::Center, .verticalAlign = TextVerticalAlign::Center, .overflow = TextOverflow::Shrink});
    addRenderer(title_);
    setAutoSize(true);
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    return loadTextures(normal, pressed, disabled);
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    // The results are kept and joined only at the end, so that one picture that is not found does
    // not stop the others from being loaded.
    const bool hasNormal = loadTextureNormal(normal);
    const bool hasPressed = loadTexturePressed(pressed);
    return loadTextureDisabled(disabled) && hasNormal && hasPressed;
}

bool Button::loadTextureNormal(const std::string& name) {
    const bool found = normal_.load(name);
    adoptNaturalSize();
    return found;
}

void Button::setPictures(Picture normal, Picture pressed, Picture disabled) {
    normal_ = std::move(normal);
    pressed_ = std::move(pressed);
    disabled_ = std::move(disabled);
    adoptNaturalSize();
}

void Button::setTitleText(const std::string& text) {
    title_->setString(text);
    adoptNaturalSize();
}

void Button::setTitleFontName(const std::string& name) {
    title_->setFontName(name);
    adoptNaturalSize();
}

void Button::setTitleFontSize(float size) {
    title_->setFontSize(size);
    adoptNaturalSize();
}

Size Button::getNaturalSize() const {
    if (normal_.frame || getTitleText().empty()) return normal_.getSize();
    // A separate label, because title_ carries the button's area and the Shrink overflow; this one
    // takes over only the style.
    const Ref<Label> unbounded = makeRef<Label>();
    unbounded->setStyle(title_->getStyle());
    const Size text = unbounded->measure(getTitleText());
    // A text of 40.3 by 23.2 gives 53 by 24. onSizeChanged takes the margins off again and leaves
    // 41, enough for the text at full size.
    return {std::ceil(text.width) + 2 * kTitleMargin, std::ceil(text.height)};
}

void Button::copyPropertiesFrom(const Widget& source) {
    Widget::copyPropertiesFrom(source);
    // The cast is unchecked, so the source must be a Button.
    const auto& other = static_cast<const Button&>(source);
    normal_ = other.normal_;
    pressed_ = other.pressed_;
    disabled_ = other.disabled_;
    title_->copyTextFrom(*other.title_);
    title_->setColor(other.title_->getColor());
}

void Button::onSizeChanged() {
    const Size size = getContentSize();
    title_->setArea({std::max(size.width - 2 * kTitleMargin, 0.0f), size.height});
    title_->setPosition(size.toVec2() / 2);
}

void Button::draw(Renderer& renderer, const Transform& transform) {
    const Rect box({}, getContentSize());
    // Not being bright goes before being highlighted, so a dimmed button never shows its pressed
    // look.
    const Picture& look = !isBright() ? disabled_ : isHighlighted() ? pressed_ : normal_;
    if (look.frame) {
        look.draw(renderer, transform, *this, box);
    } else {
        // Also reached when the normal picture itself has no frame, as in a button that is only a
        // title.
        normal_.draw(renderer, transform, *this, box, isBright() ? kPressedTint : kDimmedTint);
    }
    Widget::draw(renderer, transform);
}

}  // namespace engine
