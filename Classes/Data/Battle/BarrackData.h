#pragma once

#include "Classes/Constants/Record.h"
#include "Classes/Data/RecordMaps.h"

/// The player's stock of one troop type; also one entry of a list of wounded.
class BarrackData {
    RECORD(BarrackData);
    FIELD(int32_t, SoldierId, "soldier_id");
    /// In the city.
    FIELD(int32_t, SoldierNums, "soldier_nums");
    /// Away, but still counted and fed.
    FIELD(int32_t, MilitaryNums, "military_nums");
    PROPERTY(int32_t, Unlock);

    void fromValueMap(const ValueMap& map);
    ValueMap toValueMap() const;
    double getTotalUnkeepOfThis() const;

    /// Over the troops trained at the building type `location`; below 1, over all.
    static int32_t getAllCount(int32_t location);
    static int32_t getAvailableCount(int32_t location);
    static double getAllUpkeep();
    /// By the resource that is eaten, after effects.
    static std::map<int32_t, double> getAllUpkeep_New();
    static double calculateEfficiencyPercent(int32_t soldierId);
    static double calculateUpkeepPercent(int32_t soldierId);
};

/// Reads counts by troop id.
RecordMap<BarrackData> readTroopCounts(const ValueMap& counts);
int32_t countTroops(const RecordMap<BarrackData>& troops);

/// The player's stock of one trap type.
class TrapData {
    RECORD(TrapData);
    FIELD(int32_t, TrapId, "trap_id");
    FIELD(int32_t, TrapNums, "trap_nums");
    PROPERTY(int32_t, Unlock);

    void fromValueMap(const ValueMap& map);
    ValueMap toValueMap() const { return {{"trapId", TrapId_}, {"trapNums", TrapNums_}, {"unlock", Unlock_}}; }

    static int32_t getAllCount();
    static int32_t getAvailableCount() { return getAllCount(); }
    static double getAllUpkeep();
};

/// The hospital's beds and its wounded.
class HospitalData {
    PROPERTY(int32_t, Max);
    PROPERTY(RecordMap<BarrackData>, InjuredSoldiers);

    /// A map that lacks either changes nothing.
    void fromValueMap(const ValueMap& map);
    ValueMap toValueMap() const { return {{"max", Max_}}; }

    int32_t getInjuredCount() const { return countTroops(InjuredSoldiers_); }
    bool hasInjuredSoldiers() const { return getInjuredCount() > 0; }
};
