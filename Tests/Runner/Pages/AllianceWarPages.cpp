#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/Alliance/War/NewAllianceWarDetailLayer.h"
#include "Classes/View/MainScene.h"
#include "Engine/Widgets/Widget.h"
#include "Tests/Runner/MarchJourneys.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/Pages/WorldPageHelpers.h"
#include "Tests/Runner/WorldView.h"

// The alliance's war list, with a rally that the player starts on the nearest lord's city.
namespace test::pages {
namespace {

using engine::Vec3;

constexpr int64_t kWarPagesTroopsPerType = 100;

/// The nearest city of a lord without a shield, once the player leads an alliance to rally it.
std::optional<Vec3> warPagesTarget() {
    if (!AllianceDataManager::getInstance()->hasAlliance()) return std::nullopt;
    return nearestTile(home(), [](const TileData& tile) {
        return tile.isCity() && !tile.isSelf() && !tile.getOccupied().empty() && !tile.getIsGuard();
    });
}

/// Starts a rally on the city with some of each kind of soldier, as the march setup does, on the shortest time.
void startRally(Vec3 city) {
    const auto tile = tileAt(city);
    if (!tile) return;
    std::vector<engine::Widget*> troops;
    for (const auto& [id, stock] : GameUser::getInstance()->getBarrackDatas()) {
        if (stock->getSoldierNums() < 3) continue;
        auto* slider = engine::Widget::create();
        slider->setCustomTag(stock->getSoldierId());
        slider->setCustomText(std::to_string(std::min<int64_t>(stock->getSoldierNums() / 3, kWarPagesTroopsPerType)));
        troops.push_back(slider);
    }
    WorldManager::getInstance()->doTeamAttack(tile, 1, troops, false);
}

bool rallyListed() {
    const auto wars = AllianceDataManager::getInstance()->getAllianceWarDatas(WarTag::kAttack);
    return wars && !wars->empty();
}

/// The rally that the player leads: a page opens it once it is listed.
void whenRallyListed(MainScene& scene, std::function<void()> then) {
    foundAlliance();
    showWorld(scene, {});
    auto sent = std::make_shared<bool>(false);
    whenReady(
        scene,
        [sent] {
            if (!*sent && warPagesTarget()) {
                *sent = true;
                startRally(*warPagesTarget());
            }
            return rallyListed();
        },
        std::move(then));
}

[[maybe_unused]] const bool kAllianceWarPages = addPages({
    // From the alliance home's entry, once the rally that the player started has reached the alliance's wars.
    {"NewAllianceWarLayer", Game,
     inCity([](MainScene& scene) { whenRallyListed(scene, [&scene] { scene.showNewAllianceWarLayer(); }); })},
    // The rally's detail, as a tap on its row of the war list opens it.
    {"NewAllianceWarDetailLayer", Game, inCity([](MainScene& scene) {
         whenRallyListed(scene, [&scene] {
             const auto wars = AllianceDataManager::getInstance()->getAllianceWarDatas(WarTag::kAttack);
             if (!wars || wars->empty()) return;
             if (NewAllianceWarDetailLayer* detail = scene.getNewAllianceWarDetailLayer())
                 detail->updateWarDetail(wars->begin()->second->getId());
             scene.showNewAllianceWarDetailLayer();
         });
     })},
});

}  // namespace
}  // namespace test::pages
