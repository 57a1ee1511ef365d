// The march setup screen in each of its modes, opened as the world's windows open it: through the world controller's
// calls on the tiles that the sandbox's world holds round the player's city. And the two questions it raises.

#include <optional>
#include <string>

#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/World/Battle/MarchQuestionWindows.h"
#include "Classes/View/World/Battle/WorldBattleLayer.h"
#include "Sandbox/Features/World.h"
#include "Tests/Runner/MarchJourneys.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/Pages/WorldPageHelpers.h"
#include "Tests/Runner/WorldView.h"

namespace test::pages {
namespace {

using engine::Vec3;

Vec3 marchHome() {
    const auto village = GameUser::getInstance()->getVillage();
    return village ? Vec3(static_cast<float>(village->getX()), static_cast<float>(village->getY()),
                          static_cast<float>(GameUser::getInstance()->getWorldServerId()))
                   : Vec3();
}

std::optional<Vec3> marchMonster() {
    return nearestTile(marchHome(), [](const TileData& tile) {
        return tile.getType() == TileData::kMonster && tile.getMonsterDesc() &&
               !tile.getMonsterDesc()->isTeamAttackMonster();
    });
}

std::optional<Vec3> marchField() {
    return nearestTile(marchHome(), [](const TileData& tile) {
        return tile.isResource() && tile.getOccupied().empty() && tile.getType() != TileData::kDiamond;
    });
}

std::optional<Vec3> marchGoldField() {
    return nearestTile(marchHome(), [](const TileData& tile) {
        return tile.getType() == TileData::kDiamond && tile.getOccupied().empty();
    });
}

/// The nearest city of another lord without a shield, once the player leads an alliance to rally it.
std::optional<Vec3> marchRallyTarget() {
    if (!AllianceDataManager::getInstance()->hasAlliance()) return std::nullopt;
    return nearestTile(marchHome(), [](const TileData& tile) {
        return tile.isCity() && !tile.isSelf() && !tile.getOccupied().empty() && !tile.getIsGuard();
    });
}

/// The city of another lord next to the player's, as the map would show it once that lord had joined the player's
/// alliance and left room for reinforcements.
void marchAllyNext(Vec3 city) {
    const auto tile = WorldDataManager::getInstance()->getTileData(city);
    const auto mine = AllianceDataManager::getInstance()->getMemberInfo();
    if (!tile || !mine) return;
    const int32_t x = static_cast<int32_t>(city.x);
    const int32_t y = static_cast<int32_t>(city.y);
    const int32_t kingdom = static_cast<int32_t>(city.z);
    receive("egmtd", {{"x", x},
                      {"y", y},
                      {"server_id", kingdom},
                      {"map_data", ValueVector{ValueMap{{"x", x},
                                                        {"y", y},
                                                        {"server_id", kingdom},
                                                        {"type", TileData::kCity},
                                                        {"level", tile->getLevel()},
                                                        {"occupied", tile->getOccupied()},
                                                        {"occupied_name", tile->getOccupiedName()},
                                                        {"occupied_alliance", mine->getAllianceId()},
                                                        {"reinforce", 0},
                                                        {"reinforce_max", 5}}}}});
    queueMainSceneAction([city](MainScene&) { WorldController::getInstance()->reinforce(TileData::generateId(city)); });
}

/// The world map round the city; once the map knows what `find` looks for, `open` opens the screen on it, and the
/// screen takes the page's name.
Screen marchPage(
    const std::string& page, std::optional<Vec3> (*find)(), std::function<void(Vec3)> open, void (*prepare)() = [] {}) {
    return {page, Game, inCity([page, find, open, prepare](MainScene& scene) {
                prepare();
                scene.switchToWorldMode({});
                whenReady(
                    scene, [find] { return find().has_value(); },
                    [&scene, page, find, open] {
                        open(*find());
                        whenReady(
                            scene, [&scene] { return scene.find(ScreenId::WorldBattleLayer) != nullptr; },
                            [&scene, page] {
                                if (engine::Node* screen = scene.find(ScreenId::WorldBattleLayer))
                                    screen->setName(page);
                            });
                    });
            })};
}

[[maybe_unused]] const bool kMarchPages = addPages({
    // An attack on the nearest monster, as its window's attack button sends it.
    marchPage("WorldBattleLayer", marchMonster, [](Vec3 tile) { marchOn(tile, false); }),
    // Gathering from the nearest free field, as the field's window sends it.
    marchPage("WorldBattleLayerGather", marchField, [](Vec3 tile) { marchOn(tile, true); }),
    marchPage(
        "WorldBattleLayerRally", marchRallyTarget,
        [](Vec3 tile) { WorldController::getInstance()->startTeamRally(TileData::generateId(tile)); }, foundAlliance),
    marchPage("WorldBattleLayerReinforce", marchRallyTarget, marchAllyNext, foundAlliance),
    // A rally on the nearest city of another lord, once the player leads an alliance; and a reinforcement of an ally.
    // The tip before gathering gold, over the march setup; the map's seed may put no gold field in view of the city.
    withTileBesideTheCity(marchPage("GatherGoldTipWindow", marchGoldField, [](Vec3 tile) { marchOn(tile, true); }),
                          sandbox::world::kGold),
    // The question whether the lord goes along, as the march button asks it.
    {"TakeHeroWindow", Game,
     inCity("TakeHeroWindow", screenOf<TakeHeroWindow>(),
            [](MainScene&) { WorldController::getInstance()->showTakeHeroWindow(); })},
});

}  // namespace
}  // namespace test::pages
