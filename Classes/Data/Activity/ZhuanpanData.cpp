/*
 * Reads the wheel's fields and prizes, and settles the wheel mode that is kept in the local
 * settings.
 */
#include "Classes/Data/Activity/ZhuanpanData.h"

#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Reward.h"

void ZhuanpanData::fromValueMap(const ValueMap& map) {
    readFields(map);
    LocalDataManager& settings = *LocalDataManager::getInstance();
    if (settings.getZhuanpanMode() == kNoStoredMode)
        settings.setZhuanpanMode(HighRollerMode_ && Mode_ == kRandomMode ? kRandomMode : kNormalMode);
    // This overrides even a stored choice, whereas the step above fills only an unset one: there,
    // mode 1 without high_roller_mode stores 0.
    if (Mode_ == kRollerMode) settings.setZhuanpanMode(kRollerMode);
    randomReward_ = readReward(map, "random_reward_contents");
    highReward_ = readReward(map, "high_roller_reward_contents");
    if (containsKey(map, "high_roller_reward_flag"))
        highRollerRewardFlags_ = toIntVector(try_get_value_vector(map, "high_roller_reward_flag"));
}
