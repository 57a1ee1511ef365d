#pragma once

#include "Classes/Config/Table.h"

/// A title that a kingdom's ruler bestows. Look titles up through WorldConfigManager.
class KingdomWarTitleDesc : public TableRow<KingdomWarTitleDesc> {
public:
    static constexpr TableSource kTable{.name = "title_des", .required = "id"};

    RECORD(KingdomWarTitleDesc);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, Description, "description");
    FIELD(int32_t, Order, "order");
    FIELD(int32_t, Type, "type");
    FIELD(int32_t, Controller, "controller");
};
