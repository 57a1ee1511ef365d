/*
 * Turns the player's actions on buildings, the casino, march presets, captures and beasts into
 * server requests. Building, upgrading, removing, burning, completing and freeing run their
 * validators first and send only if they pass; the other actions send their arguments straight
 * away. Replies come back through the handlers that init() puts into replies_. Only doComplete
 * changes local data before the server answers, and it records the old status first so that a
 * refusal can be undone.
 */
#include "Classes/Logic/Building/BuildingManager.h"

#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Logic/Building/BuildingHandlers.h"
#include "Classes/Logic/Building/BuildingValidators.h"

namespace {

constexpr int32_t kConstructionQueueType = 1;
/// What is paid for with diamonds takes no builder.
constexpr int32_t kNoQueue = 0;

BuildingDataManager& buildings() { return *BuildingDataManager::getInstance(); }

// Works on its own copy and returns it, so a validator can be built and adjusted inside the
// allPass call. It fits any validator that has setCheckIdleQueue.
template <class Validator>
Validator withoutQueue(Validator validator) {
    validator.setCheckIdleQueue(false);
    return validator;
}

// What the item acts on travels as a nested map under item_params, so each caller adds only the
// keys of its own target.
void useItem(int32_t itemId, int32_t count, const ValueMap& target) {
    sendRequest("ui", {{"item_id", itemId}, {"item_nums", count}, {"bag_flag", false}, {"item_params", target}});
}

}  // namespace

// Until this has run, replies_ lacks these handlers, so it belongs before the first request whose
// reply matters.
void BuildingManager::init() {
    addConstructionReplies(replies_);
    addSpecialBuildingReplies(replies_);
    addBeastReplies(replies_);
}

void BuildingManager::doConstruct(int32_t pos, int32_t itemId) {
    if (!allPass(BuildingConstructionValidator(pos, itemId), BuildingConstructionResourceValidator(pos, itemId)))
        return;
    // The request needs the id of a particular queue, so one is fetched after the checks. If none
    // comes back, nothing is sent.
    if (const auto queue = buildings().getIdleConstructionQueue(itemId))
        send("bnc", {{"pos", pos}, {"itemid", itemId}, {"queueid", queue->getId()}});
}

void BuildingManager::doConstructImmediate(int32_t pos, int32_t itemId) {
    // The builder check is switched off because this order occupies no queue; a player whose
    // builders are all busy can still place it. The request says so with queueid 0.
    if (allPass(withoutQueue(BuildingConstructionValidator(pos, itemId)),
                BuildingConstructionItemValidator(pos, itemId),
                BuildingConstructionImmediateResourceValidator(pos, itemId))) {
        send("bnci", {{"pos", pos}, {"itemid", itemId}, {"queueid", kNoQueue}});
    }
}

void BuildingManager::doUpgrade(int32_t buildingId) {
    // The building's own conditions, its items and its resources must all hold before a queue is
    // looked up.
    if (!allPass(BuildingUpgradeValidator(buildingId), BuildingUpgradeItemValidator(buildingId),
                 BuildingUpgradeResourceValidator(buildingId)))
        return;
    if (const auto queue = buildings().getIdleUpgradeQueue(buildingId))
        send("bu", {{"id", buildingId}, {"queueid", queue->getId()}});
}

void BuildingManager::doUpgradeImmediate(int32_t buildingId) {
    // As with immediate construction, busy builders are no obstacle, and the upgrade goes out with
    // queueid 0.
    if (allPass(withoutQueue(BuildingUpgradeValidator(buildingId)),
                BuildingUpgradeImmediateResourceValidator(buildingId))) {
        send("bui", {{"id", buildingId}, {"queueid", kNoQueue}});
    }
}

void BuildingManager::doRemove(int32_t buildingId) {
    if (!allPass(BuildingRemoveValidator(buildingId))) return;
    // Removal occupies a builder as well, so it sends nothing when no queue is free for this
    // building.
    if (const auto queue = buildings().getIdleRemoveQueue(buildingId))
        send("br", {{"id", buildingId}, {"queueid", queue->getId()}});
}

void BuildingManager::doBurnUp(int32_t buildingId) {
    // Needs no builder, so the building's id is enough.
    if (allPass(BuildingBurnUpValidator(buildingId))) send("bbu", {{"id", buildingId}});
}

