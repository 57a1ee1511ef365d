#include "Classes/View/Building/Construction/BuildingConstructionListLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

// The list of what may be built on a free plot.
void registerConstructionScreens(ScreenRegistry& screens) {
    screens.add<BuildingConstructionListLayer>(ScreenId::BuildingConstructionListLayer);
}
