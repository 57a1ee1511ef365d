/*
 * Picks the offers of one shop type out of the whole table and sorts the matches by item order.
 */
#include "Classes/Config/BpShopConfig.h"

#include "Classes/Config/TableDefinition.h"

template class Table<BpShopConfig>;

BpShopConfig::List BpShopConfig::getBpShopConfigsByType(int32_t shopType) {
    return sortedBy(table().filter([=](const BpShopConfig& offer) { return offer.ShopType_ == shopType; }),
                    &BpShopConfig::getItemOrder);
}
