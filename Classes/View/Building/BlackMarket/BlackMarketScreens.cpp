/*
 * Registers the black market's screens. One function ties each screen class to its ScreenId and
 * the market's panel to its building type, and a constant at the end hands that function to
 * ScreenRegistry.
 */
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/View/Building/BlackMarket/BlackMarketInfoWnd.h"
#include "Classes/View/Building/BlackMarket/BlackMarketItemAuctionResultPopupView.h"
#include "Classes/View/Building/BlackMarket/BlackMarketItemAuctionView.h"
#include "Classes/View/Building/BlackMarket/BlackMarketItemExchangeView.h"
#include "Classes/View/Building/BlackMarket/NewBuildingBlackMarketLayer.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

// The black market: its panel, the item exchange with its window, and the auctions with their results.
void registerBlackMarketScreens(ScreenRegistry& screens) {
    screens.add<BlackMarketItemExchangeView>(ScreenId::BlackMarketItemExchangeView);
    screens.add<BlackMarketInfoWnd>(ScreenId::BlackMarketInfoWnd);
    screens.add<BlackMarketItemAuctionView>(ScreenId::BlackMarketItemAuctionView);
    screens.add<BlackMarketItemAuctionResultPopupView>(ScreenId::BlackMarketItemAuctionResultPopupView);
    // The panel goes to the factory by building type, not to the registry by ScreenId, because the
    // building window hosts it.
    BuildingChildLayerFactory::addBuildingChildLayer<NewBuildingBlackMarketLayer>(BuildingType::kBlackMarket);
}

// Nothing reads this constant; its initialiser does the work, so removing it would drop the
// registration.
[[maybe_unused]] const bool kBlackMarketScreensRegistered = ScreenRegistry::family(&registerBlackMarketScreens);

}  // namespace
