#include "Classes/Data/Battle/BattleDataManager.h"

#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Plugin/ValueReads.h"

// The marches are made here, where their header is included.
void SentryAlarmPageData::fromValueMap(const ValueMap& map) {
    {
        // The tower's list is of one kind, which a reply may leave out: it reads as 0.
        const value_reads::OptionalReads kindOrNone;
        readFields(map);
    }
    readPage(map);
}

void BattleDataManager::resetAllData() {
    guard_([this] { alarms_ = std::make_shared<SentryAlarmPageData>(); });
}

BattleDataManager::BattleDataManager() = default;
BattleDataManager::~BattleDataManager() = default;
