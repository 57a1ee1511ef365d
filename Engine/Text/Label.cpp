#include "Engine/Text/Label.h"

#include <algorithm>

#include "Engine/Render/Renderer.h"
#include "Engine/Text/TextBound.h"
#include "Engine/Text/TextLayout.h"
#include "Engine/Text/TextMesh.h"

namespace engine {

namespace {

TextBound& textBound() {
    static TextBound bound;
    return bound;
}

// Its bytes already say that a text is within it, as nearly every one is.
bool isPastBound(const std::string& text) {
    const TextBound& bound = textBound();
    return bound.shownPart && text.size() > bound.most;
}

/// The text itself, or what the bound keeps of it.
std::string bounded(const std::string& text) {
    return isPastBound(text) ? textBound().shownPart(text, textBound().most) : text;
}

/// Cuts the spans to what the bound keeps of their text, in their own styles; what it puts after the cut, such as an
/// ellipsis, goes with the last span that it keeps. Gives the text that they hold.
std::string keepBounded(std::vector<TextSpan>& spans, const std::string& text) {
    std::string kept = bounded(text);
    if (kept == text) return kept;
    size_t cut = static_cast<size_t>(std::ranges::mismatch(kept, text).in1 - kept.begin());
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    size_t at = 0;
    size_t last = 0;
    for (; last < spans.size(); ++last) {
        std::string& piece = spans[last].text;
        if (at + piece.size() >= cut) {
            piece.resize(cut - at);
            break;
        }
        at += piece.size();
    }
    spans.resize(std::min(last + 1, spans.size()));
    if (!spans.empty()) spans.back().text += kept.substr(cut);
    return kept;
}

}  // namespace

void setTextBound(TextBound bound) { textBound() = bound; }

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    Label* label = make<Label>();
    label->text_ = bounded(text);
    label->style_ = {fontName, fontSize};
    label->layOut();
    return label;
}

Label* Label::createWithStyle(const std::string& text, const TextStyle& style) {
    Label* label = make<Label>();
    label->text_ = bounded(text);
    label->style_ = style;
    label->layOut();
    return label;
}

Label* Label::createWithBitmapFont(const std::string& path, const std::string& text, TextAlign align) {
    const BitmapFont* font = FontLibrary::getInstance()->get(path).bitmap;
    Label* label = create(text, path, font ? font->size : TextStyle().fontSize);
    label->setAlignment(align);
    return label;
}

Label::Label() {
    setAnchorPoint(anchors::kMiddle);
    layOut();
}

Label::~Label() = default;

void Label::copyTextFrom(const Label& other) {
    text_ = other.text_;
    spans_ = other.spans_;
    style_ = other.style_;
    format_ = other.format_;
    show(other.layout_);
}

void Label::setString(const std::string& text) {
    if (isPastBound(text)) {
        const std::string kept = bounded(text);
        if (kept == text_ && spans_.empty()) return;
        text_ = kept;
    } else {
        if (text == text_ && spans_.empty()) return;
        text_ = text;
    }
    spans_.clear();
    layOut();
}

void Label::setSpans(std::vector<TextSpan> spans) {
    spans_ = std::move(spans);
    text_.clear();
    for (const TextSpan& span : spans_) text_ += span.text;
    if (isPastBound(text_)) text_ = keepBounded(spans_, text_);
    layOut();
}

void Label::setStyle(const TextStyle& style) {
    if (style == style_) return;
    // A change of colour alone moves no glyph: the lines stay, and only their paint is new.
    const bool onlyColour = spans_.empty() && with(style_, &TextStyle::color, style.color) == style;
    style_ = style;
    spans_.clear();
    onlyColour ? recolour() : layOut();
}

