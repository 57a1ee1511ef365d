#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/View/Building/NewIronSmith/GemHandbookLayer.h"
#include "Classes/View/Building/NewIronSmith/IronSimithPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Effects.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The forge's small windows and the gem screens, each opened in the developed city as the forge screens open them.
namespace test::pages {
namespace {

constexpr int32_t kPageRuby = 310021;
constexpr int32_t kPageGreenSteel = 300021;
constexpr int32_t kPageSword = 320001;

engine::Node* forgePopup(MainScene& scene) { return scene.find(ScreenId::IronSimithPopupLayer); }

/// The first piece that the player owns, once the sandbox has told; 0 before.
int32_t firstPiece() {
    const auto& pieces = EquipmentDataManager::getInstance()->getEquipmentDatas();
    return pieces.empty() ? 0 : pieces.begin()->first;
}

/// What the hero places hand the effect window: one group of the piece's own effects.
EquipmentEffectWindowWidget::Groups pieceEffects(int32_t piece) {
    EquipmentEffectWidget::EquipmentEffect group{.name = "160904"};
    for (const auto& [id, value] : getOwnedEquipmentEffects(piece)) {
        if (const auto desc = EffectDesc::getEffectDesc(id))
            group.effects.push_back({desc->getEffect(), desc->getName(), static_cast<float>(value)});
    }
    return {group};
}

[[maybe_unused]] const bool kForgeGemPages = addPages({
    // The combine screen's help.
    {"IronSimithPopupLayer", Game, inCity([](MainScene&) { IronSimithPopupLayer::showInfo("141901", "142304"); })},
    namedInCity("IronSimithPopupLayerRecipe",
                [](MainScene& scene) {
                    IronSimithPopupLayer::showRecipeInfo("141901", "144009", true);
                    return forgePopup(scene);
                }),
    namedInCity("IronSimithPopupLayerGem",
                [](MainScene& scene) {
                    IronSimithPopupLayer::showGem(
                        kPageRuby, [] {}, 3);
                    return forgePopup(scene);
                }),
    namedInCity("IronSimithPopupLayerMaterial",
                [](MainScene& scene) {
                    IronSimithPopupLayer::showMaterial(
                        kPageGreenSteel, [] {}, 0);
                    return forgePopup(scene);
                }),
    namedInCity("IronSimithPopupLayerItem",
                [](MainScene& scene) {
                    IronSimithPopupLayer::showCorePiece(
                        kPageGreenSteel, [] {}, IronSimithPopupLayer::kMaterial);
                    return forgePopup(scene);
                }),
    // What the hero page shows once a piece is decomposed.
    namedInCity("IronSimithPopupLayerDecomposed",
                [](MainScene& scene) {
                    const auto reward = RewardContent::getRewardContent(
                        {{"item_array", ValueVector{ValueMap{{"id", kPageGreenSteel}, {"nums", 2}}}}});
                    IronSimithPopupLayer::showDecomposedMaterial(reward->getRewardInfos());
                    return forgePopup(scene);
                }),
    // The hero places' gem window of a sword with a ruby.
    {"EquipmentGemWindowWidget", Game, inCity([](MainScene&) {
         IronSimithPopupLayer::showEquipmentGem({.configId = kPageSword, .quality = 1, .gem1 = kPageRuby}, [] {});
     })},
    // The hero places' effects of the worn piece.
    {"EquipmentEffectWindowWidget", Game, inCity([](MainScene& scene) {
         EquipmentManager::getInstance()->doGetEquipmentData();
         whenReady(
             scene, [] { return firstPiece() != 0; },
             [] { IronSimithPopupLayer::showEquipmentEffects(firstPiece(), pieceEffects(firstPiece())); });
     })},
    // The detail screen's empty socket, once the player's gems are known.
    {"SelectGemWindowWidget", Game, inCity([](MainScene& scene) {
         EquipmentManager::getInstance()->doGetEquipmentData();
         whenReady(
             scene, [] { return !EquipmentDataManager::getInstance()->getGemDatas().empty(); },
             [] { IronSimithPopupLayer::showSelectGem([](int32_t) {}, [] {}, false); });
     })},
    // The blacksmith's entries open these two.
    {"GemMaterialInventoryLayer", Game, inCity([](MainScene& scene) { scene.showGemMaterialInventoryLayer(); })},
    {"CombineLayer", Game, inCity([](MainScene& scene) { scene.showCombineLayer(); })},
    {"GemHandbookLayer", Game, inCity([](MainScene& scene) {
         scene.showGemHandbookLayer();
         if (auto* handbook = scene.getGemHandbookLayer<GemHandbookLayer>()) handbook->refreshview();
     })},
});

}  // namespace
}  // namespace test::pages
