#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/View/Account/PUXAccountPinCodeLayer.h"
#include "Classes/View/Account/PinCodeEntryWindows.h"
#include "Classes/View/MainScene.h"
#include "Sandbox/Server.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The device PIN lock and the e-mail change, opened as the account screen and the foreground hook open them.
namespace test::pages {
namespace {

[[maybe_unused]] const bool kAccountPinPages = addPages({
    {"PUXAccountPinCodeLayer", Game, inCity([](MainScene& scene) {
         scene.getPUXAccountPinCodeLayer()->refreshPinCodeLayer(0);
         scene.showPUXAccountPinCodeLayer();
     })},
    {"ModifyEmailLayer", Game, inCity([](MainScene& scene) { scene.showModifyEmailLayer(); })},
    {"EnterForegroundPinCodeWindow", Game,
     inCity([](MainScene&) { EnterForegroundPinCodeWindow::showEnterForegroundPinCodeWindow(); })},
    // The server asks for the PIN of the account before it lets the device in.
    atStart(
        "LoginPinCodeWindow", [](sandbox::Server& server) { server.refuseNextLogin("16`anna@mail.test"); },
        note::kLoadingShowPincodeWindow),
});

}  // namespace
}  // namespace test::pages
