#pragma once

#include "Classes/Data/PagedList.h"

// The marches are read where a reply is read, which includes their header.
class MarchQueue;

/// The troops that the player's embassy holds and can hold.
class AllianceReinforceCounts {
public:
    RECORD(AllianceReinforceCounts);
    FIELD(int32_t, Reinforcement, "reinforcement");
    FIELD(int32_t, ReinforcementMax, "reinforcement_max");
};

/// The marches stationed in the player's embassy, with the embassy's room.
class AllianceReinforcePageData : public PagedList<MarchQueue, AllianceReinforceCounts> {
public:
    AllianceReinforcePageData() : PagedList("reinforcement_list") {}
};
