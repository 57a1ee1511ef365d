#include "Classes/Config/Effect/CityBuffDesc.h"
#include "Classes/View/Item/Buff/CityBuffItemListLayer.h"
#include "Classes/View/Item/Buff/CityBuffLayer.h"
#include "Classes/View/Item/Purchase/ItemPurchaseLayer.h"
#include "Classes/View/Item/Tips/ItemDetailsTipsLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The item purchase screen for what the player lacks, the tip over an item, and the city buffs with their items.
namespace test::pages {
namespace {

/// The purchase screen for a purpose, opened as the screens that lack something open it.
engine::Node* showPurchase(MainScene& scene, int32_t purpose) {
    scene.getItemPurchaseLayer()->updatePurchaseItems(purpose, -1, -1, -1);
    scene.showItemPurchaseLayer();
    return scene.find(ScreenId::ItemPurchaseLayer);
}

/// The city buffs screen, or the items of the first city buff, opened as the item controller opens them.
engine::Node* showCityBuffs() {
    auto* layer = CityBuffLayer::create();
    if (!layer) return nullptr;
    layer->updateCityBuff();
    UIManager::getInstance()->openLayer(layer);
    return layer;
}

engine::Node* showCityBuffItems() {
    auto* layer = CityBuffItemListLayer::create();
    if (!layer) return nullptr;
    layer->updateCityBuff(CityBuffDesc::getCityBuffDesc(1));
    UIManager::getInstance()->openLayer(layer);
    return layer;
}

[[maybe_unused]] const bool kItemUsePages = addPages({
    {"ItemPurchaseLayer", Game,
     inCity([](MainScene& scene) { showPurchase(scene, ItemPurchaseLayer::kHeroExperience); })},
    namedInCity("ItemPurchaseLayerEnergy",
                [](MainScene& scene) { return showPurchase(scene, ItemPurchaseLayer::kHeroEnergy); }),
    namedInCity("ItemPurchaseLayerMaterials",
                [](MainScene& scene) { return showPurchase(scene, ItemPurchaseLayer::kForgeMaterials); }),
    {"ItemDetailsTipsLayer", Game,
     inCity([](MainScene&) { ItemDetailsTipsLayer::showItemDetailInfo(1040500, nullptr, {}, true); })},
    namedInCity("CityBuffLayer", [](MainScene&) { return showCityBuffs(); }),
    namedInCity("CityBuffItemListLayer", [](MainScene&) { return showCityBuffItems(); }),
});

}  // namespace
}  // namespace test::pages
