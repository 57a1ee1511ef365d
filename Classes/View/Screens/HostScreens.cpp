#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/VideoLayer.h"

// The screens of the main scene's own host.
void registerHostScreens(ScreenRegistry& screens) { screens.add<VideoLayer>(ScreenId::VideoLayer); }
