#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/View/Building/MagicHouse/MagicFormulaInfoWnd.h"
#include "Classes/View/Building/MagicHouse/MagicHouseFormulaView.h"
#include "Classes/View/Building/MagicHouse/MagicHouseInventoryLayers.h"
#include "Classes/View/Building/MagicHouse/MagicHouseUnlockDialog.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The magic house: its unlock dialog, its window, its three lists, the formula view and the formula window, each as
// the player opens it in the developed city.
namespace test::pages {
namespace {

/// The first piece of equipment that the player holds; 0 before the forge's data has come.
int32_t firstOwnedEquipment() {
    const auto& pieces = EquipmentDataManager::getInstance()->getEquipmentDatas();
    return pieces.empty() ? 0 : pieces.begin()->first;
}

/// Runs `show` with the first piece of equipment once the forge's data has come.
void withEquipment(MainScene& scene, std::function<void(MainScene&, int32_t)> show) {
    EquipmentManager::getInstance()->doGetEquipmentData();
    EquipmentManager::getInstance()->doGetMagicFormulaIds();
    whenReady(
        scene, [] { return firstOwnedEquipment() != 0; }, [&scene, show] { show(scene, firstOwnedEquipment()); });
}

[[maybe_unused]] const bool kMagicHousePages = addPages({
    {"MagicHouseUnlockDialog", Game, inCity([](MainScene&) { MagicHouseUnlockDialog::showWindow(); })},
    {"NewBuildingMagicHouseLayer", Game, inCity([](MainScene& scene) {
         scene.showNewBuildingLayer(Building::getHighestLevelBuilding(BuildingType::kMagicHouse), false);
     })},
    {"MagicHouseInventoryLayer", Game, inCity([](MainScene& scene) {
         scene.getMagicHouseInventoryLayer()->updateInventory();
         scene.showMagicHouseInventoryLayer();
         addUIMenu("building_sheet_4");
     })},
    {"FormulaInventoryLayer", Game, inCity([](MainScene& scene) {
         scene.getFormulaInventoryLayer()->updateInventory(0);
         scene.showFormulaInventoryLayer();
         addUIMenu("building_sheet_6");
     })},
    {"FormulaMaterialInventoryLayer", Game, inCity([](MainScene& scene) {
         scene.getFormulaMaterialInventoryLayer()->updateInventory();
         scene.showFormulaMaterialInventoryLayer();
         addUIMenu("building_sheet_5");
     })},
    {"MagicHouseFormulaView", Game, inCity([](MainScene& scene) {
         withEquipment(scene, [](MainScene& shown, int32_t equipment) {
             shown.getMagicHouseFormulaView()->setShowEquipment(equipment);
             shown.showMagicHouseFormulaView();
             addUIMenu("building_sheet_4");
         });
     })},
    {"MagicFormulaInfoWnd", Game, inCity([](MainScene& scene) {
         withEquipment(scene, [](MainScene&, int32_t equipment) { MagicFormulaInfoWnd::showWindow(1, equipment); });
     })},
});

}  // namespace
}  // namespace test::pages
