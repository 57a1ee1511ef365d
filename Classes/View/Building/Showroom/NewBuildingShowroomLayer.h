#pragma once

#include <memory>
#include <vector>

#include "Classes/View/Building/Layers/SheetCardPanel.h"

/// The showroom's panel in the building window: its description, and a card for each released sheet of the building,
/// which opens the list of gear sets or the equipment that the showroom upgrades. A sheet that needs a higher
/// building says so, with that building's name, and does nothing when tapped; one whose building the player has never
/// built is left out.
class NewBuildingShowroomLayer : public SheetCardPanel {
public:
    NewBuildingShowroomLayer();
    static NewBuildingShowroomLayer* create();

    void setScrollCan();

    /// The showroom's released sheets, by their order.
    static std::vector<std::shared_ptr<BuildingSheetConfig>> sortedSheets();

protected:
    bool openSheet(MainScene& scene, const BuildingSheetConfig& sheet) override;
};
