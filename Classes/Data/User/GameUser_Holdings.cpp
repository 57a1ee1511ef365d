/*
 * Stores what the account owns: items, troops, traps, techs, exchange offers and a few single
 * records. For items, troops and traps, a full list clears the map and then passes each entry to
 * the single adder, which also serves partial updates. Techs are merged without clearing, and
 * exchange offers are rebuilt from each reply. The map writes run under guard_, and the getters
 * for whole maps return references to the live data.
 */
#include "Classes/Config/Shop/BlackMarketConfig.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Building/AuctionData.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/User/GameUserAccount.h"
#include "Classes/Data/User/Item.h"

// Items that expire and items that do not live in separate maps with different keys. Two entries
// with "item_id" 7, ids 21 and 22 and a positive "end_time" become two timed records; without an
// "end_time" both would update the single record items[7].
void GameUser::addItem(const ValueMap& item) {
    if (!containsKey(item, "item_id")) return;
    // This check must come before the subscript below, which would otherwise leave a slot behind
    // for an item that is then skipped.
    if (!Item::isWhole(item)) return engine::log("GameUser: an incomplete item is skipped");
    guard_([&] {
        const bool expires = try_get_longlong_value(item, "end_time") > 0;
        RecordMap<Item>& items = expires ? account_->timedItems : account_->items;
        updateRecord(items[try_get_int_value(item, expires ? "id" : "item_id")], item);
    });
}

// Clearing and refilling happen inside one guard_ section. addItem enters guard_ again from within
// it, so guard_ has to allow nested entry.
void GameUser::addItems(const ValueVector& items) {
    guard_([&] {
        account_->items.clear();
        account_->timedItems.clear();
        modifyItems(items);
    });
}

// Updates or adds the listed items and leaves the others in place, unlike addItems.
void GameUser::modifyItems(const ValueVector& items) {
    for (const Value& item : items) addItem(item.asValueMap());
}

// Takes the record's own "id", not the "item_id"; an id that is not held changes nothing.
void GameUser::deleteHasTimeItem(int32_t id) {
    guard_([&] { account_->timedItems.erase(id); });
}

// An empty list leaves the account without troops, since the old ones are cleared before the loop.
void GameUser::addBarrackDatas(const ValueVector& troops) {
    guard_([this] { account_->troops.clear(); });
    for (const Value& troop : troops) addBarrackData(troop.asValueMap());
}

void GameUser::addBarrackData(const ValueMap& troop) {
    if (!containsKey(troop, "soldier_id")) return;
    guard_([&] { updateRecord(account_->troops[try_get_int_value(troop, "soldier_id")], troop); });
}

void GameUser::addTrapDatas(const ValueVector& traps) {
    guard_([this] { account_->traps.clear(); });
    for (const Value& trap : traps) addTrapData(trap.asValueMap());
}

void GameUser::addTrapData(const ValueMap& trap) {
    if (!containsKey(trap, "trap_id")) return;
    guard_([&] { updateRecord(account_->traps[try_get_int_value(trap, "trap_id")], trap); });
}

// Each key is a tech id as text and each value its level, so {"101": 3} sets tech 101 to level 3.
// Techs that the map does not mention keep their level.
void GameUser::addTechDatas(const ValueMap& levels) {
    guard_([&] {
        for (const auto& [key, level] : levels) {
            // Wrapping the string key in a Value lets asInt turn it into a number.
            const int32_t id = Value(key).asInt();
            auto& tech = account_->techs[id];
            if (!tech) tech = std::make_shared<TechData>();
            tech->setId(id);
            tech->setLevel(level.asInt());
        }
    });
}

void GameUser::addExchangeItemDatas(const ValueMap& reply) {
    if (!containsKey(reply, "exchange_list")) return;
    guard_([&] {
        account_->exchangeItems.clear();
        for (const auto& item : makeRecords<ExchangeItemData>(try_get_value_vector(reply, "exchange_list"))) {
            // When an exchange id occurs twice, the first record stays, because emplace does not
            // overwrite.
            account_->exchangeItems.emplace(item->getExchangeId(), item);
        }
    });
}

// The count changes only for an offer whose configured limit is above 0 and whose record is
// already held; otherwise the call does nothing.
void GameUser::updateExchangeItemData(int32_t exchangeId, int32_t count) {
    const auto offer = BlackMarketConfig::getBlackMarketConfig(exchangeId);
    if (!offer || offer->getLimit() <= 0) return;
    if (const auto item = getExchangeItemData(exchangeId)) item->setCount(count);
}

// This and the next two keep one record each, so the slot to update is the account's pointer
// itself and needs no key.
void GameUser::addHospitalData(const ValueMap& map) { updateRecord(account_->hospital, map); }

void GameUser::addAuctionData(const ValueMap& map) { updateRecord(account_->auction, map); }

void GameUser::addBlackMarketStatusData(const ValueMap& map) { updateRecord(account_->blackMarketStatus, map); }

const RecordMap<Item>& GameUser::getItems() const { return account_->items; }
const RecordMap<Item>& GameUser::getHasTimeItems() const { return account_->timedItems; }
const RecordMap<BarrackData>& GameUser::getBarrackDatas() const { return account_->troops; }
const RecordMap<TrapData>& GameUser::getTrapDatas() const { return account_->traps; }
const RecordMap<TechData>& GameUser::getTechDatas() const { return account_->techs; }
const RecordMap<ExchangeItemData>& GameUser::getExchangeItemDatas() const { return account_->exchangeItems; }
// The single records start as null pointers, so callers must be ready for null.
std::shared_ptr<HospitalData> GameUser::getHospitalData() const { return account_->hospital; }
std::shared_ptr<AuctionData> GameUser::getAuctionData() const { return account_->auction; }
std::shared_ptr<BlackMarketStatusData> GameUser::getBlackMarketStatusData() const {
    return account_->blackMarketStatus;
}
std::shared_ptr<VipData> GameUser::getVipData() const { return account_->vip; }
std::shared_ptr<Item> GameUser::getItem(int32_t itemId) const { return find(account_->items, itemId); }
// Expects the record's "id", whereas getItem expects the "item_id", matching the keys that addItem
// chose.
std::shared_ptr<Item> GameUser::getHasTimeItem(int32_t id) const { return find(account_->timedItems, id); }
std::shared_ptr<BarrackData> GameUser::getBarrackData(int32_t soldierId) const {
    return find(account_->troops, soldierId);
}
std::shared_ptr<TrapData> GameUser::getTrapData(int32_t trapId) const { return find(account_->traps, trapId); }
std::shared_ptr<TechData> GameUser::getTechData(int32_t techId) const { return find(account_->techs, techId); }
std::shared_ptr<ExchangeItemData> GameUser::getExchangeItemData(int32_t id) const {
    return find(account_->exchangeItems, id);
}
