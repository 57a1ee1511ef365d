#include <algorithm>
#include <string>

#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Config/World/TileMapBookmark.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/ServerMap/ServerMapGoWindow.h"
#include "Classes/View/World/MapViewArea.h"
#include "Classes/View/World/WorldMapLayer.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/Pages/WorldPageHelpers.h"
#include "Tests/Runner/WorldView.h"

// The world map, the kingdom map and the map of kingdoms, each entered as its button enters it.
namespace test::pages {
namespace {

using engine::Vec3;

/// Marches of other lords round the player's city, of every heading and kind, as the server pushes the marches that
/// cross the map in view; those of the player's alliance look as an ally's, if the player has one.
void pushMarchesRound(Vec3 centre) {
    const struct {
        int32_t id;
        bool ally;
        int32_t type;
        engine::Vec2 from;
        engine::Vec2 to;
        int64_t elapsed;
        const char* beast;
    } plans[] = {
        {1, false, 4, {-3, -9}, {3, -9}, 40'000, "[800001]"},
        {2, true, 6, {3, -5}, {-3, -5}, 40'000, ""},
        {3, false, 4, {-2, -2}, {-2, 10}, 40'000, "[800003]"},
        {4, true, 22, {2, 10}, {2, -2}, 70'000, ""},
        {5, false, 24, {-3, 3}, {-1, 7}, 20'000, ""},
        {6, true, 3, {5, -1}, {3, 3}, 30'000, ""},
        {7, false, 2, {1, 9}, {3, 5}, 50'000, ""},
        {8, false, 6, {3, 1}, {1, -3}, 60'000, ""},
    };
    const int64_t now = server_timestamp();
    const auto server = static_cast<int32_t>(centre.z);
    const std::string alliance = AllianceDataManager::getInstance()->getMyAllianceId();
    ValueVector marches;
    for (const auto& plan : plans) {
        ValueMap march{{"uid", "lord" + std::to_string(plan.id)},
                       {"id", plan.id},
                       {"march_type", plan.type},
                       {"status", 1},
                       {"starttime", now - plan.elapsed},
                       {"endtime", now - plan.elapsed + 120'000},
                       {"from_server", server},
                       {"to_server", server},
                       {"startX", static_cast<int32_t>(centre.x + plan.from.x)},
                       {"startY", static_cast<int32_t>(centre.y + plan.from.y)},
                       {"endX", static_cast<int32_t>(centre.x + plan.to.x)},
                       {"endY", static_cast<int32_t>(centre.y + plan.to.y)},
                       {"aid", plan.ally ? alliance : "raven"},
                       {"alliance_shortname", plan.ally ? "OAK" : "RVN"},
                       {"nickname", plan.ally ? "Brenna" : "Corvin"},
                       {"hero_name", "Sir Hale"},
                       {"head", 1 + plan.id % 2},
                       {"recall", 1}};
        if (*plan.beast) {
            march["beast"] = plan.beast;
            march["beast_qua"] = "[1]";
        }
        marches.push_back(std::move(march));
    }
    receive(cmd::kPushMapMarchQueue, {{"march_data", std::move(marches)}});
}

/// Sends a scout to the nearest city of another lord, as the scout button of its tile window does; one at a time, so
/// that the page shown again finds the first still on its way.
void scoutNearestCity() {
    const auto marches = GameUser::getInstance()->getMarchQueues();
    const bool marching =
        std::ranges::any_of(marches, [](const auto& entry) { return entry.second && entry.second->isBusy(); });
    const auto city = nearestOtherCity(home());
    if (city && !marching) BattleManager::getInstance()->doScout(TileData::generateId(*city));
}

/// A few favourites round the player's city, kept by the sandbox as the bookmark button of a tile window keeps them.
void bookmarkNeighbours() {
    const Vec3 city = home();
    const struct {
        TileMapBookmark::Type type;
        int32_t dx;
        int32_t dy;
        const char* name;
    } marks[] = {{TileMapBookmark::Type::Star, -120, -240, "Iron vein"},
                 {TileMapBookmark::Type::Friend, 90, 310, "Ana"},
                 {TileMapBookmark::Type::Kill, 160, -420, "Raiders"}};
    for (const auto& [type, dx, dy, name] : marks) {
        const int32_t x = std::clamp(static_cast<int32_t>(city.x) + dx, 2, 508);
        const int32_t y = std::clamp(static_cast<int32_t>(city.y) + dy, 2, 1020);
        WorldDataManager::getInstance()->addTileMapBookmark(type, name, static_cast<int32_t>(city.z), x,
                                                            y + (x + y) % 2, 0, 0, TileMapBookmark::Source::Add);
    }
}

/// A rally of the player's alliance against the nearest city of another lord, seven of its ten places taken, as the
/// server pushes a war that the alliance starts.
constexpr int32_t kRallyWarId = 7001;
ValueMap rallyOnNeighbour() {
    const Vec3 city = nearestOtherCity(home()).value_or(home());
    const int64_t now = server_timestamp();
    return {{"operation", "ADD"},
            {"war_id", kRallyWarId},
            {"war_data", ValueMap{{"id", kRallyWarId},
                                  {"starttime", now - 60'000},
                                  {"endtime", now + 9 * 60'000},
                                  {"start_x", static_cast<int32_t>(home().x)},
                                  {"start_y", static_cast<int32_t>(home().y)},
                                  {"x", static_cast<int32_t>(city.x)},
                                  {"y", static_cast<int32_t>(city.y)},
                                  {"member", 7},
                                  {"member_limit", 10},
                                  {"def_troops_total", 3'400},
                                  {"def_troops_max", 12'000},
                                  {"att_uid", GameUser::getInstance()->getId()},
                                  {"att_nickname", GameUser::getInstance()->getUserName()}}}};
}

[[maybe_unused]] const bool kWorldPages = addPages({
    // Between two of the neighbours that the world starts with, west of the player's city: one of them is shielded.
    {"WorldMapDataAreaLayer", Game, inCity([](MainScene& scene) { showWorld(scene, home() + Vec3(-15, 1, 0)); })},
    // Others' marches cross the map round the player's city, and a scout leaves for the nearest city of another lord
    // as soon as the map knows of one.
    {"WorldMapAnimationLayer", Game, inCity([](MainScene& scene) {
         showWorld(scene, {});
         pushMarchesRound(home());
         whenReady(
             scene, [] { return nearestOtherCity(home()).has_value(); }, scoutNearestCity);
     })},
    {"WorldMapLayer", Game, inCity([](MainScene& scene) { showWorld(scene, {}); })},
    // The plane's top-right corner: its last column and first rows.
    {"WorldMapLayerFarCorner", Game, inCity([](MainScene& scene) {
         showWorld(scene, MapViewArea::getTileFromAllServerTile({50640, 40}), "WorldMapLayerFarCorner");
     })},
    // From the world map once it is drawn, as its kingdom button leads there, with the favourites' pins switched on
    // as the menu's switch leaves them.
    {"KingdomMapLayer", Game, inCity([](MainScene& scene) {
         LocalDataManager::getInstance()->setShowMiniMapFav(1);
         bookmarkNeighbours();
         showWorld(scene, {});
         whenReady(
             scene, [] { return shownWorld() != nullptr; }, [&scene] { scene.switchToKingdomMapMode(); });
     })},
    // The reinforcement of the alliance's rally, as the war's reinforce button opens it.
    {"CommonWorldReinforce", Game, inCity([](MainScene& scene) {
         showWorld(scene, {});
         whenReady(
             scene, [] { return nearestOtherCity(home()).has_value(); },
             [] {
                 receive("paw", rallyOnNeighbour());
                 queueMainSceneAction([](MainScene&) {
                     CommonPopupLayer::showAllianceWarReinforce(
                         AllianceDataManager::getInstance()->getAllianceWarData(kRallyWarId));
                     nameWindow(CommonPopupLayer::kWorldReinforceSlot, "CommonWorldReinforce");
                 });
             });
     })},
    // A party gathers on the nearest free field, unless one is on its way already, and once it is at work the troops
    // button of the field's window shows who went. Each opening is a game of its own: the party, once out, stays out.
    {"CommonTroops", Game, [open = inCity([](MainScene& scene) {
                                showWorld(scene, {});
                                auto sent = std::make_shared<bool>(false);
                                whenReady(
                                    scene,
                                    [sent] {
                                        if (marchAtWork()) return true;
                                        if (!*sent && !marchOnItsWay() && nearestFreeField()) {
                                            *sent = true;
                                            marchToGather(*nearestFreeField());
                                        }
                                        return false;
                                    },
                                    [] {
                                        WorldController::getInstance()->showTroop(
                                            TileData::generateId(marchAtWork()->getEndVec3()));
                                        nameWindow(CommonPopupLayer::kInfoSlot, "CommonTroops");
                                    });
                            })] { open(); }},
    {"ServerMapLayer", Game, inCity([](MainScene& scene) { scene.switchToServerMapMode(); })},
    // The go-to button of the map of kingdoms.
    {"ServerMapGoWindow", Game, inCity([](MainScene& scene) {
         scene.switchToServerMapMode();
         if (ServerMapGoWindow* window = ServerMapGoWindow::create())
             WindowController::getInstance()->showWindow(window);
     })},
});

}  // namespace
}  // namespace test::pages
