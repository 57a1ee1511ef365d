// The loading scene's login windows, as the start-up asks for them one after another.

#include "Classes/View/Loading/LoadingLayer.h"

#include <algorithm>

#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/View/Account/LoginWindows.h"
#include "Classes/View/Account/PinCodeEntryWindows.h"
#include "Engine/Scene/Director.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

class LoadingLayerTest : public test::GameViewTest {
protected:
    /// Whether the layer shows a window of that kind.
    template <class Window>
    static bool shows(const engine::Node* layer) {
        return std::ranges::any_of(layer->getChildren(), [](const engine::Node* child) {
            return dynamic_cast<const Window*>(child) && child->isVisible();
        });
    }
};

TEST_F(LoadingLayerTest, ThePinWindowTakesThePlaceOfTheAccountForm) {
    auto [scene, layer] = LoadingLayer::sceneAndLayer();
    ASSERT_NE(layer, nullptr);
    engine::Director::getInstance()->replaceScene(scene);
    frames();

    notify(note::kUiShowPuxLoginWindow);
    ASSERT_TRUE(LoginPUXAccountWindow::getIsShow());
    // The account's login asks for its PIN: the form goes, so that no tap on the PIN pad reaches it.
    notify(note::kLoadingShowPincodeWindow, {{"email", "anna@example.com"}});
    frames();
    EXPECT_TRUE(shows<LoginPinCodeWindow>(layer));
    EXPECT_FALSE(shows<LoginPUXAccountWindow>(layer));

    notify(note::kLoadingShowLoginWindow);
    notify(note::kLoadingShowPincodeWindow, {{"email", "anna@example.com"}});
    frames();
    EXPECT_FALSE(shows<LoginMainWindow>(layer));
    EXPECT_TRUE(shows<LoginPinCodeWindow>(layer));
}

}  // namespace
