/*
 * Fills the black market's sheet cards and opens what a tapped card stands for. The sheet type
 * decides both: the exchange has no state label, while the two auctions show whether they run, as
 * AuctionData tells. The static helpers turn a sheet type into an auction type, and the card text
 * and the opened view both rely on that mapping.
 */
#include "Classes/View/Building/BlackMarket/NewBuildingBlackMarketLayer.h"

#include "Classes/Config/Building/BuildingSheetConfig.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Data/Building/AuctionData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Building/BlackMarket/BlackMarketItemAuctionView.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Text.h"

namespace {

using game::ui::Fill;

// The auction sheets must stay adjacent and in the order of the auction types, since
// getAuctionType() subtracts the first from the sheet type.
enum MarketSheet : int32_t { kExchangeSheet = 0, kResourceAuctionSheet = 1, kItemAuctionSheet = 2 };

}  // namespace

NewBuildingBlackMarketLayer::NewBuildingBlackMarketLayer()
    : SheetCardPanel({.buildingType = BuildingType::kBlackMarket,
                      .lockedName = LockedName::ThisBuilding,
                      .followsAuctions = true}) {}

NewBuildingBlackMarketLayer* NewBuildingBlackMarketLayer::create() {
    return createScreen<NewBuildingBlackMarketLayer>();
}

bool NewBuildingBlackMarketLayer::isAuction(int32_t sheetType) {
    return sheetType == kResourceAuctionSheet || sheetType == kItemAuctionSheet;
}

int32_t NewBuildingBlackMarketLayer::getAuctionType(int32_t sheetType) {
    // Sheet 1 gives auction type 0 and sheet 2 gives type 1; sheet 0 is the exchange and gives -1.
    return isAuction(sheetType) ? sheetType - kResourceAuctionSheet : -1;
}

bool NewBuildingBlackMarketLayer::isAuctionOpen(int32_t sheetType) {
    // Leaves early so that the -1 of a sheet without an auction never reaches the auction data.
    // Without auction data the answer is also false.
    if (!isAuction(sheetType)) return false;
    const auto auctions = GameUser::getInstance()->getAuctionData();
    return auctions && auctions->isAuctionOpen(getAuctionType(sheetType));
}

std::vector<std::shared_ptr<BuildingSheetConfig>> NewBuildingBlackMarketLayer::sortedSheets() {
    return SheetCardPanel::sortedSheets(BuildingType::kBlackMarket);
}

void NewBuildingBlackMarketLayer::fillCard(engine::Widget* card, const BuildingSheetConfig& sheet) {
    if (!isAuction(sheet.getType())) {
        game::ui::fill(card, {Fill::hidden("Label_name_0")});
        return;
    }
    const bool running = isAuctionOpen(sheet.getType());
    game::ui::fill(card, {Fill::key("Label_name_0", running ? "144910" : "144911")});
    if (auto* state = ui_get_child_text(card, "Label_name_0"); state && !running)
        state->setTextColor(engine::colors::kRed);
}

bool NewBuildingBlackMarketLayer::openSheet(MainScene& scene, const BuildingSheetConfig& sheet) {
    if (sheet.getType() == kExchangeSheet) {
        scene.showBlackMarketItemExchangeView();
    } else if (isAuction(sheet.getType())) {
        // The auction view serves both auction sheets, so it is told which type to present before
        // it is shown.
        if (auto* auction = scene.getBlackMarketItemAuctionView())
            auction->setAuctionType(getAuctionType(sheet.getType()));
        scene.showBlackMarketItemAuctionView();
    } else {
        // An unknown sheet type leaves before addUIMenu(), so no menu title is added for a screen
        // that did not open.
        return false;
    }
    addUIMenu(sheet.getName());
    return true;
}
