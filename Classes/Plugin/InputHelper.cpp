/*
 * Fetches the host's input anew at each call; it must not be null.
 */
#include "Classes/Plugin/InputHelper.h"

#include "Classes/Plugin/Platform.h"

InputPlatformHelper& InputHelper::platform() { return *Platform::getInstance()->input; }
