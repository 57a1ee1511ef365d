#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace engine {

/// How much of a text any label lays out: past `most` characters, what `shownPart` keeps of it. A text of megabytes
/// from outside would otherwise be laid out whole, glyph by glyph, for what no screen shows.
struct TextBound {
    size_t most = std::numeric_limits<size_t>::max();
    std::string (*shownPart)(std::string_view text, size_t most) = nullptr;
};

/// Every label from now on, whatever sets its text: a widget, a button's title, a rich text's markup.
void setTextBound(TextBound bound);

}  // namespace engine
