#pragma once

#include <map>

#include "Classes/Logic/Battle/BattleValidators.h"
#include "Classes/Logic/FeatureManager.h"

/// Sends the requests of the army at home: training, traps, healing and scouting.
class BattleManager : public FeatureManager<BattleManager> {
public:
    /// Amounts by item or resource id.
    using Amounts = std::map<int32_t, int64_t>;

    void init();

    void doGetSoldierInfo();
    void doTutorialAddSoldier();
    void doSoldierTraining(int32_t queueId, int32_t soldierId, int32_t soldierNums);
    /// Pays with the given items and resources.
    void doSoldierTrainingBatch(int32_t queueId, int32_t soldierId, int32_t soldierNums, const Amounts& items,
                                const Amounts& resources);
    void doSoldierTrainingImmediate(int32_t queueId, int32_t soldierId, int32_t soldierNums);
    void doSoldierTrainingComplete(int32_t queueId);
    void doCancelSoldierTraining(int32_t queueId);
    void doSoldierDissmiss(int32_t soldierId, int32_t soldierNums);

    void doSoldierRecover(const TroopCounts& soldiers);
    void doSoldierRecoverImmediate(const TroopCounts& soldiers);
    void doSoldierRecoverComplete(int32_t queueId);
    void doCancelSoldierRecover(int32_t queueId);
    void doDismissHospitalSoldier(int32_t soldierId, int32_t soldierNums);

    void doGetTrapInfo();
    void doTrapTraining(int32_t queueId, int32_t trapId, int32_t trapNums);
    void doTrapTrainingImmediate(int32_t queueId, int32_t trapId, int32_t trapNums);
    void doTrapTrainingComplete(int32_t queueId);
    void doCancelTrapTraining(int32_t queueId);
    void doTrapDissmiss(int32_t trapId, int32_t trapNums);

    /// The caller runs the ScoutValidator.
    void doScout(int64_t tileId);
    /// The march type of a scout of that tile; -1 if it cannot be scouted.
    int32_t getScoutType(int64_t tileId) const;
};

void addBattleReplies(ReplyTable& replies);

enum class ArmyJob { Training, Trap, Healing };
/// Remembers the status that a queue had before its completion was sent, to be restored if the server refuses it.
void awaitCompletion(ArmyJob job, int32_t queueId, int32_t status);
/// Whether a completion of the queue has been sent in this session and not yet answered.
bool isAwaitingCompletion(ArmyJob job, int32_t queueId);
