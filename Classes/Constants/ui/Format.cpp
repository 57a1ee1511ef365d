/*
 * Turns numbers, durations and points in time into the short texts shown on screen, and reads a
 * few numbers back out of text. Durations are split by spanOf() into days, hours, minutes and
 * seconds, and the callers differ only in how they pad and join these parts. Countdowns and "how
 * long ago" texts measure against the server's clock, whereas full dates are written in the
 * device's time zone. The words around the numbers come from language keys through tr().
 */
#include "Classes/Constants/ui/Format.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

#include <fmt/format.h>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Plugin/ServerClock.h"

namespace {

constexpr char kDayWord[] = "900600";
constexpr char kMinutesAgo[] = "901200";
constexpr char kHoursAgo[] = "901201";
constexpr char kDaysAgo[] = "901202";

struct Span {
    int64_t days = 0;
    int64_t hours = 0;
    int64_t minutes = 0;
    int64_t seconds = 0;
};

// The sign is dropped, so a time ahead and a time past give the same parts. The negation goes
// through saturatingSubtract() because the lowest int64_t has no positive counterpart. For
// example, 93784 seconds give 1 day, 2 hours, 3 minutes and 4 seconds.
Span spanOf(int64_t seconds) {
    const int64_t total = seconds < 0 ? saturatingSubtract(0, seconds) : seconds;
    return {total / kSecondsPerDay, total % kSecondsPerDay / kSecondsPerHour,
            total % kSecondsPerHour / kSecondsPerMinute, total % kSecondsPerMinute};
}

std::string withDays(const Span& span) {
    return fmt::format("{}{} {:02}:{:02}:{:02}", span.days, tr(kDayWord), span.hours, span.minutes, span.seconds);
}

std::string localDate(int64_t seconds, bool withSeconds) {
    VERIFY(seconds > 0);
    const auto time = static_cast<std::time_t>(seconds);
    // localtime_r() fills a local struct instead of the shared one of localtime(), and it counts
    // years from 1900 and months from 0, hence the two additions below.
    std::tm local{};
    localtime_r(&time, &local);
    std::string text = fmt::format("{}.{}.{} {:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                   local.tm_hour, local.tm_min);
    if (withSeconds) text += fmt::format(":{:02}", local.tm_sec);
    return text;
}

// Only the first "{0}" is filled, as the interval texts hold one.
std::string withCount(const char* key, int64_t count) {
    std::string text = tr(key);
    if (const size_t at = text.find("{0}"); at != text.npos) text.replace(at, 3, std::to_string(count));
    return text;
}

}  // namespace

std::string toThousandSeparatorString(int32_t number) { return groupDigits(number); }
std::string toThousandSeparatorString(long number) { return groupDigits(number); }
std::string toThousandSeparatorString(long long number) { return groupDigits(number); }
std::string toThousandSeparatorString(float number) { return toThousandSeparatorString(static_cast<double>(number)); }

std::string toThousandSeparatorString(double number) {
    // The sign is taken off first because floor() rounds down: -1.5 would otherwise split into -2
    // and 0.5 instead of 1 and 0.5.
    if (number < 0) return "-" + toThousandSeparatorString(-number);
    const double whole = std::floor(number);
    std::string text = groupDigits(truncateToInt64(whole));
    const double hundredths = (number - whole) * 100;
    if (hundredths == 0) return text;
    // Below ten hundredths the extra zero keeps the place: 2.0625 has 6.25 hundredths and reads
    // "2.06". A remainder under one hundredth still prints ".00", as only an exact whole number
    // drops its decimals.
    return text + (hundredths >= 10 ? "." : ".0") + std::to_string(truncateToInt64(std::floor(hundredths)));
}

int32_t fromThousandSeparatorString(const std::string& text) {
    std::string digits;
    for (const char c : text) {
        if (c != ',') digits += c;
    }
    // atoi() stops at the first character that cannot continue the number, so "1,234.50" gives
    // 1234.
    return std::atoi(digits.c_str());
}

std::string to99PlusString(int32_t count) { return count < 100 ? std::to_string(count) : "99+"; }

// Signs, points and separators go too, so "-1,234.5" becomes "12345".
std::string filterStringRemainNumbers(const std::string& text) {
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9') digits += c;
    }
    return digits;
}