void BuildingManager::doComplete(int32_t queueId) {
    if (!allPass(BuildingCompleteValidator(queueId))) return;
    // Idle at once, so that the countdown asks only once; busy again if the server refuses.
    const auto queue = buildings().getBuildingQueue(queueId);
    if (!queue) {
        // Its refusal answers it, and not the completion of another queue sent after it.
        awaitCompletion(queueId, std::nullopt);
        // Sent without the queue map, as there is no local queue to describe.
        return send("bc", {{"queueid", queueId}});
    }
    // Must come before setStatus: read afterwards, the status would already be idle, and a refusal
    // would restore idle instead of busy.
    awaitCompletion(queueId, queue->getStatus());
    queue->setStatus(IQueue::kIdle);
    // The map is taken after the status change, so it is built from the queue as it stands now.
    send("bc", {{"queueid", queueId}, {"queue", queue->toValueMap()}});
}

void BuildingManager::doFree(int32_t queueId) {
    // Names the queue and not the building, like doComplete, but leaves the local status alone.
    if (allPass(BuildingFreeValidator(queueId))) send("bf", {{"queueid", queueId}});
}

void BuildingManager::doBoost(int32_t queueId, int32_t itemId, int32_t count) {
    // For queue 7 and two of item 50 this sends item_id 50, item_nums 2 and item_params with
    // queue_id 7 and queue_type 1.
    useItem(itemId, count, {{"queue_id", queueId}, {"queue_type", kConstructionQueueType}});
}

void BuildingManager::doUseCasinoModeItem(int32_t itemId, int32_t casinoId) {
    // One item is used per call.
    useItem(itemId, 1, {{"casino_id", casinoId}});
}

void BuildingManager::doPresetUpdate(int32_t presetsId, const std::string& name, int32_t icon, int32_t heroId,
                                     const std::map<int32_t, int32_t>& troops, const std::vector<int32_t>& monsters) {
    ValueVector shares;
    // The map yields each troop id once, in ascending order: 101 at 60 and 102 at 40 become two
    // entries in that order. An empty map sends an empty list. The percentages go out as given, so
    // their sum is the caller's concern.
    for (const auto& [soldierId, percent] : troops)
        shares.emplace_back(ValueMap{{"solder_id", soldierId}, {"precent", percent}});
    send("pmu", {{"presets_id", presetsId},
                 {"name", name},
                 {"icon", icon},
                 {"hero_id", heroId},
                 {"troops", shares},
                 {"monster", monsters}});
}

// This request and those below go out without a local check, so ids reach the server just as the
// caller gives them.
void BuildingManager::doGetHospitalData() { send("op"); }

void BuildingManager::doGetTowerData() { send("ost"); }

void BuildingManager::doGetStrongholdInfo() { send("gshi"); }

// Takes the id of the queue, not of the building. The queue stays as it is here; nothing is set to
// idle in advance as in doComplete.
void BuildingManager::doCancelUpgrade(int32_t queueId) { send("cbu", {{"queueid", queueId}}); }

void BuildingManager::doExchangePosition(int32_t buildingId, int32_t toPos) {
    // Only asks for the move; no position changes locally at this point.
    send("bep", {{"building_id", buildingId}, {"to_pos", toPos}});
}

void BuildingManager::doSetResourceProduction(int32_t rssId, int32_t buildingId) {
    send("srpr", {{"rss_id", rssId}, {"building_id", buildingId}});
}

void BuildingManager::doGetPrisonData(int32_t serverId, const std::string& uid) {
    // The player is named by server and uid together, whereas doGetGraveData sends the uid alone.
    send("gcal", {{"target_server_id", serverId}, {"target_uid", uid}});
}

void BuildingManager::releaseCapture(int32_t captureId) { send("rca", {{"capture_id", captureId}}); }

void BuildingManager::executeCapture(int32_t captureId) { send("ec", {{"capture_id", captureId}}); }

// Within this method useItem is the flag and hides the helper function of the same name.
void BuildingManager::modifyCaptureHeroName(int32_t captureId, const std::string& name, bool useItem) {
    send("mchn", {{"capture_id", captureId}, {"hero_name", name}, {"use_item", useItem}});
}

