/*
 * Keeps the numbers of a row under their column names; a lookup by index turns into the name and
 * then takes the same path.
 */
#include "Classes/Config/DataConfig.h"

#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Containers.h"

template class Table<DataConfig>;

namespace {

constexpr int32_t kColumnCount = 10;

// Indexes count from 0 but columns from 1, so 0 gives "k1" and 9 gives "k10".
std::string columnAt(int32_t index) { return "k" + std::to_string(int64_t{index} + 1); }

}  // namespace

void DataConfig::fromValueMap(const ValueMap& row) {
    readFields(row);
    values_.clear();
    for (int32_t index = 0; index < kColumnCount; ++index) {
        if (const auto column = row.find(columnAt(index)); column != row.end())
            values_[column->first] = column->second.asDouble();
    }
}

double DataConfig::getValue(const std::string& column) const { return game::map::getOrDefault(values_, column); }

double DataConfig::getValue(int32_t index) const { return getValue(columnAt(index)); }
