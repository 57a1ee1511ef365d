#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "Classes/Constants/Record.h"
#include "Classes/Data/Activity/RewardOfferFields.h"

class RewardContent;

// The smaller records of the activity store. Times are milliseconds of the server clock.

/// The state of the player's own uploaded head, and where it is uploaded, checked and served.
class CustomHeadInfo {
    RECORD(CustomHeadInfo);
    FIELD(int32_t, Status, "custom_head_status");
    FIELD(std::string, Check, "custom_head_check");
    FIELD(std::string, Used, "custom_head_used");
    FIELD(int64_t, BanStartTime, "ban_start_time");
    FIELD(int64_t, BanEndTime, "ban_end_time");
    FIELD(std::string, UploadUrl, "custom_head_upload_url");
    FIELD(std::string, CheckUrl, "custom_head_check_url");
    FIELD(std::string, CdnUrl, "custom_head_cdn_url");
};

/// The offer of a reward for watching an ad.
class AdRewardData : public RewardOfferFields {
    RECORD(AdRewardData);
    FIELD(std::string, Title, "title");
    FIELD(std::string, Tips, "tips");

public:
    void fromValueMap(const ValueMap& map);
};

/// The reward for sharing a feed on the social network.
class FBShareFeedData {
    RECORD(FBShareFeedData);
    FIELD(std::string, Id, "feed");
    FIELD(std::string, Feed, "feed");
    FIELD(int32_t, ShareId, "share_id");
    FIELD(int32_t, Type, "type");
    PROPERTY(int32_t, RewardItemIndex, kNoRewardItem);

public:
    /// Only a feed of this type names one of its reward's items.
    static constexpr int32_t kItemRewardType = 1;
    static constexpr int32_t kNoRewardItem = -1;

    void fromValueMap(const ValueMap& map);
    std::shared_ptr<RewardContent> getRewardContent() const { return reward_; }

private:
    std::shared_ptr<RewardContent> reward_;
};

/// A gift of gold from a friend of the social network.
class GetFbGoldData {
    RECORD(GetFbGoldData);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Uid, "uid");
    FIELD(int32_t, Diamond, "diamond");
    FIELD(std::string, FacebookName, "facebook_name");
    FIELD(std::string, FacebookHeadUrl, "facebook_head_url");
    FIELD(int64_t, Timeleft, "timestamp");
};

/// The gold club: the subscription's state, its daily rewards and effects, and its offers by product.
class GoldclubData {
    RECORD(GoldclubData);
    FIELD(int32_t, Status, "status");
    FIELD(int64_t, StartTime, "start_time");
    FIELD(int64_t, EndTime, "end_time");
    FIELD(int64_t, NextRewardTime, "next_reward_time");
    FIELD(int32_t, Type, "type");
    FIELD(int32_t, CurrentDay, "current_day");

public:
    struct PurchaseCfg {
        RECORD(PurchaseCfg);
        FIELD(int32_t, ExchangeId, "exchange_id");
        FIELD(std::string, ProductId, "product_id");
        FIELD(double, Dollar, "dollar");
    };

    std::vector<int32_t> rewards;
    std::vector<int32_t> rewardItems;
    std::vector<int32_t> effectIds;
    std::vector<float> effectValues;
    /// By product id; of two offers of one product, the first.
    std::unordered_map<std::string, PurchaseCfg> purchaseCfgs;

    void fromValueMap(const ValueMap& map);
};

/// An unlocked picture for the head, the avatar or an animation skin.
class ImageResData {
    RECORD(ImageResData);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Status, "status");
    /// Set by the store when the record is made: whether it came with a composition.
    PROPERTY(bool, IsNewCompose, false);
    FIELD(int64_t, EndTime, "end_time");

public:
    static constexpr int32_t kInUse = 1;
};

/// A buff of the whole kingdom.
class KingdomBuffData {
    RECORD(KingdomBuffData);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Type, "type");
    FIELD(std::string, Effects, "effects");
    FIELD(std::string, TypeName, "type_name");
    FIELD(std::string, TypeTips, "type_tips");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, Name, "name");
    FIELD(int64_t, TimeStart, "time_start");
    FIELD(int64_t, TimeEnd, "time_end");
    FIELD(int32_t, Order, "order");
    FIELD(int32_t, Cost, "cost");
    FIELD(int32_t, Time, "time");
    FIELD(int32_t, ItemId, "item_id");
};
