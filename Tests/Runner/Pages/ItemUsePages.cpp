#include "Classes/View/Item/Purchase/ItemPurchaseLayer.h"
#include "Classes/View/Item/Tips/ItemDetailsTipsLayer.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The item purchase screen for what the player lacks, and the tip over an item.
namespace test::pages {
namespace {

/// The purchase screen for a purpose, opened as the screens that lack something open it.
engine::Node* showPurchase(MainScene& scene, int32_t purpose) {
    scene.getItemPurchaseLayer()->updatePurchaseItems(purpose, -1, -1, -1);
    scene.showItemPurchaseLayer();
    return scene.find(ScreenId::ItemPurchaseLayer);
}

[[maybe_unused]] const bool kItemUsePages = addPages({
    {"ItemPurchaseLayer", Game, inCity([](MainScene& scene) {
         showPurchase(scene, ItemPurchaseLayer::kHeroExperience);
     })},
    namedInCity("ItemPurchaseLayerEnergy",
                [](MainScene& scene) { return showPurchase(scene, ItemPurchaseLayer::kHeroEnergy); }),
    namedInCity("ItemPurchaseLayerMaterials",
                [](MainScene& scene) { return showPurchase(scene, ItemPurchaseLayer::kForgeMaterials); }),
    {"ItemDetailsTipsLayer", Game,
     inCity([](MainScene&) { ItemDetailsTipsLayer::showItemDetailInfo(1040500, nullptr, {}, true); })},
});

}  // namespace
}  // namespace test::pages
