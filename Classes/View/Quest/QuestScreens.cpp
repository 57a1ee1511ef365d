// The quest family's hosted screens: the quest list, a quest's detail and the timed quests.

#include "Classes/View/Quest/TaskDetailLayer.h"
#include "Classes/View/Quest/TaskLayer.h"
#include "Classes/View/Quest/TickTaskLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

void registerQuestScreens(ScreenRegistry& screens) {
    screens.add<TaskLayer>(ScreenId::TaskLayer);
    screens.add<TaskDetailLayer>(ScreenId::TaskDetailLayer);
    screens.add<TickTaskLayer>(ScreenId::TickTaskLayer);
}
[[maybe_unused]] const bool kQuestScreensRegistered = ScreenRegistry::family(&registerQuestScreens);

}  // namespace
