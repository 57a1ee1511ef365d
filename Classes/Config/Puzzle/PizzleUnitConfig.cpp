#include "Classes/Config/Puzzle/PizzleUnitConfig.h"

#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Strings.h"

template class Table<PizzleUnitConfig>;

void PizzleUnitConfig::fromValueMap(const ValueMap& row) {
    readFields(row);
    Through_ = try_get_int_value(row, "through") > 0;
    Disappear_ = try_get_int_value(row, "disappear") > 0;

    if (const auto animation = string_split(try_get_string_value(row, "json"), ";"); animation.size() >= 2) {
        Json_ = animation[0];
        JsonType_ = string_to_long(animation[1]);
    }
    const std::string action = try_get_string_value(row, "action");
    if (const size_t separator = action.find(';'); separator != std::string::npos) {
        ActionType_ = string_to_long(action.substr(0, separator));
        ActionParam_ = action.substr(separator + 1);
    }
}
