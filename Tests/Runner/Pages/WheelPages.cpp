#include "Classes/Data/Activity/ZhuanpanData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/View/Activity/CDKey/CDKeyRewardDialog.h"
#include "Classes/View/Activity/CDKey/NewCDKeyRewardWindow.h"
#include "Classes/View/Dialog/WorldMapGoDialog.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The go-to dialog of the world map, the prize wheels and the gift codes.
namespace test::pages {
namespace {

/// The reply to a redeemed gift code, as the sandbox gives it for one of its codes: a dialog opens for every reply,
/// where a code itself is redeemed only once.
ValueMap redeemedCode() {
    ValueVector items;
    for (const auto& [id, count] : {std::pair{1010105, 3}, {1010103, 5}, {1020102, 4}, {1020302, 4}, {1060001, 2}})
        items.push_back(ValueMap{{"id", id}, {"nums", count}});
    return {{"title", "A Gift for New Lords"},
            {"tips", "Welcome to the realm! These speed-ups and supplies are now in your items."},
            {"reward_content", ValueMap{{"item_array", items}}}};
}

void showWheelFace(MainScene& scene, int32_t mode) {
    LocalDataManager::getInstance()->setZhuanpanMode(mode);
    scene.showZhuanpanLayer();
}

[[maybe_unused]] const bool kWheelPages = addPages({
    {"WorldMapGoDialog", Game,
     inWorld("WorldMapGoDialog", screenOf<WorldMapGoDialog>(), [](MainScene&) { WorldMapGoDialog::show(); })},
    {"ZhuanpanLayer", Game, inCity([](MainScene& scene) { showWheelFace(scene, ZhuanpanData::kNormalMode); })},
    namedInCity("ZhuanpanLayerHighRoller",
                [](MainScene& scene) -> engine::Node* {
                    showWheelFace(scene, ZhuanpanData::kRandomMode);
                    return scene.find(ScreenId::ZhuanpanLayer);
                }),
    {"BZhuanpanLayer", Game, inCity([](MainScene& scene) { scene.showBZhuanpanLayer(); })},
    {"CDKeyLayer", Game, inCity([](MainScene& scene) { scene.showCDKeyLayer(); })},
    {"CommonCDKeyReward", Game,
     inCity("CommonCDKeyReward", screenOf<CDKeyRewardDialog>(), [](MainScene&) { receive("egecr", redeemedCode()); })},
    {"NewCDKeyRewardWindow", Game, inCity([](MainScene&) { NewCDKeyRewardWindow::showRewards(redeemedCode()); })},
});

}  // namespace
}  // namespace test::pages
