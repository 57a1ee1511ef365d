/*
 * Describes four purchase-related records: an offer of gold amounts, the purchase score, the
 * first-purchase gift and the bank deposit. Each is filled by a server map through fromValueMap()
 * or the reader that RECORD supplies. The status queries combine the stored status with the
 * current server time, so their answers can change between two replies without any new data.
 */
#pragma once

#include "Classes/Config/RewardContent.h"

/// An offer with a list of gold amounts and a list of rewards.
class PurchaseExData {
    RECORD(PurchaseExData);
    FIELD(std::string, Id, "id");
    FIELD(int32_t, PurchaseExIndex, "purchase_ex_index");
    FIELD(int32_t, PurchaseExId, "purchase_ex_id");
    FIELD(int32_t, Status, "status");
    FIELD(int64_t, StartTime, "starttime");
    FIELD(int64_t, EndTime, "endtime");
    FIELD(int32_t, Purchase, "purchase");
    // Read from "json1", where GiftBagData reads its animation from "json".
    FIELD(std::string, ButtonAnimation, "json1");
    // Neither list is a keyed field; fromValueMap() converts them from "gold" and
    // "reward_contents".
    PROPERTY(std::vector<int32_t>, Golds);
    PROPERTY(std::vector<std::shared_ptr<RewardContent>>, RewardContent);

    void fromValueMap(const ValueMap& map);
    bool hasAnimation() const { return !ButtonAnimation_.empty(); }
};

/// The points that the player's purchases have earned, overall and this week.
class PurchaseScore {
    RECORD(PurchaseScore);
    FIELD(int32_t, Score, "score");
    FIELD(int32_t, ScoreMax, "score_max");
    FIELD(int32_t, ScoreLevel, "score_level");
    FIELD(int32_t, ScoreLevelMax, "score_level_max");
    FIELD(int32_t, WeekScore, "week_score");
    FIELD(int32_t, WeekScoreMax, "week_score_max");
    FIELD(int32_t, WeekScoreLevel, "week_score_level");
    FIELD(int32_t, WeekScoreLevelMax, "week_score_level_max");
    FIELD(int64_t, WeekStartTime, "week_starttime");
    FIELD(int64_t, WeekEndTime, "week_endtime");

    // Recomputed from the clock on each call, so the result should not be kept across time.
    bool isWeekend() const;
};

/// The gift for the player's first purchase.
class FirstPurchaseGiftData {
public:
    enum class Status : int32_t { None = 0, Running = 1, Claimable = 2 };

    RECORD(FirstPurchaseGiftData);
    FIELD(Status, Status, "first_purchase_status");
    FIELD(int64_t, ExpireTime, "first_purchase_expired_time");
    FIELD(int32_t, Diamond, "first_purchase_diamond");
    FIELD(int32_t, DiamondMax, "first_purchase_diamond_max");
    // Null when the last map had no first-purchase reward or an empty one.
    PROPERTY(std::shared_ptr<RewardContent>, RewardContent);

    void fromValueMap(const ValueMap& map);
    bool canShowCountdown() const;
    // A running gift stops qualifying once its time is up, but a claimable one qualifies whatever
    // ExpireTime_ says.
    bool canShowAnimation() const { return canShowCountdown() || isClaimable(); }
    bool isClaimable() const { return Status_ == Status::Claimable; }
};

/// The player's deposit in the bank. Its times are server seconds.
class GoldStoreDepositData {
public:
    // Unscoped, so that its values compare directly with the int32_t Status_ below.
    enum Status : int32_t { kIdle = 0, kRunning = 1, kFinished = 2 };

    RECORD(GoldStoreDepositData);
    FIELD(std::string, Id, "id");
    FIELD(int32_t, Receipt, "receipt");
    FIELD(double, Diamond, "diamond");
    FIELD(int64_t, StartTime, "starttime");
    FIELD(int64_t, EndTime, "endtime");
    FIELD(int32_t, Status, "status");
    FIELD(int32_t, UsedTemp, "used_temp");
    FIELD(int32_t, BuildingLevel, "building_level");
    // JSON text from which fromValueMap() takes the four deposit terms below.
    FIELD(std::string, Params, "params");
    // The terms have no keys of their own in the map. They stay as they were if a map brings empty
    // parameters.
    PROPERTY(double, DepositMin);
    PROPERTY(double, DepositMax);
    PROPERTY(double, DepositHours);
    PROPERTY(double, DepositInterest);

    std::vector<double> purchasePrices;

    void fromValueMap(const ValueMap& map);
    bool isIdle() const { return Status_ == kIdle; }
    bool isProcessing() const;
    // Does not wait for the server to report kFinished: a running deposit with EndTime_ 1000 is in
    // process at second 999 and finished at 1000. An idle deposit is never finished, even if its
    // EndTime_ has passed.
    bool isFinished() const { return Status_ == kFinished || (Status_ == kRunning && !isProcessing()); }
};
