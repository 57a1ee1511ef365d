#pragma once

#include "Classes/Config/Table.h"

/// The columns that the offers of the black market and the temple and the formulas of the magic house share: the
/// two levels of tabs they are listed under, and what they show and cost.
class CatalogueColumns {
public:
    RECORD(CatalogueColumns);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, NameTab1, "name_tab1");
    FIELD(int32_t, OrderTab1, "order_tab1");
    FIELD(std::string, NameTab2, "name_tab2");
    FIELD(int32_t, OrderTab2, "order_tab2");
    FIELD(std::string, Icon, "icon");
    FIELD(int32_t, Order, "order");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Cost, "cost");

    /// The cost's entries.
    std::vector<std::string> costList;

protected:
    /// Reads these columns, and splits the cost.
    void readCatalogueColumns(const ValueMap& row);
};
