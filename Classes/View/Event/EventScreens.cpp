/*
 * Registers the event screens under their ids, along with the step that opens the history page of
 * the entrance screen.
 */
#include "Classes/View/Event/Entrance/NewEventEntranceLayer.h"
#include "Classes/View/Event/NewEventLayer.h"
#include "Classes/View/Event/NewEventMemberLayers.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

void registerEventScreens(ScreenRegistry& screens) {
    screens.add<NewEventEntranceLayer>(ScreenId::NewEventEntranceLayer);
    screens.steps.showEventHistoryLayer = screenStep(&NewEventEntranceLayer::showHistoryPage);
    screens.add<NewEventLayer>(ScreenId::NewEventLayer);
    screens.add<NewEventAllianceMemberLayer>(ScreenId::NewEventAllianceMemberLayer);
    screens.add<NewEventCampMemberLayer>(ScreenId::NewEventCampMemberLayer);
}
// Only the initialiser matters: it hands the function above to the registry, and nothing here
// reads the value.
[[maybe_unused]] const bool kEventScreensRegistered = ScreenRegistry::family(&registerEventScreens);

}  // namespace
