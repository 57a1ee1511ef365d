#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

// The screens of the main scene's own host.
void registerHostScreens(ScreenRegistry& screens) {
    screens.add<CommonPopupLayer>(ScreenId::CommonPopupLayer);
    // TODO(VideoLayer): screens.add<VideoLayer>(ScreenId::VideoLayer);
}
