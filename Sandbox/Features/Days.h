#pragma once

#include <cstdint>
#include <ctime>

#include "Sandbox/Context.h"

// What the features that count by days share: a day as the server writes it.
namespace sandbox {

/// The day of `now` as 20240301, in UTC.
inline int64_t dateOf(int64_t now) {
    const time_t seconds = now / kSecondMs;
    std::tm day{};
    gmtime_r(&seconds, &day);
    return (day.tm_year + 1900) * 10000 + (day.tm_mon + 1) * 100 + day.tm_mday;
}

}  // namespace sandbox
