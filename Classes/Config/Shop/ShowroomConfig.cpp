/*
 * Reads an equipment set, gathering its numbered effect and value columns into one entry per
 * level.
 */
#include "Classes/Config/Shop/ShowroomConfig.h"

#include "Classes/Config/Columns.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Strings.h"

template class Table<ShowroomConfig>;

void ShowroomConfig::fromValueMap(const ValueMap& row) {
    readFields(row);
    gearList = splitIntColumn(try_get_string_value(row, "gear"));
    for (size_t index = 0; index < levels.size(); ++index) {
        // Columns count from 1 and the array from 0: levels[0] takes effect1 and value1, levels[5]
        // takes effect6 and value6.
        const std::string values = try_get_string_value(row, string_concat("value", index + 1));
        levels[index].effectList = splitIntColumn(try_get_string_value(row, string_concat("effect", index + 1)));
        levels[index].valueList = values.empty() ? std::vector<float>() : getFloatVectorFromString(values, "|");
    }
}
