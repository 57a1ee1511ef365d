/*
 * Turns text with simple tags and entities into spans of one style each. The reader walks the
 * markup from the front, keeping a stack of open tags whose top holds the style for the next text.
 * Anything it cannot read as a tag or an entity comes out as it was written, so no input is
 * refused.
 */
#include "Engine/Text/Markup.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "Engine/Text/FontLibrary.h"
#include "Engine/Text/FontTables.h"
#include "Engine/Text/Utf8.h"

namespace engine {
namespace {

constexpr uint32_t kLargestFontSize = 128;
// Counts the ampersand and the semicolon: "&#x10FFFF;", the highest code point, just fits.
constexpr size_t kLongestEntity = 10;

constexpr std::pair<std::string_view, bool TextStyle::*> kSwitchTags[] = {{"b", &TextStyle::bold},
                                                                          {"i", &TextStyle::italic},
                                                                          {"u", &TextStyle::underline},
                                                                          {"del", &TextStyle::strikethrough}};
constexpr std::pair<std::string_view, char32_t> kEntities[] = {{"amp", '&'},  {"lt", '<'},    {"gt", '>'},
                                                               {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};

// The whole text has to be a number that fits: "12px", an empty text and an overflow all give
// none, so a missing attribute changes nothing.
std::optional<uint32_t> readNumber(std::string_view text, int base = 10) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// The quoted value of `name=` in a tag; empty if there is none.
std::string_view attribute(std::string_view tag, const std::string& name) {
    // The space in front keeps `size` from matching within a longer name such as `fontsize`.
    const size_t at = tag.find(" " + name + "=");
    if (at == tag.npos) return {};
    tag.remove_prefix(at + name.size() + 2);
    if (!tag.starts_with('"') && !tag.starts_with('\'')) return {};
    // For `"20"` the closing quote is at 3, which gives 2 characters; without a closing quote the
    // value runs to the end of the tag.
    return tag.substr(1, tag.find(tag.front(), 1) - 1);
}

void applyFontTag(std::string_view tag, TextStyle& style) {
    // A size of 0 becomes 1, and 500 becomes 128.
    if (const auto size = readNumber(attribute(tag, "size"))) style.fontSize = std::clamp(*size, 1u, kLargestFontSize);

    const std::string_view color = attribute(tag, "color");
    if (color.size() == 7 && color.front() == '#') {
        if (const auto rgb = readNumber(color.substr(1), 16)) style.color = Color::hex(*rgb);
    }
    // Markup may come from other players, so it does not get to name a file.
    const std::string face(attribute(tag, "face"));
    if (!face.empty() && !FontLibrary::isBitmapFont(face)) style.fontName = fontTables().choose(face);
}

std::optional<char32_t> readEntity(std::string_view name) {
    if (name.starts_with("#x")) return readNumber(name.substr(2), 16);
    if (name.starts_with('#')) return readNumber(name.substr(1));
    for (const auto& [known, character] : kEntities) {
        if (name == known) return character;
    }
    return std::nullopt;
}

// The bottom of the stack is the base style, which no tag can close, so there is a style to write
// in at any time. `read` moves the spans out, so a reader serves for one text.
class MarkupReader {
public:
    explicit MarkupReader(const TextStyle& base) : open_{{"", base}} {}

    std::vector<TextSpan> read(std::string_view markup) {
        while (!markup.empty()) {
            size_t length = markup.front() == '<' ? takeTag(markup) : markup.front() == '&' ? takeEntity(markup) : 0;
            if (length == 0) {
                // The search starts at 1 so that a stray "<" or "&" is itself consumed; from 0 it
                // would find that character again and the loop would never end.
                length = std::min(markup.find_first_of("<&", 1), markup.size());
                write(markup.substr(0, length));
            }
            markup.remove_prefix(length);
        }
        return std::move(spans_);
    }

private:
    struct OpenTag {
        // Points into the markup, which must stay alive while it is read.
        std::string_view name;
        TextStyle style;
    };

    void write(std::string_view text) {
        // Pieces of equal style join: "a&amp;b" gives the single span "a&b".
        if (spans_.empty() || spans_.back().style != open_.back().style) spans_.push_back({"", open_.back().style});
        spans_.back().text += text;
    }

    /// These two return how much of `markup` they used, or 0.
    size_t takeEntity(std::string_view markup) {
        const size_t end = markup.substr(0, kLongestEntity).find(';');
        const auto character = end == markup.npos ? std::nullopt : readEntity(markup.substr(1, end - 1));
        if (!character) return 0;
        write(utf8::encode({&*character, 1}));
        return end + 1;
    }

    size_t takeTag(std::string_view markup) {
        const size_t end = markup.find_first_of("<>", 1);
        // Another "<" before the ">" means that this one was plain text: in "1 <2 <b>x</b>" the
        // "<2 " is shown and the "<b>" still works.
        if (end == markup.npos || markup[end] != '>') return 0;
        const std::string_view tag = markup.substr(1, end - 1);
        return (tag.starts_with('/') ? close(tag.substr(1)) : open(tag)) ? end + 1 : 0;
    }

    bool open(std::string_view tag) {
        const std::string_view name = tag.substr(0, tag.find_first_of(" /"));
        if (name == "br") {
            write("\n");
            return true;
        }
        // Starts from the innermost style, so nested tags add up.
        TextStyle style = open_.back().style;
        const auto* known = std::ranges::find_if(kSwitchTags, [&](const auto& each) { return each.first == name; });
        if (known != std::end(kSwitchTags)) {
            style.*known->second = true;
        } else if (name == "font") {
            applyFontTag(tag, style);
        } else {
            return false;
        }
        // A tag that closes itself, such as "<b/>", is swallowed without affecting the text after
        // it.
        if (!tag.ends_with('/')) open_.push_back({name, style});
        return true;
    }

    /// Also closes what was left open inside it.
    bool close(std::string_view name) {
        // Searches from the innermost tag outwards: in "<b><i>x</b>y" the "</b>" drops both, and y
        // is plain. With no match the closing tag is shown as text.
        for (size_t depth = open_.size() - 1; depth > 0; --depth) {
            if (open_[depth].name != name) continue;
            open_.resize(depth);
            return true;
        }
        return false;
    }

    std::vector<OpenTag> open_;
    std::vector<TextSpan> spans_;
};

}  // namespace

std::vector<TextSpan> parseMarkup(std::string_view markup, const TextStyle& base) {
    return MarkupReader(base).read(markup);
}

}  // namespace engine
