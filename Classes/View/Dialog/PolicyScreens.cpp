/*
 * Hands the screen registry, during static initialisation, one function that adds both policy
 * windows, each under the id it is looked up by.
 */
#include "Classes/View/Dialog/PolicyConfirmWindow.h"
#include "Classes/View/Dialog/SettingPolicyConfirmWindow.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

void registerPolicyScreens(ScreenRegistry& screens) {
    screens.add<PolicyConfirmWindow>(ScreenId::PolicyConfirmWindow);
    screens.add<SettingPolicyConfirmWindow>(ScreenId::SettingPolicyConfirmWindow);
}
[[maybe_unused]] const bool kPolicyScreensRegistered = ScreenRegistry::family(&registerPolicyScreens);

}  // namespace
