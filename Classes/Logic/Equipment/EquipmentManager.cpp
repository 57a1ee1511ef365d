/*
 * Turns calls from the rest of the game into server commands, each a short code with a map of
 * named arguments. The two equipment forges run a validator first and then share sendForge, which
 * translates material ids into the record ids of the player's stacks. Core forging and composing
 * go through shared senders that differ only in the command code. Forge state is read from
 * EquipmentDataManager, and init() registers the handlers for the replies.
 */
#include "Classes/Logic/Equipment/EquipmentManager.h"

#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Logic/Equipment/EquipmentHandlers.h"

namespace {

EquipmentDataManager& equipment() { return *EquipmentDataManager::getInstance(); }

// Gives 0 when there is no forge queue, so the forge requests still go out, with a queueid of 0.
// doForgeEquipmentComplete() does not use this, because it needs the queue itself and sends
// nothing without one.
int32_t forgeQueueId() {
    const auto queue = equipment().getEquipmentForgeQueue();
    return queue ? queue->getId() : 0;
}

// Keeps the order and any duplicates: ids 4, 9, 4 give three entries.
ValueVector intList(const std::vector<int32_t>& ids) { return {ids.begin(), ids.end()}; }

}  // namespace

void EquipmentManager::init() { addEquipmentReplies(replies_); }

void EquipmentManager::doGetEquipmentData() { send("ob"); }

void EquipmentManager::doGetMagicFormulaIds() { send("egfi"); }

void EquipmentManager::doUnlockMagicFormula(int32_t formulaId) { send("umf", {{"magic_formula_id", formulaId}}); }

void EquipmentManager::doUseMagicFormula(int32_t formulaId, int32_t equipmentId) {
    send("emf", {{"magic_formula_id", formulaId}, {"equipment_id", equipmentId}});
}

void EquipmentManager::doForgeEquipment(int32_t equipmentId, const ChosenMaterials& materials) {
    // Passing the validator is not the last hurdle: sendForge() can still refuse when a chosen
    // material has no stack.
    if (allPass(EquipmentForgeValidator(equipmentId, materials))) sendForge("ef", equipmentId, materials);
}

void EquipmentManager::doForgeEquipmentImmediate(int32_t equipmentId, const ChosenMaterials& materials,
                                                 const std::vector<int32_t>& materialIds) {
    // The materialIds serve only the validator, which uses them to work out the forging time and
    // so the price. Neither they nor the price go into the request.
    if (allPass(EquipmentForgeImmediateValidator(equipmentId, materials, materialIds)))
        sendForge("efi", equipmentId, materials);
}

void EquipmentManager::sendForge(const char* command, int32_t equipmentId, const ChosenMaterials& materials) {
    // The server names the stacks by their record ids.
    ValueMap stacks;
    // The whole map is built before anything is sent, so one material without a stack stops the
    // request and no partial forge goes out. A choice of 3 of material 501, whose stack has record
    // id 77, becomes the entry "77": 3.
    for (const auto& [materialId, count] : materials) {
        const auto stack = equipment().getMaterialData(materialId);
        if (!stack) {
            notify(note::kUiErrorMessage, {{"icon", kTipIcon}, {"text", "W102008"}});
            return;
        }
        // The record id becomes text because the keys of a ValueMap are strings, while the count
        // stays a number.
        stacks[std::to_string(stack->getId())] = count;
    }
    send(command, {{"queueid", forgeQueueId()}, {"equipment_id", equipmentId}, {"materials", stacks}});
}

void EquipmentManager::doCoreForgeEquipment(int32_t coreId, const std::vector<int32_t>& pieceIds) {
    sendCoreForge("ecf", coreId, pieceIds);
}

void EquipmentManager::doImmediateCoreForgeEquipment(int32_t coreId, const std::vector<int32_t>& pieceIds) {
    sendCoreForge("ecfi", coreId, pieceIds);
}

