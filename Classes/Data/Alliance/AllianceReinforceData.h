#pragma once

#include <map>
#include <memory>

#include "Classes/Constants/Record.h"

class BarrackData;

/// The reinforcements stationed in the player's embassy, as the stronghold reports them.
class AllianceReinforceData {
public:
    using Ptr = std::shared_ptr<AllianceReinforceData>;

    RECORD(AllianceReinforceData);
    FIELD(int32_t, Reinforcement, "reinforcement");
    FIELD(int32_t, ReinforcementMax, "reinforcement_max");

    /// Empties the soldiers and refills them from "soldiers": soldier id (as text) to count, counts below 1 left out.
    void fromValueMap(const ValueMap& map);
    ValueMap toValueMap() const { return {}; }

    const std::map<int32_t, std::shared_ptr<BarrackData>>& getSoldiers() const { return Soldiers_; }

private:
    std::map<int32_t, std::shared_ptr<BarrackData>> Soldiers_;
};
