#include <algorithm>

#include "Classes/Config/Effect/CityBuffDesc.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/World/KingdomCity/WorldKdmBuffItemsLayer.h"
#include "Classes/View/World/KingdomCity/WorldKindomBattleWindow.h"
#include "Classes/View/World/KingdomCity/WorldKingsPowerLayer.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The king's powers, as the king of the sandbox's developed city opens them: the hub, and each power's screen as the
// hub's tap opens it once the kingdom's powers have come.
namespace test::pages {
namespace {

constexpr int32_t kKingdom = 1;
/// The kingdom that the sandbox's king fights in a battle.
constexpr int32_t kRivalKingdom = 3;

/// The hub as the kingdom city's screen opens it, where the kingdoms' names are known.
void openHub(MainScene& scene) {
    WorldManager::getInstance()->doGetServerList();
    scene.showWorldKingsPowerLayer(kKingdom);
}

/// Opens the hub, and the power of the key once the powers have come, with its cost as the hub hands it.
void openPower(MainScene& scene, KingPowerKey key) {
    openHub(scene);
    whenReady(
        scene, [] { return !WorldDataManager::getInstance()->getKingPowerConfigs().empty(); },
        [&scene, key] {
            const WorldDataManager* world = WorldDataManager::getInstance();
            for (const auto& config : world->getKingPowerConfigs()) {
                if (config->getKey() != static_cast<int32_t>(key)) continue;
                const KingsPowerTitleInfo power = KingsPowerTitleInfo::from(*config);
                openKingPowerScreen(scene, power, power.cost * world->getKingdomScoreRatio(), kKingdom);
            }
        });
}

Opening power(KingPowerKey key) {
    return inCity([key](MainScene& scene) { openPower(scene, key); });
}

bool ownBattleRuns() {
    const auto group = WorldDataManager::getInstance()->getKingdomBattleInfoGroupData();
    const auto own = group ? group->getMyKingdomBattleInfo() : nullptr;
    return own && own->getKB_status() != 0;
}

[[maybe_unused]] const bool kKingPowerPages = addPages({
    {"WorldKingsPowerLayer", Game, inCity(openHub)},
    {"WorldModifyKingdomNameLayer", Game, power(KingPowerKey::kRename)},
    {"WorldKingPowerTaxLayer", Game, power(KingPowerKey::kTax)},
    {"WorldKingsPowerMailLayer", Game, power(KingPowerKey::kLetter)},
    {"WorldKingdomBuffLayer", Game, power(KingPowerKey::kBuffs)},
    {"WorldKindomBattleLayer", Game, power(KingPowerKey::kBattle)},
    {"WorldKingPowerRightsLayer", Game, power(KingPowerKey::kRights)},
    {"WorldKindomScoreLayer", Game, power(KingPowerKey::kScore)},
    // The buffs of the king's builders, as a tap on their category opens them.
    {"WorldKdmBuffItemsLayer", Game, inCity([](MainScene& scene) {
         openHub(scene);
         whenReady(
             scene, [] { return !WorldDataManager::getInstance()->getKingdomBuffConfigs().empty(); },
             [&scene] {
                 for (const auto& [id, category] : CityBuffDesc::getKingdomBuffDescs()) {
                     auto* items = scene.getWorldKdmBuffItemsLayer();
                     if (!items || category->getKingdomBuff().empty()) continue;
                     items->updateInfo(category->getKingdomBuff(), "king_power_400", kKingdom, false);
                     scene.showWorldKdmBuffItemsLayer();
                     return;
                 }
             });
     })},
    // At login while the king's battle runs: the king opens one first, unless his battle runs already, whose second
    // start would be refused with an alert over the window, and the news of it comes as the login's.
    namedInCity("WorldKindomBattleWindow", screenOf<WorldKindomBattleWindow>(),
                [](MainScene& scene) {
                    WorldManager::getInstance()->doGetServerList();
                    if (!ownBattleRuns())
                        WorldManager::getInstance()->doSetStartKingdomBattle(kKingdom, kRivalKingdom, 0);
                    whenReady(scene, ownBattleRuns, [] {
                        if (auto* window = WorldKindomBattleWindow::create()) {
                            window->showKingdomBattleInfos();
                            WindowController::getInstance()->showWindow(window);
                        }
                    });
                }),
});

}  // namespace
}  // namespace test::pages
