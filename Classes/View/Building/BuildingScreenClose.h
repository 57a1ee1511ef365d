#pragma once

#include "Classes/View/Screens/HostedScreens.h"

/// Closes, on the next pass of the main loop, a screen that a building window opened, back to that window as the back
/// key goes there, with its title and menus: a notice that joined the chain meanwhile (a saved preset's, a released
/// captive's) would otherwise be all that the screen's close revealed. Without a building window the screen closes as
/// its own close does, and so does one that another screen covers by then.
void closeToBuildingWindow(ScreenId id);
