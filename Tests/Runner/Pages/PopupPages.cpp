#include <string>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Window/LordManageWindowWidget.h"
#include "Classes/View/Window/TutorialWindowWidget.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Director.h"
#include "Tests/Runner/CommonPopupSample.h"
#include "Tests/Runner/LoadingSample.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/PopupSample.h"

// The loading scene, the popup layer, the common popups, the main scene and the tutorial.
namespace test::pages {
namespace {

/// The first step of a new player's tutorial.
constexpr int32_t kFirstTutorialStep = 100;
/// More gold than the developed city holds, for the window that offers the store.
constexpr int32_t kBeyondTheCitysGold = 2'000'000;

std::function<void()> loading(const std::string& page) {
    return [page] { engine::Director::getInstance()->replaceScene(createLoadingSample(page)); };
}

std::function<void()> commonPopups(const std::string& page) {
    return [page] { engine::Director::getInstance()->replaceScene(createCommonPopupSample(page)); };
}

WindowController& windows() { return *WindowController::getInstance(); }
UIManager& ui() { return *UIManager::getInstance(); }

/// The window on top of the popup layer's stack.
engine::Node* topWindow(MainScene& scene) {
    const auto& stack = scene.getPopupLayer()->getWindows();
    return stack.empty() ? nullptr : stack.back();
}

engine::CallAction* nothing() {
    return engine::call([] {});
}

engine::Node* commonWindow(CommonPopupLayer::Slot slot) {
    CommonPopupLayer* layer = CommonPopupLayer::getPopupLayer();
    return layer ? layer->getWindow(slot) : nullptr;
}

[[maybe_unused]] const bool kPopupPages = addPages({
    {"PopupSample", Content, scene(createPopupSample)},
    {"LoadingScene25", Content, loading("LoadingScene25")},
    {"LoadingScene60", Content, loading("LoadingScene60")},
    {"LoadingScene100", Content, loading("LoadingScene100")},
    {"LoadingNetworkError", Content, loading("LoadingNetworkError")},
    {"LoadingMaintenance", Content, loading("LoadingMaintenance")},
    {"LoadingVersion", Content, loading("LoadingVersion")},
    namedInCity("PopupAlert",
                [](MainScene& scene) {
                    windows().showAlertWindow("W10000", "sampler_alert_text", nullptr, "B100033");
                    return topWindow(scene);
                }),
    namedInCity("PopupLongAlert",
                [](MainScene& scene) {
                    windows().showAlertWindow("W10000", "sampler_long_alert_text", nullptr, "B100033", true, false,
                                              true);
                    return topWindow(scene);
                }),
    namedInCity("PopupConfirm",
                [](MainScene& scene) {
                    windows().showConfirmWindow("A10005", "sampler_confirm_text", nothing(), nothing(), "B100033",
                                                "B100034", nullptr, true);
                    return topWindow(scene);
                }),
    namedInCity("PopupConfirmLeft",
                [](MainScene& scene) {
                    windows().showConfirmLeftWindow("A10005", "sampler_confirm_text", nothing(), nullptr, "B100033",
                                                    "B100034");
                    return topWindow(scene);
                }),
    namedInCity("PopupEventWindow",
                [](MainScene& scene) {
                    windows().showConfirmWindow("A10005", "sampler_event_text", std::string("sampler_event_confirmed"),
                                                "sampler_event_cancelled", "B100033", "B100034", "");
                    return topWindow(scene);
                }),
    namedInCity("PopupStack",
                [](MainScene& scene) {
                    windows().showAlertWindow("W10000", "sampler_alert_text", nullptr, "B100033");
                    windows().showAlertWindow("W10000", "sampler_stack_text", nullptr, "B100033", true);
                    return topWindow(scene);
                }),
    namedInCity("PopupCost",
                [](MainScene& scene) {
                    ui().showConfirm(tr("sampler_cost_text"), 12000, nothing(), nullptr);
                    return scene.getPopupLayer()->getConfirmWindow();
                }),
    namedInCity("PopupOutOfCoins",
                [](MainScene& scene) {
                    windows().isGoldEnoughOrShowRecharge(kBeyondTheCitysGold);
                    return scene.getPopupLayer()->getConfirmWindow();
                }),
    // The toasts rise from the layer itself.
    namedInCity("PopupToasts",
                [](MainScene& scene) {
                    for (const char* key : {"sampler_toast_1", "sampler_toast_2", "sampler_toast_3"}) {
                        ui().showInfo("", tr(key), "", 1);
                    }
                    return scene.getPopupLayer();
                }),
    namedInCity("PopupMessage",
                [](MainScene& scene) {
                    ui().showInfo("sign_build", "sampler_message_text", "", 0);
                    return scene.getPopupLayer()->getMessageWindow();
                }),
    namedInCity("PopupGuide",
                [](MainScene& scene) {
                    windows().showWindow(TutorialWindowWidget::create());
                    return topWindow(scene);
                }),
    namedInCity("PopupLord",
                [](MainScene& scene) {
                    windows().showWindowInMiddle(LordManageWindowWidget::create("sampler_lord"));
                    return topWindow(scene);
                }),
    namedInCity("PopupReconnecting",
                [](MainScene& scene) {
                    notify(note::kAppWillAutoRetry);
                    return scene.getPopupLayer()->getProgressPanel();
                }),
    namedInCity("PopupReconnectWindow",
                [](MainScene& scene) {
                    notify(note::kAppAutoRetryExpired);
                    return topWindow(scene);
                }),
    namedInCity("PopupExit",
                [](MainScene& scene) {
                    ui().showBackWindow();
                    return scene.getPopupLayer()->getBackWindow();
                }),
    {"MainScene", Game, inCity([](MainScene&) {})},
    // The step begins as the scene comes, as a new player's first one does, so that its dialogue has slid in when the
    // tutorial layer is seen.
    {"NewTutorialLayer", Game,
     [] {
         inCity([](MainScene&) {})();
         TutorialUIManager::getInstance()->forceUpdateTutorial(kFirstTutorialStep);
     }},
    // The common popup layer as a hosted screen, with the first of its windows open.
    {"CommonPopupLayer", Game, inCity([](MainScene&) { CommonPopupLayer::showVipConfirm(nothing(), nothing()); })},
    namedInCity("CommonVipConfirm",
                [](MainScene&) {
                    CommonPopupLayer::showVipConfirm(nothing(), nothing());
                    return commonWindow(CommonPopupLayer::kVipConfirmSlot);
                }),
    namedInCity("CommonSpeedupConfirm",
                [](MainScene&) {
                    CommonPopupLayer::showSpeedupConfirm("B100002", "300414", nothing(), nothing());
                    return commonWindow(CommonPopupLayer::kSpeedupConfirmSlot);
                }),
    namedInCity("CommonSmallInfo",
                [](MainScene&) {
                    CommonPopupLayer::showSmallInfo("300407", "300408");
                    return commonWindow(CommonPopupLayer::kInfoSlot);
                }),
    namedInCity("CommonLargeInfo",
                [](MainScene&) {
                    CommonPopupLayer::showLargeInfo("150001", "150600", nothing());
                    return commonWindow(CommonPopupLayer::kInfoSlot);
                }),
    namedInCity("CommonQuestInfo",
                [](MainScene&) {
                    CommonPopupLayer::showQuestInfo(1);
                    return commonWindow(CommonPopupLayer::kQuestInfoSlot);
                }),
    namedInCity("CommonFbGold",
                [](MainScene&) {
                    CommonPopupLayer::showFbGold();
                    return commonWindow(CommonPopupLayer::kFbGoldSlot);
                }),
    {"CommonTroops", Game, commonPopups("CommonTroops")},
    {"CommonCaptureList", Game, commonPopups("CommonCaptureList")},
    {"CommonWorldWindows", Game, commonPopups("CommonWorldWindows")},
    {"CommonHeroWindows", Game, commonPopups("CommonHeroWindows")},
    {"CommonAccountWindows", Game, commonPopups("CommonAccountWindows")},
    {"CommonLoginWindows", Game, commonPopups("CommonLoginWindows")},
    {"CommonPinAndRewards", Game, commonPopups("CommonPinAndRewards")},
    {"CommonRichBag", Game, commonPopups("CommonRichBag")},
    {"CommonRewards", Game, commonPopups("CommonRewards")},
    {"CommonItemTip", Game, commonPopups("CommonItemTip")},
    {"CommonPictures", Game, commonPopups("CommonPictures")},
});

}  // namespace
}  // namespace test::pages
