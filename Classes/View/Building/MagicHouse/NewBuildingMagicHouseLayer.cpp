/*
 * Supplies what the shared sheet panel needs for the magic house: which building's sheets to list,
 * how to fill a card and which screen of the main scene a sheet opens. openSheet fills the target
 * screen first, then shows it and puts the sheet's name in the top bar.
 */
#include "Classes/View/Building/MagicHouse/NewBuildingMagicHouseLayer.h"

#include "Classes/Config/Building/BuildingSheetConfig.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/View/Building/MagicHouse/MagicHouseInventoryLayers.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"

namespace {

// These values are compared with BuildingSheetConfig::getType, so they must stay equal to the
// types in the sheet rows.
enum SheetType : int32_t { kEquipmentSheet = 0, kMaterialSheet = 1, kCatalogueSheet = 2 };

}  // namespace

NewBuildingMagicHouseLayer::NewBuildingMagicHouseLayer()
    : SheetCardPanel({.buildingType = BuildingType::kMagicHouse,
                      .lockedName = LockedName::NeededBuilding,
                      .followsAuctions = true}) {}

NewBuildingMagicHouseLayer* NewBuildingMagicHouseLayer::create() { return createScreen<NewBuildingMagicHouseLayer>(); }

std::vector<std::shared_ptr<BuildingSheetConfig>> NewBuildingMagicHouseLayer::sortedSheets() {
    return SheetCardPanel::sortedSheets(BuildingType::kMagicHouse);
}

void NewBuildingMagicHouseLayer::fillCard(engine::Widget* card, const BuildingSheetConfig& /*sheet*/) {
    game::ui::fill(card, {game::ui::Fill::hidden("Label_name_0")});
}

bool NewBuildingMagicHouseLayer::openSheet(MainScene& scene, const BuildingSheetConfig& sheet) {
    switch (sheet.getType()) {
        case kEquipmentSheet:
            if (auto* list = scene.getMagicHouseInventoryLayer()) {
                list->updateInventory();
                list->setMenuTitle(sheet.getName());
            }
            scene.showMagicHouseInventoryLayer();
            break;
        case kMaterialSheet:
            if (auto* materials = scene.getFormulaMaterialInventoryLayer()) materials->updateInventory();
            scene.showFormulaMaterialInventoryLayer();
            break;
        case kCatalogueSheet:
            // The catalogue is filled for tab 0 whenever it is opened from here.
            if (auto* catalogue = scene.getFormulaInventoryLayer()) catalogue->updateInventory(0);
            scene.showFormulaInventoryLayer();
            break;
        // An unknown type leaves before addUIMenu, so the top bar gets no entry for a screen that
        // never opened.
        default: return false;
    }
    addUIMenu(sheet.getName());
    return true;
}
