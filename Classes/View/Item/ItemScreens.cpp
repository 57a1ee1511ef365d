// The item family's hosted screens: the bag, the speed-up screen, the item purchase, the item tip, the resource
// top-up and overview, the gift pack, the gem removal and the two shops.

#include "Classes/View/Item/Bag/ItemLayer.h"
#include "Classes/View/Item/Boost/BoostLayer.h"
#include "Classes/View/Item/Gift/GiftModeLayer.h"
#include "Classes/View/Item/Purchase/ItemPurchaseLayer.h"
#include "Classes/View/Item/Resource/NewItemResourceLayer.h"
#include "Classes/View/Item/Resource/NewItemResourceUseLayer.h"
#include "Classes/View/Item/Special/RemoveGemLayer.h"
#include "Classes/View/Item/Special/ResourceShopLayer.h"
#include "Classes/View/Item/Special/UpgradeBuildingShopLayer.h"
#include "Classes/View/Item/Tips/ItemDetailsTipsLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

// Fills the registry in two ways: add ties a screen class to its ScreenId, and a steps slot takes
// a member function wrapped by screenStep. Only the bag, the resource top-up and the gift pack set
// a slot here.
void registerItemScreens(ScreenRegistry& screens) {
    screens.add<ItemLayer>(ScreenId::ItemLayer);
    screens.steps.showItemLayer = screenStep(&ItemLayer::updateItems);
    screens.add<BoostLayer>(ScreenId::BoostLayer);
    screens.add<ItemPurchaseLayer>(ScreenId::ItemPurchaseLayer);
    screens.add<ItemDetailsTipsLayer>(ScreenId::ItemDetailsTipsLayer);
    screens.add<NewItemResourceUseLayer>(ScreenId::NewItemResourceUseLayer);
    screens.steps.showItemUseResourceLayer = screenStep(&NewItemResourceUseLayer::setPanelData);
    screens.add<NewItemResourceLayer>(ScreenId::NewItemResourceLayer);
    screens.add<GiftModeLayer>(ScreenId::GiftModeLayer);
    // updateGiftMode takes the recipient's uid and name, so whatever runs this step has to supply
    // both.
    screens.steps.showGiftModeLayer = screenStep(&GiftModeLayer::updateGiftMode);
    screens.add<RemoveGemLayer>(ScreenId::RemoveGemLayer);
    screens.add<ResourceShopLayer>(ScreenId::ResourceShopLayer);
    screens.add<UpgradeBuildingShopLayer>(ScreenId::UpgradeBuildingShopLayer);
}
// The initializer runs while the program's static objects are being set up and hands the function
// above to the registry. The bool merely gives that call a place to run, so removing it as unused
// would leave these screens unregistered.
[[maybe_unused]] const bool kItemScreensRegistered = ScreenRegistry::family(&registerItemScreens);

}  // namespace
