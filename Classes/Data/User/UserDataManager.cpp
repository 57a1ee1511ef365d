/*
 * Keeps the player's records as replies bring them in and works out from the item tables what the
 * stores sell. The add methods write into maps and shared records, most of them through guard_,
 * and the getters read those back. init hooks the sale lists to building and login events, so they
 * are rebuilt without any reply. The bull queries all rest on the one tameBullOXData record and
 * its status.
 */
#include "Classes/Data/User/UserDataManager.h"

#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/NotificationDesc.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Recharge/PurchaseRecords.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"

namespace {

constexpr int32_t kGiftModeEffect = 6;
constexpr int32_t kIntermediateLotteryEffect = 15;
constexpr int32_t kAdvancedLotteryEffect = 16;
constexpr int32_t kDefaultNotificationState = 2;
constexpr int32_t kLevelWithoutIdleTips = 10;

int32_t strongholdLevel() { return BuildingController::getInstance()->getStrongholdLevel(); }

bool isNormalStoreItem(const ItemConfig::Ptr& item) { return ItemController::isNormalStoreItem(item); }

bool isAllianceStoreItem(const ItemConfig::Ptr& item) { return ItemController::isAllianceStoreItem(item); }

// Going through a set sorts the ids and drops duplicates: 5, 3, 5 becomes {3, 5}.
UserDataManager::ItemIds readItemIds(const ValueMap& map, std::string_view key) {
    const std::vector<int32_t> ids = toIntVector(try_get_value_vector(map, key));
    return {ids.begin(), ids.end()};
}

}  // namespace

void UserDataManager::init() {
    onlinePrize_ = std::make_shared<OnlinePrizeData>();
    secretPrize_ = std::make_shared<SecretPrizeData>();
    firstPurchaseGift_ = std::make_shared<FirstPurchaseGiftData>();
    userData_ = std::make_shared<UserData>();
    // The sale lists depend on the stronghold level, so they are rebuilt when a building changes
    // and once login has finished.
    for (const char* name : {note::kBuildingUpdated, note::kLoadingLoginFinishedEvent}) {
        observe(this, name, [this](engine::Payload) { resetSaleAndAllianceSaleItemIds(); });
    }
}

// Drops the record pointers instead of putting blank records in their place as init does, so
// callers must expect null afterwards. notificationSettings_ and contacts survive both this and
// resetKeptData.
void UserDataManager::resetAllData() {
    itemBoxes_.clear();
    giftFavorites_.clear();
    onlinePrize_.reset();
    secretPrize_.reset();
    firstPurchaseGift_.reset();
    userData_.reset();
    onSaleItemIds_.clear();
    allianceSaleItemIds_.clear();
}

void UserDataManager::resetKeptData() {
    guard_([&] {
        deposit_.reset();
        giftModeSaleIds_.clear();
        moveCityItems_.clear();
        // With no record, bullIs is false for every status, and getTameBullOXHoldPos answers "-1".
        tameBullOXData.reset();
    });
}

std::shared_ptr<ItemBoxData> UserDataManager::getItemBox(int32_t boxId) const {
    return guard_([&] { return game::map::getOrDefault(itemBoxes_, boxId); });
}

void UserDataManager::addItemBoxes(const ValueVector& boxes) {
    // The old boxes go first, so an empty list leaves none. Two entries with the same id are
    // applied to the same slot in list order.
    guard_([this] { itemBoxes_.clear(); });
    for (const Value& box : boxes) addItemBox(box.asValueMap());
}

void UserDataManager::addItemBox(const ValueMap& box) {
    // The key is checked first because operator[] creates a slot, and a map without an id must not
    // leave one behind.
    if (containsKey(box, "id")) guard_([&] { updateRecord(itemBoxes_[try_get_int_value(box, "id")], box); });
}

void UserDataManager::addOnlinePrizeData(const ValueMap& map) {
    guard_([&] { updateRecord(onlinePrize_, map); });
}

void UserDataManager::addSecretPrizeData(const ValueMap& map) {
    guard_([&] { updateRecord(secretPrize_, map); });
}

void UserDataManager::addFirstPurchaseGiftData(const ValueMap& map) {
    guard_([&] { updateRecord(firstPurchaseGift_, map); });
}

void UserDataManager::addUserData(const ValueMap& map) {
    guard_([&] { updateRecord(userData_, map); });
}

void UserDataManager::addDepositData(const ValueMap& map) {
    guard_([&] { updateRecord(deposit_, map); });
}

// Puts a new record in place of the old one, so code that kept the earlier pointer goes on seeing
// the old values.
void UserDataManager::addTameBullOXData(const ValueMap& map) { tameBullOXData = makeRecord<TameBullOXData>(map); }

void UserDataManager::addContactsData(const ValueMap& reply) {
    contacts = makeRecords<ContactsData>(try_get_value_vector(reply, "chat_contacts_list"));
}

bool UserDataManager::isGiftModeOpen() const { return getConfigEffectValue({kGiftModeEffect}) > 0; }
bool UserDataManager::isLotteryIntermediateOpen() const {
    return getConfigEffectValue({kIntermediateLotteryEffect}) > 0;
}
bool UserDataManager::isLotteryAdvancedOpen() const { return getConfigEffectValue({kAdvancedLotteryEffect}) > 0; }

