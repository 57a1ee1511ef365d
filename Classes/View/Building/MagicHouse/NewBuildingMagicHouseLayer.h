#pragma once

#include <memory>
#include <vector>

#include "Classes/View/Building/Layers/SheetCardPanel.h"

/// The panel of the magic house: its description and an entry for each released sheet of the building, which opens
/// the equipment list, the formula materials or the formula catalogue. A sheet that needs a higher building says so,
/// with that building's name, and does nothing when tapped.
class NewBuildingMagicHouseLayer : public SheetCardPanel {
public:
    NewBuildingMagicHouseLayer();
    static NewBuildingMagicHouseLayer* create();

    /// The sheets of the magic house in their order: released, with a row, of this building.
    static std::vector<std::shared_ptr<BuildingSheetConfig>> sortedSheets();

protected:
    void fillCard(engine::Widget* card, const BuildingSheetConfig& sheet) override;
    bool openSheet(MainScene& scene, const BuildingSheetConfig& sheet) override;
};
