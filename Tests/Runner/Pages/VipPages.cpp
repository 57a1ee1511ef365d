#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Vip/VipInfoPageLayer.h"
#include "Classes/View/Vip/VipItemLayer.h"
#include "Tests/Runner/Pages/PageHelpers.h"

namespace test::pages {
namespace {

[[maybe_unused]] const bool kVipPages = addPages({
    {"VipLayer", Game, inCity([](MainScene& scene) { scene.showVipLayer(); })},
    {"NewTypeVipLayer", Game, inCity([](MainScene& scene) { scene.showNewTypeVipLayer(); })},
    // The pages at the player's level, as a badge of the grid opens them.
    {"VipInfoPageLayer", Game, inCity([](MainScene& scene) {
         const auto vip = GameUser::getInstance()->getVipData();
         if (VipInfoPageLayer* pages = scene.getVipInfoPageLayer()) pages->scrollToPage(vip ? vip->getLevel() - 1 : 0);
         scene.showVipInfoPageLayer();
     })},
    // The points items, on the way to a new player's next level: the developed city's promotion leads elsewhere.
    {"VipItemLayer", NewCity, inCity([](MainScene& scene) {
         scene.getVipItemLayer()->changeViewFor(VipItemLayer::kVipPoints);
         scene.showVipItemLayer();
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
