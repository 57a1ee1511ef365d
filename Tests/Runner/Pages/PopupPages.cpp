#include <string>

#include "Engine/Scene/Director.h"
#include "Tests/Runner/CommonPopupSample.h"
#include "Tests/Runner/LoadingSample.h"
#include "Tests/Runner/MainSceneSample.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/PopupSample.h"

// The loading scene, the popup layer, the common popups, the main scene and the tutorial.
namespace test::pages {
namespace {

std::function<void()> loading(const std::string& page) {
    return [page] { engine::Director::getInstance()->replaceScene(createLoadingSample(page)); };
}

std::function<void()> commonPopups(const std::string& page) {
    return [page] { engine::Director::getInstance()->replaceScene(createCommonPopupSample(page)); };
}

std::function<void()> popups(const std::string& page) {
    return [page] { engine::Director::getInstance()->replaceScene(createPopupSample(page)); };
}

[[maybe_unused]] const bool kPopupPages = addPages({
    {"PopupSample", Content, popups("")},
    {"LoadingScene25", Content, loading("LoadingScene25")},
    {"LoadingScene60", Content, loading("LoadingScene60")},
    {"LoadingScene100", Content, loading("LoadingScene100")},
    {"LoadingNetworkError", Content, loading("LoadingNetworkError")},
    {"LoadingMaintenance", Content, loading("LoadingMaintenance")},
    {"LoadingVersion", Content, loading("LoadingVersion")},
    {"PopupAlert", Content, popups("PopupAlert")},
    {"PopupLongAlert", Content, popups("PopupLongAlert")},
    {"PopupConfirm", Content, popups("PopupConfirm")},
    {"PopupConfirmLeft", Content, popups("PopupConfirmLeft")},
    {"PopupEventWindow", Content, popups("PopupEventWindow")},
    {"PopupStack", Content, popups("PopupStack")},
    {"PopupCost", Content, popups("PopupCost")},
    {"PopupOutOfCoins", Content, popups("PopupOutOfCoins")},
    {"PopupToasts", Content, popups("PopupToasts")},
    {"PopupMessage", Content, popups("PopupMessage")},
    {"PopupGuide", Content, popups("PopupGuide")},
    {"PopupLord", Content, popups("PopupLord")},
    {"PopupReconnecting", Content, popups("PopupReconnecting")},
    {"PopupReconnectWindow", Content, popups("PopupReconnectWindow")},
    {"PopupExit", Content, popups("PopupExit")},
    {"MainScene", Content, scene(createMainSceneSample)},
    {"NewTutorialLayer", Game, scene(createTutorialSample)},
    // The common popup layer as a hosted screen, with the first of its windows open.
    {"CommonPopupLayer", Game, commonPopups("CommonVipConfirm")},
    {"CommonVipConfirm", Game, commonPopups("CommonVipConfirm")},
    {"CommonSpeedupConfirm", Game, commonPopups("CommonSpeedupConfirm")},
    {"CommonSmallInfo", Game, commonPopups("CommonSmallInfo")},
    {"CommonLargeInfo", Game, commonPopups("CommonLargeInfo")},
    {"CommonTroops", Game, commonPopups("CommonTroops")},
    {"CommonQuestInfo", Game, commonPopups("CommonQuestInfo")},
    {"CommonCaptureList", Game, commonPopups("CommonCaptureList")},
    {"CommonWorldWindows", Game, commonPopups("CommonWorldWindows")},
    {"CommonHeroWindows", Game, commonPopups("CommonHeroWindows")},
    {"CommonAccountWindows", Game, commonPopups("CommonAccountWindows")},
    {"CommonLoginWindows", Game, commonPopups("CommonLoginWindows")},
    {"CommonPinAndRewards", Game, commonPopups("CommonPinAndRewards")},
    {"CommonRichBag", Game, commonPopups("CommonRichBag")},
    {"CommonFbGold", Game, commonPopups("CommonFbGold")},
    {"CommonRewards", Game, commonPopups("CommonRewards")},
    {"CommonItemTip", Game, commonPopups("CommonItemTip")},
    {"CommonPictures", Game, commonPopups("CommonPictures")},
});

}  // namespace
}  // namespace test::pages
