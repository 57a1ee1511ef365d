#include "Sandbox/Text.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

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

struct Decomposition {
    char32_t character;
    char32_t first;
    /// 0 where it decomposes to one character.
    char32_t second;
    /// Whether the two compose to it again: false for those that composition leaves out.
    bool composes;
};

struct MarkClass {
    char32_t first;
    char32_t last;
    uint8_t value;
};

#include "Sandbox/Text_Forms.inc"

// The syllables of Hangul, which decompose into their letters and compose again by rule.
constexpr char32_t kSyllables = 0xAC00;
constexpr char32_t kLeading = 0x1100;
constexpr char32_t kVowels = 0x1161;
constexpr char32_t kTrailing = 0x11A7;
constexpr char32_t kVowelCount = 21;
constexpr char32_t kTrailingCount = 28;
constexpr char32_t kSyllableCount = 19 * kVowelCount * kTrailingCount;

/// The class of a mark that stands on a character, by which marks are ordered; 0 for a character that stands alone.
uint8_t markClassOf(char32_t character) {
    const auto* found = std::ranges::upper_bound(kMarkClasses, character, {}, &MarkClass::first);
    if (found == std::begin(kMarkClasses) || character > std::prev(found)->last) return 0;
    return std::prev(found)->value;
}

void decompose(char32_t character, std::u32string& into) {
    if (character >= kSyllables && character < kSyllables + kSyllableCount) {
        const char32_t index = character - kSyllables;
        into += kLeading + index / (kVowelCount * kTrailingCount);
        into += kVowels + index % (kVowelCount * kTrailingCount) / kTrailingCount;
        if (index % kTrailingCount != 0) into += kTrailing + index % kTrailingCount;
        return;
    }
    const auto* found = std::ranges::lower_bound(kDecompositions, character, {}, &Decomposition::character);
    if (found == std::end(kDecompositions) || found->character != character) return void(into += character);
    decompose(found->first, into);
    if (found->second != 0) decompose(found->second, into);
}

/// What the two compose to, if anything.
std::optional<char32_t> composition(char32_t first, char32_t second) {
    static const std::map<std::pair<char32_t, char32_t>, char32_t> kCompositions = [] {
        std::map<std::pair<char32_t, char32_t>, char32_t> compositions;
        for (const Decomposition& entry : kDecompositions) {
            if (entry.composes) compositions.emplace(std::pair(entry.first, entry.second), entry.character);
        }
        return compositions;
    }();
    if (first >= kLeading && first < kLeading + 19 && second >= kVowels && second < kVowels + kVowelCount)
        return kSyllables + ((first - kLeading) * kVowelCount + second - kVowels) * kTrailingCount;
    if (first >= kSyllables && first < kSyllables + kSyllableCount && (first - kSyllables) % kTrailingCount == 0 &&
        second > kTrailing && second < kTrailing + kTrailingCount)
        return first + (second - kTrailing);
    const auto found = kCompositions.find({first, second});
    if (found == kCompositions.end()) return std::nullopt;
    return found->second;
}

void appendUtf8(char32_t character, std::string& into) {
    if (character < 0x80) return void(into += static_cast<char>(character));
    if (character < 0x800) {
        into += static_cast<char>(0xC0 | (character >> 6));
    } else if (character < 0x10000) {
        into += static_cast<char>(0xE0 | (character >> 12));
        into += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    } else {
        into += static_cast<char>(0xF0 | (character >> 18));
        into += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        into += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    }
    into += static_cast<char>(0x80 | (character & 0x3F));
}

/// Each character decomposed whole, and the marks that stand on one character in the order of their classes: two
/// spellings of them read alike. Nothing for a text that is no UTF-8.
std::optional<std::u32string> decomposedCharacters(std::string_view text) {
    std::u32string characters;
    for (size_t at = 0; at < text.size();) {
        const std::optional<char32_t> character = nextCharacter(text, at);
        if (!character) return std::nullopt;
        decompose(*character, characters);
    }
    for (size_t at = 1; at < characters.size(); ++at) {
        for (size_t back = at; back > 0; --back) {
            const uint8_t mark = markClassOf(characters[back]);
            const uint8_t before = markClassOf(characters[back - 1]);
            if (mark == 0 || before <= mark) break;
            std::swap(characters[back], characters[back - 1]);
        }
    }
    return characters;
}

bool isAscii(std::string_view text) {
    return std::ranges::all_of(text, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

}  // namespace

std::string decomposed(std::string_view text) {
    if (isAscii(text)) return std::string(text);
    const std::optional<std::u32string> characters = decomposedCharacters(text);
    if (!characters) return std::string(text);
    std::string bytes;
    for (const char32_t character : *characters) appendUtf8(character, bytes);
    return bytes;
}

std::string composed(std::string_view text) {
    // Plain ASCII is its own form, as most names are.
    if (isAscii(text)) return std::string(text);
    const std::optional<std::u32string> decomposedText = decomposedCharacters(text);
    if (!decomposedText) return std::string(text);
    const std::u32string& characters = *decomposedText;
    // Each mark composes with the last character that stands alone, unless a mark of its class or one that stands
    // alone comes between.
    std::u32string result;
    std::optional<size_t> starter;
    uint8_t lastClass = 0;
    for (const char32_t character : characters) {
        const uint8_t mark = markClassOf(character);
        const bool blocked = starter && *starter + 1 < result.size() && (lastClass == 0 || lastClass >= mark);
        if (starter && !blocked) {
            if (const std::optional<char32_t> both = composition(result[*starter], character)) {
                result[*starter] = *both;
                continue;
            }
        }
        if (mark == 0) starter = result.size();
        lastClass = mark;
        result += character;
    }
    std::string bytes;
    for (const char32_t character : result) appendUtf8(character, bytes);
    return bytes;
}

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
