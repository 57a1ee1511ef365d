/*
 * Builds the requests for listing, using, buying, sending and speeding up with items, and for
 * gifts. Use and purchase share small helpers: itemCount makes the common part, and withItemParams
 * nests the extras of the special cases below it. Purchases pass BuyItemValidator before they are
 * sent, except through doBuyItemDirectly. Uses are sent without a check here, and a purchase that
 * fails its check sends nothing.
 */
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Logic/User/ItemValidators.h"
#include "Classes/Logic/User/UserManager.h"

namespace {

// One command covers using and deleting, so the keys of the request tell the two apart.
constexpr char kUseItem[] = "ui";
constexpr char kBuyItem[] = "bi";

/// What an item's use or purchase says of it. `flag` is "bag_flag" for a use and "use" for a purchase.
ValueMap itemCount(int32_t itemId, int32_t itemNums, const char* flag, bool value) {
    // The third key is picked at run time: itemCount(5, 2, "use", true) gives item_id 5, item_nums
    // 2 and use true.
    return {{"item_id", itemId}, {"item_nums", itemNums}, {flag, value}};
}

// Both maps are taken by value and moved on, so a caller's temporary is not copied again. The
// extras become one nested map and cannot collide with item_id or item_nums.
ValueMap withItemParams(ValueMap params, ValueMap itemParams) {
    params.emplace("item_params", std::move(itemParams));
    return params;
}

// The queue is named by id and type together, and targetUid says whose it is; both boost methods
// nest this map under "item_params".
ValueMap boostTarget(int32_t queueId, UserManager::QueueType queueType, const std::string& targetUid) {
    return {{"target_uid", targetUid}, {"queue_id", queueId}, {"queue_type", queueType}};
}

}  // namespace

void UserManager::doGetItemList(int32_t type) { send("gil", {{"type", type}}); }

void UserManager::doGetMoveCityItemList(int32_t worldServerId) { send("gtil", {{"world_server_id", worldServerId}}); }

void UserManager::doSendItems(int32_t itemId, const std::string& targetUid, const std::string& nickname,
                              const std::string& message, int32_t sendType) {
    send("si", {{"item_id", itemId},
                {"target_uid", targetUid},
                {"nickname", nickname},
                {"message", message},
                {"send_type", sendType}});
}

// Shares the command of doUseItem but carries the key of the entry to delete instead of an item_id
// and a count.
void UserManager::doDeleteItem(int32_t deleteItemKey) { send(kUseItem, {{"delete_item_key", deleteItemKey}}); }

void UserManager::doUseItem(int32_t itemId, int32_t itemNums, bool bagFlag) {
    send(kUseItem, itemCount(itemId, itemNums, "bag_flag", bagFlag));
}

// Sends the keys of `selected` as a list, in ascending order because the map is sorted: keys 9 and
// 7 go out as 7, 9. The bag flag is fixed to true for this form.
void UserManager::doUseItem(int32_t itemId, int32_t itemNums, const std::map<int32_t, int32_t>& selected) {
    ValueVector ids;
    for (const auto& [id, count] : selected) ids.emplace_back(id);
    send(kUseItem, withItemParams(itemCount(itemId, itemNums, "bag_flag", true), {{"selected_ids", std::move(ids)}}));
}

void UserManager::doUseItem(int32_t itemId, int32_t itemNums, const ValueMap& itemParams, bool bagFlag) {
    send(kUseItem, withItemParams(itemCount(itemId, itemNums, "bag_flag", bagFlag), itemParams));
}

// A purchase that fails the validator ends here without a request, and since nothing is returned
// the caller can't tell from this call.
void UserManager::doBuyItem(int32_t itemId, int32_t itemNums, bool use) {
    if (allPass(BuyItemValidator(itemId, itemNums))) send(kBuyItem, itemCount(itemId, itemNums, "use", use));
}

// Same check as the plain purchase; the extras are nested and play no part in the validation.
void UserManager::doBuyItem(int32_t itemId, int32_t itemNums, const ValueMap& itemParams, bool use) {
    if (allPass(BuyItemValidator(itemId, itemNums)))
        send(kBuyItem, withItemParams(itemCount(itemId, itemNums, "use", use), itemParams));
}

// Skips BuyItemValidator, so the caller must have settled by itself that the purchase may go out.
// The request is the same as that of doBuyItem.
void UserManager::doBuyItemDirectly(int32_t itemId, int32_t itemNums, bool use) {
    send(kBuyItem, itemCount(itemId, itemNums, "use", use));
}

// Buys and uses in one request: "use" is fixed to true, and the nested target says which queue the
// boost is for. A failed check sends nothing, so the queue is left alone too.
void UserManager::doBuyAndUseBoostItem(int32_t queueId, QueueType queueType, int32_t itemId, int32_t itemNums,
                                       const std::string& targetUid) {
    if (allPass(BuyItemValidator(itemId, itemNums))) {
        send(kBuyItem,
             withItemParams(itemCount(itemId, itemNums, "use", true), boostTarget(queueId, queueType, targetUid)));
    }
}

// The counterpart for items already held: no purchase check is run, and "bag_flag" is fixed to
// false.
void UserManager::doUseBoostItem(int32_t queueId, QueueType queueType, int32_t itemId, int32_t itemNums,
                                 const std::string& targetUid) {
    send(kUseItem,
         withItemParams(itemCount(itemId, itemNums, "bag_flag", false), boostTarget(queueId, queueType, targetUid)));
}

// Names a queue but no item, unlike the boost methods above, and the queue's keys sit at the top
// level instead of under "item_params".
void UserManager::doAccelerateQueue(QueueType queueType, int32_t queueId) {
    send("qabd", {{"queue_type", queueType}, {"queue_id", queueId}});
}

void UserManager::doForceFinishBuff(int32_t buffType) { send("ffb", {{"buff_type", buffType}}); }

void UserManager::doGetEffectList() { send("gel"); }

void UserManager::doSyncResource() { send("syncr"); }

void UserManager::doSendGift(const std::string& targetUid, int32_t itemId) {
    send(cmd::kSendGift, {{"target_uid", targetUid}, {"item_id", itemId}});
}

void UserManager::doAddGiftFavorite(int32_t itemId) { send(cmd::kAddGiftFavorite, {{"item_id", itemId}}); }

void UserManager::doGetGiftFavoriteList(const std::string& targetUid) {
    send(cmd::kGetGiftFavoriteList, {{"target_uid", targetUid}});
}

void UserManager::doRemoveGiftFavorite(int32_t itemId) { send(cmd::kRemoveGiftFavorite, {{"item_id", itemId}}); }
