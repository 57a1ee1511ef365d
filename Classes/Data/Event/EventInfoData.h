#pragma once

#include "Classes/Config/Event/ScoreDesc.h"
#include "Classes/Data/Event/EventScores.h"

/// One scheduled run of a server event: its state and times, the scores and ranks of the player, his alliance, camp
/// and kingdom, the targets of each side with their rewards, the rewards of the rank bands, the scoring rules, the
/// kingdoms taking part and short member leaderboards. Times are server milliseconds; the server sends seconds.
///
/// Scalars missing from an object take their defaults; a list is replaced only when its key is present.
class EventInfoData {
    RECORD(EventInfoData);
    FIELD(int32_t, EventId, "event_id");
    FIELD(int32_t, EventGroupId, "event_group_id");
    FIELD(int32_t, Status, "status", -1);
    FIELD(int64_t, StartTime, "starttime");
    FIELD(int64_t, EndTime, "endtime");
    FIELD(int32_t, ScheduleId, "schedule_id");
    /// No key fills it.
    PROPERTY(int32_t, Group);
    FIELD(int32_t, TypeVs, "type_vs");
    FIELD(int32_t, MyRank, "my_rank");
    PROPERTY(std::vector<int32_t>, GroupVs);
    FIELD(std::string, Name, "name");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, IconMini, "icon_mini");
    FIELD(std::string, IconBig, "icon_big");
    FIELD(std::string, Tips, "tips");
    FIELD(int32_t, Order, "order");
    FIELD(std::string, TypeName, "type_name");
    FIELD(int32_t, CurrentRanking, "current_ranking");
    FIELD(int32_t, TopServers, "top_servers");
    FIELD(int32_t, TopServersPoints, "top_servers_points");
    FIELD(int32_t, CrossTeleport, "cross_teleport");
    PROPERTY(std::vector<int64_t>, TargetSolo);
    FIELD(int64_t, MyScore, "my_score");
    PROPERTY(std::vector<int64_t>, TargetCamp);
    PROPERTY(std::vector<int64_t>, TargetKingdom);
    PROPERTY(std::vector<int64_t>, AllianceTargetScores);
    FIELD(int64_t, AllianceScore, "alliance_score");
    PROPERTY(std::vector<int32_t>, Kingdoms);
    FIELD(int64_t, KingdomScore, "kingdoms_score");
    PROPERTY(std::vector<int32_t>, KingdomHotPercent);
    PROPERTY(std::vector<int32_t>, KingdomHotReward);
    FIELD(int32_t, KingdomHot, "kingdoms_hot");
    /// 0: the player is in no camp.
    FIELD(int32_t, CampId, "camp_id");
    FIELD(int64_t, CampScore, "camp_score");
    FIELD(std::string, SpecialReward, "special_reward");
    FIELD(std::string, GroupName, "group_name");
    FIELD(int32_t, GroupOrder, "group_order");
    FIELD(int32_t, ShowContribution, "show_contribution");

public:
    using Ptr = std::shared_ptr<EventInfoData>;
    using Rewards = std::vector<std::shared_ptr<RewardContent>>;

    /// Also refills a record that already holds an event.
    void fromValueMap(const ValueMap& map);

    /// Whole seconds left while the event counts down (status 2, 3 or 5), else 0.
    int32_t getCountdownTime() const;
    /// Whether the event is a running cross-kingdom event that has not ended and takes in this kingdom.
    bool isKillingEventTargetKingdom(int32_t kingdomId) const;
    bool isKingdomKillingEvent() const { return CrossTeleport_ == 1; }

    const Rewards& getRewardContents() const { return soloRewards_; }
    const Rewards& getAllianceRewardContents() const { return allianceRewards_; }
    const Rewards& getCampRewardContents() const { return campRewards_; }
    const Rewards& getKingdomRewardContents() const { return kingdomRewards_; }
    const EventRankRewards& getRankRewardContents() const { return soloRankRewards_; }
    const EventRankRewards& getAllianceRankRewardContents() const { return allianceRankRewards_; }
    const EventRankRewards& getCampRankRewardContents() const { return campRankRewards_; }
    const EventRankRewards& getKingdomRankRewardContents() const { return kingdomRankRewards_; }
    const std::vector<std::shared_ptr<ScoreDesc>>& getScoreDescs() const { return scoreDescs_; }

    /// Ordered by score.
    std::vector<EventMemberScore> allianceMemberScores;
    std::vector<EventCampMemberScore> campMemberScores;
    std::vector<KingdomMemberScore> kingdomMemberScores;

private:
    Rewards soloRewards_;
    Rewards allianceRewards_;
    Rewards campRewards_;
    Rewards kingdomRewards_;
    EventRankRewards soloRankRewards_;
    EventRankRewards allianceRankRewards_;
    EventRankRewards campRankRewards_;
    EventRankRewards kingdomRankRewards_;
    std::vector<std::shared_ptr<ScoreDesc>> scoreDescs_;
};
