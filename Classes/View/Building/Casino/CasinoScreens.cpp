#include "Classes/Config/Building/BuildingType.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Building/Casino/BuildingCasinoLayer.h"
#include "Classes/View/Building/Casino/CasinoLotteryLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

// The casino: its panel in the building window and the lottery of each event.
void registerCasinoScreens(ScreenRegistry& screens) {
    screens.add<CasinoLotteryLayer>(ScreenId::CasinoLotteryLayer);
    screens.steps.showCasinoLotteryLayer = screenStep(&CasinoLotteryLayer::updateCasino);
    BuildingChildLayerFactory::addBuildingChildLayer<BuildingCasinoLayer>(BuildingType::kCasino);
}

[[maybe_unused]] const bool kCasinoScreensRegistered = ScreenRegistry::family(&registerCasinoScreens);

}  // namespace
