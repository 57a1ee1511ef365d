/*
 * Splits, trims, measures and cuts text, and reads lists out of it. Text is taken as UTF-8 but
 * need not be well-formed: readUtf8 answers -1 for a byte it cannot decode, and the length
 * functions only tell bytes that continue a character from the others. The list readers cut with
 * string_split where empty pieces count and with splitAtAny where they do not;
 * getIntVectorFromRegex looks for runs of digits instead.
 */
#include "Classes/Constants/Strings.h"

#include "Classes/Constants/ShownText.h"

#include <algorithm>
#include <span>

#include "Classes/Plugin/Value.h"

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kNumberSeparators = "|^;:";

// Gives one number per piece, in the same order, so a place in the list keeps its meaning. `as`
// picks the Value reader and with it the element type.
template <class T>
std::vector<T> convert(std::vector<std::string> pieces, T (Value::*as)() const) {
    std::vector<T> numbers;
    numbers.reserve(pieces.size());
    for (std::string& piece : pieces) numbers.push_back((Value(std::move(piece)).*as)());
    return numbers;
}

bool continuesCharacter(char byte) { return (static_cast<uint8_t>(byte) & 0xC0) == 0x80; }

/// One character of UTF-8 text: its code point and its bytes; -1 for a byte that starts no well-formed character.
struct Utf8Char {
    int32_t code = -1;
    size_t size = 1;
};

