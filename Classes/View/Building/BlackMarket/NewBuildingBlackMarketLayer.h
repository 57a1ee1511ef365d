#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/Building/Layers/SheetCardPanel.h"

/// The panel of the black market: its description and an entry for each released sheet of the building, which opens
/// the item exchange or one of the two auctions. An auction's entry says whether it runs; a sheet that needs a higher
/// building says so, with the black market's own name, and does nothing when tapped.
class NewBuildingBlackMarketLayer : public SheetCardPanel {
public:
    NewBuildingBlackMarketLayer();
    static NewBuildingBlackMarketLayer* create();

    static bool isAuction(int32_t sheetType);
    /// The auction type that a sheet opens; -1 for a sheet that is no auction.
    static int32_t getAuctionType(int32_t sheetType);
    static bool isAuctionOpen(int32_t sheetType);
    /// The sheets of the black market in their order: released, with a row, of this building.
    static std::vector<std::shared_ptr<BuildingSheetConfig>> sortedSheets();

protected:
    void fillCard(engine::Widget* card, const BuildingSheetConfig& sheet) override;
    bool openSheet(MainScene& scene, const BuildingSheetConfig& sheet) override;
};
