/*
 * Fits the inherited details body into a building window and asks for a rebuild with each building
 * handed over; a null building leaves the content as it is.
 */
#include "Classes/View/Building/Details/BuildingDetailsPanel.h"

#include "Classes/Data/Building/Building.h"
#include "Classes/View/Building/BuildingPanelRows.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/WidgetUtil.h"

BuildingDetailsPanel* BuildingDetailsPanel::create() { return createScreen<BuildingDetailsPanel>(); }

bool BuildingDetailsPanel::init() {
    if (!NewBuildingDetailScrollLayer::init()) return false;
    bodyBottom = BuildingScrollPanel::kBottomBorder;
    // kBandUnderBody is added because buildContent takes it off again on its first building build.
    height = getBuildingChildLayerHeight() - BuildingScrollPanel::kBottomBorder + kBandUnderBody;
    return true;
}

void BuildingDetailsPanel::updateBuilding(std::shared_ptr<Building> building) {
    if (building) refreshView(building->getId(), building->getItemId(), false);
}
