#pragma once

#include <set>
#include <vector>

#include "Classes/Constants/Guard.h"
#include "Classes/Data/RecordMaps.h"
#include "Classes/Data/User/UserRecords.h"
#include "Engine/Core/Lifeline.h"
#include "Engine/Core/Singleton.h"

class FirstPurchaseGiftData;
class GoldStoreDepositData;
class ItemBoxData;

/// The player's records that are not GameUser's, what the item stores sell, and state that screens share.
class UserDataManager : public engine::Singleton<UserDataManager>, public engine::Tracked {
public:
    UserDataManager();
    ~UserDataManager();
    using ItemIds = std::set<int32_t>;

    void init();
    void resetAllData();
    /// What resetAllData keeps for the next replies to replace: the deposit, sale lists, move items and the bull.
    void resetKeptData();

    std::shared_ptr<ItemBoxData> getItemBox(int32_t boxId) const;
    /// Replaces all boxes.
    void addItemBoxes(const ValueVector& boxes);
    void addItemBox(const ValueMap& box);
    void addMoveCityItems(const std::vector<int32_t>& itemIds) { moveCityItems_ = itemIds; }
    std::vector<int32_t> getMoveCityItems() const { return moveCityItems_; }

    // Each of these is null after a reset until it is added again; the deposit, until its first add.
    std::shared_ptr<OnlinePrizeData> getOnlinePrizeData() const { return onlinePrize_; }
    std::shared_ptr<SecretPrizeData> getSecretPrizeData() const { return secretPrize_; }
    std::shared_ptr<FirstPurchaseGiftData> getFirstPurchaseGiftData() const { return firstPurchaseGift_; }
    std::shared_ptr<UserData> getUserData() const { return userData_; }
    std::shared_ptr<GoldStoreDepositData> getDepositData() const { return deposit_; }
    void addOnlinePrizeData(const ValueMap& map);
    void addSecretPrizeData(const ValueMap& map);
    void addFirstPurchaseGiftData(const ValueMap& map);
    void addUserData(const ValueMap& map);
    void addDepositData(const ValueMap& map);
    void addTameBullOXData(const ValueMap& map);
    void addContactsData(const ValueMap& reply);

    bool isGiftModeOpen() const;
    bool isLotteryIntermediateOpen() const;
    bool isLotteryAdvancedOpen() const;
    void addGiftFavorites(const ValueMap& reply);
    void addMyGiftFavorites(const ValueMap& reply);
    void doAddGiftFavorites(const std::string& uid, const ValueMap& reply);
    ItemIds getGiftFavorites(const std::string& uid) const;
    bool isGiftModeOnSale(const std::string& uid, int32_t itemId) const;

    void resetSaleAndAllianceSaleItemIds();
    /// What is on sale follows from the tables alone, whatever the server lists.
    void addOnSaleItemIds(const ValueMap&) {}
    bool isOnSaleItem(int32_t itemId) const { return onSaleItemIds_.contains(itemId); }
    bool isAllianceSaleItem(int32_t itemId) const { return allianceSaleItemIds_.contains(itemId); }
    /// Sold in the gold store, and nowhere else.
    bool isPurchaseItem(int32_t itemId) const;

    void addNotificationSettings(const ValueMap& switches);
    const std::map<int32_t, int32_t>& getNotificationSettings() const { return notificationSettings_; }
    int32_t getNotificationSetting(int32_t type) const;
    void setNotificationSetting(int32_t type, int32_t state) { notificationSettings_[type] = state; }

    bool isCanShowIdleQueueTips() const;

    bool isShowTameBullOXToBeastSlot() const { return isBullOXShowTaming() || bullIs(TameBullOXData::kProducing); }
    bool isCanShowTameBullOXGuide() const;
    bool isBullOXShowProducting() const { return bullIs(TameBullOXData::kProducing) && !isBullOXOverDisappear(); }
    bool isBullOXShowTaming() const { return bullIs(TameBullOXData::kTaming); }
    bool isCanContiueTameBullOXGuide() const { return bullIs(TameBullOXData::kWild); }
    bool isBullOXOverDisappear() const;
    std::string getTameBullOXHoldPos() const;
    bool isTameBullOXTriggerSwitchOpen() const { return true; }

    std::vector<std::shared_ptr<ContactsData>> contacts;
    std::shared_ptr<TameBullOXData> tameBullOXData;

    // State that screens and handlers share; this class never looks at it.
    int32_t freeEnergyTimes = 0;
    int32_t freeEnergyTimesUsed = 0;
    int32_t harvestResourceValue = 0;
    bool bullCatchRequested = false;
    bool bullTaskGuideShown = false;
    bool itemPurchaseShown = false;
    /// In server seconds.
    int64_t lastTouchTime = 0;
    bool bullGuideCartoonPlaying = false;
    bool bullGuideRunning = false;
    /// The new player's monster attack: 1 while its alarm is due, -1 once the cartoon has ended.
    int32_t bullGuideAlarmState = 0;
    /// Set once the tamed bull-ox's struggle has been played from its own guide.
    bool bullStruggleGuideDone = false;
    /// The bull-ox has brought a harvest home that awaits collection.
    bool tameBullHarvestMark = false;
    /// Set by the tutorial: the city's next tap closes the building menu.
    bool closeOperateLayerAfterClick = false;
    /// A march against a lord-quest monster is under way; the world map clears it when that march completes.
    bool lordQuestMonsterMarching = false;
    /// The next search result moves the world map there quickly.
    bool worldSearchShortMove = false;
    /// A mini-game that the world map left to open once the player is back in the city: its first two numbers.
    bool miniGamePending = false;
    std::vector<int32_t> pendingMiniGame;
    /// How the player last entered the puzzle game: 1 the HUD's button (or the city's guide), 2 a chapter's level list
    /// from the overview map, 3 a level from the level list, -1 none.
    int32_t miniGameEntryMark = -1;

private:
    bool bullIs(int32_t status) const { return tameBullOXData && tameBullOXData->getOX_status() == status; }

    Guard guard_{"UserDataManager"};
    RecordMap<ItemBoxData> itemBoxes_;
    std::shared_ptr<OnlinePrizeData> onlinePrize_;
    std::shared_ptr<SecretPrizeData> secretPrize_;
    std::shared_ptr<FirstPurchaseGiftData> firstPurchaseGift_;
    std::shared_ptr<UserData> userData_;
    std::shared_ptr<GoldStoreDepositData> deposit_;
    std::map<std::string, ItemIds> giftFavorites_;
    std::map<std::string, ItemIds> giftModeSaleIds_;
    ItemIds onSaleItemIds_;
    ItemIds allianceSaleItemIds_;
    std::map<int32_t, int32_t> notificationSettings_;
    std::vector<int32_t> moveCityItems_;
};
