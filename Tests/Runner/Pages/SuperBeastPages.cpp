#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/Beast/NewBeastCageUnlockListDialog.h"
#include "Classes/View/Building/Beast/SuperBeastEvolutionAttrDialog.h"
#include "Classes/View/Building/Beast/SuperBeastLayer.h"
#include "Classes/View/Building/Beast/SuperBeastTabListLayer.h"
#include "Classes/View/Building/Beast/SuperBeastUnlockLayer.h"
#include "Classes/View/Building/Beast/SuperBeastUpgradeResultWindow.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Recharge/SpecialBags.h"
#include "Classes/View/Widget/TabButtonWidget.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The legendary beasts of a developed lord, who has raised the frost wyrm: the list, the unlock screen of the ember
// dragon, the wyrm's screen on each of its tabs, its attribute ranges, the result of a raised quality and the beast
// cage's unlock quests.
namespace test::pages {
namespace {

constexpr int32_t kWyrm = 810300;
constexpr int32_t kWyrmFirstQuality = 810301;
constexpr int32_t kDragonFirstQuality = 810101;
constexpr char kQuestPack[] = "unlock_pound3";

/// The beasts asked for as the bestiary asks for them; `then` once they are known.
void withBeasts(MainScene& scene, std::function<void(MainScene&)> then) {
    BuildingManager::getInstance()->doGetSuperBeastList();
    whenReady(
        scene, [] { return BuildingDataManager::getInstance()->getBeastiaryData(kWyrm) != nullptr; },
        [&scene, then] { then(scene); });
}

/// The wyrm's screen on a tab.
void showWyrm(MainScene& scene, int32_t tab) {
    withBeasts(scene, [tab](MainScene& shown) {
        SuperBeastLayer* screen = shown.getSuperBeastLayer();
        if (!screen) return;
        shown.showSuperBeastLayer();
        screen->setMonsterId(kWyrmFirstQuality);
        if (tab != SuperBeastLayer::kUpgradeTab) screen->getTabBar()->setTableButtonSelect(tab, -1);
    });
}

[[maybe_unused]] const bool kSuperBeastPages = addPages({
    namedInCity(
        "SuperBeastTabListLayer", screenOf<SuperBeastTabListLayer>(),
        [](MainScene& scene) { withBeasts(scene, [](MainScene& shown) { shown.showSuperBeastTabListLayer(); }); }),
    namedInCity("SuperBeastUnlockLayer", screenOf<SuperBeastUnlockLayer>(),
                [](MainScene& scene) {
                    withBeasts(scene, [](MainScene& shown) {
                        if (SuperBeastUnlockLayer* screen = shown.getSuperBeastUnlockLayer()) {
                            shown.showSuperBeastUnlockLayer();
                            screen->setMonsterId(kDragonFirstQuality);
                        }
                    });
                }),
    namedInCity("SuperBeastLayer", screenOf<SuperBeastLayer>(),
                [](MainScene& scene) { showWyrm(scene, SuperBeastLayer::kUpgradeTab); }),
    namedInCity("SuperBeastLayerEvolution", screenOf<SuperBeastLayer>(),
                [](MainScene& scene) { showWyrm(scene, SuperBeastLayer::kEvolutionTab); }),
    namedInCity("SuperBeastLayerProperty", screenOf<SuperBeastLayer>(),
                [](MainScene& scene) { showWyrm(scene, SuperBeastLayer::kPropertyTab); }),
    namedInCity("SuperBeastEvolutionAttrDialog", screenOf<SuperBeastEvolutionAttrDialog>(),
                [](MainScene& scene) {
                    withBeasts(scene, [](MainScene&) { SuperBeastEvolutionAttrDialog::showWindow(kWyrmFirstQuality); });
                }),
    namedInCity("SuperBeastUpgradeResultWindow", screenOf<SuperBeastUpgradeResultWindow>(),
                [](MainScene& scene) {
                    withBeasts(scene, [](MainScene&) {
                        SuperBeastUpgradeResultWindow::show(kWyrm, SuperBeastUpgradeResultWindow::kQualityRaised);
                    });
                }),
    namedInCity(
        "NewBeastCageUnlockListDialog", screenOf<NewBeastCageUnlockListDialog>(),
        [](MainScene& scene) {
            // The packs are named as the cage's unlock dialog asks for them.
            UserManager::getInstance()->doGetSpecialGiftbag({NewBeastCageUnlockListDialog::kUnlockPack, kQuestPack});
            whenReady(
                scene, [] { return game::store::specialBag(kQuestPack) != nullptr; },
                [] { NewBeastCageUnlockListDialog::showWindow(); });
        }),
});

}  // namespace
}  // namespace test::pages
