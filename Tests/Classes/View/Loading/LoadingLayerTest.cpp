// The loading scene's login windows, as the start-up asks for them one after another.

#include "Classes/View/Loading/LoadingLayer.h"

#include <algorithm>

#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/View/Account/LoginWindows.h"
#include "Classes/View/Account/PinCodeEntryWindows.h"
#include "Classes/View/Setting/MaintainceBlogLayer.h"
#include "Engine/Scene/Director.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Support/Nodes.h"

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

TEST_F(LoadingLayerTest, TheMaintenanceNewsOpensOnceHoweverOftenItIsAskedFor) {
    auto [scene, loading] = LoadingLayer::sceneAndLayer();
    LoadingLayer* layer = loading;
    ASSERT_NE(layer, nullptr);
    engine::Director::getInstance()->replaceScene(scene);
    frames();
    notify(note::kLoadingServerUnderMaintaince);
    frames();
    const auto count = [layer]<class Screen>(Screen*) {
        return std::ranges::count_if(layer->getChildren(),
                                     [](const engine::Node* child) { return dynamic_cast<const Screen*>(child); });
    };

    // The window's news button, tapped twice, before and after its screen came.
    engine::Node* news = test::shownNamed(layer, "Button_right");
    ASSERT_NE(news, nullptr);
    const engine::Vec2 where = test::worldMiddleOf(news);
    tap(where);
    frames();
    notify(note::kLoadingServerUnderMaintaince);
    frames();
    tap(where);
    frames();
    EXPECT_EQ(count(static_cast<MaintainceBlogLayer*>(nullptr)), 1);

    // A news page asked for twice opens one page.
    const std::string address = "http://127.0.0.1:1/news";
    for (int k = 0; k < 2; ++k)
        engine::NotificationCenter::getInstance()->post(note::kUiShowBlogWebView, engine::Payload(&address));
    frames();
    EXPECT_EQ(count(static_cast<MaintainceBlogWebLayer*>(nullptr)), 1);
}

}  // namespace
