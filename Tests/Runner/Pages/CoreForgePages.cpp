#include <functional>
#include <string>

#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/View/Building/NewIronSmith/CoreEffectWidget.h"
#include "Classes/View/Building/NewIronSmith/CorePieceForgeLayer.h"
#include "Classes/View/Building/NewIronSmith/IronSimithPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The core forge, opened in the developed city as the recipe categories open it, once the forge's data has come.
namespace test::pages {
namespace {

/// The star core, which a developed lord and forge can take, and two pieces of different types.
constexpr int32_t kPageStarCore = 330001;
constexpr int32_t kPageEmberShard = 340001;

bool coreStockLoaded() { return !EquipmentDataManager::getInstance()->getCoreDatas().empty(); }

CorePieceForgeLayer* openCoreForge(MainScene& scene) {
    CorePieceForgeLayer* forge = scene.getCorePieceForgeLayer();
    if (!forge) return nullptr;
    forge->updateView(false);
    scene.showCorePieceForgeLayer();
    return forge;
}

/// Chooses the first record of each tab, as a tap on its cell does.
void chooseCoreAndPiece(CorePieceForgeLayer& forge) {
    for (const int32_t tab : {CorePieceForgeLayer::kCoresTab, CorePieceForgeLayer::kPiecesTab}) {
        forge.selectTab(tab);
        for (CorePieceWidget::Info info : forge.getInfos()) {
            if (info.id != kPageStarCore && info.id != kPageEmberShard) continue;
            auto* cell = CorePieceWidget::create();
            cell->updateItem(&info);
            forge.onIngredientClicked(cell);
        }
    }
}

Screen coreForgePage(const std::string& page, std::function<engine::Node*(CorePieceForgeLayer&)> then) {
    return namedInCity(page, [page, then](MainScene& scene) -> engine::Node* {
        EquipmentManager::getInstance()->doGetEquipmentData();
        whenReady(scene, coreStockLoaded, [&scene, page, then] {
            CorePieceForgeLayer* forge = openCoreForge(scene);
            if (!forge) return;
            if (engine::Node* shown = then(*forge)) shown->setName(page);
        });
        return nullptr;
    });
}

[[maybe_unused]] const bool kCoreForgePages = addPages({
    coreForgePage("CorePieceForgeLayer", [](CorePieceForgeLayer& forge) -> engine::Node* { return &forge; }),
    // A core and a piece chosen, with their price.
    coreForgePage("CorePieceForgeLayerChosen",
                  [](CorePieceForgeLayer& forge) -> engine::Node* {
                      chooseCoreAndPiece(forge);
                      return &forge;
                  }),
    coreForgePage("CoreEffectWidget",
                  [](CorePieceForgeLayer& forge) -> engine::Node* {
                      chooseCoreAndPiece(forge);
                      forge.showEffectWidget();
                      return forge.getEffectWidget();
                  }),
    namedInCity("PopupCorePieceInfoLayer",
                [](MainScene& scene) -> engine::Node* {
                    IronSimithPopupLayer::showCorePiece(
                        kPageStarCore, [] {}, IronSimithPopupLayer::kCore);
                    return scene.find(ScreenId::IronSimithPopupLayer);
                }),
});

}  // namespace
}  // namespace test::pages
