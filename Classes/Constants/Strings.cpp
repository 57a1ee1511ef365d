#include "Classes/Constants/Strings.h"

#include <algorithm>

#include "Classes/Plugin/Value.h"

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kNumberSeparators = "|^;:";

template <class T>
std::vector<T> convert(std::vector<std::string> pieces, T (Value::*as)() const) {
    std::vector<T> numbers;
    numbers.reserve(pieces.size());
    for (std::string& piece : pieces) numbers.push_back((Value(std::move(piece)).*as)());
    return numbers;
}

bool continuesCharacter(char byte) { return (static_cast<uint8_t>(byte) & 0xC0) == 0x80; }

}  // namespace

std::vector<std::string> string_split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    for (size_t end = 0; !separator.empty() && (end = text.find(separator)) != text.npos;) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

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
    string_trim_emoji(text);
    text->erase(text->find_last_not_of(kWhiteSpace) + 1);
    text->erase(0, text->find_first_not_of(kWhiteSpace));
}

void string_trim_emoji(std::string*) {}

size_t string_character_count(std::string_view text) {
    return static_cast<size_t>(std::ranges::count_if(text, [](char byte) { return !continuesCharacter(byte); }));
}

std::string string_truncate(const std::string& text, int32_t count) {
    size_t end = std::max(count, 0);
    while (end > 0 && end < text.size() && continuesCharacter(text[end])) --end;
    return text.substr(0, end);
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
        if (start > 0 && text[start - 1] == '-') --start;
        numbers.push_back(Value(text.substr(start, end - start)).asInt());
    }
    return numbers;
}

std::vector<float> getFloatVectorFromRegex(std::string_view text) {
    return convert(splitAtAny(text, kNumberSeparators), &Value::asFloat);
}

std::vector<double> getDoubleVectorFromRegex(std::string_view text) {
    return convert(splitAtAny(text, kNumberSeparators), &Value::asDouble);
}

std::vector<std::string> getStringVectorFromRegex(std::string_view text) { return splitAtAny(text, "|^;"); }

bool compareNames(std::string_view a, std::string_view b) {
    // Bytes count as signed, so that those of multi-byte characters come before every ASCII one.
    const auto lower = [](char c) { return static_cast<signed char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        if (lower(a[i]) != lower(b[i])) return lower(a[i]) < lower(b[i]);
        // The first position that decides wins, also where only the case differs.
        if (a[i] != b[i]) return isUpper(a[i]);
    }
    return a.size() < b.size();
}
