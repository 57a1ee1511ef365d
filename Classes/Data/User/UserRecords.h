#pragma once

#include "Classes/Constants/Record.h"

/// A reward that is shown as one stack of items.
class ItemPrize {
    PROPERTY(ValueMap, RewardContent);
    PROPERTY(int32_t, ItemId);
    PROPERTY(int32_t, ItemNum);

protected:
    /// Takes the reply's "reward_content", if it has one. True if that names an item.
    bool readPrize(const ValueMap& map);
};

/// The prize for staying online. Times are milliseconds.
class OnlinePrizeData : public ItemPrize {
    RECORD(OnlinePrizeData);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, PrizeId, "prize_id");
    FIELD(int32_t, Type, "type");
    PROPERTY(int32_t, Status);
    PROPERTY(int64_t, StartTime);
    PROPERTY(int64_t, EndTime);

    void fromValueMap(const ValueMap& map);
};

/// A surprise prize that can be collected until its end time.
class SecretPrizeData : public ItemPrize {
    RECORD(SecretPrizeData);
    FIELD(int32_t, PrizeId, "secret_prize_id");
    FIELD(int64_t, EndTime, "datetime");
    PROPERTY(bool, HasSecret);

    void fromValueMap(const ValueMap& map);
    bool canGetReward() const;
};

/// How far the player is with taming the bull.
class TameBullOXData {
public:
    enum Status : int32_t { kWild = 0, kTaming = 1, kProducing = 2, kGone = 3 };

    RECORD(TameBullOXData);
    FIELD(int32_t, OX_status, "status");
    FIELD(int64_t, OX_train_countdown, "train_countdown");
    FIELD(int32_t, OX_train_points, "train_points");
    FIELD(int32_t, OX_pro_resource, "pro_resource");
    FIELD(int64_t, OX_pro_update_time, "pro_update_time");
    FIELD(int64_t, OX_pro_end_time, "pro_end_time");
    FIELD(std::string, OX_bullox_pos, "pos");
    FIELD(int32_t, OX_guide_step, "guide");

    void fromValueMap(const ValueMap& map);
};

/// The figures of the player's account.
class UserData {
    RECORD(UserData);
    FIELD(std::string, Id, "id");
    FIELD(int64_t, RegisterTime, "register_time");
    FIELD(double, PurchaseSum, "purchase_sum");
    FIELD(double, PurchasePriceMax, "purchase_price_max");
};

/// A chat contact.
class ContactsData {
    RECORD(ContactsData);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Uid, "uid");
    FIELD(std::string, Nickname, "nickname");
    FIELD(int32_t, Privilege, "privilege");
    FIELD(int32_t, Head, "head");
    FIELD(std::string, CustomHead, "custom_head");
};

/// A blocked player.
class BlacklistData {
    RECORD(BlacklistData);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, UID, "black_uid");
    FIELD(std::string, NickName, "nickname");
    FIELD(std::string, AShortname, "a_shortname");
    FIELD(int32_t, Head, "head");
    FIELD(std::string, CustomHead, "custom_head");
    FIELD(int64_t, Power, "power");
};

/// The player's VIP state. Times are milliseconds, and -1 until the server has told them.
class VipData {
    RECORD(VipData);
    FIELD(int32_t, Level, "vip");
    FIELD(int32_t, Points, "vip_points");
    FIELD(int32_t, Active, "vip_active");
    FIELD(int32_t, Promotion, "promotion");
    FIELD(int32_t, Item, "item");
    FIELD(int32_t, LoginDays, "login_days");
    FIELD(int32_t, NextLoginPoints, "next_login_points");
    FIELD(int32_t, BuildingFreeTime, "building_free_time");
    PROPERTY(int64_t, StartTime, -1);
    PROPERTY(int64_t, EndTime, -1);

    /// Also sets the player's free time.
    void fromValueMap(const ValueMap& map);
};