// Takes another player's favourites. A reply that names no player is dropped, since there would be
// no key to file it under.
void UserDataManager::addGiftFavorites(const ValueMap& reply) {
    const std::string uid = try_get_string_value(reply, "target_uid");
    if (!uid.empty()) doAddGiftFavorites(uid, reply);
}

void UserDataManager::addMyGiftFavorites(const ValueMap& reply) {
    doAddGiftFavorites(GameUser::getInstance()->getId(), reply);
}

// Every reply overwrites the favourites, but the sale ids change only when the reply carries
// "on_sale_ids", so a reply about favourites alone leaves the known sale list in place.
void UserDataManager::doAddGiftFavorites(const std::string& uid, const ValueMap& reply) {
    guard_([&] { giftFavorites_[uid] = readItemIds(reply, "favorites"); });
    if (containsKey(reply, "on_sale_ids")) giftModeSaleIds_[uid] = readItemIds(reply, "on_sale_ids");
}

UserDataManager::ItemIds UserDataManager::getGiftFavorites(const std::string& uid) const {
    return guard_([&] { return game::map::getOrDefault(giftFavorites_, uid); });
}

// A player whose sale ids have never arrived has nothing on sale.
bool UserDataManager::isGiftModeOnSale(const std::string& uid, int32_t itemId) const {
    const auto found = giftModeSaleIds_.find(uid);
    return found != giftModeSaleIds_.end() && found->second.contains(itemId);
}

// Builds both lists afresh from the item descriptions. An item needs a config row, must not be
// hidden, and must have a sale level that the stronghold has reached: sale level 5 is left out at
// level 4 and listed at level 5. The two store tests are independent of each other, so one item
// may land in both lists.
void UserDataManager::resetSaleAndAllianceSaleItemIds() {
    guard_([this] {
        onSaleItemIds_.clear();
        allianceSaleItemIds_.clear();
        const int32_t level = strongholdLevel();
        // The lists are already cleared here, so at level 0 nothing is on sale until a later call
        // finds a higher level.
        if (level == 0) return;
        for (const auto& [id, description] : ItemDesc::getItemDescs()) {
            const auto item = ItemConfig::getItemConfig(id);
            if (!item || description->getHide() == 1 || level < description->getSaleLevel()) continue;
            if (isNormalStoreItem(item)) onSaleItemIds_.insert(id);
            if (isAllianceStoreItem(item)) allianceSaleItemIds_.insert(id);
        }
    });
}

// Asks the item's config directly instead of the sale lists, so neither the hide flag nor the
// stronghold level affects the answer.
bool UserDataManager::isPurchaseItem(int32_t itemId) const {
    const auto item = ItemConfig::getItemConfig(itemId);
    return item && item->getGoldStore() == 1 && !isNormalStoreItem(item) && !isAllianceStoreItem(item);
}

// Without "push" the present settings stay as they are. Otherwise every type in the table first
// gets the default state, and the reply then overrides by position: push [1, 0] sets type 0 to 1
// and type 1 to 0, while a listed type 2 keeps the default 2.
void UserDataManager::addNotificationSettings(const ValueMap& switches) {
    if (!containsKey(switches, "push")) return;
    guard_([this] { notificationSettings_.clear(); });
    NotificationDesc::List rows;
    NotificationDesc::getNotificationDescs(rows);
    for (const auto& row : rows) setNotificationSetting(row->getType1(), kDefaultNotificationState);
    int32_t type = 0;
    for (const Value& state : try_get_value_vector(switches, "push")) setNotificationSetting(type++, state.asInt());
}

int32_t UserDataManager::getNotificationSetting(int32_t type) const {
    return game::map::getOrDefault(notificationSettings_, type, kDefaultNotificationState);
}

bool UserDataManager::isCanShowIdleQueueTips() const {
    // The saved guide value is one past the step to look up: 21 leads to step 20. The subtraction
    // is done in 64 bits so that the smallest int32_t cannot overflow.
    const int32_t lastStep = num_to_int(int64_t{GameUser::getInstance()->getGuide()} - 1);
    const auto step = NewTutorialConfig::getNewTutorialConfig(lastStep);
    // A step with no next one ends the tutorial, so tips wait for that. They stop at level 10:
    // level 9 still shows them.
    return step && step->getNext() == 0 && strongholdLevel() < kLevelWithoutIdleTips;
}

bool UserDataManager::isCanShowTameBullOXGuide() const {
    return isCanContiueTameBullOXGuide() || isBullOXShowTaming() || isBullOXShowProducting();
}

// A producing bull counts as gone once its end time has passed, even while its status still says
// producing. An end time of 0 or less never runs out, and for any other status only kGone counts.
bool UserDataManager::isBullOXOverDisappear() const {
    if (!bullIs(TameBullOXData::kProducing)) return bullIs(TameBullOXData::kGone);
    const int64_t end = tameBullOXData->getOX_pro_end_time();
    return end > 0 && end < server_timestamp();
}

// "-1" means that there is no bull record at all, "0" that there is one without a position.
std::string UserDataManager::getTameBullOXHoldPos() const {
    if (!tameBullOXData) return "-1";
    const std::string& position = tameBullOXData->getOX_bullox_pos();
    return position.empty() ? "0" : position;
}

UserDataManager::UserDataManager() = default;
UserDataManager::~UserDataManager() = default;
