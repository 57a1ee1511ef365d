/*
 * Reads the device clock and the server's time, and converts between timestamps and date texts.
 * Server time is the device clock plus the timeDiff of ServerClock. Dates that are parsed count as
 * UTC and give milliseconds, while the functions that write dates take seconds.
 */
#include "Classes/Constants/Time.h"

#include <cstdio>
#include <ctime>

#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Plugin/ServerClock.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"

namespace {

constexpr int32_t kFirstYear = 1900;

/// Fields beyond their range carry over: month 13 is January of the next year.
int64_t utcTimestamp(const std::vector<int32_t>& date, const std::vector<int32_t>& time = {0, 0, 0}) {
    std::tm fields{};
    // Subtracted in 64 bits, so that an extreme year is limited by num_to_int and does not
    // overflow.
    fields.tm_year = num_to_int(int64_t{date[0]} - kFirstYear);
    fields.tm_mon = num_to_int(int64_t{date[1]} - 1);
    fields.tm_mday = date[2];
    fields.tm_hour = time[0];
    fields.tm_min = time[1];
    fields.tm_sec = time[2];
    return saturatingMultiply(timegm(&fields), kMsPerSecond);
}

}  // namespace

int64_t client_timestamp() { return engine::Clock::nowMs(); }
int64_t client_timestamp_seconds() { return client_timestamp() / kMsPerSecond; }
int64_t server_timestamp() { return saturatingAdd(client_timestamp(), ServerClock::getInstance()->timeDiff); }
int64_t server_timestamp_seconds() { return server_timestamp() / kMsPerSecond; }
// Both parts are cut to seconds before the sum, so it can differ by one from
// server_timestamp_seconds: 1,900 ms with a timeDiff of 200 gives 1 here and 2 there.
int64_t server_second_by_device() {
    return saturatingAdd(client_timestamp_seconds(), ServerClock::getInstance()->timeDiff / kMsPerSecond);
}

int64_t date_to_timestamp(const std::string& yyyymmdd) {
    // In a text of under six characters, substr would start past the end and throw. Characters
    // after the eighth are ignored.
    if (yyyymmdd.size() < 8) return 0;
    const auto field = [&](size_t start, size_t length) { return string_to_long(yyyymmdd.substr(start, length)); };
    return utcTimestamp({field(0, 4), field(4, 2), field(6, 2)});
}

int64_t release_date_to_timestamp(const std::string& text) {
    const auto halves = string_split(text, " ");
    const auto date = getIntVectorFromString(halves[0], "-");
    auto time = getIntVectorFromString(halves.size() > 1 ? halves[1] : "", ":");
    // Pads or cuts the time to three fields: "10:30" becomes 10, 30, 0, and a missing time is
    // midnight.
    time.resize(3);
    return date.size() < 3 ? 0 : utcTimestamp(date, time);
}

std::string time_t_to_local_time(int64_t seconds) {
    const std::time_t time = seconds;
    std::tm fields{};
    localtime_r(&time, &fields);
    return fmt::format("{}-{}-{}", int64_t{fields.tm_year} + kFirstYear, fields.tm_mon + 1, fields.tm_mday);
}

std::string local_date_time_text(int64_t seconds) {
    const std::time_t time = seconds;
    std::tm fields{};
    localtime_r(&time, &fields);
    char date[64];
    char clock[64];
    std::snprintf(date, sizeof date, "%02d/%02d/%02d ", fields.tm_mon + 1, fields.tm_mday, fields.tm_year % 100);
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", fields.tm_hour, fields.tm_min, fields.tm_sec);
    return std::string(date) + clock;
}

std::string utc_time_text(int64_t seconds, const char* format) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    char text[80] = {};
    // strftime also gives 0 when the text and its closing null do not fit in the 80 bytes, so too
    // long a result comes back empty.
    if (!gmtime_r(&time, &utc) || std::strftime(text, sizeof(text), format, &utc) == 0) return "";
    return text;
}

// Logs the milliseconds of device time since `start_`. The cast matches %lld, as int64_t is plain
// long on some platforms.
StopWatch::~StopWatch() { engine::log("%s: %lld", name_.c_str(), static_cast<long long>(client_timestamp() - start_)); }
