#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/Building/BuildingPanelRows.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImagesLoader;
class BuildingSheetConfig;

/// The panel of the magic house: its description and an entry for each released sheet of the building, which opens
/// the equipment list, the formula materials or the formula catalogue. A sheet that needs a higher building says so
/// and does nothing when tapped.
class NewBuildingMagicHouseLayer : public BuildingScrollPanel {
public:
    static NewBuildingMagicHouseLayer* create();
    ~NewBuildingMagicHouseLayer() override;

    bool init();
    bool onClick(engine::Touch* touch) override;
    void updateBuilding(std::shared_ptr<Building> building) override;
    void loadingResourceFinished();
    void doWhenAuctionDataChange(engine::Payload payload);
    void refreshView(std::shared_ptr<Building> building);

    /// The sheets of the magic house in their order: released, with a row, of this building.
    static std::vector<std::shared_ptr<BuildingSheetConfig>> sortedSheets();

    const std::vector<engine::Widget*>& getRowWidgets() const { return rowWidgets; }

private:
    void openSheet(const BuildingSheetConfig& sheet);

    engine::Widget* header = nullptr;
    std::shared_ptr<AsyncImagesLoader> imagesLoader;
    int32_t buildingId = 0;
    float cursorY = 0;
    std::vector<engine::Widget*> rowWidgets;
};
