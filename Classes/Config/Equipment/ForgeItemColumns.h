#pragma once

#include "Classes/Config/Table.h"

/// The columns that the forge's materials and gems share.
class ForgeItemColumns {
public:
    RECORD(ForgeItemColumns);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Type, "type");
    FIELD(int32_t, Color, "color");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Description, "description");
    FIELD(std::string, Icon, "icon");
    FIELD(int32_t, Order, "order");
};
