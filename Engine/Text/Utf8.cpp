/*
 * Turns UTF-8 into code points and back without ever failing: what is no character becomes U+FFFD
 * either way. Both ways use the table of smallest values, decoding to refuse overlong forms and
 * encoding to choose the length.
 */
#include "Engine/Text/Utf8.h"

#include <bit>
#include <cstdint>

namespace engine::utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
/// By the length of a sequence, the smallest character that needs so many bytes.
constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};

bool isCharacter(char32_t value) { return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF); }

char32_t take(std::string_view& text) {
    const uint8_t lead = text.front();
    text.remove_prefix(1);
    // 0xE2 starts with three ones, so two more bytes must follow. A single one marks a
    // continuation byte, which cannot lead.
    const size_t length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4 || text.size() < length - 1) return kReplacement;

    char32_t value = lead & (0x7F >> length);
    for (const uint8_t byte : text.substr(0, length - 1)) {
        if ((byte & 0xC0) != 0x80) return kReplacement;
        value = value << 6 | (byte & 0x3F);
    }
    if (value < kSmallest[length] || !isCharacter(value)) return kReplacement;
    // Reached only by a valid sequence. After a fault just the lead byte is used up, and the next
    // call starts right behind it.
    text.remove_prefix(length - 1);
    return value;
}

}  // namespace

std::u32string decode(std::string_view text) {
    std::u32string characters;
    characters.reserve(text.size());
    while (!text.empty()) characters += take(text);
    return characters;
}

std::string encode(std::u32string_view characters) {
    std::string text;
    for (char32_t value : characters) {
        if (!isCharacter(value)) value = kReplacement;
        int length = 4;
        while (value < kSmallest[length]) --length;
        // The cast to char keeps the low byte: for U+20AC the length is 3, 0xFF00 >> 3 ends in
        // 0xE0, and with the top bits, 2, this gives 0xE2, followed by 0x82 and 0xAC.
        const int lead = length == 1 ? 0 : 0xFF00 >> length;
        text += char(lead | value >> 6 * (length - 1));
        for (int rest = length - 2; rest >= 0; --rest) text += char(0x80 | (value >> 6 * rest & 0x3F));
    }
    return text;
}

}  // namespace engine::utf8
