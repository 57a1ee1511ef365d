#include "Classes/Data/Battle/BattleDataManager.h"

#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/World/MarchQueue.h"

// The marches are made here, where their header is included.
void SentryAlarmPageData::fromValueMap(const ValueMap& map) { PagedList::fromValueMap(map); }

void BattleDataManager::resetAllData() {
    guard_([this] { alarms_ = std::make_shared<SentryAlarmPageData>(); });
}

BattleDataManager::BattleDataManager() = default;
BattleDataManager::~BattleDataManager() = default;
