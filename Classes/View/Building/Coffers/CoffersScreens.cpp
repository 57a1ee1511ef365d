#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Building/Coffers/BuildingGoldStoreLayer.h"
#include "Classes/View/Building/Coffers/NewBuildingGoldStoreLayer.h"
#include "Classes/View/Building/GoldMine/BuildingGoldMineLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

/// The coffers' panel of the generation that the switch names, asked at every opening: the switch may change while the
/// game runs.
BuildingChildLayer* makeCoffersLayer() {
    if (FunctionDesc::isOpen("coffer_type")) return NewBuildingGoldStoreLayer::create();
    return BuildingGoldStoreLayer::create();
}

// The coffers and the gold mine.
void registerCoffersScreens(ScreenRegistry& /*screens*/) {
    BuildingChildLayerFactory::addBuildingChildLayer(BuildingType::kGoldStore, makeCoffersLayer);
    BuildingChildLayerFactory::addBuildingChildLayer<BuildingGoldMineLayer>(BuildingType::kGoldMine);
}

[[maybe_unused]] const bool kCoffersScreensRegistered = ScreenRegistry::family(&registerCoffersScreens);

}  // namespace
