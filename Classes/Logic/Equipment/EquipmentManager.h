#pragma once

#include "Classes/Logic/Equipment/EquipmentValidators.h"
#include "Classes/Logic/FeatureManager.h"

/// Sends the requests of the forge and of the lord's equipment: forging, composing, gems, wearing and magic formulas.
class EquipmentManager : public FeatureManager<EquipmentManager> {
public:
    void init();

    void doGetEquipmentData();
    void doGetMagicFormulaIds();
    void doUnlockMagicFormula(int32_t formulaId);
    void doUseMagicFormula(int32_t formulaId, int32_t equipmentId);

    // The forge. The two forges of equipment are checked first; a refusal posts `note::kUiErrorMessage` and sends
    // nothing.
    void doForgeEquipment(int32_t equipmentId, const ChosenMaterials& materials);
    void doForgeEquipmentImmediate(int32_t equipmentId, const ChosenMaterials& materials,
                                   const std::vector<int32_t>& materialIds);
    void doCoreForgeEquipment(int32_t coreId, const std::vector<int32_t>& pieceIds);
    void doImmediateCoreForgeEquipment(int32_t coreId, const std::vector<int32_t>& pieceIds);
    /// The queue is idle at once, until the reply says otherwise.
    void doForgeEquipmentComplete();
    void doCancelEquipmentForge(int32_t queueId);

    // Composing stacks of one kind into the next level
    void doMaterialCompose(int32_t id, bool composeMax, int32_t composeLevel);
    void doGemCompose(int32_t id, bool composeMax, int32_t composeLevel);
    void doCoreCompose(int32_t id, bool composeMax, int32_t composeLevel);
    void doPieceCompose(int32_t id, bool composeMax, int32_t composeLevel);

    // Owned pieces, by their record id
    void doEquipmentDecompose(int32_t equipmentId);
    void doEquipmentUpgrade(int32_t equipmentKey);
    void doInlayGem(int32_t equipmentId, int32_t gemPosition, int32_t gemId);
    void doRemoveGem(int32_t equipmentId, int32_t gemPosition, int32_t payItem, bool purchase);
    void doPutOnEquipment(int32_t position, int32_t equipmentId);
    void doUnloadEquipment(int32_t position);
    void doPutOnPreSetEquipment(int32_t presetId, int32_t position, int32_t equipmentId);
    void doUnloadPreSetEquipment(int32_t presetId, int32_t position);
    void doResetNewFlag(const std::vector<int32_t>& equipmentIds);

private:
    void sendForge(const char* command, int32_t equipmentId, const ChosenMaterials& materials);
    void sendCoreForge(const char* command, int32_t coreId, const std::vector<int32_t>& pieceIds);
    void sendCompose(const char* command, int32_t id, bool composeMax, int32_t composeLevel);
};
