#pragma once

#include <memory>
#include <vector>

#include "Classes/Constants/Record.h"
#include "Classes/Data/Activity/RewardOfferFields.h"

class RewardContent;

// The records of the two activities that reward players for bringing others into the game: the limited invitation
// and the recall of former players. Times are milliseconds of the server clock.

/// A friend whom the player invited or recalled, or who answered.
struct InviteFriend {
    std::string uid;
    std::string nickname;
    int64_t power = 0;
    std::string headlines;
    int64_t kills = 0;
    /// The avatar's id.
    int32_t head = 0;
    std::string allianceShortName;

    void fromValueMap(const ValueMap& map);
};

/// The player's limited invitation: the own code, the score with its thresholds and rewards, and the friends.
class LimitInviteData {
    RECORD(LimitInviteData);
    FIELD(std::string, Id, "self_invite_code");
    FIELD(std::string, InviteCode, "self_invite_code");
    FIELD(int32_t, Score, "score");
    FIELD(int64_t, StartTime, "start_time");
    FIELD(int64_t, EndTime, "end_time");
    FIELD(int64_t, CloseTime, "close_time");
    /// The score thresholds, and one reward for each.
    FIELD(std::vector<int32_t>, Scores, "invite_limit_score");
    FIELD(std::vector<int32_t>, Rewards, "invite_limit_reward");
    FIELD(std::string, ButtonAnimation, "json");

public:
    using Friend = InviteFriend;

    std::vector<Friend> inviteFriends;
    std::vector<Friend> responseFriends;

    void fromValueMap(const ValueMap& map);
    bool hasAnimation() const { return !ButtonAnimation_.empty(); }
};

/// The player's own recall activity: the codes, the score with its thresholds, rewards and named steps.
class RecallBackData {
    RECORD(RecallBackData);
    /// The player's own invite code.
    FIELD(std::string, Id, "self_invite_code");
    FIELD(std::string, callbackCode, "self_back_code");
    FIELD(int32_t, Score, "score");
    FIELD(int64_t, StartTime, "start_time");
    FIELD(int64_t, EndTime, "end_time");
    FIELD(int64_t, CloseTime, "close_time");
    FIELD(int64_t, LoginTime, "login_time");
    FIELD(std::vector<int32_t>, Scores, "back_limit_score");
    FIELD(std::vector<int32_t>, Rewards, "back_limit_reward");
    FIELD(std::string, ButtonAnimation, "json");

public:
    struct ScoreCfg {
        RECORD(ScoreCfg);
        FIELD(std::string, Name, "name");
        FIELD(int32_t, Point, "point");
    };

    std::vector<ScoreCfg> scoreCfgs;

    void fromValueMap(const ValueMap& map);
    bool hasAnimation() const { return !ButtonAnimation_.empty(); }
};

/// The friends whom the player recalled, and those who answered.
struct RecallFriendListData {
    using Friend = InviteFriend;

    std::vector<Friend> backFriends;
    std::vector<Friend> responseFriends;

    void fromValueMap(const ValueMap& map);
};

/// The welcome-back reward of a returning player.
class RecallRewardData : public RewardOfferFields {
    RECORD(RecallRewardData);
    FIELD(int64_t, StartTime, "start_time");
    FIELD(int64_t, EndTime, "end_time");
    FIELD(int64_t, CloseTime, "close_time");
    FIELD(int64_t, LoginTime, "login_time");
    FIELD(int32_t, CityLevel, "stronghold_lv");
    FIELD(int32_t, LeaveDays, "leave_days");

public:
    void fromValueMap(const ValueMap& map);
};
