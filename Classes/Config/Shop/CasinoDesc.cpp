/*
 * Builds casino and prize records from server data, with chest, contents and rewards nested as
 * records of their own. A whole reply replaces what its table held.
 */
#include "Classes/Config/Shop/CasinoDesc.h"

#include "Classes/Config/Columns.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Config/TableDefinition.h"

template class Table<CasinoDesc>;
template class Table<CasinoPrizeDesc>;

void CasinoChestContent::fromValueMap(const ValueMap& map) {
    readFields(map);
    const ValueMap& reward = try_get_value_map(map, "reward_content");
    // Null stands for no reward, so readers must test the pointer; the same holds for a casino
    // without a chest.
    RewardContent_ = reward.empty() ? nullptr : RewardContent::getRewardContent(reward);
}

void CasinoChest::fromValueMap(const ValueMap& map) {
    readFields(map);
    Contents_.clear();
    forEachValueMapVector(map, "content", [this](const ValueMap& content) {
        // Empty entries are left out, so positions here can differ from the server's.
        if (!content.empty()) Contents_.push_back(makeRecord<CasinoChestContent>(content));
    });
}

void CasinoDesc::fromValueMap(const ValueMap& row) {
    readFields(row);
    const ValueMap& chest = try_get_value_map(row, "chest");
    CasinoChest_ = chest.empty() ? nullptr : makeRecord<CasinoChest>(chest);
}

void CasinoDesc::addCasinoDescs(const ValueMap& reply) {
    // Emptying the table first removes casinos that the reply no longer names.
    table().reset();
    forEachValueMapVector(reply, "casino_list", addCasinoDesc);
}

void CasinoPrizeDesc::fromValueMap(const ValueMap& row) {
    readFields(row);
    itemList = splitIntColumn(ItemBox_);
    // Odds stay text, while items and counts become numbers.
    oddsList = splitColumn(OddsBox_);
    numList = splitIntColumn(NumBox_);
}

void CasinoPrizeDesc::addCasinoPrizeDescs(const ValueMap& reply) {
    table().reset();
    forEachValueMapVector(reply, "casino_prize", addCasinoPrizeDesc);
}
