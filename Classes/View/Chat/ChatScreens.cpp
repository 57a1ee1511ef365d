// The chat family's screens, which the main scene knows by their rows.

#include "Classes/View/Chat/ChatLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

void registerChatScreens(ScreenRegistry& screens) { screens.add<ChatLayer>(ScreenId::ChatLayer); }
[[maybe_unused]] const bool kChatScreensRegistered = ScreenRegistry::family(&registerChatScreens);

}  // namespace
