#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/Building/BuildingPanelRows.h"

class AsyncImagesLoader;
class BuildingSheetConfig;

/// The showroom's panel in the building window: its description, and a card for each released sheet of the building,
/// which opens the list of gear sets or the equipment that the showroom upgrades. A sheet that needs a higher
/// building says so and does nothing when tapped; one whose building the player has never built is left out.
class NewBuildingShowroomLayer : public BuildingScrollPanel {
public:
    static NewBuildingShowroomLayer* create();
    ~NewBuildingShowroomLayer() override;

    bool init();
    bool onClick(engine::Touch* touch) override;
    void updateBuilding(std::shared_ptr<Building> building) override;
    void loadingResourceFinished();
    void refreshView(std::shared_ptr<Building> building);
    void setScrollCan();

    /// The showroom's released sheets, by their order.
    static std::vector<std::shared_ptr<BuildingSheetConfig>> sortedSheets();

    const std::vector<engine::Widget*>& getCardWidgets() const { return cardWidgets; }

private:
    int32_t buildingId = 0;
    std::shared_ptr<AsyncImagesLoader> imagesLoader;
    std::vector<engine::Widget*> cardWidgets;
    engine::Widget* header = nullptr;
    float cursorY = 0;
};