// Both core forges end here, and no validator runs on the way. The pieces travel as a plain list
// of ids, without the counts that sendForge() sends for materials.
void EquipmentManager::sendCoreForge(const char* command, int32_t coreId, const std::vector<int32_t>& pieceIds) {
    send(command, {{"queueid", forgeQueueId()}, {"core_id", coreId}, {"pieces", intList(pieceIds)}});
}

void EquipmentManager::doForgeEquipmentComplete() {
    const auto queue = equipment().getEquipmentForgeQueue();
    // Without a queue there is no job to finish and no id to name, so nothing is sent.
    if (!queue) return;
    // Idle at once, so that the countdown asks only once; a refusal brings the server's queue back.
    queue->setStatus(IQueue::kIdle);
    send("efc", {{"queueid", queue->getId()}});
}

// The caller names the queue, and its local status is left alone here, unlike in
// doForgeEquipmentComplete().
void EquipmentManager::doCancelEquipmentForge(int32_t queueId) { send("cef", {{"queueid", queueId}}); }

// Shared by the four compose requests, which must differ in nothing but the code. Gem 12 with
// composeMax true and level 5 goes out as "egc" with id 12, compose_max true and compose_level 5.
// Both options are sent as given, whatever their combination.
void EquipmentManager::sendCompose(const char* command, int32_t id, bool composeMax, int32_t composeLevel) {
    send(command, {{"id", id}, {"compose_max", composeMax}, {"compose_level", composeLevel}});
}

void EquipmentManager::doMaterialCompose(int32_t id, bool composeMax, int32_t composeLevel) {
    sendCompose("eqmc", id, composeMax, composeLevel);
}

void EquipmentManager::doGemCompose(int32_t id, bool composeMax, int32_t composeLevel) {
    sendCompose("egc", id, composeMax, composeLevel);
}

void EquipmentManager::doCoreCompose(int32_t id, bool composeMax, int32_t composeLevel) {
    sendCompose("ecc", id, composeMax, composeLevel);
}

void EquipmentManager::doPieceCompose(int32_t id, bool composeMax, int32_t composeLevel) {
    sendCompose("epc", id, composeMax, composeLevel);
}

void EquipmentManager::doEquipmentDecompose(int32_t equipmentId) { send("ed", {{"equipment_id", equipmentId}}); }

void EquipmentManager::doEquipmentUpgrade(int32_t equipmentKey) { send("eup", {{"equipment_key", equipmentKey}}); }

void EquipmentManager::doInlayGem(int32_t equipmentId, int32_t gemPosition, int32_t gemId) {
    send("eig", {{"equipment_id", equipmentId}, {"gem_position", gemPosition}, {"gem_id", gemId}});
}

void EquipmentManager::doRemoveGem(int32_t equipmentId, int32_t gemPosition, int32_t payItem, bool purchase) {
    send("erg",
         {{"equipment_id", equipmentId}, {"gem_position", gemPosition}, {"pay_item", payItem}, {"purchase", purchase}});
}

void EquipmentManager::doPutOnEquipment(int32_t position, int32_t equipmentId) {
    send("ep", {{"position", position}, {"equipment_id", equipmentId}});
}

// Only the position is sent, not the piece worn there, and the preset version below works the same
// way.
void EquipmentManager::doUnloadEquipment(int32_t position) { send("eu", {{"position", position}}); }

void EquipmentManager::doPutOnPreSetEquipment(int32_t presetId, int32_t position, int32_t equipmentId) {
    send("pep", {{"presets_id", presetId}, {"position", position}, {"equipment_id", equipmentId}});
}

void EquipmentManager::doUnloadPreSetEquipment(int32_t presetId, int32_t position) {
    send("peu", {{"presets_id", presetId}, {"position", position}});
}

void EquipmentManager::doResetNewFlag(const std::vector<int32_t>& equipmentIds) {
    send("ernf", {{"equipment_ids", intList(equipmentIds)}});
}
