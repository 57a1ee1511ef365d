// The item family's screens of the lord's profile: the rename, the receivers of a gift item and the animation skins.

#include "Classes/View/Item/Rename/ChangeNameLayer.h"
#include "Classes/View/Item/Send/SendItemsLayer.h"
#include "Classes/View/Item/Skin/ChangeAniLayers.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

void registerItemProfileScreens(ScreenRegistry& screens) {
    screens.add<ChangeNameLayer>(ScreenId::ChangeNameLayer);
    screens.add<SendItemsLayer>(ScreenId::SendItemsLayer);
    screens.add<ChangeAniListLayer>(ScreenId::ChangeAniListLayer);
    screens.add<ChangeAniDetailLayer>(ScreenId::ChangeAniDetailLayer);
}
[[maybe_unused]] const bool kItemProfileScreensRegistered = ScreenRegistry::family(&registerItemProfileScreens);

}  // namespace
