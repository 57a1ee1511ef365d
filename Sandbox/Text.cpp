#include "Sandbox/Text.h"

#include <algorithm>
#include <utility>

namespace sandbox {
namespace {

/// One character of UTF-8 from `at` on, which moves past it; nothing for bytes that are no UTF-8.
std::optional<char32_t> nextCharacter(std::string_view text, size_t& at) {
    const auto byte = [&](size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char first = byte(at);
    const size_t size = first < 0x80 ? 1 : first >> 5 == 0x6 ? 2 : first >> 4 == 0xE ? 3 : first >> 3 == 0x1E ? 4 : 0;
    if (size == 0 || at + size > text.size()) return std::nullopt;
    char32_t character = size == 1 ? first : first & (0x7F >> size);
    for (size_t index = 1; index < size; ++index) {
        if ((byte(at + index) & 0xC0) != 0x80) return std::nullopt;
        character = (character << 6) | (byte(at + index) & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (character < kLeast[size] || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
        return std::nullopt;
    at += size;
    return character;
}

bool isControl(char32_t character, Typed kind) {
    if (kind == Typed::kLines && (character == '\n' || character == '\r' || character == '\t')) return false;
    // The marks of direction: left-to-right and right-to-left marks, embeddings, overrides and isolates.
    const bool turnsDirection = character == 0x200E || character == 0x200F ||
                                (character >= 0x202A && character <= 0x202E) ||
                                (character >= 0x2066 && character <= 0x2069);
    return character < 0x20 || (character >= 0x7F && character <= 0x9F) || character == 0x2028 || character == 0x2029 ||
           turnsDirection;
}

/// The marks that stand on the character before them, as accents do, and what lies invisibly on an emoji (its
/// variation and its tags): the common ranges, which are what a run of stacked marks is made of.
bool isStacked(char32_t character) {
    constexpr std::pair<char32_t, char32_t> kMarks[] = {
        {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05C7}, {0x0610, 0x061A},   {0x064B, 0x065F},
        {0x0670, 0x0670}, {0x06D6, 0x06ED}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E},   {0x1AB0, 0x1AFF},
        {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF}};
    return std::ranges::any_of(
        kMarks, [&](const auto& range) { return character >= range.first && character <= range.second; });
}

/// The joiners, which stand between two characters that a keyboard types together (an emoji's family, a Persian word).
bool isJoiner(char32_t character) { return character == 0x200C || character == 0x200D; }

/// What shows nothing and that no keyboard types: spaces of no width, the word joiner, the byte order mark, the soft
/// hyphen and the fillers that look like nothing.
bool isInvisible(char32_t character) {
    return character == 0x00AD || character == 0x034F || character == 0x115F || character == 0x1160 ||
           character == 0x17B4 || character == 0x17B5 || character == 0x180E || character == 0x200B ||
           (character >= 0x2060 && character <= 0x2064) || character == 0x3164 || character == 0xFEFF ||
           character == 0xFFA0;
}

}  // namespace

std::optional<size_t> characterCount(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); ++count) {
        if (!nextCharacter(text, at)) return std::nullopt;
    }
    return count;
}

bool isTyped(const Json& value, size_t longest, Typed kind) {
    const std::string* found = value.findText();
    if (found == nullptr) return false;
    const std::string_view text = *found;
    size_t count = 0;
    // The marks stacked on the last character, and whether the last was a joiner, or there was none yet.
    size_t stacked = 0;
    bool joinable = false;
    for (size_t at = 0; at < text.size(); ++count) {
        const std::optional<char32_t> character = nextCharacter(text, at);
        if (!character || isControl(*character, kind) || isInvisible(*character) || count >= longest) return false;
        if (isStacked(*character)) {
            // A mark stands on a character, and a few at most stand on one.
            if (!joinable || ++stacked > kMostStacked) return false;
            continue;
        }
        if (isJoiner(*character)) {
            if (kind == Typed::kName || !joinable) return false;
            joinable = false;
            continue;
        }
        stacked = 0;
        joinable = true;
    }
    return count == 0 || joinable;
}

}  // namespace sandbox
