#include <functional>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/View/Building/NewIronSmith/ForgeQueueActions.h"
#include "Classes/View/Building/NewIronSmith/ForgeRequirementsWindow.h"
#include "Classes/View/Building/NewIronSmith/NewEquipmentForgeLayer.h"
#include "Classes/View/Building/NewIronSmith/RecipeCategoryLayer.h"
#include "Classes/View/Building/NewIronSmith/SpecialRecipeLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Engine/Core/Lifeline.h"
#include "Tests/Runner/Pages/PageHelpers.h"

namespace test::pages {
namespace {

/// Takes two steel and one leather, which a developed city holds; the helmet takes linen, which it lacks.
constexpr int32_t kSmithSword = 320001;
constexpr int32_t kSmithHelmet = 320101;
/// The accessories, whose recipes come by kind.
constexpr int32_t kSmithAccessories = 5;

bool forgeDataLoaded() { return !EquipmentDataManager::getInstance()->getMaterialDatas().empty(); }

/// Opens the screen once the forge's data has come, as the recipe categories ask for it first.
Opening withForgeData(std::function<void(MainScene&)> show) {
    return inCity([show](MainScene& scene) {
        EquipmentManager::getInstance()->doGetEquipmentData();
        whenReady(scene, forgeDataLoaded, [&scene, show] { show(scene); });
    });
}

/// A page that opens once `ready` holds, after `ask` has sent what it waits for; the screen that `show` gives takes the
/// page's name.
Screen whenHeld(const std::string& page, std::function<void()> ask, std::function<bool()> ready,
                std::function<engine::Node*(MainScene&)> show) {
    return namedInCity(page, [=](MainScene& scene) -> engine::Node* {
        ask();
        whenReady(scene, ready, [&scene, page, show] {
            if (engine::Node* shown = show(scene)) shown->setName(page);
        });
        return nullptr;
    });
}

void askForgeData() { EquipmentManager::getInstance()->doGetEquipmentData(); }

/// Forges the sword, as its forge button does, unless a job runs or the scene's forge waits for its answer: a job that
/// has ended, as one does within a cycle of the page, is followed by another.
void forgeSword(MainScene& scene) {
    static engine::Weak<MainScene> waiting;
    if (!forgeDataLoaded()) return;
    if (forge::runningJob()) {
        waiting = nullptr;
        return;
    }
    if (waiting.get() == &scene) return;
    waiting = &scene;
    NewForgeCommandWidget* command = NewForgeCommandWidget::create();
    command->updateCommand(kSmithSword);
    EquipmentManager::getInstance()->doForgeEquipment(kSmithSword, command->getSelectedMaterials());
}

/// A page shown while the sword is being forged.
Screen whileForging(const std::string& page, std::function<engine::Node*(MainScene&)> show) {
    return whenHeld(
        page, askForgeData,
        [] {
            if (MainScene* scene = UIManager::getInstance()->getMainScene()) forgeSword(*scene);
            return forge::runningJob() != nullptr;
        },
        std::move(show));
}

void showForge(MainScene& scene, int32_t equipmentId) {
    if (NewEquipmentForgeLayer* forge = scene.getNewEquipmentForgeLayer()) forge->updateForge(equipmentId);
    scene.showNewEquipmentForgeLayer();
}

[[maybe_unused]] const bool kBlacksmithPages = addPages({
    {"RecipeCategoryLayer", Game, inCity([](MainScene& scene) {
         scene.getRecipeCategoryLayer()->updateReceipes();
         scene.showRecipeCategoryLayer();
     })},
    {"RecipeLayer", Game, withForgeData([](MainScene& scene) {
         scene.getRecipeLayer()->updateRecipe(RecipeCategoryListLayer::getRecipeTitle(0),
                                              RecipeCategoryListLayer::getEquipments(0));
         scene.showRecipeLayer();
     })},
    {"SpecialRecipeLayer", Game, withForgeData([](MainScene& scene) {
         scene.getSpecialRecipeLayer()->updateRecipe(kSmithAccessories);
         scene.showSpecialRecipeLayer();
     })},
    {"NewEquipmentForgeLayer", Game, withForgeData([](MainScene& scene) { showForge(scene, kSmithSword); })},
    whenHeld("ForgeEffectWidget", askForgeData, forgeDataLoaded,
             [](MainScene& scene) -> engine::Node* {
                 showForge(scene, kSmithSword);
                 NewForgeCommandWidget* command = scene.getNewEquipmentForgeLayer()->getCommandWidget();
                 command->showEffectWidget(EquipmentConfig::kGreen);
                 return command->getEffectWidget();
             }),
    whenHeld("ForgeRequirementsWindow", askForgeData, forgeDataLoaded,
             [](MainScene&) -> engine::Node* {
                 auto* window = ForgeRequirementsWindow::create();
                 window->showWindow(kSmithHelmet, RecipeItemWidget::getRequirements(kSmithHelmet));
                 window->setMaskOpacity(ForgeRequirementsWindow::kMaskOpacity);
                 WindowController::getInstance()->showWindow(window);
                 return window;
             }),
    whileForging("BuildingIronSmithLayerForging",
                 [](MainScene& scene) -> engine::Node* {
                     scene.showNewBuildingLayer(Building::getHighestLevelBuilding(BuildingType::kIronSmith), false);
                     return scene.find(ScreenId::NewBuildingLayer);
                 }),
    whileForging("NewEquipmentForgeLayerForging",
                 [](MainScene& scene) -> engine::Node* {
                     showForge(scene, kSmithSword);
                     return scene.find(ScreenId::NewEquipmentForgeLayer);
                 }),
});

}  // namespace
}  // namespace test::pages
