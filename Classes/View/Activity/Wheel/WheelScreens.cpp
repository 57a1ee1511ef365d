/*
 * Hands the registry, through a constant set during static initialisation, the function that files
 * both wheel panels under their screen ids.
 */
#include "Classes/View/Activity/Wheel/BZhuanpanLayer.h"
#include "Classes/View/Activity/Wheel/ZhuanpanLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

void registerWheelScreens(ScreenRegistry& screens) {
    screens.add<ZhuanpanLayer>(ScreenId::ZhuanpanLayer);
    screens.add<BZhuanpanLayer>(ScreenId::BZhuanpanLayer);
}
[[maybe_unused]] const bool kWheelScreensRegistered = ScreenRegistry::family(&registerWheelScreens);

}  // namespace
