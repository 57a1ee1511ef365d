#include "Classes/Config/DurationText.h"

#include <fmt/format.h>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"

std::string getTimeDiffDeviationString(int64_t seconds) {
    const int64_t total = seconds < 0 ? saturatingSubtract(0, seconds) : seconds;
    std::string text =
        fmt::format("{:02}:{:02}", total % kSecondsPerHour / kSecondsPerMinute, total % kSecondsPerMinute);
    if (total >= kSecondsPerHour) text = fmt::format("{:02}:{}", total % kSecondsPerDay / kSecondsPerHour, text);
    if (total >= kSecondsPerDay) text = fmt::format("{}{} {}", total / kSecondsPerDay, tr("900600"), text);
    return text;
}
