// The chapter family's hosted screen: the chapter quest window, which shows over the others when the main menu's
// chapter entrance opens it.

#include "Classes/View/Quest/Chapter/NewChapterQuestMainWindow.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

void registerChapterScreens(ScreenRegistry& screens) {
    screens.add<NewChapterQuestMainWindow>(ScreenId::NewChapterQuestMainWindow);
}
[[maybe_unused]] const bool kChapterScreensRegistered = ScreenRegistry::family(&registerChapterScreens);

}  // namespace
