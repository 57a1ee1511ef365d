#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/World/Window/Resource/NewWorldResourceInfoWindow.h"
#include "Sandbox/Features/World.h"
#include "Sandbox/Server.h"
#include "Tests/Runner/HeroStates.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/Pages/WorldPageHelpers.h"
#include "Tests/Runner/WorldView.h"

// The windows of the world's monsters, lord quests and resource fields, each opened on the world map round the
// player's city as a tap on its tile opens it.
namespace test::pages {
namespace {

using engine::Vec3;

/// The lone beast that waits near every new city, and the other monsters of the map.
std::optional<Vec3> nearestBeast() {
    return nearestTile(home(), [](const TileData& tile) {
        return tile.isOldMonsterType10() && tile.getMonsterDesc() && !tile.getMonsterDesc()->isTeamAttackMonster();
    });
}

std::optional<Vec3> nearestDragon() {
    return nearestTile(home(), [](const TileData& tile) { return tile.isDraMonsterType13() && tile.getMonsterDesc(); });
}

std::optional<Vec3> nearestLordQuestTarget() {
    if (!QuestDataManager::getInstance()->lordQuestInfoGroupData) return std::nullopt;
    return nearestTile(home(), [](const TileData& tile) { return tile.isNewLordQuestType(); });
}

std::optional<Vec3> nearestHoard() {
    return nearestTile(home(), [](const TileData& tile) { return tile.isMonsterResource(); });
}

/// A page of a hoard, which leaves one beside the city before it opens.
Screen withHoardBesideTheCity(Screen page) { return withTileBesideTheCity(std::move(page), sandbox::world::kTrophy); }

/// A field held by another lord, as the map data of the tile tells once that lord's troops have come.
void showHeldField(Vec3 field) {
    receive("egmtd", {{"x", static_cast<int32_t>(field.x)},
                      {"y", static_cast<int32_t>(field.y)},
                      {"server_id", static_cast<int32_t>(field.z)},
                      {"map_data", ValueVector{ValueMap{{"x", static_cast<int32_t>(field.x)},
                                                        {"y", static_cast<int32_t>(field.y)},
                                                        {"server_id", static_cast<int32_t>(field.z)},
                                                        {"user_server_id", static_cast<int32_t>(field.z)},
                                                        {"type", tileAt(field)->getType()},
                                                        {"level", tileAt(field)->getLevel()},
                                                        {"resource_tile_id", tileAt(field)->getResourceId()},
                                                        {"wild_rss_id", tileAt(field)->getWildRSSID()},
                                                        {"wild_value", tileAt(field)->getWildValue()},
                                                        {"occupied", "lord_corvin"},
                                                        {"occupied_name", "Corvin"},
                                                        {"occupied_alliance", "raven"},
                                                        {"alliance_short_name", "RVN"},
                                                        {"vip_level", 3},
                                                        {"vip_status", 1},
                                                        {"privilege", 2}}}}});
}

/// A tile's window over the world map, once the map knows a tile that `find` looks for; `prepare` readies the tile
/// first, as the server's data of it would.
Opening fieldWindowOpening(
    const std::string& page, std::function<std::optional<Vec3>()> find,
    std::function<void(Vec3)> prepare = [](Vec3) {}) {
    return inCity([page, find, prepare](MainScene& scene) {
        showWorld(scene, {});
        whenReady(
            scene, [find] { return find().has_value() && worldAtRest(); },
            [page, find, prepare] {
                const Vec3 field = *find();
                prepare(field);
                queueMainSceneAction([page, field](MainScene&) {
                    if (engine::Node* window = openTileWindow(field)) window->setName(page);
                });
            });
    });
}

Screen fieldWindow(const std::string& page, std::optional<Vec3> (*find)()) {
    return {page, Game, fieldWindowOpening(page, find)};
}

[[maybe_unused]] const bool kWorldMonsterPages = addPages({
    // A beast that the lord hunts alone: its health, drops, energy, the march and the count of attacks in a row.
    tileWindow("CommonWorldWindows", nearestBeast, CommonPopupLayer::kMonsterSlot,
               [](Vec3 monster) { CommonPopupLayer::showMonster(tileAt(monster)); }),
    // A monster of the newer kind, which troops occupy: its power and the energy that the march takes.
    tileWindow("NewWorldMonsterWindowDragon", nearestDragon, CommonPopupLayer::kMonsterSlot,
               [](Vec3 monster) { CommonPopupLayer::showMonster(tileAt(monster)); }),
    // The target of the lord quest near the city, with the quest's reward, once the quest list has come.
    {"NewWorldMonsterWindowLordQuest", Game, inCity([](MainScene& scene) {
         UserManager::getInstance()->doGetLordQuestGroupInfo();
         showWorld(scene, {});
         whenReady(
             scene, [] { return nearestLordQuestTarget().has_value(); },
             [] {
                 CommonPopupLayer::showMonster(tileAt(*nearestLordQuestTarget()));
                 nameWindow(CommonPopupLayer::kMonsterSlot, "NewWorldMonsterWindowLordQuest");
             });
     })},
    tileWindow("CommonMonsterDetail", nearestBeast, CommonPopupLayer::kMonsterDetailSlot,
               [](Vec3 monster) { WorldController::getInstance()->showMonsterDetail(TileData::generateId(monster)); }),
    // What a slain monster left, as the spoils' information brings it back.
    withHoardBesideTheCity(tileWindow("CommonMonsterResource", nearestHoard, CommonPopupLayer::kMonsterResourceSlot,
                                      [](Vec3 hoard) { CommonPopupLayer::showMonsterResource(tileAt(hoard)); })),
    // The heroes that the nearest lord holds captive, as the prison button of the lord's city window lists them.
    tileWindow(
        "CommonCaptureList", [] { return nearestOtherCity(home()); }, CommonPopupLayer::kCaptureListSlot,
        [](Vec3 city) { WorldController::getInstance()->showCaptureListWindow(TileData::generateId(city)); }),
    // A free field, and a slain monster's hoard, whose gatherer chooses what to carry home.
    fieldWindow("NewWorldResourceWindow", nearestFreeField),
    withHoardBesideTheCity(fieldWindow("NewWorldResourceWindowChoice", nearestHoard)),
    // A field that another lord's troops hold.
    // The tile's data, as the server answers a tap on the field, opens its window through the map.
    {"NewWorldResourceWindowHeld", Game, inCity([](MainScene& scene) {
         showWorld(scene, {});
         whenReady(
             scene, [] { return nearestFreeField().has_value(); },
             [&scene] {
                 showHeldField(*nearestFreeField());
                 whenReady(
                     scene, [] { return nameLayerWindow("NewWorldResourceWindowHeld") != nullptr; }, [] {});
             });
     })},
    // The player's own troops at work on a field: how much they carry, and the time left. A party goes out unless one
    // is on its way already; each opening is a game of its own, since the party, once out, stays out.
    {"NewWorldResourceWindowOwn", Game,
     [open = inCity([](MainScene& scene) {
          showWorld(scene, {});
          auto sent = std::make_shared<bool>(false);
          whenReady(
              scene,
              [sent, asked = std::make_shared<bool>(false)] {
                  // Once the party is at work, the tile's data tells that the player holds it, as a tap asks for it.
                  if (const auto march = marchAtWork()) {
                      const Vec3 field = march->getEndVec3();
                      if (const auto tile = tileAt(field); tile && tile->isSelf()) return worldAtRest();
                      if (!*asked) {
                          *asked = true;
                          WorldManager::getInstance()->doGetMapTileData(static_cast<int32_t>(field.x),
                                                                        static_cast<int32_t>(field.y),
                                                                        static_cast<int32_t>(field.z));
                      }
                      return false;
                  }
                  if (!*sent && !marchOnItsWay() && nearestFreeField()) {
                      *sent = true;
                      marchToGather(*nearestFreeField());
                  }
                  return false;
              },
              [] {
                  queueMainSceneAction([field = marchAtWork()->getEndVec3()](MainScene&) {
                      if (engine::Node* window = openTileWindow(field)) window->setName("NewWorldResourceWindowOwn");
                  });
              });
      })] { open(); }},
    // Its information, as the window's information button opens it.
    {"NewWorldResourceInfoWindow", Game, inCity([](MainScene& scene) {
         showWorld(scene, {});
         whenReady(
             scene, [] { return nearestFreeField().has_value(); },
             [] { NewWorldResourceInfoWindow::showConfirmWindow(TileData::generateId(*nearestFreeField())); });
     })},
});

}  // namespace
}  // namespace test::pages
