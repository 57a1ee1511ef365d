/*
 * Turns a raw gem row into typed fields: the shared columns first, then the gem's own, then the
 * values derived from them.
 */
#include "Classes/Config/Equipment/GemConfig.h"

#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"

template class Table<GemConfig>;

void GemConfig::fromValueMap(const ValueMap& row) {
    ForgeItemColumns::readFields(row);
    readFields(row);
    Release_ = release_date_to_timestamp(try_get_string_value(row, "release"));
    // A column value of 5 becomes 4, while 0 stays 0 instead of turning into -1.
    if (MaxLevel_ > 0) --MaxLevel_;

    GemEffects_.clear();
    // An entry "5;1.5" becomes the effect {5, 1.5}; one with fewer than two numbers is dropped.
    for (const std::string& entry : getStringVectorFromString(Effects_, "|")) {
        const auto numbers = getFloatVectorFromString(entry, ";");
        if (numbers.size() >= 2) GemEffects_.push_back({truncateToInt(numbers[0]), numbers[1]});
    }
}
