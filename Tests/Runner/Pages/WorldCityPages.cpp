#include <functional>
#include <optional>
#include <string>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/World/TMXConfig.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/World/KingdomWarData.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/World/Window/WorldWindowLayer.h"
#include "Classes/View/World/WorldMapLayer.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/Pages/WorldPageHelpers.h"
#include "Tests/Runner/WorldView.h"

// The windows of cities and camps over the world map, each opened on a tile that the sandbox's world holds.
namespace test::pages {
namespace {

using engine::Vec3;

std::shared_ptr<TileData> cityTileAt(Vec3 place) { return WorldDataManager::getInstance()->getTileData(place); }

/// The nearest tile round the player's city whose data passes `wanted`.
std::optional<Vec3> nearestCityTile(const std::function<bool(const TileData&)>& wanted) {
    return nearestTile(home(), wanted);
}

/// A neighbour without alliance and without a shield, whom the player may scout.
std::optional<Vec3> lordWithoutAlliance() {
    return nearestCityTile([](const TileData& tile) {
        return tile.isCity() && !tile.isSelf() && tile.getOccupiedAlliance().empty() && tile.getIsGuard() == 0;
    });
}
std::optional<Vec3> allyCity() {
    return nearestCityTile([](const TileData& tile) { return tile.isCity() && !tile.isSelf() && tile.isFriend(); });
}
std::optional<Vec3> allyCamp() {
    return nearestCityTile([](const TileData& tile) { return tile.isCamp() && !tile.isSelf() && tile.isFriend(); });
}
std::optional<Vec3> lordOfAlliance(bool open) {
    return nearestCityTile([open](const TileData& tile) {
        return tile.isCity() && !tile.isSelf() && !tile.getOccupiedAlliance().empty() && tile.getAllianceOpen() == open;
    });
}
std::optional<Vec3> othersCamp() {
    return nearestCityTile([](const TileData& tile) { return tile.isCamp() && !tile.isSelf(); });
}

WorldWindowLayer* cityWindowLayer() { return WorldController::getInstance()->getWorldWindowLayer(); }

/// The tile's window, as the window layer shows a tapped tile's, under the page's name.
void showTileWindow(Vec3 place, const std::string& page) {
    openTileWindow(place);
    nameLayerWindow(page);
}

/// The world map round the player's city; once `ready` holds and the map has come to rest, `open` shows the page's
/// window.
Screen cityPage(const std::string& page, std::function<bool()> ready, std::function<void()> open) {
    return {page, Game, inCity([ready, open](MainScene& scene) {
                showWorld(scene, {});
                whenReady(
                    scene, [ready] { return ready() && worldAtRest(); }, open);
            })};
}

/// The window of the tile that `find` finds, once the map knows of one.
Screen tilePage(const std::string& page, std::optional<Vec3> (*find)()) {
    return cityPage(
        page, [find] { return find().has_value(); }, [page, find] { showTileWindow(*find(), page); });
}

/// Joins the alliance of the lord on the tile that `find` finds, as the join button of the lord's window does, unless
/// the player has one, and then shows the window of the ally's tile that `then` finds.
constexpr char kCityPageJoinMark[] = "CityPageJoinAsked";
Screen allyPage(const std::string& page, std::optional<Vec3> (*find)(), std::optional<Vec3> (*then)()) {
    return cityPage(
        page,
        [find, then] {
            if (!AllianceDataManager::getInstance()->hasAlliance()) {
                // Once a scene: the mark stays with the scene whose game asked.
                MainScene* scene = UIManager::getInstance()->getMainScene();
                const auto lord = find();
                if (lord && scene && !scene->getChildByName(kCityPageJoinMark)) {
                    auto* mark = engine::Node::create();
                    mark->setName(kCityPageJoinMark);
                    scene->addChild(mark);
                    WorldController::getInstance()->joinAlliance(TileData::generateId(*lord));
                }
                return false;
            }
            return then().has_value();
        },
        [page, then] { showTileWindow(*then(), page); });
}

std::optional<Vec3> openAllianceLord() { return lordOfAlliance(true); }
std::optional<Vec3> applyingAllianceLord() { return lordOfAlliance(false); }

/// The window of an alliance's lord that offers a player without alliance to join it. While the kingdom's king may
/// give its lords titles, the lord's tile opens the titled window, which offers the join beside the title; the join
/// window stands for a kingdom that assigns none, as the kingdom tells.
Screen joinPage(const std::string& page, std::optional<Vec3> (*find)()) {
    return cityPage(
        page,
        [find] {
            const auto lord = find();
            if (!lord) return false;
            const auto kingdom = static_cast<int32_t>(lord->z);
            const auto war = WorldDataManager::getInstance()->getKingdomWarData(kingdom);
            if (!war || war->getTitleAssignList().empty()) return true;
            receive("pkwi", {{"server_id", kingdom},
                             {"kingdom_uid", war->getKingUserId()},
                             {"kingdom_title_assign_list", ValueVector{}}});
            return false;
        },
        [page, find] { showTileWindow(*find(), page); });
}

/// A tile of open ground near the player's city that nothing stands on.
std::optional<Vec3> freeTileNearHome() {
    const Vec3 city = home();
    const auto tmx = ConfigManager::getInstance()->getTMXConfig();
    for (int32_t dy = -4; dy <= 4; ++dy) {
        for (int32_t dx = -4; dx <= 4; ++dx) {
            const Vec3 place = city + Vec3(static_cast<float>(dx), static_cast<float>(dy), 0);
            if ((dx + dy) % 2 != 0 || cityTileAt(place)) continue;
            const auto x = static_cast<int32_t>(place.x);
            const auto y = static_cast<int32_t>(place.y);
            if (tmx && tmx->getTMXType(static_cast<int32_t>(place.z), x, y) == "space") return place;
        }
    }
    return std::nullopt;
}

/// The nearest lord whom a king has given a title.
std::optional<Vec3> titledLord() {
    return nearestCityTile(
        [](const TileData& tile) { return tile.isCity() && !tile.isSelf() && !tile.getKingdomTitles().empty(); });
}

/// The kingdom tells that its titles reach across kingdoms, and that the player holds its consort's title, which
/// outranks the marshal's that the king gave a neighbour; the marshal's city then opens the titled window.
constexpr int32_t kCityPageConsort = 2;
Screen titledPage() {
    return cityPage(
        "WorldPlayerCityWithTitleWindow",
        [] {
            const auto lord = titledLord();
            if (!lord) return false;
            const auto tile = cityTileAt(*lord);
            if (WorldController::getInstance()->isCrossKing(*tile)) return true;
            const auto kingdom = static_cast<int32_t>(lord->z);
            const auto war = WorldDataManager::getInstance()->getKingdomWarData(kingdom);
            const int64_t now = server_timestamp();
            receive("pkwi", {{"server_id", kingdom},
                             {"kingdom_uid", war ? war->getKingUserId() : std::string()},
                             {"kingdom_title_assign_list",
                              ValueVector{ValueMap{{"server_id", kingdom}, {"cross_title_type", 1}}}},
                             {"kingdom_title_my_list", ValueVector{ValueMap{{"title", kCityPageConsort},
                                                                            {"server_id", kingdom},
                                                                            {"start_time", now - 3'600'000},
                                                                            {"end_time", now + 86'400'000}}}}});
            return false;
        },
        [] { showTileWindow(*titledLord(), "WorldPlayerCityWithTitleWindow"); });
}

[[maybe_unused]] const bool kWorldCityPages = addPages({
    // The player's own city.
    tilePage("WorldSelfCityWindow", [] { return cityTileAt(home()) ? std::optional(home()) : std::nullopt; }),
    // A neighbour without alliance, in the player's kingdom: every march button is open.
    tilePage("WorldPlayerCityWindow", lordWithoutAlliance),
    // The camp that a lord of another alliance keeps near the city.
    tilePage("WorldPlayerCityWindowCamp", othersCamp),
    // A lord of an open alliance, which the player, without one, may join.
    joinPage("WorldPlayerCityJoinAllianceWindow", openAllianceLord),
    // A lord of an alliance that takes applications.
    joinPage("WorldPlayerCityJoinAllianceWindowApply", applyingAllianceLord),
    titledPage(),
    // Once the player has joined the camping lord's alliance: the ally's camp, and an ally's city.
    allyPage("WorldFriendCampWindow", othersCamp, allyCamp),
    allyPage("WorldPlayerCityWindowAlly", openAllianceLord, allyCity),
    // The free tile next to the city, as a tap on it opens its window.
    cityPage(
        "WorldEmptyTileWindow", [] { return freeTileNearHome().has_value(); },
        [] {
            if (WorldWindowLayer* layer = cityWindowLayer()) layer->showEmptyWindow(*freeTileNearHome());
            nameLayerWindow("WorldEmptyTileWindow");
        }),
    // The scout's confirmation for the neighbour, as the scout button of its window leads there.
    cityPage(
        "WorldScoutWindow", [] { return lordWithoutAlliance().has_value(); },
        [] {
            const auto tile = cityTileAt(*lordWithoutAlliance());
            WorldWindowLayer* layer = cityWindowLayer();
            if (!tile || !layer) return;
            layer->showScoutWindow(tile->getId());
            nameLayerWindow("WorldScoutWindow");
        }),
});

}  // namespace
}  // namespace test::pages
