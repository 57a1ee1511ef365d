/*
 * Answers questions about characters from HarfBuzz's Unicode tables and a few fixed ranges, and
 * works out which way each part of a paragraph runs. For the latter, directionLevels has classify
 * sort the characters into letters of either direction, numbers and neutrals, takes the first
 * letter's direction as the paragraph's base, lets resolve settle the neutrals and numbers against
 * it, and maps the result to levels 0, 1 and 2. The steps must run in this order, since each one
 * reads what the one before it left in the same list.
 */
#include "Engine/Text/Unicode.h"

#include <hb.h>

#include <algorithm>

namespace engine::unicode {
namespace {

constexpr char32_t kFirstMark = 0x300;
constexpr char32_t kFirstRightToLeft = 0x590;
constexpr char32_t kZeroWidthSpace = 0x200B;
constexpr char32_t kZeroWidthJoiner = 0x200D;

constexpr std::u32string_view kNeverStartLine =
    U"!%),.:;?]}…’”、。〉》」』】〕！％），．：；？］｝～ー々ゃゅょっャュョッ";
constexpr std::u32string_view kNeverEndLine = U"([{‘“〈《「『【〔（［｛";

bool isAmong(std::u32string_view set, char32_t character) { return set.find(character) != set.npos; }

/// Of a script that is written without spaces and may be broken anywhere.
bool isIdeographic(char32_t character) {
    constexpr std::pair<char32_t, char32_t> kRanges[] = {
        {0x2E80, 0x9FFF}, {0xF900, 0xFAFF}, {0xFF00, 0xFFEF}, {0x1F300, 0x1FAFF}, {0x20000, 0x3FFFF}};
    return std::ranges::any_of(kRanges,
                               [=](auto range) { return character >= range.first && character <= range.second; });
}

hb_unicode_general_category_t categoryOf(char32_t character) {
    return hb_unicode_general_category(hb_unicode_funcs_get_default(), character);
}

enum class Direction : uint8_t { Neutral, Left, Right, Number };

Direction directionOf(char32_t character) {
    // Digits are asked for first, because 0 to 9 belong to no single script and would otherwise
    // come out as Neutral.
    if (categoryOf(character) == HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER) return Direction::Number;
    const auto script = hb_script_t(scriptOf(character));
    if (!script) return Direction::Neutral;
    return hb_script_get_horizontal_direction(script) == HB_DIRECTION_RTL ? Direction::Right : Direction::Left;
}

/// Attached characters follow their base, and the separators inside a number and a percent sign after it join it.
std::vector<Direction> classify(std::u32string_view text) {
    std::vector<Direction> directions(text.size());
    std::ranges::transform(text, directions.begin(), directionOf);
    // Going forwards lets a direction pass along a chain: in "1.5%" the point becomes a Number
    // because 5 follows, and the percent sign then takes it from the 5. In "5." no digit follows,
    // so the point stays Neutral.
    for (size_t i = 1; i < text.size(); ++i) {
        const bool digitFollows = i + 1 < text.size() && directions[i + 1] == Direction::Number;
        const bool inNumber =
            directions[i - 1] == Direction::Number && (text[i] == '%' || (digitFollows && isAmong(U",.:/+-", text[i])));
        if (inNumber || isAttached(text[i])) directions[i] = directions[i - 1];
    }
    return directions;
}

/// Numbers after left-to-right text are part of it. Neutrals take the direction that surrounds them, or else `base`.
void resolve(std::vector<Direction>& directions, Direction base) {
    Direction lastLetter = base;
    Direction before = base;
    auto firstNeutral = directions.begin();
    for (auto at = directions.begin(); at != directions.end(); ++at) {
        if (*at == Direction::Neutral) continue;
        if (*at != Direction::Number) lastLetter = *at;
        // Also turns a number at the very start into Left when the base is Left, as lastLetter
        // begins as the base.
        if (lastLetter == Direction::Left) *at = Direction::Left;
        // A number that stays one counts here with the direction of the letter before it, so a
        // space between a right-to-left word and a number becomes Right. Between a right-to-left
        // and a left-to-right word the two sides differ and the space takes the base.
        std::fill(firstNeutral, at, before == lastLetter ? before : base);
        before = lastLetter;
        firstNeutral = at + 1;
    }
    std::fill(firstNeutral, directions.end(), base);
}

}  // namespace

bool isSpace(char32_t character) { return character == ' ' || character == 0x3000 || character == kZeroWidthSpace; }

bool isAttached(char32_t character) {
    if (character < kFirstMark) return false;
    const hb_unicode_general_category_t category = categoryOf(character);
    // The joiner is named by itself because its category is that of format characters, not of
    // marks.
    return character == kZeroWidthJoiner || category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

bool mayBreakBetween(char32_t before, char32_t after) {
    // The order of the tests matters. Spaces stay at the end of the line they follow, so "a  b"
    // can break only before the b; and after a space a break is allowed even before a character
    // that may not start a line otherwise.
    if (isSpace(after)) return false;
    if (isSpace(before)) return true;
    if (!isIdeographic(before) && !isIdeographic(after)) return false;
    return !isAmong(kNeverStartLine, after) && !isAmong(kNeverEndLine, before);
}

uint32_t scriptOf(char32_t character) {
    const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), character);
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN ? 0 : script;
}

std::vector<uint8_t> directionLevels(std::u32string_view paragraph) {
    std::vector<uint8_t> levels(paragraph.size(), 0);
    // Text wholly below the Hebrew block has nothing that runs right to left, so the tables need
    // not be asked. An empty paragraph ends here too.
    if (std::ranges::all_of(paragraph, [](char32_t character) { return character < kFirstRightToLeft; })) return levels;

    std::vector<Direction> directions = classify(paragraph);
    const auto firstLetter = std::ranges::find_if(
        directions, [](Direction direction) { return direction == Direction::Left || direction == Direction::Right; });
    const Direction base = firstLetter == directions.end() ? Direction::Left : *firstLetter;
    resolve(directions, base);
    // A number is still a Number only after a right-to-left letter, and lies one level deeper than
    // it: a Latin letter, a Hebrew letter and a 1 get 0, 1 and 2. Under a right-to-left base,
    // Latin letters get 2 as well.
    std::ranges::transform(directions, levels.begin(), [base](Direction direction) {
        if (direction == Direction::Right) return 1;
        return direction == Direction::Left && base == Direction::Left ? 0 : 2;
    });
    return levels;
}

}  // namespace engine::unicode
