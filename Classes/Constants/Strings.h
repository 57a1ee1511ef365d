#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Two texts or integers, one after the other.
template <class First, class Second>
std::string string_concat(const First& first, const Second& second) {
    return fmt::format("{}{}", first, second);
}

/// Keeps empty pieces, so there is always at least one.
std::vector<std::string> string_split(std::string_view text, std::string_view separator);
/// Removes the emoji, then the white space at both ends.
void string_trim(std::string* text);
/// Removes the emoji: the pictographs and symbols of the emoji blocks, with what joins, varies or tags them. Other
/// text, and bytes that are no UTF-8, stay as they are.
void string_trim_emoji(std::string* text);
/// The characters of a UTF-8 text: its bytes that begin one.
size_t string_character_count(std::string_view text);
/// At most `count` bytes, ending on a whole character.
std::string string_truncate(const std::string& text, int32_t count);

/// The leading decimal number, or 0; the nearest limit if it does not fit.
int32_t string_to_long(const std::string& text);
int64_t string_to_timestamp(const std::string& text);
std::string long_to_string(int32_t number);
std::string timestamp_to_string(int64_t timestamp);

// Lists in text. The ...FromString functions keep empty pieces, so "" gives one element and "1|" gives 1 and 0.
std::vector<int32_t> getIntVectorFromString(std::string_view text, std::string_view separator);
std::vector<float> getFloatVectorFromString(std::string_view text, std::string_view separator);
std::vector<double> getDoubleVectorFromString(std::string_view text, std::string_view separator);
std::vector<std::string> getStringVectorFromString(std::string_view text, std::string_view separator);

/// Every run of digits, with its minus sign: "10-20" gives 10 and -20.
std::vector<int32_t> getIntVectorFromRegex(std::string_view text);
/// The non-empty pieces between any of | ^ ; and :
std::vector<float> getFloatVectorFromRegex(std::string_view text);
std::vector<double> getDoubleVectorFromRegex(std::string_view text);
/// The non-empty pieces between any of | ^ and ;
std::vector<std::string> getStringVectorFromRegex(std::string_view text);
/// The non-empty pieces between any of the given characters.
std::vector<std::string> splitAtAny(std::string_view text, std::string_view separators);
