/*
 * Fills an event from the server's object and answers questions about its time against the
 * server's clock. Reading takes the plain fields first, turns the times into milliseconds, and
 * then goes through the lists one by one, leaving alone those that the object does not carry. The
 * same record can therefore be filled by a short object and later by a detailed one. The countdown
 * and the kingdom check rely on the status and end time read here.
 */
#include "Classes/Data/Event/EventInfoData.h"

#include "Classes/Constants/Containers.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Plugin/ValueReads.h"

namespace {

constexpr int32_t kRunning = 3;
// The states in which getCountdownTime gives the time left; in other states it gives 0.
constexpr int32_t kCountingDown[] = {2, kRunning, 5};

/// Whether the event's object carries the list: one that it leaves out keeps what an earlier object gave, as good as
/// any other answer.
bool carries(const ValueMap& map, std::string_view key) {
    const value_reads::OptionalReads keptWhenLeftOut;
    return containsKey(map, key);
}

/// Reads the list under `key` into `list`, only when the key is present.
template <class List>
void replaceIfPresent(const ValueMap& map, std::string_view key, List& list) {
    // The presence check must come first, because the result of the lookup is dereferenced without
    // another test.
    if (carries(map, key)) record::convert(*record::find(map, key), list);
}

template <class Row>
void replaceScoresIfPresent(const ValueMap& map, std::string_view key, std::vector<Row>& rows) {
    if (!carries(map, key)) return;
    readRows(try_get_value_vector(map, key), rows);
    // Sorted on arrival, so that readers of these public lists find them in score order.
    sortByScore(rows);
}

void replaceRankRewardsIfPresent(const ValueMap& map, std::string_view key, EventRankRewards& rewards) {
    if (carries(map, key)) readRankRewards(try_get_value_vector(map, key), rewards);
}

}  // namespace

void EventInfoData::fromValueMap(const ValueMap& map) {
    readFields(map);
    // The object gives seconds, while the clock that the times are compared with counts
    // milliseconds: 1,700,000,000 becomes 1,700,000,000,000. The multiplication saturates, so a
    // huge value does not overflow.
    StartTime_ = saturatingMultiply(StartTime_, kMsPerSecond);
    EndTime_ = saturatingMultiply(EndTime_, kMsPerSecond);

    replaceIfPresent(map, "kingdoms_hot_percent", KingdomHotPercent_);
    replaceIfPresent(map, "kingdoms_hot_reward", KingdomHotReward_);
    replaceIfPresent(map, "group_vs", GroupVs_);
    replaceIfPresent(map, "kingdoms", Kingdoms_);
    replaceIfPresent(map, "target_solo", TargetSolo_);
    replaceIfPresent(map, "target_camp", TargetCamp_);
    replaceIfPresent(map, "target_kingdom", TargetKingdom_);
    replaceIfPresent(map, "target_alliance", AllianceTargetScores_);

    replaceScoresIfPresent(map, "alliance_member_score", allianceMemberScores);
    replaceScoresIfPresent(map, "camp_member_score", campMemberScores);
    replaceScoresIfPresent(map, "kingdom_member_score", kingdomMemberScores);

    replaceIfPresent(map, "reward_solo", soloRewards_);
    replaceIfPresent(map, "reward_alliance", allianceRewards_);
    replaceIfPresent(map, "reward_camp", campRewards_);
    replaceIfPresent(map, "reward_kingdom", kingdomRewards_);

    replaceRankRewardsIfPresent(map, "rank_reward_solo", soloRankRewards_);
    replaceRankRewardsIfPresent(map, "rank_reward_alliance", allianceRankRewards_);
    replaceRankRewardsIfPresent(map, "rank_reward_camp", campRankRewards_);
    replaceRankRewardsIfPresent(map, "rank_reward_kingdom", kingdomRankRewards_);

    replaceIfPresent(map, "scores", scoreDescs_);
}

int32_t EventInfoData::getCountdownTime() const {
    if (std::ranges::find(kCountingDown, Status_) == std::end(kCountingDown)) return 0;
    // The division drops the part of a second: 2,500 ms left gives 2, and 999 ms gives 0.
    return num_to_int(saturatingSubtract(EndTime_, server_timestamp()) / kMsPerSecond);
}

bool EventInfoData::isKillingEventTargetKingdom(int32_t kingdomId) const {
    if (Status_ != kRunning || !isKingdomKillingEvent()) return false;
    // The status is the one last stored and can still say running after the end, so the clock is
    // checked as well. At the exact millisecond of the end the event still counts.
    if (EndTime_ < server_timestamp()) return false;
    return vector_contains(Kingdoms_, kingdomId);
}
