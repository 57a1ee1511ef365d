#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Record.h"
#include "Classes/Constants/Strings.h"

/// One member of an alliance's event leaderboard.
class EventMemberScore {
    RECORD(EventMemberScore);
    FIELD(std::string, AllianceId, "alliance_id");
    FIELD(std::string, Id, "id");
    FIELD(std::string, Nickname, "nickname");
    FIELD(int64_t, Score, "score");
    /// The member's alliance rank.
    FIELD(int32_t, Privilege, "privilege");
    FIELD(int32_t, WorldServerId, "world_server_id");
};

/// One row of a kingdom's member leaderboard; its id is the cursor of the next page.
class KingdomMemberScore {
    RECORD(KingdomMemberScore);
    FIELD(std::string, Id, "id");
    FIELD(std::string, Nickname, "nickname");
    FIELD(int64_t, Score, "score");
};

/// One member of a camp's leaderboard; its user id is the cursor of the next page.
class EventCampMemberScore {
    RECORD(EventCampMemberScore);
    FIELD(std::string, Uid, "uid");
    FIELD(std::string, Nickname, "nickname");
    FIELD(std::string, AllianceShortName, "alliance_short_name");
    FIELD(std::string, ServerName, "server_name");
    FIELD(int64_t, Score, "score");
    FIELD(int32_t, ServerId, "server_id");
    /// Within the reply's page; the store makes it a position in the whole list.
    FIELD(int32_t, Index, "index");
};

// The rank rows of a kingdom event. They spell the short name "alliance_shortname".

/// A kingdom's row, and what the alliance and player rows add to.
class KingdomRankData {
    RECORD(KingdomRankData);
    FIELD(int32_t, Rank, "rank");
    FIELD(int32_t, ServerId, "server_id");
    FIELD(int64_t, Score, "score");
};

class KingdomAllianceRankData : public KingdomRankData {
    RECORD(KingdomAllianceRankData);
    FIELD(std::string, AllianceShortName, "alliance_shortname");
    FIELD(std::string, AllianceName, "alliance_name");

    void fromValueMap(const ValueMap& row) {
        KingdomRankData::fromValueMap(row);
        readFields(row);
    }
};

class UserRankData : public KingdomRankData {
    RECORD(UserRankData);
    FIELD(std::string, AllianceShortName, "alliance_shortname");
    FIELD(std::string, Nickname, "nickname");

    void fromValueMap(const ValueMap& row) {
        KingdomRankData::fromValueMap(row);
        readFields(row);
    }
};

class CampRankData {
    RECORD(CampRankData);
    FIELD(int32_t, Rank, "rank");
    FIELD(int32_t, CampId, "camp_id");
    FIELD(int64_t, Score, "score");
};

/// An event stage that the player reached, as the server pushes it.
class EventReachedData {
    RECORD(EventReachedData);
    FIELD(int64_t, MyScore, "my_score");
    FIELD(int32_t, AchieveStage, "achieve_stage");
    FIELD(int32_t, EventType, "event_type");
    FIELD(int32_t, EventId, "event_id");
    FIELD(bool, IsAlliance, "is_alliance");
};

/// The reward of the ranks from `min` to `max`.
struct EventRankRewardContent {
    EventRankRewardContent(std::shared_ptr<RewardContent> reward, int32_t first, int32_t last)
        : min(first), max(last), rewardContent(std::move(reward)) {}

    int32_t min = 0;
    int32_t max = 0;
    std::shared_ptr<RewardContent> rewardContent;
};
using EventRankRewards = std::vector<std::shared_ptr<EventRankRewardContent>>;

/// Replaces the rewards with the objects of the list that carry "reward_content".
void readRankRewards(const ValueVector& list, EventRankRewards& rewards);

/// A past event, for the history screen. Its times are kept as the server sends them.
class EventHistoryData {
    RECORD(EventHistoryData);
    FIELD(int32_t, Id, "id");
    FIELD(int64_t, StartTime, "starttime");
    FIELD(int64_t, EndTime, "endtime");
    FIELD(std::string, Name, "name");

public:
    void fromValueMap(const ValueMap& map);

    const std::vector<ValueMap>& getKingdomDatas() const { return kingdomRows; }
    const std::vector<ValueMap>& getAllianceDatas() const { return allianceRows; }
    const std::vector<ValueMap>& getRankDatas() const { return userRows; }

    EventRankRewards soloRankRewards;
    EventRankRewards allianceRankRewards;
    EventRankRewards kingdomRankRewards;
    EventRankRewards campRankRewards;
    /// Each row as the server sent it.
    std::vector<ValueMap> kingdomRows;
    std::vector<ValueMap> allianceRows;
    std::vector<ValueMap> userRows;
    std::vector<ValueMap> campRows;
};

/// The order of leaderboards: the highest score first, equal scores by nickname.
template <class Row>
bool isScoredBefore(const Row& a, const Row& b) {
    if (a.getScore() != b.getScore()) return a.getScore() > b.getScore();
    return game::ui::compareNames(a.getNickname(), b.getNickname());
}

template <class Row>
void sortByScore(std::vector<Row>& rows) {
    std::ranges::sort(rows, isScoredBefore<Row>);
}

/// Replaces the rows with one record for each object of the list.
template <class Row>
void readRows(const ValueVector& list, std::vector<Row>& rows) {
    rows.clear();
    for (const Value& element : list) {
        if (element.isMap()) rows.emplace_back().fromValueMap(element.asValueMap());
    }
}
