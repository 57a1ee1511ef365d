#pragma once

#include <memory>

#include "Classes/View/Building/BuildingChildLayer.h"
#include "Classes/View/Building/Details/NewBuildingDetailScrollLayer.h"

/// The body of a building window whose type has no panel of its own: the building's details, as its detail popup
/// shows them, between the window's header and its bottom band, so that no window stands empty.
class BuildingDetailsPanel : public NewBuildingDetailScrollLayer, public BuildingChildLayer {
public:
    static BuildingDetailsPanel* create();

    bool init();
    void updateBuilding(std::shared_ptr<Building> building) override;
};
