#include "Classes/View/MainScene.h"
#include "Classes/View/Vip/VipItemLayer.h"
#include "Tests/Runner/Pages/PageHelpers.h"

namespace test::pages {
namespace {

[[maybe_unused]] const bool kVipPages = addPages({
    {"VipItemLayer", Game, inCity([](MainScene& scene) {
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
