#pragma once

#include <cstdint>
#include <string>

// The one written form of amounts, counts, dates and names, the same in every language and without a table.

/// 1234567 as "1,234,567", -1000 as "-1,000".
std::string toThousandSeparatorString(int32_t number);
std::string toThousandSeparatorString(long number);
std::string toThousandSeparatorString(long long number);
/// The grouped whole part, then at most two truncated decimals: 1234.5 as "1,234.50", 12.0 as "12".
std::string toThousandSeparatorString(float number);
std::string toThousandSeparatorString(double number);
/// "1,234" as 1234; 0 when it starts with no number.
int32_t fromThousandSeparatorString(const std::string& text);
/// The same in 64 bits, held at the ends of the range instead of overflowing: a count typed into a box of 15 digits.
int64_t fromThousandSeparatorString64(const std::string& text);
/// "99+" from 100 on.
std::string to99PlusString(int32_t count);
std::string filterStringRemainNumbers(const std::string& text);
/// The number of UTF-8 characters.
int32_t calcCharCount(const char* text);
/// The digits that begin at character `start`; 0 when there are none.
int32_t getNumInStr(const char* text, int32_t start);

/// The fill of a progress bar of three stages that end at a < b < c.
float caculatePercent(int64_t value, int64_t a, int64_t b, int64_t c);
/// 0 below a, 1 below b, 2 below c, else 3.
int32_t getEventPhrase(int64_t value, int64_t a, int64_t b, int64_t c);

/// How far a span of time has run, in whole percent: (now - start) x 100 / (end - start), in integers; 0 for a span of
/// no length. Past its end it goes beyond 100.
int32_t elapsedPercent(int64_t now, int64_t start, int64_t end);

/// A player's or alliance's name behind its alliance's tag, "(TAG)name"; the name alone without a tag.
std::string taggedName(const std::string& tag, const std::string& name);

/// The picture file of a custom head that the server names, "NAME.png"; nothing for an empty name or one that could
/// leave the picture folder ("/", "\\", "..").
std::string customHeadFileName(const std::string& name);

/// Local date and time, as 2019.3.7 08:05 and 2019.3.7 08:05:09.
std::string getTimeDateString_minutes(int64_t seconds);
std::string getTimeDateString_seconds(int64_t seconds);
/// A mail's local date and time of day as its reader shows them, 03/07/19 and 08:05:09.
std::string getMailDateString(int64_t seconds);
std::string getMailTimeString(int64_t seconds);

namespace game::ui {
/// \' as '.
std::string removeEscapeChars(const std::string& text);
/// The order of names: letters ignoring case, upper before lower of one letter, the shorter first.
bool compareNames(const std::string& a, const std::string& b);
/// The text with its ASCII letters in lower case, as a search compares names.
std::string lowered(std::string text);
}  // namespace game::ui
