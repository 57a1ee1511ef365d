/*
 * Reads the small text formats packed into table columns, where "|" parts the entries and ";" the
 * parts of one entry. The pair and resource readers build on `splitColumn`, so an empty text gives
 * them nothing to loop over, and entries of another shape are dropped without an error.
 */
#include "Classes/Config/Columns.h"

#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"

std::vector<std::string> splitColumn(std::string_view text, std::string_view separator) {
    return text.empty() ? std::vector<std::string>() : getStringVectorFromString(text, separator);
}

std::vector<int32_t> splitIntColumn(std::string_view text) {
    return text.empty() ? std::vector<int32_t>() : getIntVectorFromString(text, "|");
}

std::vector<std::pair<int32_t, std::string>> splitPairColumn(std::string_view text) {
    std::vector<std::pair<int32_t, std::string>> pairs;
    for (const std::string& entry : splitColumn(text)) {
        const auto parts = string_split(entry, ";");
        // "5;100|7|8;1;2" leaves only the pair of 5 and "100".
        if (parts.size() == 2) pairs.emplace_back(string_to_long(parts[0]), parts[1]);
    }
    return pairs;
}

ResourceAmounts readResourceAmounts(std::string_view text) {
    ResourceAmounts amounts;
    for (const auto& [id, amount] : splitPairColumn(text)) amounts[id] = Value(amount).asDouble();
    return amounts;
}

std::pair<int32_t, int32_t> readIdAndCount(std::string_view text) {
    const auto numbers = getIntVectorFromString(text, ";");
    if (numbers.size() != 2) return {};
    return {numbers[0], numbers[1]};
}

int64_t readDayColumn(const ValueMap& row, std::string_view column) {
    const Value& value = valuemap_safe_get(row, column);
    if (!value.isString()) return value.asLongLong();
    const auto date = getIntVectorFromString(value.asString(), "-");
    // The date is put together again from its three numbers alone, which drops a time after the
    // day; "2024-3" has only two numbers and gives 0.
    return date.size() == 3 ? release_date_to_timestamp(fmt::format("{}-{}-{}", date[0], date[1], date[2])) : 0;
}
