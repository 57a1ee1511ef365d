#pragma once

#include "Classes/Config/Table.h"

/// An offer of the battle pass shop. `Num` is its stock, -1 for no limit.
class BpShopConfig : public TableRow<BpShopConfig> {
public:
    static constexpr TableSource kTable{.name = "bp_shop"};

    RECORD(BpShopConfig);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, ShopType, "shop_type");
    FIELD(std::string, TypeName, "type_name");
    FIELD(int32_t, Order, "order");
    FIELD(int32_t, ItemId, "item_id");
    FIELD(int32_t, ItemOrder, "item_order");
    FIELD(int32_t, Price, "price");
    FIELD(int32_t, Num, "num");

    static void loadBpShopConfig() { table().load(); }
    static void addBpShopConfig(const ValueMap& row) { table().add(row); }
    static const Rows& getBpShopConfigs() { return table().all(); }
    /// Only a released offer, and only after the table has been listed or loaded.
    static Ptr getBpShopConfig(int32_t id) {
        return ReleasedIds::contains(Released::BpShop, id) ? table().peek(id) : nullptr;
    }
    /// Released or not, in their order.
    static List getBpShopConfigsByType(int32_t shopType);
};
