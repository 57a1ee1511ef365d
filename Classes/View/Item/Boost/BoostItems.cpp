/*
 * Goes through all item descriptions, keeps the ones that fit the queue kind and that the player
 * holds or a store sells, and returns their ids in display order. The ranks of storeMarkRank and
 * the bag order are the two keys handed to the sort.
 */
#include "Classes/View/Item/Boost/BoostItems.h"

#include <utility>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/Item/ItemOrder.h"
#include "Classes/Config/Item/SpeedUpItems.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"

namespace game::items {

// The first match wins: an item that is both a purchase item and on sale ranks 0, not 1.
std::optional<int> storeMarkRank(int32_t itemId) {
    const UserDataManager* store = UserDataManager::getInstance();
    if (store->isPurchaseItem(itemId)) return 0;
    if (store->isOnSaleItem(itemId)) return 1;
    if (store->isAllianceSaleItem(itemId)) return 2;
    return std::nullopt;
}

}  // namespace game::items

std::vector<int32_t> boost_layer_get_shown_items(int32_t queueType) {
    const UserDataManager* store = UserDataManager::getInstance();
    GameUser* user = GameUser::getInstance();
    std::vector<ItemDesc::Ptr> kept;
    for (const auto& [id, desc] : ItemDesc::getItemDescs()) {
        if (!isQueueTypeValid(desc, queueType)) continue;
        const auto held = user->getItem(id);
        const bool owned = held && held->getCount() > 0;
        const bool sold = ItemConfig::getItemConfig(id) &&
                          (store->isOnSaleItem(id) || store->isAllianceSaleItem(id) || store->isPurchaseItem(id));
        if (owned || sold) kept.push_back(desc);
    }
    // Reverse order negates the key, so bag orders 10 and 20 compare as -10 and -20 and swap
    // places.
    const int32_t direction = LocalDataManager::getInstance()->isSpeedupReverseOrderOn() ? -1 : 1;
    game::items::orderByMarks(
        kept, [direction](const ItemDesc::Ptr& desc) { return direction * desc->getOrderBag(); },
        [](const ItemDesc::Ptr& desc) { return game::items::storeMarkRank(desc->getId()); });
    std::vector<int32_t> ids;
    ids.reserve(kept.size());
    for (const ItemDesc::Ptr& desc : kept) ids.push_back(desc->getId());
    return ids;
}
