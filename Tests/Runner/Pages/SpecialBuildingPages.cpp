#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/View/Building/BuildingUnlockDialog.h"
#include "Classes/View/Building/Showroom/ShowroomDetailLayer.h"
#include "Classes/View/Building/Showroom/ShowroomEntryLayer.h"
#include "Classes/View/Building/Showroom/ShowroomInventoryLayer.h"
#include "Classes/View/Building/Showroom/ShowroomUpgradeLayer.h"
#include "Classes/View/Building/Temple/TempleInfoDialog.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The special buildings in the developed city: the unlock dialogs of the beastiary, the showroom, the temple and the
// black market; the temple's window and one of its temples; and the showroom's window, its gear sets, one set, its
// equipment and the upgrade of a piece.
namespace test::pages {
namespace {

/// The first blessing, which the developed lord has the offerings for.
constexpr int32_t kFirstTemple = 1;
/// The first gear set, whose sword the developed lord wears.
constexpr int32_t kFirstGearSet = 1;

/// The first piece of equipment that the player holds; 0 before the forge's data has come.
int32_t specialBuildingPagesFirstPiece() {
    const auto& pieces = EquipmentDataManager::getInstance()->getEquipmentDatas();
    return pieces.empty() ? 0 : pieces.begin()->first;
}

[[maybe_unused]] const bool kSpecialBuildingPages = addPages({
    {"BeastUnlockDialog", Game, inCity([](MainScene&) { BeastUnlockDialog::showWindow(); })},
    {"ShowroomUnlockDialog", Game, inCity([](MainScene&) { ShowroomUnlockDialog::showWindow(); })},
    {"TempleUnlockDialog", Game, inCity([](MainScene&) { TempleUnlockDialog::showWindow(); })},
    {"BlackMarketUnlockDialog", Game, inCity([](MainScene&) { BlackMarketUnlockDialog::showWindow(); })},
    buildingWindow("NewBuildingTempleLayer", BuildingType::kTemple),
    {"TempleInfoDialog", Game, inCity([](MainScene&) { TempleInfoDialog::showWindow(kFirstTemple); })},
    buildingWindow("NewBuildingShowroomLayer", BuildingType::kShowroom),
    {"ShowroomEntryLayer", Game, inCity([](MainScene& scene) {
         scene.getShowroomEntryLayer()->updateInventory();
         scene.showShowroomEntryLayer();
     })},
    {"ShowroomDetailLayer", Game, inCity([](MainScene& scene) {
         EquipmentManager::getInstance()->doGetEquipmentData();
         scene.getShowroomDetailLayer()->updateInventory(kFirstGearSet);
         scene.showShowroomDetailLayer();
     })},
    {"ShowroomInventoryLayer", Game, inCity([](MainScene& scene) {
         scene.getShowroomInventoryLayer()->updateInventory();
         scene.showShowroomInventoryLayer();
     })},
    {"ShowroomUpgradeLayer", Game, inCity([](MainScene& scene) {
         EquipmentManager::getInstance()->doGetEquipmentData();
         whenReady(
             scene, [] { return specialBuildingPagesFirstPiece() != 0; },
             [&scene] {
                 scene.getShowroomUpgradeLayer()->refreshview(specialBuildingPagesFirstPiece());
                 scene.showShowroomUpgradeLayer();
             });
     })},
});

}  // namespace
}  // namespace test::pages
