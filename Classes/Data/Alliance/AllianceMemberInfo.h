#pragma once

#include "Classes/Constants/Record.h"

/// A member's rank in an alliance: 1 is the lowest, 5 the leader; 0 is no rank.
namespace AllianceRank {
inline constexpr int32_t kNone = 0;
inline constexpr int32_t kLowest = 1;
inline constexpr int32_t kLeader = 5;
}  // namespace AllianceRank

/// The alliance actions whose lowest rank the "rank" table gives. A code without a row is allowed to everyone.
enum class AllianceAction : int32_t {
    kMail = 0,
    kRecruit = 1600,
    kManageApplicants = 1601,
    kRaiseRank = 1602,
    kLowerRank = 1603,
    kKickOut = 1604,
    kManageShop = 1606,
    kChangeFlag = 1613,
    kEditHeadline = 1614,
    kOpenGifts = 1615,
    kSummonMonster = 1618,
};

/// The player's own membership: alliance, rank, join time and contribution points.
class AllianceMemberInfo {
public:
    RECORD(AllianceMemberInfo);
    FIELD(std::string, Id, "id");
    /// Empty when the player is in no alliance.
    FIELD(std::string, AllianceId, "alliance_id");
    /// The player's rank, 0 to 5.
    FIELD(int32_t, AlliancePrivilege, "privilege");
    /// What the membership says; getContribution() is what the player can spend.
    FIELD(int32_t, MemberContribution, "contribution");
    FIELD(int32_t, JoinedAlliance, "joined_alliance");
    /// Read as the server's 32-bit value.
    PROPERTY(int64_t, AllianceJoinTime);

    /// Also copies the contribution into the player record.
    void fromValueMap(const ValueMap& map);
    ValueMap toValueMap() const { return {}; }

    /// Whether the player's rank reaches the lowest rank of the action.
    bool hasPrivilege(int32_t code) const;
    bool hasPrivilege(AllianceAction action) const { return hasPrivilege(static_cast<int32_t>(action)); }
    bool isLeader() const { return AlliancePrivilege_ > AllianceRank::kLeader - 1; }
    /// The points the player can spend: the membership's while in an alliance, else the player record's.
    int32_t getContribution() const;
    void setContribution(int32_t contribution) { MemberContribution_ = contribution; }
    /// Forgets the membership after leaving; the joined flag and the contribution stay.
    void clear();
};

/// One member of an alliance as the member list shows it.
class AllianceMember {
public:
    RECORD(AllianceMember);
    FIELD(std::string, Id, "id");
    FIELD(int32_t, Head, "head");
    FIELD(std::string, CustomHead, "custom_head");
    FIELD(int32_t, Privilege, "privilege");
    FIELD(std::string, Nickname, "nickname");
    FIELD(std::string, Headlines, "headlines");
    FIELD(int64_t, Power, "power");
    FIELD(int64_t, Kills, "kills");
    FIELD(int32_t, Online, "online");
    FIELD(int64_t, OfflineTime, "offline_time");
    FIELD(int32_t, X, "x");
    FIELD(int32_t, Y, "y");
    /// Without the key, the player's own server: a list from the own server needs neither.
    FIELD(int32_t, ServerId, "server_id");
    FIELD(int32_t, WorldServerId, "world_server_id");
    FIELD(int32_t, Reinforce, "reinforce");
    FIELD(int32_t, ReinforceMax, "reinforce_max");
    FIELD(int32_t, Pos, "pos");
    FIELD(int32_t, OnlineStatus, "online_status");
    FIELD(int32_t, OriginalWorldServerId, "original_world_server_id");
    FIELD(std::string, ServerName, "server_name");

    void fromValueMap(const ValueMap& map);
    ValueMap toValueMap() const { return {}; }

    bool isAllianceLeader() const { return Privilege_ == AllianceRank::kLeader; }
};

/// One row of the members' contribution list.
class AllianceMemberContribution {
public:
    RECORD(AllianceMemberContribution);
    FIELD(int32_t, Contribution, "valid_add_contribution");
    FIELD(int32_t, ConsumedContribution, "valid_consume_contribution");
    FIELD(std::string, Nickname, "nickname");

    ValueMap toValueMap() const { return {}; }
};
