#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

#include "Classes/Plugin/Value.h"

/// Any number as a 32-bit integer: rounded down, and the nearest limit if it does not fit.
template <class Number>
int32_t num_to_int(Number number) {
    if constexpr (std::is_floating_point_v<Number>) {
        return Value(std::floor(number)).asInt();
    } else if constexpr (std::is_signed_v<Number>) {
        // In the widest type of its sign: `long long` and `long` are apart even where they are the same width.
        return Value(static_cast<int64_t>(number)).asInt();
    } else {
        return Value(static_cast<uint64_t>(number)).asInt();
    }
}

/// Signed integers in full; any other number through num_to_int.
template <class Number>
std::string num_to_int_string(Number number) {
    if constexpr (std::is_integral_v<Number> && std::is_signed_v<Number>) {
        return std::to_string(number);
    } else {
        return std::to_string(num_to_int(number));
    }
}

// Arithmetic on numbers from the server, which may be anything: a result that does not fit is the nearest limit.
int64_t saturatingAdd(int64_t a, int64_t b);
int64_t saturatingSubtract(int64_t a, int64_t b);
int64_t saturatingMultiply(int64_t a, int64_t b);
/// Cut toward zero, like a cast, but defined for every number.
inline int32_t truncateToInt(double number) { return Value(number).asInt(); }
inline int64_t truncateToInt64(double number) { return Value(number).asLongLong(); }
/// Rounded up to a whole number, where a result that the arithmetic of doubles leaves a hair above one (1,500 x 1.1 is
/// 1,650.0000000000002) is that whole number.
double roundUpWhole(double number);
/// An amount with a percent bonus (a negative percent takes that share off), rounded up: 1,500 at 10 % is 1,650, and
/// 25 at -44 % is 14. Every amount that the game shows or sends with a bonus goes through this.
int64_t withPercentBonus(double amount, double percent);

/// 1234567 is "1,234,567".
std::string groupDigits(int64_t number);
/// 999, 1.00K, 123.4K, 2.14B.
std::string num_to_text(int64_t number);
/// 12.5, 12,345, 123.4K, 1.2B.
std::string money_to_text(double amount);
/// 1,234.50 and 1,234.
std::string num_to_english_text(double number);
/// 12,345, 123.45K, 1,234.56B.
std::string num_to_english_brief_text(int64_t count);

/// An estimate of another player's count that does not give the exact number away: scaled and rounded up, or at random.
int32_t num_to_approximate(int32_t count, float factor);
int32_t num_to_approximate(int32_t count);

/// The direction of a vector, from 0 to 360.
float getAngleInDegree(float x, float y);
