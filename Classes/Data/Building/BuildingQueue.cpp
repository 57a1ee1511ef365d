#include "Classes/Data/Building/BuildingQueue.h"

#include "Classes/Config/ConfigManager.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"

namespace {

constexpr int32_t kExtraBuilderEffect = 4;
constexpr int32_t kExtraResearcherEffect = 17;

std::shared_ptr<ScienceConfig> scienceRow(int32_t id, int64_t level) {
    return ConfigManager::getInstance()->getScienceConfig(num_to_int(id + std::max<int64_t>(level, 1) - 1));
}

}  // namespace

bool CityQueue::isAvailable() const {
    return Type_ == 0 || EffectDataManager::getInstance()->hasEffectData(extraSlotEffect_);
}

BuildingQueue::BuildingQueue() : CityQueue(kExtraBuilderEffect) {}

void BuildingQueue::fromValueMap(const ValueMap& map) {
    readQueue(map, 1);
    CityQueue::mergeFields(map);
    mergeFields(map);
    if (const auto building = BuildingDataManager::getInstance()->getBuilding(BuildingId_)) building->setQueueId(Id_);
}

ValueMap BuildingQueue::toValueMap() const {
    return {{"id", Id_},
            {"uid", UID_},
            {"type", Type_},
            {"building_id", BuildingId_},
            {"process", Process_},
            {"status", Status_},
            {"starttime", StartTime_},
            {"endtime", EndTime_},
            {"expire_time", ExpireTime_},
            {"help_id", Helped_}};
}

bool BuildingQueue::canFree() const {
    return isBusy() &&
           saturatingSubtract(EndTime_, server_timestamp()) <= GameUser::getInstance()->getFreeTime() * kMsPerSecond;
}

bool BuildingQueue::canHelp() const { return canSpeedup() && mayAskForHelp(Helped_); }

ResearchQueue::ResearchQueue() : CityQueue(kExtraResearcherEffect) {}

void ResearchQueue::fromValueMap(const ValueMap& map) {
    readQueue(map, kMsPerSecond);
    CityQueue::mergeFields(map);
    mergeFields(map);
}

bool ResearchQueue::canHelp() const { return isBusy() && mayAskForHelp(Helped_); }

std::shared_ptr<ScienceDesc> TechData::getDesc() const { return ConfigManager::getInstance()->getScienceDesc(Id_); }
std::shared_ptr<ScienceConfig> TechData::getConfig() const { return scienceRow(Id_, Level_); }
std::shared_ptr<ScienceConfig> TechData::getNextConfig() const { return scienceRow(Id_, Level_ + int64_t{1}); }
