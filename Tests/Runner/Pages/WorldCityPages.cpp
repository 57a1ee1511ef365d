#include <functional>
#include <optional>
#include <string>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/World/TMXConfig.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/KingdomWarData.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/World/Window/City/WorldEmptyTileWindow.h"
#include "Classes/View/World/Window/City/WorldScoutWindow.h"
#include "Classes/View/World/WorldMapLayer.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/WorldView.h"

// The windows of cities and camps over the world map, each opened on a tile that the sandbox's world holds.
namespace test::pages {
namespace {

using engine::Vec3;

/// Until the world window layer stands in this tree, this host plays its part for the pages and journeys: it shows one
/// window where the layer places it, asks the window's handlers about a tap inside it in the layer's order, and closes
/// on their answer or on a tap outside. It goes with the world map, when the city comes back.
// TODO(WorldWindowLayer): replace the host by the layer's own, once a window that a page opens there takes its taps
// while the world's menus are shown (the menus' tutorial hook takes the first tap): layer->showTileWindow(tile)
class CityWindowHost : public TouchChainNodeLayer {
public:
    /// Above the world window layer, which the game shows its windows on.
    static constexpr int32_t kPriority = 10001;

    static CityWindowHost* show(MainScene& scene, WorldWindow* window) {
        if (!scene.getWorldMapLayer() || !window) return nullptr;
        scene.removeTouchChainNode(kPriority);
        scene.removeChildByName("CityWindowHost");
        auto* host = new CityWindowHost();
        host->autorelease();
        host->setName("CityWindowHost");
        host->setTouchChainPriority(kPriority);
        host->setContentSize(game::ui::visibleSize());
        host->window_ = window;
        const engine::Size size = game::ui::visibleSize();
        window->setPosition({size.width * 0.5f, size.height * 0.55f});
        host->addChild(window);
        scene.addChild(host, kPriority);
        scene.addTouchChainNode(host);
        host->schedule(&CityWindowHost::followMap);
        return host;
    }

    bool onClick(engine::Touch* touch) override {
        const bool inside = window_->isHit(touch->getLocation());
        if (inside && !window_->onBookmarkClick(touch) && !window_->onCloseClick(touch) && !window_->onClick(touch)) {
            return window_->isClickInWnd(touch);
        }
        if (auto* scene = dynamic_cast<MainScene*>(getParent())) scene->removeTouchChainNode(this);
        removeFromParent();
        return true;
    }

private:
    void followMap(float /*delta*/) {
        auto* scene = dynamic_cast<MainScene*>(getParent());
        if (scene && scene->getSceneMode() == MainScene::kWorldMapMode && scene->getWorldMapLayer()) return;
        if (scene) scene->removeTouchChainNode(this);
        removeFromParent();
    }

    WorldWindow* window_ = nullptr;
};

Vec3 cityHome() {
    const auto village = GameUser::getInstance()->getVillage();
    return village ? Vec3(static_cast<float>(village->getX()), static_cast<float>(village->getY()),
                          static_cast<float>(GameUser::getInstance()->getWorldServerId()))
                   : Vec3();
}

std::shared_ptr<TileData> cityTileAt(Vec3 place) { return WorldDataManager::getInstance()->getTileData(place); }

/// The nearest tile round the player's city whose data passes `wanted`.
std::optional<Vec3> nearestCityTile(const std::function<bool(const TileData&)>& wanted) {
    return nearestTile(cityHome(), wanted);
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

/// The factory's window of the tile, shown as the window layer shows a tapped tile's, under the page's name.
void showTileWindow(MainScene& scene, Vec3 place, const std::string& page) {
    const auto tile = cityTileAt(place);
    if (!tile) return;
    WorldTileWindow* window = WorldTileWindow::getWorldTileWindow(*tile);
    if (window) window->setName(page);
    CityWindowHost::show(scene, window);
}

/// The world map round the player's city; once `ready` holds, `open` shows the page's window.
Screen cityPage(const std::string& page, std::function<bool()> ready, std::function<void(MainScene&)> open) {
    return {page, Game, inCity([ready, open](MainScene& scene) {
                scene.switchToWorldMode({});
                MainScene* shown = &scene;
                whenReady(scene, ready, [shown, open] { open(*shown); });
            })};
}

/// The window of the tile that `find` finds, once the map knows of one.
Screen tilePage(const std::string& page, std::optional<Vec3> (*find)()) {
    return cityPage(
        page, [find] { return find().has_value(); },
        [page, find](MainScene& scene) { showTileWindow(scene, *find(), page); });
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
        [page, then](MainScene& scene) { showTileWindow(scene, *then(), page); });
}

std::optional<Vec3> openAllianceLord() { return lordOfAlliance(true); }

/// A tile of open ground near the player's city that nothing stands on.
std::optional<Vec3> freeTileNearHome() {
    const Vec3 home = cityHome();
    const auto tmx = ConfigManager::getInstance()->getTMXConfig();
    for (int32_t dy = -4; dy <= 4; ++dy) {
        for (int32_t dx = -4; dx <= 4; ++dx) {
            const Vec3 place = home + Vec3(static_cast<float>(dx), static_cast<float>(dy), 0);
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
        [](MainScene& scene) { showTileWindow(scene, *titledLord(), "WorldPlayerCityWithTitleWindow"); });
}

[[maybe_unused]] const bool kWorldCityPages = addPages({
    // The player's own city.
    tilePage("WorldSelfCityWindow", [] { return cityTileAt(cityHome()) ? std::optional(cityHome()) : std::nullopt; }),
    // A neighbour without alliance, in the player's kingdom: every march button is open.
    tilePage("WorldPlayerCityWindow", lordWithoutAlliance),
    // The camp that a lord of another alliance keeps near the city.
    tilePage("WorldPlayerCityWindowCamp", othersCamp),
    // A lord of an open alliance, which the player, without one, may join.
    tilePage("WorldPlayerCityJoinAllianceWindow", openAllianceLord),
    // A lord of an alliance that takes applications.
    tilePage("WorldPlayerCityJoinAllianceWindowApply", [] { return lordOfAlliance(false); }),
    titledPage(),
    // Once the player has joined the camping lord's alliance: the ally's camp, and an ally's city.
    allyPage("WorldFriendCampWindow", othersCamp, allyCamp),
    allyPage("WorldPlayerCityWindowAlly", openAllianceLord, allyCity),
    // The free tile next to the city, as a tap on it opens its window.
    cityPage(
        "WorldEmptyTileWindow", [] { return freeTileNearHome().has_value(); },
        [](MainScene& scene) {
            WorldEmptyTileWindow* window = WorldEmptyTileWindow::create();
            if (!window) return;
            window->setName("WorldEmptyTileWindow");
            window->showWindow(*freeTileNearHome());
            CityWindowHost::show(scene, window);
        }),
    // The scout's confirmation for the neighbour, as the scout button of its window leads there.
    cityPage(
        "WorldScoutWindow", [] { return lordWithoutAlliance().has_value(); },
        [](MainScene& scene) {
            const auto tile = cityTileAt(*lordWithoutAlliance());
            WorldScoutWindow* window = WorldScoutWindow::create();
            if (!window || !tile) return;
            window->setName("WorldScoutWindow");
            window->setDataIndex(tile->getId());
            window->setTile(tile->getId(), tile->getX(), tile->getY(), tile->getServerId());
            CityWindowHost::show(scene, window);
            window->showWindow(*tile);
        }),
});

}  // namespace
}  // namespace test::pages
