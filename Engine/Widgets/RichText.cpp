/*
 * Keeps the raw markup beside the spans parsed from it, and parses it again when the widget's
 * style is applied, since the spans are built on that style.
 */
#include "Engine/Widgets/RichText.h"

#include "Engine/Text/Markup.h"

namespace engine {

bool RichText::init(const std::string& markup) {
    setMarkup(markup);
    return true;
}

void RichText::setMarkup(std::string markup) {
    markup_ = std::move(markup);
    setSpans(parseMarkup(markup_, getLabel()->getStyle()));
}

void RichText::applyStyle() {
    Text::applyStyle();
    setMarkup(markup_);
}

void RichText::copyPropertiesFrom(const Widget& source) {
    Text::copyPropertiesFrom(source);
    markup_ = static_cast<const RichText&>(source).markup_;
}

}  // namespace engine
