#pragma once

#include "Classes/Config/Table.h"

/// The columns of a line on a statistics page, which groups its lines into sections.
class StatsLineColumns {
public:
    RECORD(StatsLineColumns);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, TypeName, "type_name");
    FIELD(int32_t, TypeOrder, "type_order");
    FIELD(std::string, Name, "name");
    FIELD(int32_t, Order, "order");
    FIELD(std::string, Key, "key");
    /// 1 if only the page's owner sees the line: the lord, or the alliance's own members.
    FIELD(int32_t, Lock, "lock");
};
