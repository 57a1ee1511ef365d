#pragma once

#include <cstdint>

#include "Classes/Data/Quest/QuestDataManager.h"

/// The kinds of quests of the hub's entries: the three timed pools, and the city's quest list.
enum Mission : int32_t {
    kDailyMission = QuestDataManager::kDaily,
    kAllianceMission = QuestDataManager::kAlliance,
    kVipMission = QuestDataManager::kVip,
    kCityMission = 3
};
