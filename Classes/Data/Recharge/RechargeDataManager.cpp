/*
 * Keeps the store's offers in separate collections for gift bags, special bags, gem-shop bags,
 * daily sales and the current extra offer. Maps with an id go through store() or updateRecord(),
 * which refill the record already in the slot or make one. Special and gem-shop bags also keep the
 * map they came from, so their records and raw maps must be changed together.
 */
#include "Classes/Data/Recharge/RechargeDataManager.h"

#include "Classes/Constants/Containers.h"

namespace {

/// Null for a bag without an id.
const GiftBagData* store(RecordMap<GiftBagData>& bags, const ValueMap& bag) {
    return containsKey(bag, "id") ? &updateRecord(bags[try_get_int_value(bag, "id")], bag) : nullptr;
}

}  // namespace

std::shared_ptr<GiftBagData> RechargeDataManager::getGiftBagData(int32_t id) const {
    return game::map::getOrDefault(giftBags_, id);
}

void RechargeDataManager::resetAllData() {
    guard_([&] {
        giftBags_.clear();
        // Without this, a bag missing after a new login would be taken as no longer on offer
        // before the list has come.
        giftBagListKnown_ = false;
        specialGiftBags_.clear();
        gemShopBags_.clear();
        dailySales_.clear();
        purchaseExOffers_.clear();
        // Replaced rather than set to null, because addPurchaseScore() dereferences it without a
        // check. Whoever holds the old score keeps the old object.
        purchaseScore_ = std::make_shared<PurchaseScore>();
        specialBagIds.clear();
        specialBagMaps.clear();
        gemShopBagMaps.clear();
    });
}

void RechargeDataManager::addGiftBagData(const ValueMap& bag) { store(giftBags_, bag); }

void RechargeDataManager::addGiftBagDatas(const ValueVector& bags) {
    guard_([&] {
        // Emptying first means that the bags get new records, so a pointer taken before this call
        // no longer follows the store.
        clearGiftBagDatas();
        for (const Value& bag : bags) addGiftBagData(bag.asValueMap());
    });
}

const std::vector<std::shared_ptr<GiftBagData>>& RechargeDataManager::getDailySaleDatas() {
    // Sorted in place at each read. Equal groups keep the order they came in: groups 2, 1, 2
    // become 1, 2, 2 with the first 2 still ahead of the other.
    std::ranges::stable_sort(dailySales_, {}, &GiftBagData::getGroup);
    return dailySales_;
}

void RechargeDataManager::addDailySaleDatas(const ValueVector& bags) {
    guard_([&] { dailySales_ = makeRecords<GiftBagData>(bags); });
}

std::shared_ptr<PurchaseExData> RechargeDataManager::getPurchaseExData(const std::string& id) const {
    return game::map::getOrDefault(purchaseExOffers_, id);
}

void RechargeDataManager::addPurchaseExData(const ValueMap& offer) {
    // Runs before the id is checked, so an offer without an id leaves no offer at all.
    guard_([this] { clearPurchaseExDatas(); });
    if (containsKey(offer, "id")) updateRecord(purchaseExOffers_[try_get_string_value(offer, "id")], offer);
}

std::shared_ptr<GiftBagData> RechargeDataManager::getSpecialGiftBagData(int32_t id) const {
    return game::map::getOrDefault(specialGiftBags_, id);
}

void RechargeDataManager::addSpecialGiftBagData(const ValueMap& bag) {
    const GiftBagData* stored = store(specialGiftBags_, bag);
    if (!stored) return;
    // By now the bag is already stored under its id; without a name it is only missing from the
    // two maps by name.
    if (!containsKey(bag, "special_name")) return engine::log("RechargeDataManager: a special bag has no name");
    const std::string name = try_get_string_value(bag, "special_name");
    // A later bag of the same name takes over the name, while the earlier record stays available
    // by its id.
    specialBagIds[name] = stored->getId();
    specialBagMaps[name] = bag;
}

std::shared_ptr<GiftBagData> RechargeDataManager::getGemShopBagData(int32_t id) const {
    return game::map::getOrDefault(gemShopBags_, id);
}

void RechargeDataManager::addGemShopBagData(const ValueMap& bag) {
    // The raw map is kept only for a bag with an id, and under the same key as its record.
    if (const GiftBagData* stored = store(gemShopBags_, bag)) gemShopBagMaps[stored->getId()] = bag;
}

RechargeDataManager::RechargeDataManager() = default;
RechargeDataManager::~RechargeDataManager() = default;
