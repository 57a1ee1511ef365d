#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/Building/BuildingPanelRows.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImagesLoader;
class BuildingSheetConfig;

/// The panel of the black market: its description and an entry for each released sheet of the building, which opens
/// the item exchange or one of the two auctions. An auction's entry says whether it runs; a sheet that needs a higher
/// building says so and does nothing when tapped.
class NewBuildingBlackMarketLayer : public BuildingScrollPanel {
public:
    static NewBuildingBlackMarketLayer* create();
    ~NewBuildingBlackMarketLayer() override;

    bool init();
    bool onClick(engine::Touch* touch) override;
    void updateBuilding(std::shared_ptr<Building> building) override;
    void loadingResourceFinished();
    void doWhenAuctionDataChange(engine::Payload payload);
    void refreshView(std::shared_ptr<Building> building);

    static bool isAuction(int32_t sheetType);
    /// The auction type that a sheet opens; -1 for a sheet that is no auction.
    static int32_t getAuctionType(int32_t sheetType);
    static bool isAuctionOpen(int32_t sheetType);
    /// The sheets of the black market in their order: released, with a row, of this building.
    static std::vector<std::shared_ptr<BuildingSheetConfig>> sortedSheets();

    const std::vector<engine::Widget*>& getRowWidgets() const { return rowWidgets; }

private:
    void openSheet(const BuildingSheetConfig& sheet);

    std::shared_ptr<AsyncImagesLoader> imagesLoader;
    int32_t buildingId = 0;
    float cursorY = 0;
    std::vector<engine::Widget*> rowWidgets;
};
