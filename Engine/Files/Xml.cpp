#include "Engine/Files/Xml.h"

#include <algorithm>

// Each skip function consumes exactly what the parser would, so that no tag hides in what only looks like a comment or
// a quoted value.
namespace engine {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

void skipTo(std::string_view& rest, size_t position) { rest.remove_prefix(std::min(position, rest.size())); }

void skipPast(std::string_view& rest, std::string_view end, size_t from = 0) {
    skipTo(rest, rest.find(end, from));
    skipTo(rest, end.size());
}

void skipDoctype(std::string_view& rest) {
    for (int brackets = 0; !rest.empty() && (brackets > 0 || rest[0] != '>'); rest.remove_prefix(1)) {
        if (rest[0] == '[') ++brackets;
        if (rest[0] == ']' && brackets > 0) --brackets;
    }
}

/// Returns whether the element goes on after its tag.
bool skipStartTag(std::string_view& rest) {
    skipTo(rest, rest.find_first_of(" \t\r\n/>?"));
    while (true) {
        skipTo(rest, rest.find_first_of("=/>"));
        if (!rest.starts_with('=')) return rest.starts_with('>');
        skipTo(rest, rest.find_first_not_of(kBlanks, 1));
        skipPast(rest, rest.substr(0, 1), 1);
    }
}

bool startsDoctype(std::string_view rest) {
    constexpr std::string_view kWord = "!DOCTYPE";
    return rest.size() > kWord.size() && rest.starts_with(kWord) && kBlanks.find(rest[kWord.size()]) != kBlanks.npos;
}

}  // namespace

bool isXmlTooDeep(std::string_view xml, int maxDepth) {
    int depth = 0;
    for (skipPast(xml, "<"); !xml.empty(); skipPast(xml, "<")) {
        if (xml.starts_with("!--")) {
            skipPast(xml, "-->", 3);
        } else if (xml.starts_with("![CDATA[")) {
            skipPast(xml, "]]>");
        } else if (startsDoctype(xml)) {
            skipDoctype(xml);
        } else if (xml.starts_with('!')) {
            skipPast(xml, ">");
        } else if (xml.starts_with('?')) {
            skipPast(xml, "?>", 1);
        } else if (xml.starts_with('/')) {
            depth = std::max(depth - 1, 0);
            skipPast(xml, ">");
        } else if (skipStartTag(xml) && ++depth > maxDepth) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
