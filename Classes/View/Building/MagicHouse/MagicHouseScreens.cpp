/*
 * Ties the magic house's screens to their ids and its panel to the building type, in one function
 * that ScreenRegistry receives during static initialisation.
 */
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Building/MagicHouse/MagicFormulaInfoWnd.h"
#include "Classes/View/Building/MagicHouse/MagicHouseFormulaView.h"
#include "Classes/View/Building/MagicHouse/MagicHouseInventoryLayers.h"
#include "Classes/View/Building/MagicHouse/MagicHouseUnlockDialog.h"
#include "Classes/View/Building/MagicHouse/NewBuildingMagicHouseLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

// The magic house: its panel and unlock dialog, its three lists, the formula view and the formula window.
void registerMagicHouseScreens(ScreenRegistry& screens) {
    screens.add<MagicHouseUnlockDialog>(ScreenId::MagicHouseUnlockDialog);
    screens.add<MagicHouseInventoryLayer>(ScreenId::MagicHouseInventoryLayer);
    screens.add<FormulaMaterialInventoryLayer>(ScreenId::FormulaMaterialInventoryLayer);
    screens.add<FormulaInventoryLayer>(ScreenId::FormulaInventoryLayer);
    screens.add<MagicHouseFormulaView>(ScreenId::MagicHouseFormulaView);
    screens.add<MagicFormulaInfoWnd>(ScreenId::MagicFormulaInfoWnd);
    // The panel is registered by building type instead of a ScreenId, because NewBuildingLayer
    // asks the factory for it with the building in hand.
    BuildingChildLayerFactory::addBuildingChildLayer<NewBuildingMagicHouseLayer>(BuildingType::kMagicHouse);
}

// Only the initialiser matters: it hands the function over, and nothing reads the constant
// afterwards, hence the attribute.
[[maybe_unused]] const bool kMagicHouseScreensRegistered = ScreenRegistry::family(&registerMagicHouseScreens);

}  // namespace
