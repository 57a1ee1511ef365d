#pragma once

#include <map>

#include "Classes/Constants/Record.h"

/// A bonus that a beast's experience gives.
class TmpExpEffect {
    RECORD(TmpExpEffect);
    FIELD(int32_t, Id, "id");
    FIELD(double, Value, "value");
};

/// A bonus that a super beast has gained by evolving.
class EvolveProperty {
    RECORD(EvolveProperty);
    FIELD(int32_t, Id, "id");
    FIELD(double, Value, "value");
    FIELD(int32_t, Qua, "qua");
};

/// A re-rolled bonus that has not been kept yet. A locked one survives the next roll.
class TmpEvolveProperty {
    RECORD(TmpEvolveProperty);
    FIELD(int32_t, Id, "id");
    FIELD(double, Value, "value");
    FIELD(int32_t, Qua, "qua");
    FIELD(int32_t, Lock, "lock");
};

/// One beast of the player's beast house.
class BeastiaryData {
    RECORD(BeastiaryData);
    FIELD(int32_t, BeastId, "beast_id");
    FIELD(int32_t, Status, "status");
    FIELD(int32_t, Level, "level");
    FIELD(int32_t, Exp, "exp");
    FIELD(int32_t, Quality, "quality");
    FIELD(std::vector<TmpExpEffect>, TmpExpEffect, "tmp_exp_effect");
    FIELD(std::vector<EvolveProperty>, OrignalEvolveProperty, "evolve_property");
    FIELD(std::vector<TmpEvolveProperty>, ModifyEvolveProperty, "modify_evolve_property");
    FIELD(std::vector<TmpEvolveProperty>, TmpEvolveProperty, "tmp_evolve_property");

    void fromValueMap(const ValueMap& map);
    /// The evolved bonuses, summed by their id.
    const std::map<int32_t, EvolveProperty>& getEvolveProperty() const { return totals_; }

    /// The experience gained within the level.
    static int32_t getLevelExp(int32_t level, int32_t exp, int32_t type);
    /// The experience that the level spans; 0 if the next one is not released.
    static int32_t getLevelMaxExp(int32_t level, int32_t type);
    /// Whether the beast must raise its quality before it can level on.
    static bool needEvolution(int32_t level, int32_t quality, int32_t type);
    static bool isReachMaxLv(int32_t level, int32_t /*other*/);

private:
    std::map<int32_t, EvolveProperty> totals_;
};
