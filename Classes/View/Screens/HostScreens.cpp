#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/VideoLayer.h"

namespace {

// The screens of the main scene's own host.
void registerHostScreens(ScreenRegistry& screens) {
    screens.add<CommonPopupLayer>(ScreenId::CommonPopupLayer);
    screens.add<VideoLayer>(ScreenId::VideoLayer);
}

[[maybe_unused]] const bool kHostScreensRegistered = ScreenRegistry::family(&registerHostScreens);

}  // namespace
