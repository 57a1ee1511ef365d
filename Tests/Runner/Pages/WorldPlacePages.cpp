#include <algorithm>
#include <optional>
#include <string>

#include "Classes/Config/World/TileMapBookmark.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/World/Bookmark/WorldBookmarkLayer.h"
#include "Classes/View/World/Bookmark/WorldBookmarkWindow.h"
#include "Classes/View/World/MoveCity/WorldMoveCityLayer.h"
#include "Classes/View/World/Search/WorldSearchWindow.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/WorldView.h"

// The places of the world map: the bookmarks, the world search and the move of the city, each opened from the world
// map as its button or flow opens it.
namespace test::pages {
namespace {

using engine::Vec3;

/// The player's own city on the world map.
Vec3 placesHome() {
    const auto village = GameUser::getInstance()->getVillage();
    return village ? Vec3(static_cast<float>(village->getX()), static_cast<float>(village->getY()),
                          static_cast<float>(GameUser::getInstance()->getWorldServerId()))
                   : Vec3();
}

/// The nearest city of another lord, whose window's bookmark button the pages press.
std::optional<Vec3> bookmarkTarget() { return nearestOtherCity(placesHome()); }

/// A tile next to the city that nothing stands on, that a city may stand on and that lies outside the war zone, once
/// the map holds the tiles round the city.
std::optional<Vec3> placeFreeTileNearHome() {
    const Vec3 city = placesHome();
    auto* world = WorldDataManager::getInstance();
    if (!world->getTileData(city)) return std::nullopt;
    for (int32_t ring = 2; ring <= 8; ring += 2) {
        for (const auto& [dx, dy] :
             {std::pair{ring, 0}, std::pair{0, ring}, std::pair{-ring, 0}, std::pair{0, -ring}}) {
            const Vec3 tile = city + Vec3(static_cast<float>(dx), static_cast<float>(dy), 0);
            const auto found = world->getTileData(tile);
            if ((!found || found->isEmptyTile()) && WorldCrossServerController::getInstance()->canMoveCity(tile) &&
                !WorldController::getInstance()->isInWarZone(tile.x, tile.y, 0))
                return tile;
        }
    }
    return std::nullopt;
}

/// The move-city screen for the tile, as the move button of its window opens it: the world controller picks the
/// teleports that the tile allows, and the world window layer shows the screen with them.
void showMoveCity(Vec3 target) { WorldController::getInstance()->showMoveCity(target); }

/// A few bookmarks round the player's city, kept by the sandbox as the bookmark window of a tile keeps them.
void bookmarkPlaces() {
    const Vec3 city = placesHome();
    const struct {
        TileMapBookmark::Type type;
        int32_t dx;
        int32_t dy;
        const char* name;
    } marks[] = {{TileMapBookmark::Type::Star, -40, -60, "Iron vein by the river"},
                 {TileMapBookmark::Type::Friend, 30, 90, "(OAK)Brenna"},
                 {TileMapBookmark::Type::Kill, 60, -120, "Raiders' camp"},
                 {TileMapBookmark::Type::Star, -90, 40, "Lv.5 Farmland"}};
    for (const auto& [type, dx, dy, name] : marks) {
        const int32_t x = std::clamp(static_cast<int32_t>(city.x) + dx, 2, 508);
        const int32_t y = std::clamp(static_cast<int32_t>(city.y) + dy, 2, 1020);
        WorldDataManager::getInstance()->addTileMapBookmark(type, name, static_cast<int32_t>(city.z), x,
                                                            y + (x + y) % 2, 0, 0, TileMapBookmark::Source::Add);
    }
}

/// The list as the world menu's bookmark button opens it.
void openBookmarks(MainScene& scene) {
    scene.showWorldBookmarkLayer();
    if (WorldBookmarkLayer* bookmarks = scene.getWorldBookmarkLayer()) bookmarks->showBookmarks();
}

[[maybe_unused]] const bool kWorldPlacePages = addPages({
    // The menu's bookmark button, after a few tiles round the city have been bookmarked.
    {"WorldBookmarkLayer", Game,
     inWorld("WorldBookmarkLayer", screenOf<WorldBookmarkLayer>(),
             [](MainScene& scene) {
                 bookmarkPlaces();
                 openBookmarks(scene);
             })},
    // The edit button of the list's first row.
    namedInCity("WorldBookmarkLayerEdit",
                [](MainScene& scene) {
                    bookmarkPlaces();
                    openBookmarks(scene);
                    whenReady(
                        scene,
                        // A list closed before its rows came ends the wait too.
                        [&scene] {
                            auto* layer = dynamic_cast<WorldBookmarkLayer*>(scene.find(ScreenId::WorldBookmarkLayer));
                            return !layer || !layer->getList() || !layer->getList()->getShownIds().empty();
                        },
                        [&scene] {
                            auto* layer = dynamic_cast<WorldBookmarkLayer*>(scene.find(ScreenId::WorldBookmarkLayer));
                            if (layer && layer->getList() && !layer->getList()->getShownIds().empty())
                                layer->showBookmarkWindow(layer->getList()->getShownIds().front());
                        });
                    return scene.find(ScreenId::WorldBookmarkLayer);
                }),
    // The bookmark button of the window of the nearest city of another lord, once the map knows of one.
    {"WorldBookmarkWindow", Game,
     inWorld("WorldBookmarkWindow", screenOf<WorldBookmarkWindow>(),
             [](MainScene& scene) {
                 whenReady(
                     scene, [] { return bookmarkTarget().has_value(); },
                     [] { WorldController::getInstance()->showBookmarkWindow(*bookmarkTarget()); });
             })},
    // The world map's search button.
    {"WorldSearchWindow", Game,
     inWorld("WorldSearchWindow", screenOf<WorldSearchWindow>(),
             [](MainScene& scene) {
                 WorldSearchWindow::showWindow(-1, 1);
                 scene.searchHideAllMenu();
             })},
    // The move button of a free tile next to the city, once the map knows the tiles round it.
    {"WorldMoveCityLayer", Game,
     inWorld("WorldMoveCityLayer", screenOf<WorldMoveCityLayer>(),
             [](MainScene& scene) {
                 whenReady(
                     scene, [] { return placeFreeTileNearHome().has_value(); },
                     [] { showMoveCity(*placeFreeTileNearHome()); });
             })},
});

}  // namespace
}  // namespace test::pages
