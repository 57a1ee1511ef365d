#pragma once

#include "Classes/Constants/Guard.h"
#include "Classes/Data/Recharge/GiftBagData.h"
#include "Classes/Data/Recharge/PurchaseRecords.h"
#include "Classes/Data/RecordMaps.h"
#include "Engine/Core/Singleton.h"

/// The store's offers, as the server last described them.
class RechargeDataManager : public engine::Singleton<RechargeDataManager> {
public:
    RechargeDataManager();
    ~RechargeDataManager();
    const RecordMap<GiftBagData>& getGiftBagDatas() const { return giftBags_; }
    std::shared_ptr<GiftBagData> getGiftBagData(int32_t id) const;
    void addGiftBagData(const ValueMap& bag);
    /// Replaces all gift bags.
    void addGiftBagDatas(const ValueVector& bags);
    void clearGiftBagDatas() { giftBags_.clear(); }
    /// Whether the store's list of gift bags has come since the login: until then a bag that is not held may still be
    /// on offer.
    bool isGiftBagListKnown() const { return giftBagListKnown_; }
    void setGiftBagListKnown() { giftBagListKnown_ = true; }
    /// Forgets every offer; the store refills them on its next replies.
    void resetAllData();

    /// Ordered by group.
    const std::vector<std::shared_ptr<GiftBagData>>& getDailySaleDatas();
    void addDailySaleDatas(const ValueVector& bags);
    void clearDailySaleDatas() { dailySales_.clear(); }

    const RecordMap<PurchaseExData, std::string>& getPurchaseExDatas() const { return purchaseExOffers_; }
    std::shared_ptr<PurchaseExData> getPurchaseExData(const std::string& id) const;
    /// Replaces the earlier offer.
    void addPurchaseExData(const ValueMap& offer);
    void clearPurchaseExDatas() { purchaseExOffers_.clear(); }

    std::shared_ptr<PurchaseScore> getPurchaseScore() const { return purchaseScore_; }
    void addPurchaseScore(const ValueMap& score) { purchaseScore_->fromValueMap(score); }

    std::shared_ptr<GiftBagData> getSpecialGiftBagData(int32_t id) const;
    void addSpecialGiftBagData(const ValueMap& bag);
    std::shared_ptr<GiftBagData> getGemShopBagData(int32_t id) const;
    void addGemShopBagData(const ValueMap& bag);

    /// The special bags by name, such as "more_egg".
    std::unordered_map<std::string, int32_t> specialBagIds;
    /// The replies that the special and gem-shop bags came from.
    std::unordered_map<std::string, ValueMap> specialBagMaps;
    std::unordered_map<int32_t, ValueMap> gemShopBagMaps;

private:
    Guard guard_{"RechargeDataManager"};
    RecordMap<GiftBagData> giftBags_;
    bool giftBagListKnown_ = false;
    RecordMap<GiftBagData> specialGiftBags_;
    RecordMap<GiftBagData> gemShopBags_;
    std::vector<std::shared_ptr<GiftBagData>> dailySales_;
    RecordMap<PurchaseExData, std::string> purchaseExOffers_;
    std::shared_ptr<PurchaseScore> purchaseScore_ = std::make_shared<PurchaseScore>();
};
