/*
 * Does arithmetic that stops at the limits of int64_t, and turns numbers into short texts and
 * rough estimates. The abbreviating functions share scaleOf for the unit and hundredthsOf for the
 * decimals, which are cut off, not rounded: 123,456 in thousands leaves 456, and so 45. Commas
 * come from grouped.
 */
#include "Classes/Constants/Numbers.h"

#include <algorithm>

#include <fmt/format.h>

#include "Engine/Core/Geometry.h"
#include "Engine/Core/Random.h"

namespace {

struct Scale {
    uint64_t unit = 1;
    char suffix = ' ';
};

constexpr Scale kThousands{1'000, 'K'}, kMillions{1'000'000, 'M'}, kBillions{1'000'000'000, 'B'};
constexpr int64_t kFirstAbbreviatedAmount = 100'000;
constexpr int32_t kSmallestEstimate = 10;

Scale scaleOf(uint64_t magnitude) {
    return magnitude >= kBillions.unit ? kBillions : magnitude >= kMillions.unit ? kMillions : kThousands;
}

uint64_t hundredthsOf(uint64_t magnitude, Scale scale) { return magnitude % scale.unit / (scale.unit / 100); }

// Goes from the right, so that a new comma does not move the places still to come. Stopping at
// `first` keeps "-123" from becoming "-,123".
std::string grouped(std::string digits) {
    const ptrdiff_t first = digits.starts_with('-') ? 1 : 0;
    for (ptrdiff_t place = std::ssize(digits) - 3; place > first; place -= 3) digits.insert(place, 1, ',');
    return digits;
}

}  // namespace

// A sum overflows only if both numbers have the same sign, so the sign of `a` tells which limit
// was passed.
int64_t saturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? (a < 0 ? INT64_MIN : INT64_MAX) : sum;
}

// Overflows only if the signs differ, and then on the side of `a`.
int64_t saturatingSubtract(int64_t a, int64_t b) {
    int64_t difference = 0;
    return __builtin_sub_overflow(a, b, &difference) ? (a < 0 ? INT64_MIN : INT64_MAX) : difference;
}

int64_t saturatingMultiply(int64_t a, int64_t b) {
    int64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? ((a < 0) != (b < 0) ? INT64_MIN : INT64_MAX) : product;
}

std::string groupDigits(int64_t number) { return grouped(std::to_string(number)); }

double roundUpWhole(double number) {
    // The error of a few operations on doubles, relative to the number; far below any share that a percent makes.
    constexpr double kRelativeError = 1e-9;
    if (!std::isfinite(number)) return number;
    const double nearest = std::round(number);
    // The tolerance grows with the number but is never below 1e-9, so results near zero are caught
    // too.
    return std::abs(number - nearest) <= kRelativeError * std::max(1.0, std::abs(number)) ? nearest : std::ceil(number);
}

int64_t withPercentBonus(double amount, double percent) {
    return truncateToInt64(roundUpWhole(amount * (100 + percent) / 100));
}

std::string num_to_text(int64_t number) {
    // Negated as unsigned, since INT64_MIN has no positive counterpart in int64_t.
    const uint64_t magnitude = number < 0 ? 0 - static_cast<uint64_t>(number) : number;
    if (magnitude < kThousands.unit) return std::to_string(number);
    const Scale scale = scaleOf(magnitude);
    std::string text = fmt::format("{}.{:02}", magnitude / scale.unit, hundredthsOf(magnitude, scale));
    // Keeps five characters: "123.45" becomes "123.4", while "12.34" stays whole. Billions are
    // left out because their whole part can pass three digits, and "1234.56" would end as "1234.".
    if (scale.unit != kBillions.unit) text = text.substr(0, 5);
    return fmt::format("{}{}{}", number < 0 ? "-" : "", text, scale.suffix);
}

std::string money_to_text(double amount) {
    if (amount < 0) return "-" + money_to_text(-amount);
    const int64_t whole = truncateToInt64(amount);
    if (whole >= kFirstAbbreviatedAmount) {
        const Scale scale = scaleOf(whole);
        return fmt::format("{}.{}{}", num_to_text(whole / scale.unit), hundredthsOf(whole, scale) / 10, scale.suffix);
    }
    if (whole >= 1000) return groupDigits(whole);

    const double fraction = amount - whole;
    // The third decimal rounds the cents, which can reach 100: 0.999 gives 99 + 1, and the next
    // line carries that into the whole part as "1".
    const int32_t cents = num_to_int(fraction * 100) + (num_to_int(fraction * 1000) % 10 >= 5 ? 1 : 0);
    if (cents % 100 == 0) return std::to_string(whole + cents / 100);
    return cents % 10 == 0 ? fmt::format("{}.{}", whole, cents / 10) : fmt::format("{}.{:02}", whole, cents);
}

std::string num_to_english_text(double number) {
    if (!std::isfinite(number)) return "0";
    const std::string text = fmt::format("{:.2f}", number);
    const size_t point = text.find('.');
    return grouped(text.substr(0, point)) + (text.ends_with(".00") ? "" : text.substr(point));
}

std::string num_to_english_brief_text(int64_t count) {
    // Negative counts also end here, in full, so scaleOf gets only positive ones.
    if (count < kFirstAbbreviatedAmount) return groupDigits(count);
    const Scale scale = scaleOf(count);
    return fmt::format("{}.{:02}{}", groupDigits(count / scale.unit), hundredthsOf(count, scale), scale.suffix);
}

int32_t num_to_approximate(int32_t count, float factor) {
    if (count <= kSmallestEstimate) return count > 0 ? kSmallestEstimate : 0;
    const float unit = count < 100 ? 1 : count < 1'000 ? 10 : count < 10'000 ? 100 : 1'000;
    // Rounds up to a whole unit: 1,234 with a factor of 1.1 is about 13.57 hundreds and gives
    // 1,400.
    return truncateToInt(std::ceil(static_cast<float>(count) * factor / unit) * unit);
}

int32_t num_to_approximate(int32_t count) {
    if (count <= kSmallestEstimate) return count > 0 ? kSmallestEstimate : 0;
    constexpr int32_t kMostUnits = 11;
    const int32_t unit = count < 100 ? 10 : count < 1'000 ? 100 : 1'000;
    // The integer division comes first, so 57 counts as 5 tens. Each call draws a new random
    // number, so the tests below and the result do not share one.
    const auto draw = [&] { return count / unit * (0.8 + 0.4 * engine::Random::real()); };
    if (count < 10'000) {
        if (draw() <= kMostUnits && draw() < 1) return unit;
        if (draw() > kMostUnits) return kMostUnits * unit;
    }
    return truncateToInt(draw() * unit);
}

float getAngleInDegree(float x, float y) {
    const float degrees = engine::toDegrees(std::atan2(y, x));
    // atan2 gives -180 to 180, so the vector (0, -1), at -90, becomes 270.
    return degrees < 0 ? degrees + 360 : degrees;
}
