#include "Classes/View/Screens/ScreenRegistry.h"

// The screens of the main scene's own host.
void registerHostScreens([[maybe_unused]] ScreenRegistry& screens) {
    // TODO(VideoLayer): screens.add<VideoLayer>(ScreenId::VideoLayer);
}
