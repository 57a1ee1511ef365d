#pragma once

#include <cstdint>
#include <string>

inline constexpr int64_t kMsPerSecond = 1000;
inline constexpr int64_t kSecondsPerMinute = 60;
inline constexpr int64_t kSecondsPerHour = 3600;
inline constexpr int64_t kSecondsPerDay = 86400;
/// After an absence of the app this long, in milliseconds, the session does not simply go on.
inline constexpr int64_t kLongAbsenceMs = 300'000;

/// The device's clock, in milliseconds since 1970.
int64_t client_timestamp();
int64_t client_timestamp_seconds();
/// The server's clock now, in milliseconds: the device's clock plus the difference that the last reply showed.
int64_t server_timestamp();
int64_t server_timestamp_seconds();
/// The server's second as the device's whole second plus the whole seconds of the difference: it turns with the
/// device's second, so that two readings within one second of the device are the same.
int64_t server_second_by_device();

/// Midnight UTC of a date written as 20240301, in milliseconds; 0 if the text is too short.
int64_t date_to_timestamp(const std::string& yyyymmdd);
/// "2024-03-01" or "2024-03-01 12:00:00" as UTC, in milliseconds; 0 if the date is not whole.
int64_t release_date_to_timestamp(const std::string& text);
/// The local date, as 2024-3-5.
std::string time_t_to_local_time(int64_t seconds);
/// The local date and time of a list's row, as 03/05/24 14:07:09 (month, day, year of the century).
std::string local_date_time_text(int64_t seconds);

/// The UTC date and time in a strftime() format, at most 80 characters; empty when it cannot be written.
std::string utc_time_text(int64_t seconds, const char* format);

/// Logs how many milliseconds it lived.
class StopWatch {
public:
    explicit StopWatch(std::string name) : name_(std::move(name)) {}
    ~StopWatch();

private:
    std::string name_;
    int64_t start_ = client_timestamp();
};
