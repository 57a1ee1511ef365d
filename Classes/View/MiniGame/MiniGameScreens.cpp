#include "Classes/View/MiniGame/MiniGameLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

// The puzzle game's overview map; its chapters open their level lists over it.
void registerMiniGameListScreens(ScreenRegistry& screens) { screens.add<MiniGameLayer>(ScreenId::MiniGameLayer); }

[[maybe_unused]] const bool kMiniGameListScreensRegistered = ScreenRegistry::family(&registerMiniGameListScreens);

}  // namespace