Utf8Char readUtf8(std::string_view text, size_t at) {
    const auto lead = static_cast<uint8_t>(text[at]);
    if (lead < 0x80) return {lead, 1};
    const size_t size = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (size == 0 || at + size > text.size()) return {};
    // The mask drops the length bits of the lead byte: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes.
    // Each further byte adds six bits, so E2 98 80 gives 2, 0x98 and then 0x2600.
    int32_t code = lead & (0x7F >> size);
    for (size_t k = 1; k < size; ++k) {
        if (!continuesCharacter(text[at + k])) return {};
        code = (code << 6) | (static_cast<uint8_t>(text[at + k]) & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are no characters.
    constexpr int32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // E0 80 AF, for example, decodes to 0x2F, below the 0x800 that three bytes must reach.
    if (code < kLeast[size] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return {};
    return {code, size};
}

struct CodeRange {
    int32_t first;
    int32_t last;
};

/// The pictographs and symbols that show as emoji.
constexpr CodeRange kEmoji[] = {
    {0x231A, 0x231B}, {0x23E9, 0x23F3}, {0x23F8, 0x23FA}, {0x2600, 0x27BF}, {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50},
    {0x2B55, 0x2B55}, {0x3030, 0x3030}, {0x303D, 0x303D}, {0x3297, 0x3297}, {0x3299, 0x3299}, {0x1F000, 0x1FAFF},
};
/// What only changes or joins the emoji next to it: the emoji variation selector, the keycap mark and the tags of
/// flag sequences. The zero-width joiner counts only beside an emoji, since other scripts need it.
constexpr CodeRange kEmojiParts[] = {{0xFE0F, 0xFE0F}, {0x20E3, 0x20E3}, {0xE0020, 0xE007F}};
constexpr int32_t kZeroWidthJoiner = 0x200D;

// Both ends belong to a range. The code -1 lies in none of the tables, so malformed bytes never
// count as emoji.
bool inRanges(int32_t code, std::span<const CodeRange> ranges) {
    return std::ranges::any_of(ranges,
                               [code](const CodeRange& range) { return code >= range.first && code <= range.last; });
}

bool isEmoji(int32_t code) { return inRanges(code, kEmoji); }

}  // namespace

std::vector<std::string> string_split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at 0 forever, so the loop is skipped and the whole text
    // becomes the one piece.
    for (size_t end = 0; !separator.empty() && (end = text.find(separator)) != text.npos;) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

// A run of separators counts as one, and those at the ends give nothing: "|1||2" cut at "|" gives
// "1" and "2". A text of separators alone gives an empty list.
std::vector<std::string> splitAtAny(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    for (size_t start = 0, end = 0; (start = text.find_first_not_of(separators, end)) != text.npos;) {
        end = text.find_first_of(separators, start);
        pieces.emplace_back(text.substr(start, end - start));
    }
    return pieces;
}

void string_trim(std::string* text) {
    if (!text) return;
    // Emoji go first, since removing one at an end can expose white space. If only white space is
    // left, find_last_not_of gives npos, npos + 1 is 0, and everything is erased.
    string_trim_emoji(text);
    text->erase(text->find_last_not_of(kWhiteSpace) + 1);
    text->erase(0, text->find_first_not_of(kWhiteSpace));
}

void string_trim_emoji(std::string* text) {
    if (!text) return;
    const std::string_view in(*text);
    std::string kept;
    kept.reserve(in.size());
    int32_t previous = -1;
    for (size_t at = 0; at < in.size();) {
        const Utf8Char here = readUtf8(in, at);
        bool drop = isEmoji(here.code) || inRanges(here.code, kEmojiParts);
        // For a heart, 0xFE0F, a joiner and a flame, the dropped 0xFE0F leaves `previous` at the
        // heart, so the joiner goes too. An emoji after the joiner is also enough, hence the look
        // ahead.
        if (here.code == kZeroWidthJoiner) {
            const size_t next = at + here.size;
            drop = isEmoji(previous) || (next < in.size() && isEmoji(readUtf8(in, next).code));
        }
        if (!drop) kept.append(in.substr(at, here.size));
        // A joiner or a selector between two emoji leaves the second one joined to the first.
        if (!drop || isEmoji(here.code)) previous = here.code;
        at += here.size;
    }
    *text = std::move(kept);
}

// Counts code points, not what the eye takes for one sign: a letter with a separate accent counts
// as two.
size_t string_character_count(std::string_view text) {
    return static_cast<size_t>(std::ranges::count_if(text, [](char byte) { return !continuesCharacter(byte); }));
}

std::string string_truncate(const std::string& text, int32_t count) {
    // A negative count gives an empty text. A cut inside a character steps back to its first byte:
    // at 2 bytes, "aé" would lose half of the é, so only "a" is left.
    size_t end = std::max(count, 0);
    while (end > 0 && end < text.size() && continuesCharacter(text[end])) --end;
    return text.substr(0, end);
}

std::string string_shown_part(std::string_view text, size_t most) {
    // Few texts are anywhere near it: their bytes already say so.
    if (text.size() <= most) return std::string(text);
    size_t characters = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (continuesCharacter(text[at])) continue;
        // The character that begins here is one too many, so the cut falls before it: "abcd" with
        // a `most` of 3 gives "abc" and the ellipsis. The rest is not scanned.
        if (characters++ == most) return std::string(text.substr(0, at)) + "\u2026";
    }
    return std::string(text);
}

int32_t string_to_long(const std::string& text) { return Value(text).asLong(); }
int64_t string_to_timestamp(const std::string& text) { return Value(text).asLongLong(); }
std::string long_to_string(int32_t number) { return std::to_string(number); }
std::string timestamp_to_string(int64_t timestamp) { return std::to_string(timestamp); }

std::vector<int32_t> getIntVectorFromString(std::string_view text, std::string_view separator) {
    return convert(string_split(text, separator), &Value::asInt);
}

std::vector<float> getFloatVectorFromString(std::string_view text, std::string_view separator) {
    return convert(string_split(text, separator), &Value::asFloat);
}

std::vector<double> getDoubleVectorFromString(std::string_view text, std::string_view separator) {
    return convert(string_split(text, separator), &Value::asDouble);
}

std::vector<std::string> getStringVectorFromString(std::string_view text, std::string_view separator) {
    return string_split(text, separator);
}

// These four scan by hand: std::regex is slow, and recurses once for every character of a match.
std::vector<int32_t> getIntVectorFromRegex(std::string_view text) {
    std::vector<int32_t> numbers;
    for (size_t start = 0, end = 0; (start = text.find_first_of(kDigits, end)) != text.npos;) {
        end = text.find_first_not_of(kDigits, start);
        // `end` is already set, so moving `start` back only adds the sign to the piece.
        if (start > 0 && text[start - 1] == '-') --start;
        numbers.push_back(Value(text.substr(start, end - start)).asInt());
    }
    return numbers;
}

std::vector<float> getFloatVectorFromRegex(std::string_view text) {
    // Cut at separators, "1.5" stays whole; a scan for digits would make 1 and 5 of it.
    return convert(splitAtAny(text, kNumberSeparators), &Value::asFloat);
}

std::vector<double> getDoubleVectorFromRegex(std::string_view text) {
    return convert(splitAtAny(text, kNumberSeparators), &Value::asDouble);
}

// The colon is no separator here, so "a:1|b:2" gives "a:1" and "b:2".
std::vector<std::string> getStringVectorFromRegex(std::string_view text) { return splitAtAny(text, "|^;"); }
