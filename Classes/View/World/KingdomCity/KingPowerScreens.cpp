/*
 * Ties the king's power screens to their ScreenId values, so that they can be opened by id through
 * the screen registry. The work is done by one function, which the initializer of a constant hands
 * to ScreenRegistry::family during static initialization; no other code has to call it by name.
 */
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/World/KingdomCity/WorldKdmBuffItemsLayer.h"
#include "Classes/View/World/KingdomCity/WorldKindomBattleLayer.h"
#include "Classes/View/World/KingdomCity/WorldKindomScoreLayer.h"
#include "Classes/View/World/KingdomCity/WorldKingPowerRightsLayer.h"
#include "Classes/View/World/KingdomCity/WorldKingPowerTaxLayer.h"
#include "Classes/View/World/KingdomCity/WorldKingdomBuffLayer.h"
#include "Classes/View/World/KingdomCity/WorldKingsPowerLayer.h"
#include "Classes/View/World/KingdomCity/WorldKingsPowerMailLayer.h"
#include "Classes/View/World/KingdomCity/WorldModifyKingdomNameLayer.h"

namespace {

void registerKingPowerScreens(ScreenRegistry& screens) {
    screens.add<WorldKingsPowerLayer>(ScreenId::WorldKingsPowerLayer);
    // The one screen here that also gets a step: showWorldKingsPowerLayer leads to its updateInfo.
    screens.steps.showWorldKingsPowerLayer = screenStep(&WorldKingsPowerLayer::updateInfo);
    screens.add<WorldKingsPowerMailLayer>(ScreenId::WorldKingsPowerMailLayer);
    screens.add<WorldKingdomBuffLayer>(ScreenId::WorldKingdomBuffLayer);
    screens.add<WorldKdmBuffItemsLayer>(ScreenId::WorldKdmBuffItemsLayer);
    screens.add<WorldKingPowerRightsLayer>(ScreenId::WorldKingPowerRightsLayer);
    screens.add<WorldModifyKingdomNameLayer>(ScreenId::WorldModifyKingdomNameLayer);
    screens.add<WorldKingPowerTaxLayer>(ScreenId::WorldKingPowerTaxLayer);
    screens.add<WorldKindomScoreLayer>(ScreenId::WorldKindomScoreLayer);
    screens.add<WorldKindomBattleLayer>(ScreenId::WorldKindomBattleLayer);
}
// The value is not read; the constant exists for its initializer, and removing it would leave
// these screens unregistered.
[[maybe_unused]] const bool kKingPowerScreensRegistered = ScreenRegistry::family(&registerKingPowerScreens);

}  // namespace
