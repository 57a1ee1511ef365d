/*
 * Finds special gift bags by name in the store's data, opens them and prices them. Offering and
 * pricing both go through specialBag, which puts the named bag into the store's regular bags and
 * returns it from there. When no bag is found, an offer falls back to the whole store and a price
 * is absent.
 */
#include "Classes/View/Recharge/SpecialBags.h"

#include "Classes/Controller/PayController.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Recharge/RechargeLayer.h"
#include "Classes/View/UIManager.h"

namespace game::store {

std::shared_ptr<GiftBagData> specialBag(const std::string& name) {
    RechargeDataManager& recharge = *RechargeDataManager::getInstance();
    const auto id = recharge.specialBagIds.find(name);
    const auto bag = recharge.specialBagMaps.find(name);
    // Both tables must know the name: one gives the id, the other the bag's values.
    if (id == recharge.specialBagIds.end() || bag == recharge.specialBagMaps.end()) return nullptr;
    // Added on each call, ahead of the lookup by id, so even asking for a price puts the bag into
    // the store.
    recharge.addGiftBagData(bag->second);
    return recharge.getGiftBagData(id->second);
}

void offerSpecialBag(const std::string& name) { offerSpecialBag(name, nullptr); }

void offerSpecialBag(const std::string& name, engine::CallAction* afterClose) {
    if (const auto bag = specialBag(name)) {
        CommonPopupLayer::showRechargeRichBag(bag->getId(), afterClose);
    } else {
        // Set before the store is shown. A null action leaves a callback set earlier in place.
        if (afterClose) RechargeLayer::setAfterCloseFuncCallback(afterClose);
        UIManager::getInstance()->showRechargeLayer();
    }
}

std::optional<std::string> specialBagPrice(const std::string& name) {
    const auto bag = specialBag(name);
    // No value means that there is no such bag, which callers can tell apart from a price text.
    if (!bag) return std::nullopt;
    return PayController::getInstance()->getLocalPrice(bag->getProductId(), bag->getDollar());
}

}  // namespace game::store
