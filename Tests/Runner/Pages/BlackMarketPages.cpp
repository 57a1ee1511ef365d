#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/Shop/AuctionConfig.h"
#include "Classes/Data/Building/AuctionData.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/BlackMarket/BlackMarketInfoWnd.h"
#include "Classes/View/Building/BlackMarket/BlackMarketItemAuctionResultPopupView.h"
#include "Classes/View/Building/BlackMarket/BlackMarketItemAuctionView.h"
#include "Classes/View/Building/BlackMarket/BlackMarketItemExchangeView.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The black market: its window, the item exchange with its window, the resource auction and an auction's result, each
// as the player opens it in the developed city.
namespace test::pages {
namespace {

std::shared_ptr<AuctionListData> resourceAuction() {
    const auto auctions = GameUser::getInstance()->getAuctionData();
    return auctions ? auctions->getListDataByAuctionType(AuctionConfig::kResource) : nullptr;
}

/// Runs `show` once the black market's state has come, as its window asks for it.
void withAuctions(MainScene& scene, std::function<void(MainScene&)> show) {
    UserManager::getInstance()->doGetBlackMarketAuctionInfo();
    whenReady(
        scene, [] { return resourceAuction() != nullptr; }, [&scene, show] { show(scene); });
}

[[maybe_unused]] const bool kBlackMarketPages = addPages({
    {"NewBuildingBlackMarketLayer", Game, inCity([](MainScene& scene) {
         scene.showNewBuildingLayer(Building::getHighestLevelBuilding(BuildingType::kBlackMarket), false);
     })},
    {"BlackMarketItemExchangeView", Game, inCity([](MainScene& scene) {
         withAuctions(scene, [](MainScene& shown) {
             shown.showBlackMarketItemExchangeView();
             addUIMenu("black_market_sheet_exchange");
         });
     })},
    {"BlackMarketInfoWnd", Game,
     inCity([](MainScene& scene) { withAuctions(scene, [](MainScene&) { BlackMarketInfoWnd::showWindow(2); }); })},
    {"BlackMarketItemAuctionView", Game, inCity([](MainScene& scene) {
         withAuctions(scene, [](MainScene& shown) {
             shown.getBlackMarketItemAuctionView()->setAuctionType(AuctionConfig::kResource);
             shown.showBlackMarketItemAuctionView();
             addUIMenu("black_market_sheet_resources");
         });
     })},
    // The end of the running resource auction, as its push would announce it with the player as the winner.
    {"BlackMarketItemAuctionResultPopupView", Game, inCity([](MainScene& scene) {
         withAuctions(scene, [](MainScene&) {
             const auto auction = resourceAuction();
             const auto row = AuctionConfig::getAuctionConfig(auction->getAuctionId(), true);
             if (!row) return;
             BlackMarketItemAuctionResultInfo result;
             result.setChip(row->getBasePrice());
             result.setItemId(row->getTargetId());
             result.setTypePrice(row->getTypeId());
             result.setWinner(GameUser::getInstance()->getId());
             if (const auto lord = GameUser::getInstance()->getGeneral()) result.setWinnerNickName(lord->getName());
             BlackMarketItemAuctionResultPopupView::showWindow(result);
         });
     })},
});

}  // namespace
}  // namespace test::pages
