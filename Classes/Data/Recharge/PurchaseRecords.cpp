/*
 * Reads the purchase records from server maps and answers their time questions against the server
 * clock. Each reader runs readFields() first and then converts what a plain field cannot hold:
 * lists, rewards and the deposit's JSON terms.
 */
#include "Classes/Data/Recharge/PurchaseRecords.h"

#include "Classes/Constants/Time.h"
#include "Classes/Data/Reward.h"
#include "Classes/Plugin/RapidJSONUtil.h"

void PurchaseExData::fromValueMap(const ValueMap& map) {
    readFields(map);
    // Both lists keep their earlier content when the map lacks the key.
    if (containsKey(map, "gold")) Golds_ = toIntVector(try_get_value_vector(map, "gold"));
    if (containsKey(map, "reward_contents")) record::convert(map.at("reward_contents"), RewardContent_);
}

bool PurchaseScore::isWeekend() const {
    const int64_t now = server_timestamp();
    // Tests the window that the server sent, both ends included, whichever days it covers.
    return WeekStartTime_ <= now && now <= WeekEndTime_;
}

void FirstPurchaseGiftData::fromValueMap(const ValueMap& map) {
    readFields(map);
    RewardContent_ = readReward(map, "first_purchase_reward");
}

bool FirstPurchaseGiftData::canShowCountdown() const {
    // The moment of expiry itself no longer counts as running.
    return Status_ == Status::Running && server_timestamp() < ExpireTime_;
}

void GoldStoreDepositData::fromValueMap(const ValueMap& map) {
    readFields(map);
    if (containsKey(map, "purchase_price_array")) {
        purchasePrices = toDoubleVector(try_get_value_vector(map, "purchase_price_array"));
    }
    // Needs readFields() to have run. Without parameters the four terms keep their earlier values.
    if (Params_.empty()) return;
    // The terms are keyed by the effects that set them.
    const Value terms = RapidJSONUtil::getValueFromJsonString(Params_);
    DepositMin_ = terms["2150"].asDouble();
    DepositMax_ = terms["2151"].asDouble();
    DepositHours_ = terms["2152"].asDouble();
    DepositInterest_ = terms["2153"].asDouble();
}

// At EndTime_ itself this is already false, and isFinished() turns true.
bool GoldStoreDepositData::isProcessing() const { return Status_ == kRunning && server_timestamp_seconds() < EndTime_; }