void BuildingManager::doGetGraveData(const std::string& uid) { send("gci", {{"target_uid", uid}}); }

void BuildingManager::doGetTempleInfo() { send("gtl"); }

void BuildingManager::doTempleCompose(int32_t templeId) { send("tc", {{"temple_id", templeId}}); }

void BuildingManager::doAvatarCompose(int32_t iconId) { send("cir", {{"icon_id", iconId}}); }

void BuildingManager::doGetCasinoInfo() { send(cmd::kGetCasinoInfo); }

void BuildingManager::doGetCasinoReward(int32_t casinoId, bool isFree) {
    send(cmd::kGetCasinoReward, {{"casino_id", casinoId}, {"is_free", isFree}});
}

void BuildingManager::doChooseCasinoChest(int32_t casinoId, int32_t index) {
    send(cmd::kChooseCasinoChest, {{"casino_id", casinoId}, {"casino_chest_index", index}});
}

void BuildingManager::doClaimCasinoChestReward(int32_t casinoId) {
    // Carries no chest index; that is sent by doChooseCasinoChest.
    send(cmd::kClaimCasinoChestReward, {{"casino_id", casinoId}});
}

void BuildingManager::doChangeCasinoMode(int32_t casinoId, int32_t mode) {
    send(cmd::kChangeCasinoMode, {{"casino_id", casinoId}, {"mode", mode}});
}

void BuildingManager::doPresetGetAllInfo() { send("gpmd"); }

// Uses the same presets_id as doPresetUpdate, but sends none of the preset's contents.
void BuildingManager::doPresetReset(int32_t presetsId) { send("pmr", {{"presets_id", presetsId}}); }

void BuildingManager::doGetAllMonsterDefenceInfo() { send("gmdi"); }

void BuildingManager::doAllocateMonsterDefence(int32_t fieldId, int32_t monsterId) {
    send("mdfa", {{"field_id", fieldId}, {"monster_id", monsterId}});
}

// The field alone identifies what to cancel, so no monster id is needed.
void BuildingManager::doCancelMonsterDefence(int32_t fieldId) { send("mdfca", {{"field_id", fieldId}}); }

void BuildingManager::doGetBeastiaryInfo() { send("gbl"); }

void BuildingManager::doUnlockBeastiary(int32_t type, int32_t buildingId) {
    // The reply eub goes to BeastiaryUnlockHandler, which adds the building or announces the
    // failure.
    send("ub", {{"type", type}, {"building_id", buildingId}});
}

void BuildingManager::doGetFreeFeedFood() { send("gsbff"); }

// Nothing is fed locally; the beast and the free times change when the reply efsb is stored.
void BuildingManager::doFreeFeedSuperBeast(int32_t beastId) { send("fsb", {{"beast_id", beastId}}); }

void BuildingManager::doUnlockSuperBeast(int32_t beastId) { send("usb", {{"beast_id", beastId}}); }

void BuildingManager::doUpgradeSuperBeastQuality(int32_t beastId) { send("usbq", {{"beast_id", beastId}}); }

void BuildingManager::doDegenerationSuperBeast(int32_t beastId) { send("rsbq", {{"beast_id", beastId}}); }

void BuildingManager::doLockSuperBeastTmpEvolveProp(int32_t beastId, const std::vector<int32_t>& ids, int32_t quality) {
    // The ids travel as a list under the singular key id. A reply that names evolve_quality is
    // announced differently from one that does not; see StoresEvolution.
    send("lsbtep", {{"beast_id", beastId}, {"id", ids}, {"evolve_quality", quality}});
}

void BuildingManager::doResetSuperBeastTmpEvolveProp(int32_t beastId, int32_t quality) {
    send("rsbtep", {{"beast_id", beastId}, {"evolve_quality", quality}});
}

void BuildingManager::doSaveSuperBeastTmpEvolveProp(int32_t beastId, int32_t quality) {
    send("ssbtep", {{"beast_id", beastId}, {"evolve_quality", quality}});
}

void BuildingManager::doActiveEvolvePropModify(int32_t beastId, int32_t qua) {
    // The key here is qua, not the evolve_quality of the three requests above, so the four cannot
    // share one parameter map.
    send("abepm", {{"beast_id", beastId}, {"qua", qua}});
}
