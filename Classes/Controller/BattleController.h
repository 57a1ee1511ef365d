#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

class BarrackData;
class TrapData;

/// Army questions answered from the player's records: soldiers, traps, loads, marches, reinforcements, the wounded,
/// and whether a troop or trap type is unlocked by its building and research requirements.
class BattleController : public engine::Object, public engine::Singleton<BattleController> {
public:
    void init() {}

    static int32_t getAllCount();
    static int32_t getAvailableCount();
    static int64_t getAllLoad();
    static int32_t getAllUpkeepWithEffects();
    static int32_t getMarchingMax();
    static int32_t getMarchingQueueCount();
    static int32_t getTrapAllCount();
    static int32_t getTrapMax();
    static int32_t getReinforceCount();
    static int32_t getInjuredCount();

    static bool isSoldierUnlock(const BarrackData& record);
    static bool isSoldierTrainingBuildingOK(const BarrackData& record, int32_t& level);
    static bool isSoldierTrainingResearchOK(const BarrackData& record, int32_t& scienceId);
    static bool isTrapUnlock(const TrapData& record);
    static bool isTrapTrainingBuildingOK(const TrapData& record, int32_t& level);
    static bool isTrapTrainingResearchOK(const TrapData& record, int32_t& scienceId);
};
