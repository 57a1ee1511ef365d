#pragma once

#include "Classes/Config/Table.h"

/// The columns of a line of a list of boosts, whose value is the total of some effects.
class BoostLineColumns {
public:
    RECORD(BoostLineColumns);
    FIELD(int32_t, Id, "id");
    /// Lines with the same text form a group.
    FIELD(std::string, TypeName, "type_name");
    FIELD(int32_t, TypeOrder, "type_order");
    FIELD(std::string, Name, "name");
    FIELD(int32_t, Order, "order");
    /// How the value is shown: 0 a number, 1 a percentage, 2 a time.
    FIELD(int32_t, Type1, "type1");
    FIELD(int32_t, Type2, "type2");
    /// The effects whose totals make the value, joined by "|".
    FIELD(std::string, Effect, "effect");
    /// 1 leaves the line out while its value is zero.
    FIELD(int32_t, TypeShow, "type_show");
};
