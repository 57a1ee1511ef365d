#include "Classes/Config/BpShopConfig.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Quest/BattlePass/BattlepassLayer.h"
#include "Classes/View/Quest/BattlePass/BpRankDetailLayer.h"
#include "Classes/View/Quest/BattlePass/BpShopCommandWidget.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The battle pass as the quest hub's gate opens it, on each of its tabs, with the shop's buy panel, and a leaderboard's
// rankings as its ranking tab opens them.
namespace test::pages {
namespace {

/// The pass that the scene shows, if any; a cycle may have closed it since it was asked for.
BattlepassLayer* shownPass(MainScene& scene) {
    return dynamic_cast<BattlepassLayer*>(scene.find(ScreenId::BattlepassLayer));
}

/// The gate opens once the quest list has told the season's status; then the pass asks for its season.
void openPass(MainScene& scene, std::function<void(BattlepassLayer&)> then = {}) {
    UserManager::getInstance()->doGetQuestList();
    whenReady(
        scene, [] { return QuestDataManager::getInstance()->getBpStatus() >= 1; },
        [&scene, then] {
            BattlepassLayer* pass = scene.getBattlepassLayer();
            if (!pass) return;
            pass->updateTask();
            scene.showBattlepassLayer();
            if (!then) return;
            whenReady(
                scene,
                [&scene] {
                    BattlepassLayer* shown = shownPass(scene);
                    return !shown || shown->getIsLoaded();
                },
                [&scene, then] {
                    if (BattlepassLayer* shown = shownPass(scene)) then(*shown);
                });
        });
}

/// The pass, turned to the tab once it has loaded.
Screen passOn(const std::string& page, int32_t tab) {
    return namedInCity(page, screenOf<BattlepassLayer>(), [tab](MainScene& scene) {
        openPass(scene, [tab](BattlepassLayer& pass) { pass.updateBtns(tab); });
    });
}

// The first offer of the season's shop, as a tap on its cell opens it.
void openShopOffer(BattlepassLayer& pass) {
    pass.updateBtns(BattlepassLayer::kShopTab);
    const auto season = QuestDataManager::getInstance()->bpRewardData;
    const auto offers = BpShopConfig::getBpShopConfigsByType(season ? season->getShopType() : 0);
    if (!offers.empty()) pass.showShopCommand(offers.front()->getId());
}

void openRanking(MainScene& scene, int32_t dateType) {
    if (dateType == BpRankViewLayer::kCurrent) {
        scene.getBpRankDetailLayer()->updateTask(1);
        scene.showBpRankDetailLayer();
        return;
    }
    scene.getBpHistoryRankLayer()->updateTask(1, dateType);
    scene.showBpHistoryRankLayer();
}

[[maybe_unused]] const bool kBattlePassPages = addPages({
    {"BattlepassLayer", Game, inCity([](MainScene& scene) { openPass(scene); })},
    passOn("BattlepassLayerTasks", BattlepassLayer::kTasksTab),
    passOn("BattlepassLayerRanking", BattlepassLayer::kRankingTab),
    passOn("BattlepassLayerShop", BattlepassLayer::kShopTab),
    namedInCity("BattlepassLayerShopBuy", screenOf<BpShopCommandWidget>(),
                [](MainScene& scene) { openPass(scene, openShopOffer); }),
    {"BpRankDetailLayer", Game, inCity([](MainScene& scene) { openRanking(scene, BpRankViewLayer::kCurrent); })},
    {"BpHistoryRankLayer", Game, inCity([](MainScene& scene) { openRanking(scene, BpRankViewLayer::kSeason); })},
    namedInCity("BpHistoryRankLayerLast",
                [](MainScene& scene) -> engine::Node* {
                    openRanking(scene, BpRankViewLayer::kLast);
                    return scene.find(ScreenId::BpHistoryRankLayer);
                }),
});

}  // namespace
}  // namespace test::pages
