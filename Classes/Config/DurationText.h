#pragma once

#include <cstdint>
#include <string>

// Durations and countdowns, whose words of days, hours and minutes are texts.

/// A duration without its sign: 05:09, 01:05:09 or 2d 01:05:09.
std::string getTimeDiffDeviationString(int64_t seconds);
/// The time between the server's clock and `timestampMs`, as a countdown; "00:00:00" once it is past, if clamped.
std::string getTimestampDeviationString(int64_t timestampMs, bool clampAtZero);
/// A duration with hours even below one: 00:05:09.
std::string getTimeDiffDeviationString_1(int64_t seconds);
/// A duration with unpadded numbers below one day: 1:5:9, 5:9 or 9.
std::string getTimeDiffDeviationString_2(int64_t seconds);
/// How long ago (or ahead) a time in seconds is, in whole minutes, hours or days; under a minute reads as one.
std::string ui_get_time_interval_string(int64_t seconds);
bool ui_time_interval_is_different(int64_t first, int64_t second);
