#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Dialog/PolicyConfirmWindow.h"
#include "Classes/View/Dialog/SettingPolicyConfirmWindow.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The consent windows: as the main scene asks a lord who has given neither consent, and a document from the settings.
namespace test::pages {
namespace {

[[maybe_unused]] const bool kPolicyPages = addPages({
    {"PolicyConfirmWindow", Game, inCity([](MainScene&) {
         // The sandbox's lord has given neither consent. The window's close counts both as given until the next
         // login, so an opening after the first stands for a login of its own.
         GameUser::getInstance()->setProvision("00");
         PolicyConfirmWindow::showWindow();
     })},
    {"SettingPolicyConfirmWindow", Game,
     inCity([](MainScene&) { SettingPolicyConfirmWindow::showWindow(SettingPolicyConfirmWindow::kTermsOfUse); })},
    // The other document, in the same window.
    namedInCity("SettingPolicyConfirmWindowPrivacy", screenOf<SettingPolicyConfirmWindow>(),
                [](MainScene&) { SettingPolicyConfirmWindow::showWindow(SettingPolicyConfirmWindow::kPrivacyPolicy); }),
});

}  // namespace
}  // namespace test::pages
