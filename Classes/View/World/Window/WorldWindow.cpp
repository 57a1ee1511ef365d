/*
 * Holds the map still under a touched window, keeps it on a moving march, and chooses and builds
 * the window for a tapped tile. The touch handlers and the exit all write one flag of the map
 * layer, which says whether it may scroll. The march helpers form a pair: one raises the map's
 * follow flag, the other drops it and closes the layer's windows. The tile factory first settles
 * the kind by ordered tests, then makes the window, logs it, stores the tile and fills it; adding
 * it to a parent is left to the caller.
 */
#include "Classes/View/World/Window/WorldWindow.h"

#include <string>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/World/Background/WorldMapBackgroundLayer.h"
#include "Classes/View/World/Window/City/WorldFriendCampWindow.h"
#include "Classes/View/World/Window/City/WorldPlayerCityWindow.h"
#include "Classes/View/World/Window/City/WorldSelfCityWindow.h"
#include "Classes/View/World/Window/Resource/NewWorldResourceWindow.h"
#include "Classes/View/World/Window/WorldWindowLayer.h"
#include "Classes/View/World/WorldMapAnimationLayer.h"
#include "Classes/View/World/WorldMapLayer.h"

void WorldWindow::onExit() {
    // A window can be removed while the finger is still down, and its touch end then never
    // arrives. Releasing the map here keeps it from staying locked.
    setSceneTouchMove(true);
    UIWidget::onExit();
}

bool WorldWindow::onTouchBegan(engine::Touch* /*touch*/) {
    setSceneTouchMove(false);
    return true;
}

void WorldWindow::onTouchMoved(engine::Touch* /*touch*/) {}

void WorldWindow::onTouchEnded(engine::Touch* /*touch*/) { setSceneTouchMove(true); }

void WorldWindow::onTouch(engine::TouchPhase phase, engine::Touch* touch) {
    switch (phase) {
        case engine::TouchPhase::Began: onTouchBegan(touch); break;
        case engine::TouchPhase::Moved: onTouchMoved(touch); break;
        // Each phase other than Began and Moved releases the map, so a touch that is broken off
        // does not leave it held.
        default: onTouchEnded(touch); break;
    }
}

void WorldWindow::setSceneTouchMove(bool released) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene || scene->getSceneMode() != MainScene::kWorldMapMode) return;
    // The cast gives null for a missing layer as well as for one of another type; in both cases
    // there is no flag to set.
    if (auto* map = dynamic_cast<WorldMapLayer*>(scene->getWorldMapLayer())) map->setWndFalg(released);
}

void WorldWindow::followMarch(const std::string& globalId) {
    WorldMapLayer* map = WorldWindowLayer::getMapLayer();
    WorldMapBackgroundLayer* background = map ? map->getBackgroundLayer() : nullptr;
    WorldMapAnimationLayer* marches = background ? background->getAnimationLayer() : nullptr;
    ArmatureWidget* soldier = marches ? marches->getMarchSoldier(globalId) : nullptr;
    // A missing link anywhere in the chain from map to figure ends up here, and neither the follow
    // flag nor the map's position changes. Past this line the background is known to exist.
    if (!soldier) return;
    background->setMarchFollowFlag(true);
    background->centerMoveTo(soldier->getPosition(), GameUser::getInstance()->getWorldServerId(), false);
}

void WorldWindow::endMarchWindow() {
    // The frames stop first, because hideAllWindows may remove this very window. Nothing after
    // that call may use its members.
    unscheduleUpdate();
    stopAllActions();
    WorldMapLayer* map = WorldWindowLayer::getMapLayer();
    if (WorldMapBackgroundLayer* background = map ? map->getBackgroundLayer() : nullptr) {
        background->setMarchFollowFlag(false);
    }
    if (WorldWindowLayer* layer = WorldController::getInstance()->getWorldWindowLayer()) layer->hideAllWindows();
}

void WorldWindow::setTile(int64_t tileId, int32_t x, int32_t y, int32_t serverId) {
    tileId_ = tileId;
    x_ = x;
    y_ = y;
    serverId_ = serverId;
}

int32_t kingdomNumberShown(int32_t serverId) {
    const auto row = BattleServerConfig::getBattleServerConfig(serverId);
    return row ? row->getShowServerId() : serverId;
}

namespace {

/// A tile's window: how it is made, and the event that its making logs.
struct TileWindowKind {
    WorldTileWindow* (*create)() = nullptr;
    const char* event = "";
};

/// Which window the tile gets, in the order of the tests; none for a monster, and for the player's own tiles and the
/// tiles that are neither cities nor camps.
TileWindowKind tileWindowKind(TileData& tile) {
    WorldController* world = WorldController::getInstance();
    if (tile.isMonster()) return {};
    // Stands before the ownership tests, so the player's own resource tile gets this window too.
    if (tile.isResource() || tile.isMonsterResource()) {
        return {[]() -> WorldTileWindow* { return NewWorldResourceWindow::create(); }, "worldResourceWindow_show"};
    }
    if (tile.isSelf() && (tile.isCity() || tile.isCamp())) {
        return {[]() -> WorldTileWindow* { return WorldSelfCityWindow::create(); }, "worldSelfCityWindow_show"};
    }
    // From here on the tile is a city or camp of somebody else, and the tests below rely on that.
    if (tile.isSelf() || !(tile.isCity() || tile.isCamp())) return {};
    if (world->isCrossKing(tile) && tile.isCity()) {
        return {[]() -> WorldTileWindow* { return WorldPlayerCityWithTitleWindow::create(); },
                "worldPlayerCityWithTitleWindow_show"};
    }
    // Tested before the friend's camp, so a camp that passes both tests gets the join window.
    if (world->canRecruitOrJoin(tile)) {
        return {[]() -> WorldTileWindow* { return WorldPlayerCityJoinAllianceWindow::create(); },
                "worldPlayerCityJoinAllianceWindow_show"};
    }
    if (tile.isFriend() && tile.isCamp()) {
        return {[]() -> WorldTileWindow* { return WorldFriendCampWindow::create(); }, "worldFriendCampWindow_show"};
    }
    return {[]() -> WorldTileWindow* { return WorldPlayerCityWindow::create(); }, "worldPlayerCityWindow_show"};
}

}  // namespace

WorldTileWindow* WorldTileWindow::getWorldTileWindow(TileData& tile) {
    const TileWindowKind kind = tileWindowKind(tile);
    // The empty event text marks a tile without a window; the default TileWindowKind carries it.
    if (!*kind.event) return nullptr;
    WorldTileWindow* window = kind.create ? kind.create() : nullptr;
    // Logged before the null test, so the event is sent even when the window could not be made.
    VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"}, {"1", "WorldTileWindow"}, {"2", kind.event}});
    if (!window) return nullptr;
    window->setDataIndex(tile.getId());
    // The tile's position is stored before showWindow runs, so the filling code can already read
    // it. The window layer later uses it to open the bookmark window.
    window->setTile(tile.getId(), tile.getX(), tile.getY(), tile.getServerId());
    window->showWindow(tile);
    return window;
}
