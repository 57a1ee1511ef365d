// The item family's hosted screens: the bag, the speed-up screen, the item purchase, the item tip and the
// resource top-up.

#include "Classes/View/Item/Bag/ItemLayer.h"
#include "Classes/View/Item/Boost/BoostLayer.h"
#include "Classes/View/Item/Purchase/ItemPurchaseLayer.h"
#include "Classes/View/Item/Resource/NewItemResourceUseLayer.h"
#include "Classes/View/Item/Tips/ItemDetailsTipsLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

void registerItemScreens(ScreenRegistry& screens) {
    screens.add<ItemLayer>(ScreenId::ItemLayer);
    screens.steps.showItemLayer = screenStep(&ItemLayer::updateItems);
    screens.add<BoostLayer>(ScreenId::BoostLayer);
    screens.add<ItemPurchaseLayer>(ScreenId::ItemPurchaseLayer);
    screens.add<ItemDetailsTipsLayer>(ScreenId::ItemDetailsTipsLayer);
    screens.add<NewItemResourceUseLayer>(ScreenId::NewItemResourceUseLayer);
    screens.steps.showItemUseResourceLayer = screenStep(&NewItemResourceUseLayer::setPanelData);
}
[[maybe_unused]] const bool kItemScreensRegistered = ScreenRegistry::family(&registerItemScreens);

}  // namespace