int32_t calcCharCount(const char* text) {
    int32_t count = 0;
    for (const char* c = text; c && *c; ++c) {
        // In UTF-8 every byte after the first of a character has the form 10xxxxxx, so counting
        // the other bytes counts characters. A null text counts as 0.
        if ((static_cast<unsigned char>(*c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

int32_t getNumInStr(const char* text, int32_t start) {
    if (!text || start < 0) return 0;
    // Find the byte where character `start` begins.
    const char* c = text;
    for (int32_t index = 0; *c; ++c) {
        if ((static_cast<unsigned char>(*c) & 0xC0) == 0x80) continue;
        // If the text has fewer characters than `start`, the loop ends at the terminator, and the
        // digit loop below then reads nothing and yields 0.
        if (index++ == start) break;
    }
    int64_t number = 0;
    // Stopping once the value reaches INT32_MAX keeps the 64-bit sum from overflowing on a long
    // run of digits; the result is then capped at INT32_MAX.
    for (; *c >= '0' && *c <= '9' && number < INT32_MAX; ++c) number = number * 10 + (*c - '0');
    return static_cast<int32_t>(std::min<int64_t>(number, INT32_MAX));
}

// Each stage fills one third of the bar, whatever its length. With bounds 10, 20 and 40, a value
// of 30 is halfway through the last stage and gives about 0.83.
float caculatePercent(int64_t value, int64_t a, int64_t b, int64_t c) {
    const auto v = static_cast<float>(value);
    const auto fa = static_cast<float>(a), fb = static_cast<float>(b), fc = static_cast<float>(c);
    if (value < a) return v / fa / 3;
    if (value < b) return (v - fa) / (fb - fa) / 3 + 0.33333334f;
    if (value < c) return (v - fb) / (fc - fb) / 3 + 0.6666667f;
    return 1.0f;
}

// The bounds are exclusive at the top, as in caculatePercent(), so a value equal to a already
// counts as 1 and the number matches the third of the bar being filled.
int32_t getEventPhrase(int64_t value, int64_t a, int64_t b, int64_t c) {
    if (value < a) return 0;
    if (value < b) return 1;
    if (value < c) return 2;
    return 3;
}

std::string getTimestampDeviationString(int64_t timestampMs, bool clampAtZero) {
    const int64_t now = server_timestamp();
    if (clampAtZero && now >= timestampMs) return "00:00:00";
    const auto distance = static_cast<float>(std::llabs(saturatingSubtract(timestampMs, now)));
    // Rounding up keeps a started second on display: 1500 ms left count as 2 seconds, and zero
    // appears only when no time is left. Without clamping, a past time counts upwards again.
    return getTimeDiffDeviationString(static_cast<int64_t>(std::ceil(distance / 1000)));
}

std::string getTimeDiffDeviationString_1(int64_t seconds) {
    const Span span = spanOf(seconds);
    if (span.days >= 1) return withDays(span);
    return fmt::format("{:02}:{:02}:{:02}", span.hours, span.minutes, span.seconds);
}

// From one day on, the padded form with the day word takes over; below it, leading units that are
// zero are left out, so 3909 seconds read "1:5:9".
std::string getTimeDiffDeviationString_2(int64_t seconds) {
    const Span span = spanOf(seconds);
    if (span.days >= 1) return withDays(span);
    if (span.hours >= 1) return fmt::format("{}:{}:{}", span.hours, span.minutes, span.seconds);
    if (span.minutes >= 1) return fmt::format("{}:{}", span.minutes, span.seconds);
    return std::to_string(span.seconds);
}

std::string getTimeDateString_minutes(int64_t seconds) { return localDate(seconds, false); }
std::string getTimeDateString_seconds(int64_t seconds) { return localDate(seconds, true); }

std::string ui_get_time_interval_string(int64_t seconds) {
    if (seconds <= 0) return {};
    const int64_t now = saturatingAdd(client_timestamp_seconds(), ServerClock::getInstance()->timeDiff / kMsPerSecond);
    const int64_t distance = std::llabs(saturatingSubtract(now, seconds));
    if (distance >= kSecondsPerDay) return withCount(kDaysAgo, distance / kSecondsPerDay);
    if (distance >= kSecondsPerHour) return withCount(kHoursAgo, distance / kSecondsPerHour);
    // Division drops the started unit, so 7300 seconds read as 2 hours; the floor of 1 keeps
    // anything under a minute from reading as 0.
    return withCount(kMinutesAgo, std::max<int64_t>(1, distance / kSecondsPerMinute));
}

// Compares the texts, not the times: 30 and 90 seconds ago both read as one minute and so do not
// differ.
bool ui_time_interval_is_different(int64_t first, int64_t second) {
    return ui_get_time_interval_string(first) != ui_get_time_interval_string(second);
}

bool ui_time_interval_is_different(int64_t, const engine::Widget*) { return false; }
