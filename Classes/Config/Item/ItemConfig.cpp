/*
 * Fills item rows from two sources, a table row or a protobuf message. Both paths end in the same
 * two steps: the joined texts are split into lists, then the item enters the price tables. Loading
 * the whole table also sorts the resource packs into their groups.
 */
#include "Classes/Config/Item/ItemConfig.h"

#include "Classes/Config/Columns.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Config/item.pb.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Strings.h"

template class Table<ItemConfig>;

void ItemConfig::fromValueMap(const ValueMap& row) {
    readFields(row);
    readLists();
    enterPriceTables();
}

// Each member is copied by hand, so a column added to the class needs a line here too, or pushed
// items will lack it.
void ItemConfig::fromProtoData(const com::protobuf::config::ItemProtoConfig& message) {
    Id_ = message.id();
    Type_ = message.type();
    Para1_ = message.para1();
    Para2_ = message.para2();
    Para3_ = message.para3();
    Price_ = message.price();
    PriceMore_ = message.price_more();
    PriceAlliance_ = message.price_alliance();
    NumAlliance_ = message.num_alliance();
    PriceGift_ = message.price_gift();
    Only_ = message.only();
    LootBox_ = message.loot_box();
    NumBox_ = message.num_box();
    ItemBox_ = message.item_box();
    OddsBox_ = message.odds_box();
    TypeGold_ = message.type_gold();
    GoldStore_ = message.gold_store();
    UsePop_ = message.use_pop();
    TipsBox_ = message.tips_box();
    readLists();
    enterPriceTables();
}

// Works on the text columns, so these must be filled before the call. The bundles are cleared
// first because they are appended to, while the other lists are assigned whole.
void ItemConfig::readLists() {
    priceBundles.clear();
    for (const std::string& bundle : splitColumn(PriceMore_)) {
        const auto numbers = getIntVectorFromString(bundle, ";");
        // A bundle "10;90" becomes {10, 90}, ten pieces for 90. The size is tested again below, so
        // reading the second number does not depend on VERIFY stopping the run.
        VERIFY(numbers.size() == 2);
        if (numbers.size() >= 2) priceBundles.emplace_back(numbers[0], numbers[1]);
    }
    boxItemIds = splitIntColumn(ItemBox_);
    boxOdds = splitColumn(OddsBox_);
    boxCounts = splitIntColumn(NumBox_);
}

std::string ItemConfig::getOddsTipStr() const {
    // A push may have replaced this row since the caller took it.
    const Ptr current = getItemConfig(Id_);
    const auto desc = ItemDesc::getItemDesc(Id_);
    // The item's name is translated first, then put into the translated tip. If either row is gone
    // the result is empty.
    return current && desc ? tr(current->getTipsBox(), tr(desc->getName())) : "";
}

void ItemConfig::loadItemConfig() {
    table().load();
    // Needs the rows, so it has to follow the load.
    initResourceItems();
}

void ItemConfig::addItemConfig(const com::protobuf::config::ItemProtoConfig& message) {
    const auto row = std::make_shared<ItemConfig>();
    row->fromProtoData(message);
    // The row is complete before it enters the table, so a lookup never finds it half filled.
    table().put(row);
}
