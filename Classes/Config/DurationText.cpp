/*
 * Turns seconds into countdowns and "how long ago" texts. The countdown forms ignore the sign and
 * differ in padding and in which leading units they show. The interval form keeps one unit and
 * puts its count into a translated text. Times on the clock are first made into a distance from
 * the server's time, read directly or as the client's clock plus a stored difference.
 */
#include "Classes/Config/DurationText.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "Classes/Config/LanguageConfig.h"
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

Span spanOf(int64_t seconds) {
    const int64_t total = seconds < 0 ? saturatingSubtract(0, seconds) : seconds;
    // Each unit is what the larger ones leave over: 93909 seconds are 1 day, 2 hours, 5 minutes
    // and 9 seconds.
    return {total / kSecondsPerDay, total % kSecondsPerDay / kSecondsPerHour,
            total % kSecondsPerHour / kSecondsPerMinute, total % kSecondsPerMinute};
}

std::string withDays(const Span& span) {
    return fmt::format("{}{} {:02}:{:02}:{:02}", span.days, tr(kDayWord), span.hours, span.minutes, span.seconds);
}

// Only the first "{0}" is filled, as the interval texts hold one.
std::string withCount(const char* key, int64_t count) {
    std::string text = tr(key);
    if (const size_t at = text.find("{0}"); at != text.npos) text.replace(at, 3, std::to_string(count));
    return text;
}

}  // namespace

std::string getTimeDiffDeviationString(int64_t seconds) {
    const int64_t total = seconds < 0 ? saturatingSubtract(0, seconds) : seconds;
    std::string text =
        fmt::format("{:02}:{:02}", total % kSecondsPerHour / kSecondsPerMinute, total % kSecondsPerMinute);
    // The text grows leftwards. Both checks use the whole duration, not a remainder, so exactly
    // two days still get their "00" hours before the day count is added.
    if (total >= kSecondsPerHour) text = fmt::format("{:02}:{}", total % kSecondsPerDay / kSecondsPerHour, text);
    if (total >= kSecondsPerDay) text = fmt::format("{}{} {}", total / kSecondsPerDay, tr(kDayWord), text);
    return text;
}

std::string getTimestampDeviationString(int64_t timestampMs, bool clampAtZero) {
    const int64_t now = server_timestamp();
    // Unclamped, a past time shows how long ago it was, since the distance below has no sign.
    if (clampAtZero && now >= timestampMs) return "00:00:00";
    // The distance is counted in single precision, as every countdown of the game reads it, and a started second
    // counts whole.
    const auto distance = static_cast<float>(std::llabs(saturatingSubtract(timestampMs, now)));
    // Rounding up makes 1001 ms read as 00:02, and the last second shows 00:01 until the time is
    // reached.
    return getTimeDiffDeviationString(static_cast<int64_t>(std::ceil(distance / 1000)));
}

std::string getTimeDiffDeviationString_1(int64_t seconds) {
    const Span span = spanOf(seconds);
    if (span.days >= 1) return withDays(span);
    return fmt::format("{:02}:{:02}:{:02}", span.hours, span.minutes, span.seconds);
}

std::string getTimeDiffDeviationString_2(int64_t seconds) {
    const Span span = spanOf(seconds);
    if (span.days >= 1) return withDays(span);
    if (span.hours >= 1) return fmt::format("{}:{}:{}", span.hours, span.minutes, span.seconds);
    if (span.minutes >= 1) return fmt::format("{}:{}", span.minutes, span.seconds);
    return std::to_string(span.seconds);
}

std::string ui_get_time_interval_string(int64_t seconds) {
    // Zero or less stands for no time and gives an empty text.
    if (seconds <= 0) return {};
    const int64_t now = saturatingAdd(client_timestamp_seconds(), ServerClock::getInstance()->timeDiff / kMsPerSecond);
    const int64_t distance = std::llabs(saturatingSubtract(now, seconds));
    // The rest below the chosen unit is dropped: 7199 seconds read as 1 hour.
    if (distance >= kSecondsPerDay) return withCount(kDaysAgo, distance / kSecondsPerDay);
    if (distance >= kSecondsPerHour) return withCount(kHoursAgo, distance / kSecondsPerHour);
    return withCount(kMinutesAgo, std::max<int64_t>(1, distance / kSecondsPerMinute));
}

// Compares the finished texts: times 70 and 100 seconds ago both read as one minute, so they do
// not differ.
bool ui_time_interval_is_different(int64_t first, int64_t second) {
    return ui_get_time_interval_string(first) != ui_get_time_interval_string(second);
}
