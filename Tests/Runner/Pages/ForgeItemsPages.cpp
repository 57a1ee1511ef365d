#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/View/Building/NewIronSmith/EquipmentLayer.h"
#include "Classes/View/Building/NewIronSmith/EquipmentPlacesLayer.h"
#include "Classes/View/Building/NewIronSmith/InventoryLayer.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The equipment bag, an equipment's detail, and the places of the hero and of a preset, each opened in the developed
// city, whose hero wears a sword, once the equipment has come.
namespace test::pages {
namespace {

/// The lowest id of the owned equipment; 0 for none.
int32_t firstEquipment() {
    const auto& owned = EquipmentDataManager::getInstance()->getEquipmentDatas();
    return owned.empty() ? 0 : owned.begin()->first;
}

Opening withEquipment(std::function<void(MainScene&)> show) {
    return inCity([show = std::move(show)](MainScene& scene) {
        EquipmentManager::getInstance()->doGetEquipmentData();
        whenReady(
            scene, [] { return firstEquipment() != 0; }, [&scene, show] { show(scene); });
    });
}

[[maybe_unused]] const bool kForgeItemsPages = addPages({
    {"InventoryLayer", Game, inCity([](MainScene& scene) {
         scene.getInventoryLayer()->updateInventory();
         scene.showInventoryLayer();
     })},
    {"EquipmentLayer", Game, withEquipment([](MainScene& scene) {
         scene.getEquipmentLayer()->updateEquipment(firstEquipment());
         scene.showEquipmentLayer();
     })},
    {"NewPlaceInfoLayer", Game, withEquipment([](MainScene& scene) {
         scene.getNewPlaceInfoLayer()->updatePlace(kEquipmentPos5);
         scene.showNewPlaceInfoLayer();
     })},
    {"PreSetPlaceInfoLayer", Game, withEquipment([](MainScene& scene) {
         scene.getPreSetPlaceInfoLayer()->updatePlace(kEquipmentPos5, 1, 0);
         scene.showPreSetPlaceInfoLayer();
     })},
});

}  // namespace
}  // namespace test::pages
