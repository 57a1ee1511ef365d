#include <string>
#include <utility>
#include <vector>

#include "Classes/Constants/Names/AccountNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/Account/AccountCreation.h"
#include "Classes/View/Account/PUXAccountLayer.h"
#include "Classes/View/Loading/LoadingLayer.h"
#include "Classes/View/MainScene.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "Sandbox/Server.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The login windows of the loading screen, the account screen and the account creation's terms.
namespace test::pages {
namespace {

constexpr char kEmail[] = "lord@example.com";

struct Step {
    const char* notification;
    ValueMap payload;
};

/// The app's start, whose first login the sandbox refuses with `refusal`: once the start-up has posted `shown`, the
/// steps are posted one a frame, as the windows' buttons post them, and the loading scene takes the page's name.
Screen atLogin(const std::string& name, std::string refusal, std::string shown, std::vector<Step> steps = {}) {
    return {name, Start,
            Opening([refusal = std::move(refusal)](sandbox::Server& server) { server.refuseNextLogin(refusal); },
                    [name, shown = std::move(shown), steps = std::move(steps)] {
                        engine::Scene* scene = LoadingLayer::scene();
                        auto* layer = dynamic_cast<LoadingLayer*>(scene->getChildByTag(LoadingLayer::kLayerTag));
                        if (VERIFY(layer)) {
                            auto* watcher = engine::Node::create();
                            layer->addChild(watcher);
                            engine::NotificationCenter::getInstance()->addObserver(
                                watcher, shown, [layer, watcher, name, steps](engine::Payload) {
                                    engine::Scheduler::getInstance()->runOnMainThread(watcher, [layer, name, steps] {
                                        for (const Step& step : steps) notify(step.notification, step.payload);
                                        layer->setName(name);
                                    });
                                });
                        }
                        engine::Director::getInstance()->replaceScene(scene);
                    })};
}

/// The account screen of a player who has bound an address, as the settings' account entry opens it.
void showAccountScreen(MainScene& scene) {
    withBoundAddress(scene, [&scene] {
        if (PUXAccountLayer* layer = scene.getPUXAccountLayer()) layer->updateUI();
        scene.showPUXAccountLayer();
    });
}
[[maybe_unused]] const bool kAccountPages = addPages({
    atLogin("LoginMainWindow", "14", note::kLoadingShowLoginWindow),
    atLogin("LoginPUXAccountWindow", "14", note::kLoadingShowLoginWindow, {{note::kUiShowPuxLoginWindow, {}}}),
    atLogin("LoginAuthorizeWindow", std::string("19`") + kEmail, note::kLoadingShowAuthorizeWindow),
    atLogin("LoginErrorWindow", "6", note::kUiShowLoginError),
    atLogin("LoginErrorWindowBarred", "20", note::kUiShowLoginError),
    atLogin("LoginNewGameWindow", "14", note::kLoadingShowLoginWindow, {{note::kUiShowLoginError, {{"error", 107}}}}),
    atLogin("ForgetPasswordWindow", "14", note::kLoadingShowLoginWindow,
            {{note::kUiShowPuxLoginWindow, {}}, {note::kUiShowForgetPasswordWindow, {}}}),
    atLogin("EmailNotValidWindow", "14", note::kLoadingShowLoginWindow,
            {{note::kUiShowPuxLoginWindow, {}},
             {note::kUiShowForgetPasswordHandleFeedback, {{"status", 105}, {"email", kEmail}}}}),
    {"PUXAccountLayer", Game, inCity(showAccountScreen)},
    namedInCity("CreateAccountClausePopupView",
                [](MainScene& scene) -> engine::Node* {
                    CreateAccountClausePopupView::showWindow();
                    return scene.find(ScreenId::CreateAccountClausePopupView);
                }),
});

}  // namespace
}  // namespace test::pages
