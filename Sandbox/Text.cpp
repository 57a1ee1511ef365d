#include "Sandbox/Text.h"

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
    for (size_t at = 0; at < text.size(); ++count) {
        const std::optional<char32_t> character = nextCharacter(text, at);
        if (!character || isControl(*character, kind) || count >= longest) return false;
    }
    return true;
}

}  // namespace sandbox
