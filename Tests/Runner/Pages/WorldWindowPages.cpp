#include <algorithm>
#include <string>

#include "Classes/Config/Shop/AvatarHallConfig.h"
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

/// The troops that another lord sends, and the kind of march: to camp, which stays out long after it arrives.
constexpr int32_t kMarchingTroop = 200101;
constexpr int32_t kToCamp = 1;

/// A lord whom nobody plays sends troops to camp on a free tile across the player's city from his own, as his march
/// request would, so that the march crosses the map by the city and the map shows it to whoever looks there; one that
/// is out already goes on. Gives its id as the map knows it; none without a sandbox or a lord who can.
std::string otherLordsMarch() {
    sandbox::Server* server = runnerSandbox();
    std::string marchId;
    if (!server) return marchId;
    server->withPlayer([&marchId](sandbox::Context& c) {
        namespace world = sandbox::world;
        const world::Place city = world::cityOf(c);
        for (const std::string& uid : c.getPlayerIds()) {
            if (uid == c.uid || sandbox::letters::isPlayed(c, uid)) continue;
            sandbox::Context lord = c.as(uid);
            const sandbox::Json* idle = nullptr;
            for (const sandbox::Json& slot : sandbox::marches::slots(lord)) {
                if (slot["status"].asInt() == sandbox::marches::kBusy) {
                    marchId = MarchQueue::getMarchQueueGlobalId(uid, static_cast<int32_t>(slot["id"].asInt()));
                    return;
                }
                if (!idle) idle = &slot;
            }
            const int64_t troops = sandbox::army::troops(lord, kMarchingTroop);
            if (!idle || troops < 2) continue;
            const world::Place home = world::cityOf(lord);
            const world::Place across{2 * city.x - home.x, 2 * city.y - home.y, city.serverId};
            if (!world::exists(across) || !world::tileAt(c, across).isNull()) continue;
            sandbox::Context sender = c.as(uid, {{"queueid", (*idle)["id"]},
                                                 {"march_type", kToCamp},
                                                 {"endX", across.x},
                                                 {"endY", across.y},
                                                 {"to_server", across.serverId},
                                                 {"march_content", {{std::to_string(kMarchingTroop), troops / 2}}},
                                                 {"general", 0}});
            const sandbox::Json march = sandbox::marches::sendMarch(sender);
            marchId = MarchQueue::getMarchQueueGlobalId(uid, static_cast<int32_t>(march["id"].asInt()));
            return;
        }
    });
    return marchId;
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
         const std::string march = otherLordsMarch();
         enterWorld(scene);
         whenReady(
             scene, [march] { return WorldDataManager::getInstance()->getMapMarchData(march) && windowLayer(); },
             [march] { windowLayer()->showMarchWindow(march); });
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
