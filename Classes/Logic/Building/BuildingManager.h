/*
 * Declares the requests a player can make about the city, from building and upgrading to
 * prisoners, the casino, march presets and beasts. Every method returns nothing, so a caller
 * learns the outcome from notes: a refused check posts an error at once, while an accepted request
 * is answered later through the reply handlers, which store the new data before they post.
 */
#pragma once

#include <map>

#include "Classes/Logic/FeatureManager.h"

/// Sends the requests about the city's buildings, and about what the special ones offer.
class BuildingManager : public FeatureManager<BuildingManager> {
public:
    void init();

    // These are checked first. A refusal posts `note::kUiErrorMessage` and sends nothing.
    void doConstruct(int32_t pos, int32_t itemId);
    // The price in diamonds covers both the resources and the time, yet the check still asks for
    // an idle builder.
    void doConstructImmediate(int32_t pos, int32_t itemId);
    void doUpgrade(int32_t buildingId);
    void doUpgradeImmediate(int32_t buildingId);
    void doRemove(int32_t buildingId);
    // Needs only an idle building. Unlike doRemove(), its check asks for neither a builder nor a
    // destroy time above 0.
    void doBurnUp(int32_t buildingId);
    // Takes the id of a queue, not of a building: the check finds the building through the queue.
    // The same holds for doFree().
    void doComplete(int32_t queueId);
    void doFree(int32_t queueId);

    void doBoost(int32_t queueId, int32_t itemId, int32_t count);
    void doGetHospitalData();
    void doGetTowerData();
    void doGetStrongholdInfo();
    void doCancelUpgrade(int32_t queueId);
    // The reply lists the buildings to store again, after all plots have been reset.
    void doExchangePosition(int32_t buildingId, int32_t toPos);
    void doSetResourceProduction(int32_t rssId, int32_t buildingId);

    // The prison and the graves
    void doGetPrisonData(int32_t serverId, const std::string& uid);
    void releaseCapture(int32_t captureId);
    void executeCapture(int32_t captureId);
    void modifyCaptureHeroName(int32_t captureId, const std::string& name, bool useItem);
    void doGetGraveData(const std::string& uid);

    // Temples and avatars
    void doGetTempleInfo();
    void doTempleCompose(int32_t templeId);
    void doAvatarCompose(int32_t iconId);
    void doGetAvatarInfo() {}

    // The casino
    void doGetCasinoInfo();
    void doGetCasinoReward(int32_t casinoId, bool isFree);
    void doChooseCasinoChest(int32_t casinoId, int32_t index);
    void doClaimCasinoChestReward(int32_t casinoId);
    void doChangeCasinoMode(int32_t casinoId, int32_t mode);
    void doUseCasinoModeItem(int32_t itemId, int32_t casinoId);

    // March presets and the wall's guards
    void doPresetGetAllInfo();
    void doPresetReset(int32_t presetsId);
    void doPresetUpdate(int32_t presetsId, const std::string& name, int32_t icon, int32_t heroId,
                        const std::map<int32_t, int32_t>& troops, const std::vector<int32_t>& monsters);
    void doGetAllMonsterDefenceInfo();
    void doAllocateMonsterDefence(int32_t fieldId, int32_t monsterId);
    void doCancelMonsterDefence(int32_t fieldId);

    // Beasts
    void doGetBeastiaryInfo();
    // Another name for the same request, so calling both sends it twice.
    void doGetSuperBeastList() { doGetBeastiaryInfo(); }
    void doUnlockBeastiary(int32_t type, int32_t buildingId);
    void doGetFreeFeedFood();
    void doFreeFeedSuperBeast(int32_t beastId);
    void doUnlockSuperBeast(int32_t beastId);
    void doUpgradeSuperBeastQuality(int32_t beastId);
    void doDegenerationSuperBeast(int32_t beastId);
    void doLockSuperBeastTmpEvolveProp(int32_t beastId, const std::vector<int32_t>& ids, int32_t quality);
    void doResetSuperBeastTmpEvolveProp(int32_t beastId, int32_t quality);
    void doSaveSuperBeastTmpEvolveProp(int32_t beastId, int32_t quality);
    void doActiveEvolvePropModify(int32_t beastId, int32_t qua);
};