void Label::setFontName(const std::string& name) { setStyle(with(style_, &TextStyle::fontName, name)); }
void Label::setFontSize(float size) { setStyle(with(style_, &TextStyle::fontSize, size)); }
void Label::setTextColor(Color color) { setStyle(with(style_, &TextStyle::color, color)); }
void Label::setUnderline(bool underline) { setStyle(with(style_, &TextStyle::underline, underline)); }
void Label::enableOutline(Color color, float width) { setStyle(style_.outlined(color, width)); }
void Label::enableShadow(Color color, Vec2 offset) { setStyle(style_.shadowed(color, offset)); }
void Label::disableEffects() { setStyle(style_.withoutEffects()); }

void Label::setFormat(const TextFormat& format) {
    if (format == format_) return;
    format_ = format;
    layOut();
}

void Label::setArea(Size area) { setFormat(with(format_, &TextFormat::area, area)); }
void Label::setAlignment(TextAlign align) { setFormat(with(format_, &TextFormat::align, align)); }
void Label::setVerticalAlignment(TextVerticalAlign align) {
    setFormat(with(format_, &TextFormat::verticalAlign, align));
}
void Label::setOverflow(TextOverflow overflow) { setFormat(with(format_, &TextFormat::overflow, overflow)); }
void Label::setLineBreakWithoutSpace(bool enabled) {
    setFormat(with(format_, &TextFormat::breakWithoutSpaces, enabled));
}
void Label::setLineSpacing(float points) { setFormat(with(format_, &TextFormat::lineSpacing, points)); }

Size Label::getRenderedSize() const { return layout_->renderedSize; }
int32_t Label::getLineCount() const { return text_.empty() ? 0 : layout_->lines.size(); }
float Label::getLineHeight() const { return TextLayout::lineHeightFor(style_.fontSize); }
Rect Label::getInkBounds() const { return layout_->getInkBounds(); }
bool Label::isCutOff() const { return layout_->cutOff; }

Size Label::measure(const std::string& text) const {
    // As the label would show it.
    const TextSpan span{bounded(text), style_};
    return TextLayout({&span, 1}, format_).renderedSize;
}

std::string Label::getFirstLineWithEllipsis(const std::string& text, float width, const std::string& ellipsis,
                                            float fontSize) const {
    // Never smaller than the label's own, or the line would not fit when the label shows it.
    const TextStyle style = with(style_, &TextStyle::fontSize, std::max(fontSize, style_.fontSize));
    return TextLayout::firstLineOf({bounded(text), style}, width, ellipsis);
}

void Label::draw(Renderer& renderer, const Transform& transform) {
    if (text_.empty() || getDisplayedOpacity() == 0) return;
    // Generous, because accents, outlines and shadows reach out of the lines.
    Rect reach = layout_->lines.front().box.united(layout_->lines.back().box);
    const float margin = layout_->lines.front().box.size.height + layout_->renderedSize.width - reach.size.width;
    reach = {reach.origin - Vec2(margin, margin), Size(reach.size.width + 2 * margin, reach.size.height + 2 * margin)};
    if (!renderer.isVisible(transform, reach)) return;

    if (!mesh_) mesh_ = std::make_unique<TextMesh>();
    mesh_->draw(renderer, transform, *layout_, getDisplayedColor(), getProgramState());
}

void Label::layOut() {
    const TextSpan whole{text_, style_};
    show(std::make_shared<TextLayout>(spans_.empty() ? std::span(&whole, 1) : std::span<const TextSpan>(spans_),
                                      format_));
}

void Label::recolour() {
    auto layout = std::make_shared<TextLayout>(*layout_);
    // The one style of plain text is resolved again; its size stays as the layout scaled it to fit.
    for (ResolvedStyle& look : layout->styles) {
        const float fontSize = look.style.fontSize;
        look = ResolvedStyle(style_);
        look.style.fontSize = fontSize;
    }
    show(std::move(layout));
}

void Label::show(std::shared_ptr<const TextLayout> layout) {
    layout_ = std::move(layout);
    mesh_.reset();
    setContentSize(layout_->contentSize);
}

}  // namespace engine
