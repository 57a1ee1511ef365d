// The mail family's screens, which the main scene knows by their rows.

#include "Classes/View/Mail/Home/NewMailLayer.h"
#include "Classes/View/Mail/List/MailOverviewLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

void registerMailScreens(ScreenRegistry& screens) {
    screens.add<NewMailLayer>(ScreenId::NewMailLayer);
    screens.add<MailOverviewLayer>(ScreenId::MailOverviewLayer);
    screens.add<MailReplyOverviewLayer>(ScreenId::MailReplyOverviewLayer);
    screens.steps.showMailLayerFromBottom = screenStep(&NewMailLayer::updateMail);
}
[[maybe_unused]] const bool kMailScreensRegistered = ScreenRegistry::family(&registerMailScreens);

}  // namespace
