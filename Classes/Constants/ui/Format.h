#pragma once

#include <cstdint>
#include <string>

#include "Classes/Config/DurationText.h"

namespace engine {
class Widget;
}

// The one written form of amounts, counts, countdowns and dates, the same in every language.

/// 1234567 as "1,234,567", -1000 as "-1,000".
std::string toThousandSeparatorString(int32_t number);
std::string toThousandSeparatorString(long number);
std::string toThousandSeparatorString(long long number);
/// The grouped whole part, then at most two truncated decimals: 1234.5 as "1,234.50", 12.0 as "12".
std::string toThousandSeparatorString(float number);
std::string toThousandSeparatorString(double number);
/// "1,234" as 1234; 0 when it starts with no number.
int32_t fromThousandSeparatorString(const std::string& text);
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

/// The time between the server's clock and `timestampMs`, as a countdown; "00:00:00" once it is past, if clamped.
std::string getTimestampDeviationString(int64_t timestampMs, bool clampAtZero);
/// A duration with hours even below one: 00:05:09.
std::string getTimeDiffDeviationString_1(int64_t seconds);
/// A duration with unpadded numbers below one day: 1:5:9, 5:9 or 9.
std::string getTimeDiffDeviationString_2(int64_t seconds);
/// Local date and time, as 2019.3.7 08:05 and 2019.3.7 08:05:09.
std::string getTimeDateString_minutes(int64_t seconds);
std::string getTimeDateString_seconds(int64_t seconds);
/// How long ago (or ahead) a time in seconds is, in whole minutes, hours or days; under a minute reads as one.
std::string ui_get_time_interval_string(int64_t seconds);
bool ui_time_interval_is_different(int64_t first, int64_t second);
bool ui_time_interval_is_different(int64_t seconds, const engine::Widget* widget);
