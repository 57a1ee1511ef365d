#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Classes/Plugin/Value.h"

// Readers of the column formats that the city's tables share.

/// Amounts by resource id.
using ResourceAmounts = std::map<int32_t, double>;

/// The pieces of a list, empty ones included; none for an empty text.
std::vector<std::string> splitColumn(std::string_view text, std::string_view separator = "|");
/// The numbers of "1|2|3"; none for an empty text.
std::vector<int32_t> splitIntColumn(std::string_view text);
/// The entries of "id;value|id;value" that have exactly two parts, in their order.
std::vector<std::pair<int32_t, std::string>> splitPairColumn(std::string_view text);
/// From "id;amount|id;amount". Of two entries with one id the later holds.
ResourceAmounts readResourceAmounts(std::string_view text);
/// The two numbers of "id;count", or zeros unless there are exactly two.
std::pair<int32_t, int32_t> readIdAndCount(std::string_view text);
/// Midnight UTC of "2024-3-15" in milliseconds, whatever time of day follows; 0 for any other text. A number stays as
/// it is.
int64_t readDayColumn(const ValueMap& row, std::string_view column);
