/*
 * Holds one real-money offer: its price, texts, images, sale times, limits and contents.
 * fromValueMap() fills it from a server map, and the small queries below are computed from the
 * stored fields on each call, so they follow any later refill. A purchase limit comes in three
 * scopes, each as a total and a remaining count, which the limit getters merge into one figure.
 */
#pragma once

#include "Classes/Config/RewardContent.h"

/// An offer that is bought with real money.
class GiftBagData {
public:
    struct AllianceGift {
        int32_t giftId = 0;
        int32_t giftType = 0;
        int32_t count = 0;

        void fromValueMap(const ValueMap& map);
    };

    struct Item {
        int32_t itemId = 0;
        int32_t count = 0;

        void fromValueMap(const ValueMap& map);
    };

    RECORD(GiftBagData);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Type, "type");
    FIELD(int32_t, Group, "group");
    FIELD(int32_t, DailyDiscount, "daily_discount");
    FIELD(double, DailyPrice, "daily_price");
    FIELD(int32_t, SaleStatus, "sale_status");
    FIELD(int64_t, NextSaleTimestamp, "next_sale_timestamp");
    // Passed to VAZIZO::startPayment() together with Id, GiftPushId and Dollar.
    FIELD(std::string, ProductId, "product_id");
    FIELD(double, Dollar, "dollar");
    FIELD(int32_t, Diamond, "diamond");
    FIELD(int32_t, Reward, "reward");
    FIELD(int32_t, GiftPushId, "gift_push_id");
    FIELD(bool, ForceShow, "show");
    FIELD(int64_t, StartTime, "starttime");
    FIELD(int64_t, EndTime, "endtime");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Description, "description");
    FIELD(std::string, DesBonus, "des_bonus");
    FIELD(int32_t, NumBonus, "num_bonus");
    FIELD(std::string, Image1, "image1");
    FIELD(std::string, Image2, "image2");
    FIELD(std::string, Image3, "image3");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, Icon1, "icon1");
    FIELD(std::string, Icon2, "icon2");
    FIELD(std::string, ButtonAnimation, "json");
    FIELD(std::string, AdBg, "ad_bg");
    FIELD(std::string, AdIcon, "ad_icon");
    // This and the five counts below form three pairs of total and remaining. A total of 0 means
    // no limit in that scope.
    FIELD(int32_t, NumSolo, "num_solo");
    FIELD(int32_t, NumSoloAvailable, "num_solo_available");
    FIELD(int32_t, NumServer, "num_server");
    FIELD(int32_t, NumServerAvailable, "num_server_available");
    FIELD(int32_t, NumGlobe, "num_globe");
    FIELD(int32_t, NumGlobeAvailable, "num_globe_available");
    FIELD(int32_t, ShowJson, "show_json");
    // Has no key, so fromValueMap() does not set it; it is local state.
    PROPERTY(bool, HasShowed);

    // Null until a map brings a reward that is not empty, so callers must check it.
    std::shared_ptr<RewardContent> rewardContent;
    std::vector<AllianceGift> allianceGifts;
    std::vector<Item> items;

    void fromValueMap(const ValueMap& map);
    std::shared_ptr<RewardContent> getRewardContent() const { return rewardContent; }
    bool hasAnimation() const { return !ButtonAnimation_.empty(); }
    // Image2 is not needed for this.
    bool hasImage() const { return !Image1_.empty() && !Image3_.empty(); }

    // An offer can be limited per player, per server and overall. The tightest limit counts; 0 is none.
    bool isLimited() const { return getLimitedNum() > 0; }
    int32_t getLimitedNum() const;
    // Taken apart from getLimitedNum(), so the two may come from different scopes: 4 of 5 left per
    // player and 2 of 100 left on the server give a limit of 5 and 2 available.
    int32_t getLimitedAvailable() const;
    // Empty when none of the remaining counts is positive.
    std::string getLimitedAvailableText() const;
};
