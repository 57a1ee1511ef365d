/*
 * Registers the temple's window under its screen id and the temple's panel under its building
 * type, during static initialization.
 */
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Building/Temple/NewBuildingTempleLayer.h"
#include "Classes/View/Building/Temple/TempleInfoDialog.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

// The temple: its panel and the window of one temple.
void registerTempleScreens(ScreenRegistry& screens) {
    screens.add<TempleInfoDialog>(ScreenId::TempleInfoDialog);
    BuildingChildLayerFactory::addBuildingChildLayer<NewBuildingTempleLayer>(BuildingType::kTemple);
}

// The value is not read; initializing it is what makes the registration run.
[[maybe_unused]] const bool kTempleScreensRegistered = ScreenRegistry::family(&registerTempleScreens);

}  // namespace
