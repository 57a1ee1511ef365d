#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/Constants/Record.h"

/// One member's row of an alliance's power list.
struct AllianceMemberPowerData {
    std::string id;
    std::string nickname;
    int64_t power = 0;
};

/// An alliance's statistics, with the power list of its members.
class AllianceStatistics {
public:
    using Ptr = std::shared_ptr<AllianceStatistics>;

    RECORD(AllianceStatistics);
    PROPERTY(std::string, Id);

    /// The statistics as counted and ranked, read from "statistics". Without it they keep their values.
    struct Statistics {
        RECORD(Statistics);
        FIELD(int64_t, empire_occupy_time, "empire_occupy_time");
        FIELD(int64_t, kills, "kills");
        FIELD(int64_t, lose_troop, "lose_troop");
        FIELD(int64_t, destroy_trap, "destroy_trap");
        FIELD(double, kills_rate, "kills_rate");
        FIELD(int64_t, destroy_city, "destroy_city");
        FIELD(int64_t, battle_win, "battle_win");
        FIELD(int64_t, battle_fail, "battle_fail");
        FIELD(double, battle_rate, "battle_rate");
        FIELD(int64_t, alliance_war_win, "alliance_war_win");
        FIELD(int64_t, alliance_war_fail, "alliance_war_fail");
        FIELD(double, alliance_war_rate, "alliance_war_rate");
        FIELD(int64_t, capture_hero, "capture_hero");
        FIELD(int64_t, execute_hero, "execute_hero");
        FIELD(int64_t, escape_hero, "escape_hero");
        FIELD(int64_t, execute_self_hero, "execute_self_hero");
        FIELD(int64_t, bounty, "bounty");
        FIELD(int64_t, alliance_help, "alliance_help");
        FIELD(double, alliance_help_rate, "alliance_help_rate");
        FIELD(int64_t, correct_translate, "correct_translate");
        FIELD(int64_t, gather_total, "gather_total");
        FIELD(int64_t, opened_gift, "opened_gift");
        FIELD(int64_t, kill_monster, "kill_monster");
        FIELD(int32_t, rank_empire_occupy_time, "rank_empire_occupy_time");
        FIELD(int32_t, rank_power, "rank_power");
        FIELD(int32_t, rank_kills, "rank_kills");
        FIELD(int32_t, rank_kills_rate, "rank_kills_rate");
        FIELD(int32_t, rank_destroy_city, "rank_destroy_city");
        FIELD(int32_t, rank_battle_win, "rank_battle_win");
        FIELD(int32_t, rank_battle_rate, "rank_battle_rate");
        FIELD(int32_t, rank_alliance_war_win, "rank_alliance_war_win");
        FIELD(int32_t, rank_alliance_war_rate, "rank_alliance_war_rate");
        FIELD(int32_t, rank_capture_hero, "rank_capture_hero");
        FIELD(int32_t, rank_execute_hero, "rank_execute_hero");
        FIELD(int32_t, rank_bounty, "rank_bounty");
        FIELD(int32_t, rank_destroy_trap, "rank_destroy_trap");
        FIELD(int32_t, rank_alliance_help, "rank_alliance_help");
        FIELD(int32_t, rank_alliance_help_rate, "rank_alliance_help_rate");
        FIELD(int32_t, rank_correct_translate, "rank_correct_translate");
        FIELD(int32_t, rank_gather_total, "rank_gather_total");
        FIELD(int32_t, rank_kill_monster, "rank_kill_monster");
    };

    void fromValueMap(const ValueMap& map);
    ValueMap toValueMap() const { return {}; }

    const Statistics& statistics() const { return Statistics_; }
    const ValueMap& getOrginalStatisticsData() const { return Original_; }
    const std::vector<AllianceMemberPowerData>& getPowerList() const { return PowerList_; }

private:
    Statistics Statistics_;
    ValueMap Original_;
    std::vector<AllianceMemberPowerData> PowerList_;
};

/// One entry of an alliance's news.
class AllianceNewsData {
public:
    using Ptr = std::shared_ptr<AllianceNewsData>;

    RECORD(AllianceNewsData);
    FIELD(int32_t, Id, "id");
    /// The row of the news descriptions that gives its text and icon.
    FIELD(int32_t, NewsId, "news_id");
    FIELD(int64_t, Timestamp, "timestamp");
    FIELD(ValueMap, Params, "params");
    /// Read from inside "params": the values that fill the description's text.
    PROPERTY(ValueVector, LocalParams);
    /// Read from inside "params": the kingdom title of title news.
    PROPERTY(int32_t, KingdomTitleId);

    void fromValueMap(const ValueMap& map);
    ValueMap toValueMap() const { return {}; }
};

/// One purchase in the alliance shop.
class AllianceShopPurchaseHistory {
public:
    using Ptr = std::shared_ptr<AllianceShopPurchaseHistory>;

    RECORD(AllianceShopPurchaseHistory);
    FIELD(int32_t, ItemId, "item_id");
    FIELD(int32_t, ItemNums, "item_nums");
    FIELD(int64_t, UpdateTime, "updatetime");
    FIELD(std::string, Nickname, "nickname");

    ValueMap toValueMap() const { return {}; }
};

/// A shop item that members have marked, with their nicknames.
class FavoriteAllianceItem {
public:
    using Ptr = std::shared_ptr<FavoriteAllianceItem>;

    RECORD(FavoriteAllianceItem);
    FIELD(int32_t, ItemId, "item_id");

    /// The nicknames stay when "subscribe_nickname" is missing.
    void fromValueMap(const ValueMap& map);
    ValueMap toValueMap() const { return {}; }

    const std::vector<std::string>& getSubscribeNicknames() const { return Nicknames_; }

private:
    std::vector<std::string> Nicknames_;
};
