#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/World/Window/WorldWarZoneWindows.h"
#include "Classes/View/World/Window/WorldWindowLayer.h"
#include "Sandbox/Context.h"
#include "Sandbox/Features/Army.h"
#include "Sandbox/Features/MailLetters.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/World.h"
#include "Sandbox/Server.h"
#include "Tests/Runner/HeroStates.h"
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

/// The march to camp, which stays out long after it arrives.
constexpr int32_t kToCamp = 1;
/// How far from the city a slow march goes, in tiles.
constexpr int32_t kSlowMarchTiles = 60;

/// The troops that march slowest, as many as one march takes, and a free tile of the plain about a siege engine's
/// few minutes away from the city, to camp on: a march there is still on its way after the page has been away and back
/// many times. None without a sandbox, troops or such a tile.
struct SlowMarch {
    int32_t troop = 0;
    int64_t count = 0;
    Vec3 target;
};
std::optional<SlowMarch> slowMarch() {
    sandbox::Server* server = runnerSandbox();
    if (!server) return std::nullopt;
    std::optional<SlowMarch> found;
    server->withPlayer([&found](sandbox::Context& c) {
        namespace world = sandbox::world;
        SlowMarch march;
        double slowest = 0;
        for (const sandbox::Json& row : c.table("arms_des")) {
            const auto troop = static_cast<int32_t>(row["id"].asInt());
            const double speed = row["speed"].asDouble();
            if (speed <= 0 || sandbox::army::troops(c, troop) < 1 || (slowest > 0 && speed >= slowest)) continue;
            slowest = speed;
            march.troop = troop;
            march.count = std::min(sandbox::army::troops(c, troop), sandbox::marches::marchSize(c));
        }
        if (march.count < 1) return;
        const world::Place city = world::cityOf(c);
        for (int32_t dx = kSlowMarchTiles; dx < 2 * kSlowMarchTiles; ++dx) {
            const world::Place place{city.x + dx, city.y + (dx % 2 == 0 ? 0 : 1), city.serverId};
            if (world::exists(place) && !world::isInWarZone(place) && world::tileAt(c, place).isNull()) {
                march.target =
                    Vec3(static_cast<float>(place.x), static_cast<float>(place.y), static_cast<float>(place.serverId));
                found = march;
                return;
            }
        }
    });
    return found;
}

/// Sends the slowest troops to camp on a free tile a long way off, as the march setup's button does once they are
/// chosen, unless a march of the player's is on its way already; then runs `then` on that march once it is out.
void withDepartingMarch(MainScene& scene, std::function<void(const std::shared_ptr<MarchQueue>&)> then) {
    enterWorld(scene);
    auto sent = std::make_shared<bool>(false);
    whenReady(
        scene,
        [sent] {
            if (departingMarch()) return true;
            const bool marching = std::ranges::any_of(GameUser::getInstance()->getMarchQueues(), [](const auto& entry) {
                return entry.second && entry.second->isBusy();
            });
            const auto queue = GameUser::getInstance()->getIdleMarchQueue();
            if (!*sent && queue && !marching) {
                *sent = true;
                if (const auto march = slowMarch()) {
                    sendRequest("m", {{"queueid", queue->getId()},
                                      {"march_type", kToCamp},
                                      {"endX", static_cast<int32_t>(march->target.x)},
                                      {"endY", static_cast<int32_t>(march->target.y)},
                                      {"to_server", static_cast<int32_t>(march->target.z)},
                                      {"general", 0},
                                      {"march_content", ValueMap{{std::to_string(march->troop), march->count}}}});
                }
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
    // The troops that leave to camp far off, as a tap on its figure opens its window.
    {"WorldSelfMarchWindow", Game, inCity([](MainScene& scene) {
         withDepartingMarch(scene, [](const std::shared_ptr<MarchQueue>& march) {
             WorldController::getInstance()->showMarchWindow(march->getId());
         });
     })},
    // The choice of the avatar of that march, from the march avatars that the lord holds.
    {"WorldSelfMarchAvatarSelectWindow", Game, inCity([](MainScene& scene) {
         withDepartingMarch(scene, [](const std::shared_ptr<MarchQueue>& march) {
             constexpr int32_t kMarchAvatar = 12;
             std::vector<int32_t> ids;
             for (const auto& [id, row] : AvatarHallConfig::getAvatarHallConfigs()) {
                 if (row && row->getType() == kMarchAvatar && ActivityDataManager::getInstance()->getImageResData(id))
                     ids.push_back(id);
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
     inWorld("WorldWarZoneInfoWindow", screenOf<WorldWarZoneInfoWindow>(),
             [](MainScene&) { WorldController::getInstance()->showWarZoneInfoWindow(); })},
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
