#include <functional>

#include "Classes/Controller/ItemController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Logic/User/VipManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Vip/VipInfoPageLayer.h"
#include "Classes/View/Vip/VipItemLayer.h"
#include "Tests/Runner/Pages/PageHelpers.h"

namespace test::pages {
namespace {

bool promotionRuns() {
    const auto vip = GameUser::getInstance()->getVipData();
    return vip && vip->getPromotion() >= 1;
}

/// The developed lord takes the promotion that the developed city starts with, buying its item as the VIP screen's
/// promote button offers; the VIP screens then lead to the points items. A lord who has taken it goes on at once.
void afterPromotion(MainScene& scene, std::function<void()> then) {
    if (!promotionRuns()) return then();
    const int32_t item = GameUser::getInstance()->getVipData()->getItem();
    UserManager::getInstance()->doBuyItem(item, 1, false);
    whenReady(
        scene, [item] { return ItemController::hasItem(item); },
        [&scene, then] {
            VipManager::getInstance()->doPromote();
            whenReady(
                scene, [] { return !promotionRuns(); }, then);
        });
}

[[maybe_unused]] const bool kVipPages = addPages({
    {"VipLayer", Game, inCity([](MainScene& scene) { scene.showVipLayer(); })},
    {"NewTypeVipLayer", Game, inCity([](MainScene& scene) { scene.showNewTypeVipLayer(); })},
    // The pages at the player's level, as a badge of the grid opens them.
    {"VipInfoPageLayer", Game, inCity([](MainScene& scene) {
         const auto vip = GameUser::getInstance()->getVipData();
         if (VipInfoPageLayer* pages = scene.getVipInfoPageLayer()) pages->scrollToPage(vip ? vip->getLevel() - 1 : 0);
         scene.showVipInfoPageLayer();
     })},
    // The points items, on the way to the next level once the promotion is taken: while it runs, the page leads to it.
    {"VipItemLayer", Game, inCity([](MainScene& scene) {
         afterPromotion(scene, [&scene] {
             scene.getVipItemLayer()->changeViewFor(VipItemLayer::kVipPoints);
             scene.showVipItemLayer();
         });
     })},
    namedInCity("VipItemLayerTime",
                [](MainScene& scene) -> engine::Node* {
                    scene.getVipItemLayer()->changeViewFor(VipItemLayer::kVipTime);
                    scene.showVipItemLayer();
                    return scene.find(ScreenId::VipItemLayer);
                }),
});

}  // namespace
}  // namespace test::pages
