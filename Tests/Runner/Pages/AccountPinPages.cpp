#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Controller/AccountController.h"
#include "Classes/Logic/Account/LoginRequest.h"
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
    // The change of address is for a player with an account of the game's own, as its creation leaves him.
    {"ModifyEmailLayer", Game, inCity([](MainScene& scene) {
         if (AccountController::getInstance()->getBindingEmail().empty()) {
             RegisterRequest account;
             account.setEmail("anna@mail.test");
             account.setPassword("sesame");
             account.send();
         }
         scene.showModifyEmailLayer();
     })},
    {"EnterForegroundPinCodeWindow", Game,
     inCity([](MainScene&) { EnterForegroundPinCodeWindow::showEnterForegroundPinCodeWindow(); })},
    // The server asks for the PIN of the account before it lets the device in.
    atStart(
        "LoginPinCodeWindow", [](sandbox::Server& server) { server.refuseNextLogin("16`anna@mail.test"); },
        note::kLoadingShowPincodeWindow),
});

}  // namespace
}  // namespace test::pages
