#include "Classes/View/Screens/ScreenRegistry.h"

// Each family of screens registers its own; a family's function lives beside its screens.
void registerHostScreens(ScreenRegistry& screens);

void registerHostedScreens(ScreenRegistry& screens) { registerHostScreens(screens); }
