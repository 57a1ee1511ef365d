#include <algorithm>
#include <string>

#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/World/Window/WorldWindowLayer.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/WorldView.h"

// The small windows over the world map, each opened as the game opens it: a march's window as a tap on the march
// opens it, the war zone's as a tap on the map, and the rest through the world controller.
namespace test::pages {
namespace {

using engine::Vec3;

Vec3 ownCity() {
    const auto village = GameUser::getInstance()->getVillage();
    return village ? Vec3(static_cast<float>(village->getX()), static_cast<float>(village->getY()),
                          static_cast<float>(GameUser::getInstance()->getWorldServerId()))
                   : Vec3();
}

void enterWorld(MainScene& scene) { scene.switchToWorldMode({}); }

WorldWindowLayer* windowLayer() { return WorldController::getInstance()->getWorldWindowLayer(); }

/// The player's march on its way out, if there is one.
std::shared_ptr<MarchQueue> departingMarch() {
    for (const auto& [id, march] : GameUser::getInstance()->getMarchQueues()) {
        if (march && march->isBusy() && WorldController::getInstance()->isDepaturing(*march) &&
            march->getEndTime() > server_timestamp()) {
            return march;
        }
    }
    return nullptr;
}

/// Sends a scout to the nearest city of another lord, as its window's scout button does, unless a march of the
/// player's is on its way already; then runs `then` on that march once it is out.
void withDepartingMarch(MainScene& scene, std::function<void(const std::shared_ptr<MarchQueue>&)> then) {
    enterWorld(scene);
    auto sent = std::make_shared<bool>(false);
    whenReady(
        scene,
        [sent] {
            if (departingMarch()) return true;
            const auto city = nearestOtherCity(ownCity());
            const bool marching = std::ranges::any_of(GameUser::getInstance()->getMarchQueues(), [](const auto& entry) {
                return entry.second && entry.second->isBusy();
            });
            if (!*sent && city && !marching) {
                *sent = true;
                BattleManager::getInstance()->doScout(TileData::generateId(*city));
            }
            return false;
        },
        [then] { then(departingMarch()); });
}

/// Another lord's march that crosses the map near the player's city, as the server pushes the marches in view.
constexpr char kOtherMarch[] = "lord7_1";
void pushOtherMarch() {
    const Vec3 city = ownCity();
    const int64_t now = server_timestamp();
    const auto at = [&city](float dx, float dy) {
        return std::pair{static_cast<int32_t>(city.x + dx), static_cast<int32_t>(city.y + dy)};
    };
    const auto [fromX, fromY] = at(-4, -6);
    const auto [toX, toY] = at(4, 8);
    receive(cmd::kPushMapMarchQueue, {{"march_data", ValueVector{ValueMap{{"uid", "lord7"},
                                                                          {"id", 1},
                                                                          {"march_type", 4},
                                                                          {"status", 1},
                                                                          {"starttime", now - 20'000},
                                                                          {"endtime", now + 600'000},
                                                                          {"from_server", static_cast<int32_t>(city.z)},
                                                                          {"to_server", static_cast<int32_t>(city.z)},
                                                                          {"startX", fromX},
                                                                          {"startY", fromY},
                                                                          {"endX", toX},
                                                                          {"endY", toY},
                                                                          {"aid", "raven"},
                                                                          {"alliance_shortname", "RVN"},
                                                                          {"nickname", "Corvin"},
                                                                          {"hero_name", "Sir Hale"},
                                                                          {"head", 1}}}}});
}

/// An empty tile of the war zone round the kingdom city, as a tap on the map hands it to the window layer.
Vec3 warZoneTile() {
    const auto server = static_cast<float>(GameUser::getInstance()->getWorldServerId());
    WorldController* world = WorldController::getInstance();
    for (int32_t dx = 12; dx < 40; dx += 2) {
        const Vec3 tile(static_cast<float>(256 + dx), 512, server);
        if (world->isInWarZone(tile.x, tile.y, static_cast<int32_t>(server)) && !world->isInKingdomCityZone(tile) &&
            !world->isInForbiddenZone(tile)) {
            return tile;
        }
    }
    return {276, 512, server};
}

[[maybe_unused]] const bool kWorldWindowPages = addPages({
    // The scout that leaves for the nearest lord, as a tap on its figure opens its window.
    {"WorldSelfMarchWindow", Game, inCity([](MainScene& scene) {
         withDepartingMarch(scene, [](const std::shared_ptr<MarchQueue>& march) {
             WorldController::getInstance()->showMarchWindow(march->getId());
         });
     })},
    // The choice of the avatar of that scout, from the avatar-hall pictures.
    {"WorldSelfMarchAvatarSelectWindow", Game, inCity([](MainScene& scene) {
         withDepartingMarch(scene, [](const std::shared_ptr<MarchQueue>& march) {
             std::vector<int32_t> ids;
             for (const auto& [id, row] : AvatarHallConfig::getAvatarHallConfigs()) {
                 // The content has no march avatars of their own yet: the portraits, which the server serves, stand in.
                 if (row && row->getType() == 0) ids.push_back(id);
             }
             WorldController::getInstance()->showSelfMarchAvatarSelectWindow(*march, ids);
         });
     })},
    // Another lord's march near the city, with its whole route drawn.
    {"WorldPlayerMarchWindow", Game, inCity([](MainScene& scene) {
         enterWorld(scene);
         pushOtherMarch();
         whenReady(
             scene, [] { return WorldDataManager::getInstance()->getMapMarchData(kOtherMarch) && windowLayer(); },
             [] { windowLayer()->showMarchWindow(std::string(kOtherMarch)); });
     })},
    // A tap on an empty tile of the war zone.
    {"WorldWarZoneWindow", Game, inCity([](MainScene& scene) {
         enterWorld(scene);
         whenReady(
             scene, [] { return windowLayer() != nullptr; }, [] { windowLayer()->initWindow(nullptr, warZoneTile()); });
     })},
    {"WorldWarZoneInfoWindow", Game,
     inWorld("WorldWarZoneInfoWindow", [](MainScene&) { WorldController::getInstance()->showWarZoneInfoWindow(); })},
    // The waiting time of a rally on the nearest lord's city, as the march screen asks for it.
    {"WorldTeamRallyWindow", Game, inCity([](MainScene& scene) {
         enterWorld(scene);
         whenReady(
             scene, [] { return nearestOtherCity(ownCity()).has_value(); },
             [] {
                 WorldController::getInstance()->showTeamRallyWindow(
                     TileData::generateId(*nearestOtherCity(ownCity())));
             });
     })},
});

}  // namespace
}  // namespace test::pages
