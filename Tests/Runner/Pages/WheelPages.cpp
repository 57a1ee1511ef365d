#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Activity/ZhuanpanData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Dialog/WorldMapGoDialog.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The go-to dialog of the world map, the prize wheels and the gift codes.
namespace test::pages {
namespace {

/// A code of the sandbox's table of gift codes.
constexpr char kWelcomeCode[] = "WELCOME2026";

/// Redeems a gift code as its panel does, and names the page once the reply has opened the reward dialog.
std::function<void()> redeemed(const std::string& page, const std::string& code) {
    return inCity([page, code](MainScene& main) {
        auto* mark = engine::Node::create();
        main.addChild(mark);
        observe(mark, note::kUiCdkeyExchangeOk, [mark, page](engine::Payload) { mark->setName(page); });
        UserManager::getInstance()->doCDKeyExchange(code);
    });
}

void showWheelFace(MainScene& scene, int32_t mode) {
    LocalDataManager::getInstance()->setZhuanpanMode(mode);
    scene.showZhuanpanLayer();
}

[[maybe_unused]] const bool kWheelPages = addPages({
    {"WorldMapGoDialog", Game, inWorld("WorldMapGoDialog", [](MainScene&) { WorldMapGoDialog::show(); })},
    {"ZhuanpanLayer", Game, inCity([](MainScene& scene) { showWheelFace(scene, ZhuanpanData::kNormalMode); })},
    namedInCity("ZhuanpanLayerHighRoller",
                [](MainScene& scene) -> engine::Node* {
                    showWheelFace(scene, ZhuanpanData::kRandomMode);
                    return scene.find(ScreenId::ZhuanpanLayer);
                }),
    {"BZhuanpanLayer", Game, inCity([](MainScene& scene) { scene.showBZhuanpanLayer(); })},
    {"CDKeyLayer", Game, inCity([](MainScene& scene) { scene.showCDKeyLayer(); })},
    {"CommonCDKeyReward", Game, redeemed("CommonCDKeyReward", kWelcomeCode)},
});

}  // namespace
}  // namespace test::pages
