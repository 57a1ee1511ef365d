#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Classes/View/Building/NewIronSmith/IngredientWidget.h"
#include "Classes/View/Building/NewIronSmith/ItemContainerTableViewLayer.h"
#include "Classes/View/Building/NewIronSmith/NewForgeCommandWidget.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class ColorLayer;
}

/// The forge of one equipment: the command panel above, and below it the player's materials of the recipe's types,
/// from which the materials in the slots are exchanged. It sends the forges and the cancellation.
class NewEquipmentForgeLayer : public TouchChainMiddleLayer {
public:
    using IngredientTable = ItemContainerTableViewLayer<IngredientWidget>;
    /// The room under the material grid.
    static constexpr float kGridBottom = 150;
    static constexpr int32_t kGridPriority = 400;
    static constexpr int32_t kCommandZOrder = 500;

    static NewEquipmentForgeLayer* create() { return createScreen<NewEquipmentForgeLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    void updateForge(int32_t equipmentId);

    void onForgeQueueUpdated(engine::Payload payload);
    void onForgeImmediateOK(engine::Payload payload);
    void onInstantForgeClicked(int32_t equipmentId, const NewForgeCommandWidget::Materials& materials);
    void onForgeClicked(int32_t equipmentId, const NewForgeCommandWidget::Materials& materials);
    void onMaterialClicked(int32_t materialId);
    void onMaterialUnselected();
    void onHelpClicked(NewForgeCommandWidget::Mode mode);
    void onCancelForgeClicked(int32_t equipmentId);
    void onBoostForgeClicked(int32_t equipmentId);
    void onIngredientClicked(IngredientWidget* cell);

    /// The player's materials of these types, less those in the slots.
    static std::vector<IngredientWidget::Info> getInfos(const std::vector<int32_t>& types,
                                                        const NewForgeCommandWidget::Materials& selected);
    static void closeSelf();

    NewForgeCommandWidget* getCommandWidget() const { return commandWidget; }
    IngredientTable* getIngredientTable() const { return ingredientTable; }
    engine::ColorLayer* getDimLayer() const { return dimLayer; }
    int32_t getEquipmentId() const { return equipmentId; }

private:
    /// Fills the grid with the held materials of these types.
    void showMaterials(const std::vector<int32_t>& types);
    void waitForForge(const char* error, const char* okRelay = "");

    IngredientTable* ingredientTable = nullptr;
    NewForgeCommandWidget* commandWidget = nullptr;
    engine::Widget* background = nullptr;
    engine::ColorLayer* dimLayer = nullptr;
    int32_t equipmentId = 0;
};
