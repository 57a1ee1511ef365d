#pragma once

#include "Classes/Config/Table.h"

/// The price of a store product in dollars.
class PriceListConfig : public TableRow<PriceListConfig, std::string> {
public:
    static constexpr TableSource kTable = kPushedTable;

    RECORD(PriceListConfig);
    FIELD(std::string, ProductId, "product_id");
    FIELD(double, Dollar, "dollar");

    std::string tableKey() const { return ProductId_; }

    static void addPriceListConfig(const ValueMap& row) { table().add(row); }
    static Ptr getPriceListConfig(const std::string& productId) { return table().find(productId); }
    static const Rows& getPriceListConfigs() { return table().all(); }
    static void resetPriceListConfig() { table().reset(); }
};
