#pragma once

#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Record.h"

/// One alliance's public profile, for the player's own alliance and for any other met in lists and searches. Every
/// reply about it is read whole: a key that is missing resets its field.
class AllianceData {
public:
    static constexpr int32_t kRankCount = 5;

    RECORD(AllianceData);
    FIELD(std::string, Id, "id");
    FIELD(std::string, Name, "name");
    FIELD(std::string, ShortName, key::kShortName);
    /// The leader's player id.
    FIELD(std::string, Leader, "leader");
    FIELD(std::string, LeaderName, "leader_nickname");
    FIELD(int32_t, LeaderLordIcon, "leader_head");
    FIELD(std::string, LeaderCustomHead, "leader_custom_head");
    /// A new record shows banner 1, 1, 1; a reply without the banner keys sets 0.
    FIELD(int32_t, FlagShape, "banner1");
    FIELD(int32_t, FlagColor, "banner2");
    FIELD(int32_t, FlagIcon, "banner3");
    FIELD(int32_t, Member, "member");
    FIELD(int32_t, MemberMax, "member_max");
    FIELD(int64_t, GiftExp, "gift_exp");
    FIELD(int32_t, GiftLevel, "gift_level");
    FIELD(int64_t, Kills, "kills");
    FIELD(std::string, Announcement, "announcement");
    FIELD(std::string, Slogan, "slogan");
    FIELD(int32_t, Domain, "domain");
    FIELD(std::string, Language, "language");
    FIELD(int64_t, Power, "power");
    /// 1 when anyone may join at once.
    FIELD(int32_t, IsOpen, "is_open");
    FIELD(int64_t, CreateTime, "createtime");
    /// A missing rank name becomes the standard name of its rank.
    FIELD(std::string, Rank1Name, "rank_1_name");
    FIELD(std::string, Rank2Name, "rank_2_name");
    FIELD(std::string, Rank3Name, "rank_3_name");
    FIELD(std::string, Rank4Name, "rank_4_name");
    FIELD(std::string, Rank5Name, "rank_5_name");
    FIELD(int32_t, HasModifyShortName, "modify_short_n");
    /// Also set by the shop's stock reply.
    FIELD(int64_t, LoyaltyPoints, "points");
    /// The entry on the black list of the player's alliance; below 1 when it is not on it.
    FIELD(int32_t, BlackId, "black_id");
    FIELD(std::string, NewsAnnouncement, "news_announcement");
    FIELD(int32_t, KillsRank, "kills_rank");
    FIELD(int32_t, PowerRank, "power_rank");

    AllianceData() { FlagShape_ = FlagColor_ = FlagIcon_ = 1; }

    void fromValueMap(const ValueMap& map);
    /// Never sent back: an empty map.
    ValueMap toValueMap() const { return {}; }

    /// The name of member rank 1 to 5; "" for any other.
    std::string getRankName(int32_t rank) const;
};
