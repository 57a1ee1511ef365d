#include <functional>

#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/View/Alliance/Shop/NewAllianceRackLayer.h"
#include "Classes/View/Alliance/Shop/NewAllianceShopCommandWidget.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/MarchJourneys.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The alliance shop, for the founder of an alliance of his own: its first page, the rack as the member shop and as
// the officers' stock, with the command bar of a good, and the history.
namespace test::pages {
namespace {

/// Always on sale, and stocked by officers.
constexpr int32_t kShopPageRecall = 1000000;
constexpr int32_t kShopPageHarvest = 1030100;

void asShopFounder(MainScene& scene, std::function<void()> then) {
    foundAlliance();
    whenReady(
        scene, [] { return AllianceDataManager::getInstance()->hasAlliance(); }, std::move(then));
}

NewAllianceRackLayer* shownRack(MainScene& scene) {
    return dynamic_cast<NewAllianceRackLayer*>(scene.find(ScreenId::NewAllianceRackLayer));
}

/// The rack in a mode; with an item, its command bar is opened on it once the list has come.
NewAllianceRackLayer* openRack(MainScene& scene, AllianceShopMode mode, int32_t itemId = 0) {
    NewAllianceRackLayer* rack = scene.getNewAllianceRackLayer();
    if (!rack) return nullptr;
    asShopFounder(scene, [&scene, mode, itemId] {
        NewAllianceRackLayer* shown = scene.getNewAllianceRackLayer();
        if (!shown) return;
        shown->updateRack(mode);
        scene.showNewAllianceRackLayer();
        if (itemId == 0) return;
        whenReady(
            scene,
            // A rack closed meanwhile waits for nothing more.
            [&scene] {
                NewAllianceRackLayer* loaded = shownRack(scene);
                return !loaded ||
                       (loaded->getTable() && !loaded->getTable()->getRows().empty() && !loaded->isSelfRequesting());
            },
            [&scene, itemId] {
                if (NewAllianceRackLayer* loaded = shownRack(scene)) loaded->itemOnClick(itemId);
            });
    });
    return rack;
}

[[maybe_unused]] const bool kAllianceShopPages = addPages({
    {"NewAllianceShopLayer", Game,
     inCity([](MainScene& scene) { asShopFounder(scene, [&scene] { scene.showNewAllianceShopLayer(); }); })},
    {"NewAllianceRackLayer", Game, inCity([](MainScene& scene) { openRack(scene, AllianceShopMode::kBuy); })},
    namedInCity("NewAllianceRackLayerBuy",
                [](MainScene& scene) { return openRack(scene, AllianceShopMode::kBuy, kShopPageRecall); }),
    namedInCity("NewAllianceRackLayerStock",
                [](MainScene& scene) { return openRack(scene, AllianceShopMode::kStock, kShopPageHarvest); }),
    {"NewAllianceShopHistoryLayer", Game,
     inCity([](MainScene& scene) { asShopFounder(scene, [&scene] { scene.showNewAllianceShopHistoryLayer(); }); })},
});

}  // namespace
}  // namespace test::pages
