#include <memory>
#include <optional>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Equipment/EquipmentData.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Item/Gift/GiftModeLayer.h"
#include "Classes/View/Item/Special/RemoveGemLayer.h"
#include "Classes/View/Item/Use/ItemBatchUseWindow.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/Pages/WorldPageHelpers.h"
#include "Tests/Runner/WorldView.h"

// The windows of using items, the gift pack, the gem removal, the two shops and the resource overview.
namespace test::pages {
namespace {

/// Packs of 100 VIP points, of which the developed city holds three.
constexpr int32_t kShopPagesVipPoints = 1040701;
constexpr int32_t kShopPagesChoiceBox = 1060010;
constexpr int32_t kShopPagesTwoChoiceBox = 1060011;
constexpr int32_t kShopPagesSupplyChest = 1060001;
constexpr int32_t kShopPagesPlans = 1080002;
constexpr int32_t kShopPagesPlansNeeded = 10;

/// The choose-one box's window, as the bag's use button opens it once the bag has told what the box holds.
void showChoiceBox(MainScene& scene, int32_t boxId) {
    UserManager::getInstance()->doGetItemList(-1);
    whenReady(
        scene, [boxId] { return UserDataManager::getInstance()->getItemBox(boxId) != nullptr; },
        [boxId] {
            const auto box = UserDataManager::getInstance()->getItemBox(boxId);
            ItemController::getInstance()->showMultipleChoiceWindow(
                ItemDesc::getItemDesc(boxId), ItemConfig::getItemConfig(boxId), box->getRewardContent(), false, 1);
        });
}

/// A lord of another city that the world map round the player's shows.
std::optional<engine::Vec3> shopPagesNeighbour() {
    return nearestTile(
        home(), [](const TileData& tile) { return tile.isCity() && !tile.isSelf() && !tile.getOccupied().empty(); });
}

/// The first piece of equipment with a free first socket, and a gem that the player holds.
std::pair<int32_t, int32_t> shopPagesSocketAndGem() {
    const EquipmentDataManager* forge = EquipmentDataManager::getInstance();
    int32_t piece = 0;
    for (const auto& [id, equipment] : forge->getEquipmentDatas()) {
        if (equipment && equipment->getGem1() == 0) {
            piece = equipment->getId();
            break;
        }
    }
    // The game names a gem to set by the player's stack of it.
    for (const auto& [id, gem] : forge->getGemDatas()) {
        if (gem && piece != 0) return {piece, gem->getId()};
    }
    return {0, 0};
}

/// A piece whose first socket holds a gem.
std::pair<int32_t, int32_t> shopPagesSetGem() {
    for (const auto& [id, equipment] : EquipmentDataManager::getInstance()->getEquipmentDatas()) {
        if (equipment && equipment->getGem1() != 0) return {equipment->getId(), equipment->getGem1()};
    }
    return {0, 0};
}

[[maybe_unused]] const bool kItemShopPages = addPages({
    // As the batch button of a bag row opens it.
    {"ItemBatchUseWindow", Game, inCity([](MainScene&) {
         if (ItemBatchUseWindow* window = ItemBatchUseWindow::create()) {
             WindowController::getInstance()->showWindow(window);
             window->setData(kShopPagesVipPoints);
         }
     })},
    {"ItemMultipleChoiceWindow", Game, inCity([](MainScene& scene) { showChoiceBox(scene, kShopPagesTwoChoiceBox); })},
    // The reply to two boxes opened at once, and to one chest, as the sandbox answers them: their windows list what
    // they gave.
    {"ItemUseAllSuccessWindow", Game, inCity([](MainScene&) {
         receive("eui",
                 {{"item_id", kShopPagesTwoChoiceBox},
                  {"item_nums", 2},
                  {"reward_content", ValueMap{{"item_array", ValueVector{ValueMap{{"id", 310010}, {"nums", 2}},
                                                                         ValueMap{{"id", 1070001}, {"nums", 2}}}}}}});
     })},
    {"ItemUseSuccessWindow", Game, inCity([](MainScene&) {
         receive("eui",
                 {{"item_id", kShopPagesSupplyChest},
                  {"item_nums", 1},
                  {"reward_content", ValueMap{{"item_array", ValueVector{ValueMap{{"id", 1020102}, {"nums", 1}}}}}}});
     })},
    // The gift button of a neighbour's profile, once the world map has shown where the neighbour lives.
    {"GiftModeLayer", Game, inCity([](MainScene& scene) {
         showWorld(scene, {});
         whenReady(
             scene, [] { return shopPagesNeighbour().has_value() && worldAtRest(); },
             [] {
                 const auto tile = tileAt(*shopPagesNeighbour());
                 ItemController::getInstance()->showGiftMode(tile->getOccupied(), static_cast<int32_t>(home().z),
                                                             tile->getOccupiedName());
             });
     })},
    // A gem set into a piece, and its removal as the equipment screen's remove button asks for it.
    {"RemoveGemLayer", Game, inCity([](MainScene& scene) {
         EquipmentManager::getInstance()->doGetEquipmentData();
         whenReady(
             scene, [] { return shopPagesSocketAndGem().first != 0 || shopPagesSetGem().first != 0; },
             [&scene] {
                 if (shopPagesSetGem().first == 0) {
                     const auto [piece, gem] = shopPagesSocketAndGem();
                     EquipmentManager::getInstance()->doInlayGem(piece, 1, gem);
                 }
                 whenReady(
                     scene, [] { return shopPagesSetGem().first != 0; },
                     [&scene] {
                         const auto [setPiece, setGem] = shopPagesSetGem();
                         if (RemoveGemLayer* layer = scene.getRemoveGemLayer()) layer->updateItems(setPiece, 1, setGem);
                         scene.showRemoveGemLayer();
                     });
             });
     })},
    {"ResourceShopLayer", Game, inCity([](MainScene&) {
         UIManager::getInstance()->showResourceShop({1, 5});
     })},
    {"UpgradeBuildingShopLayer", Game, inCity([](MainScene&) {
         UIManager::getInstance()->showUpgradeBuildingShopLayer(kShopPagesPlans, kShopPagesPlansNeeded);
     })},
    {"NewItemResourceLayer", Game, inCity([](MainScene& scene) { scene.showItemResourceLayer(); })},
});

}  // namespace
}  // namespace test::pages
