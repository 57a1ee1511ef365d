#include "Engine/Widgets/Text.h"

namespace engine {

Text::Text() : label_(make<Label>()) {
    label_->setAnchorPoint(anchors::kBottomLeft);
    addRenderer(label_);
    Widget::setAutoSize(true);
}

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
    if (fontSize <= 0) {
        const FontTables& tables = fontTables();
        const auto listed = tables.bmFontSizes.find(tables.choose(fontName));
        fontSize = listed == tables.bmFontSizes.end() ? style_.fontSize : listed->second;
    }
    setStyle({fontName, fontSize});
    setString(text);
    return true;
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    adoptNaturalSize();
}

void Text::setSpans(std::vector<TextSpan> spans) {
    label_->setSpans(std::move(spans));
    adoptNaturalSize();
}

void Text::setStyle(const TextStyle& style) {
    style_ = style;
    applyStyle();
}

void Text::setColor(Color color) {
    const bool wasWhite = getColor() == colors::kWhite;
    Widget::setColor(color);
    if (wasWhite != (getColor() == colors::kWhite)) applyStyle();
}

void Text::applyStyle() {
    TextStyle style = with(style_, &TextStyle::fontName, fontTables().choose(style_.fontName));
    if (getColor() != colors::kWhite) style.color = colors::kWhite.withAlpha(style.color.a);
    label_->setStyle(style);
    adoptNaturalSize();
}

void Text::setFormat(const TextFormat& format) {
    format_ = format;
    applyFormat();
    adoptNaturalSize();
}

void Text::setTextAreaSize(Size area) {
    format_.area = area;
    if (!isAutoSize() && area.width > 0)
        resizeTo({area.width, area.height > 0 ? area.height : getContentSize().height});
    setFormat(format_);
}

void Text::setContentSize(Size size) {
    if (size.width > 0 && size.height == 0) {
        format_.area = size;
        return setAutoSize(true);
    }
    Widget::setContentSize(size);
    applyFormat();
}

void Text::setAutoSize(bool autoSize) {
    Widget::setAutoSize(autoSize);
    applyFormat();
    adoptNaturalSize();
}

Size Text::getNaturalSize() const {
    const Size area = format_.area;
    const Size rendered = label_->getRenderedSize();
    return {area.width > 0 ? area.width : rendered.width, area.height > 0 ? area.height : rendered.height};
}

void Text::applyFormat() {
    TextFormat format = format_;
    const bool freeHeight = format.area.width > 0 && format.area.height == 0;
    if (freeHeight) format.wrap = true;
    if (!isAutoSize()) {
        format.area = getContentSize();
        if (freeHeight) format.overflow = TextOverflow::Visible;
    }
    label_->setFormat(format);
}

std::vector<Size> Text::measure(std::span<const std::string> texts) const {
    std::vector<Size> sizes;
    for (const std::string& text : texts) sizes.push_back(label_->measure(text));
    return sizes;
}

void Text::copyPropertiesFrom(const Widget& source) {
    Widget::copyPropertiesFrom(source);
    const auto& text = static_cast<const Text&>(source);
    style_ = text.style_;
    format_ = text.format_;
    label_->copyTextFrom(*text.label_);
    resizeTo(source.getContentSize());
}

}  // namespace engine
