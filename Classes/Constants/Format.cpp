/*
 * Turns numbers, times and names into the text that the player sees, and typed or stored text back
 * into numbers. The functions keep no state, and results depend on the arguments, apart from the
 * dates, which also follow the device's time zone. The integer and floating-point overloads end in
 * groupDigits, and the long dates share localDate. Text is handled byte by byte, so the functions
 * that count characters must recognise UTF-8 sequences themselves.
 */
#include "Classes/Constants/Format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

#include <fmt/format.h>

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"

namespace {

// localtime_r fills the caller's struct, where localtime would share one static buffer between
// threads.
std::tm localFields(int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

std::string localDate(int64_t seconds, bool withSeconds) {
    // Logs a time of zero or less but carries on, so the caller still gets a date.
    VERIFY(seconds > 0);
    const std::tm local = localFields(seconds);
    // tm_year counts from 1900 and tm_mon from 0: 119 and 2 are written as 2019 and 3.
    std::string text = fmt::format("{}.{}.{} {:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                   local.tm_hour, local.tm_min);
    if (withSeconds) text += fmt::format(":{:02}", local.tm_sec);
    return text;
}

}  // namespace

std::string toThousandSeparatorString(int32_t number) { return groupDigits(number); }
std::string toThousandSeparatorString(long number) { return groupDigits(number); }
std::string toThousandSeparatorString(long long number) { return groupDigits(number); }
std::string toThousandSeparatorString(float number) { return toThousandSeparatorString(static_cast<double>(number)); }

std::string toThousandSeparatorString(double number) {
    // The sign is taken off first because floor rounds down: -1234.5 would otherwise split into
    // -1235 and 0.5 instead of giving "-1,234.50".
    if (number < 0) return "-" + toThousandSeparatorString(-number);
    const double whole = std::floor(number);
    std::string text = groupDigits(truncateToInt64(whole));
    const double hundredths = (number - whole) * 100;
    if (hundredths == 0) return text;
    // The extra 0 keeps two places: 1234.0625 leaves 6.25 hundredths and becomes "1,234.06".
    return text + (hundredths >= 10 ? "." : ".0") + std::to_string(truncateToInt64(std::floor(hundredths)));
}

int32_t fromThousandSeparatorString(const std::string& text) {
    std::string digits;
    for (const char c : text) {
        if (c != ',') digits += c;
    }
    return std::atoi(digits.c_str());
}

int64_t fromThousandSeparatorString64(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    int64_t number = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == ',') continue;
        if (c < '0' || c > '9') break;
        const int64_t digit = c - '0';
        // Tests before multiplying, so the product can't overflow. With 922337203685477580 read so
        // far, a 7 still fits and gives the maximum, while an 8 is held there. Once at the
        // maximum, further digits leave it unchanged.
        number = number > (kMost - digit) / 10 ? kMost : number * 10 + digit;
    }
    // number is never negative and at most kMost, so the negation can't overflow.
    return negative ? -number : number;
}

std::string to99PlusString(int32_t count) { return count < 100 ? std::to_string(count) : "99+"; }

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
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so just the first byte of each is
        // counted: "é" has two bytes and counts once. Null text gives 0.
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
        // In "é12" with start 1, the first byte of "é" is index 0, its second byte is skipped, and
        // the loop stops at "1", so the result is 12. A start past the end leaves c at the
        // terminator, which gives 0.
        if (index++ == start) break;
    }
    int64_t number = 0;
    // Stops as soon as the value reaches INT32_MAX, long before 64 bits could overflow; the return
    // then clamps it.
    for (; *c >= '0' && *c <= '9' && number < INT32_MAX; ++c) number = number * 10 + (*c - '0');
    return static_cast<int32_t>(std::min<int64_t>(number, INT32_MAX));
}

float caculatePercent(int64_t value, int64_t a, int64_t b, int64_t c) {
    const auto v = static_cast<float>(value);
    const auto fa = static_cast<float>(a), fb = static_cast<float>(b), fc = static_cast<float>(c);
    if (value < a) return v / fa / 3;
    // Each stage fills a third of the bar, whatever its length: with ends 10, 30 and 60, a value
    // of 20 gives 10 / 20 / 3 + 1/3 = 0.5. This line is reached with value >= a, so value < b also
    // means that b - a isn't zero.
    if (value < b) return (v - fa) / (fb - fa) / 3 + 0.33333334f;
    if (value < c) return (v - fb) / (fc - fb) / 3 + 0.6666667f;
    return 1.0f;
}

// Uses the same bounds as caculatePercent; a value equal to a has already entered stage 1.
int32_t getEventPhrase(int64_t value, int64_t a, int64_t b, int64_t c) {
    if (value < a) return 0;
    if (value < b) return 1;
    if (value < c) return 2;
    return 3;
}

int32_t elapsedPercent(int64_t now, int64_t start, int64_t end) {
    // Multiplying first keeps the fraction: 30 of 120 seconds is 3000 / 120 = 25, where 30 / 120
    // would be 0.
    return end == start ? 0 : static_cast<int32_t>((now - start) * 100 / (end - start));
}

std::string taggedName(const std::string& tag, const std::string& name) {
    return tag.empty() ? name : "(" + tag + ")" + name;
}

std::string getTimeDateString_minutes(int64_t seconds) { return localDate(seconds, false); }
std::string getTimeDateString_seconds(int64_t seconds) { return localDate(seconds, true); }

std::string getMailDateString(int64_t seconds) {
    const std::tm local = localFields(seconds);
    return fmt::format("{:02}/{:02}/{:02}", local.tm_mon + 1, local.tm_mday, local.tm_year % 100);
}

std::string getMailTimeString(int64_t seconds) {
    const std::tm local = localFields(seconds);
    return fmt::format("{:02}:{:02}:{:02}", local.tm_hour, local.tm_min, local.tm_sec);
}

namespace game::ui {

std::string lowered(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF, which bytes of multi-byte characters can be.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string removeEscapeChars(const std::string& text) {
    std::string result;
    for (size_t index = 0; index < text.size(); ++index) {
        // Drops a backslash just before an apostrophe; other backslashes stay, also one at the
        // end.
        if (text[index] == '\\' && index + 1 < text.size() && text[index + 1] == '\'') continue;
        result += text[index];
    }
    return result;
}

bool compareNames(const std::string& a, const std::string& b) {
    // ASCII letters only, whatever the locale; bytes count as signed, so that those of multi-byte characters come
    // before every ASCII one.
    const auto lower = [](char c) { return static_cast<signed char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        if (lower(a[i]) != lower(b[i])) return lower(a[i]) < lower(b[i]);
        // The first position that decides wins, also where only the case differs.
        if (a[i] != b[i]) return isUpper(a[i]);
    }
    // Equal names give false, as a sort's strict ordering requires.
    return a.size() < b.size();
}

}  // namespace game::ui

std::string customHeadFileName(const std::string& name) {
    // ".." is refused anywhere in the name, so "a..b" gives nothing either.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos) {
        return {};
    }
    return name + ".png";
}
