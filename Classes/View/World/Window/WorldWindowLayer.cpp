/*
 * Decides what a tap on the world map opens, places the small windows over the map, routes touches
 * to them and closes them. At most one ordinary window is meant to stand at a time: openers clear
 * the layer first, and the window is later found by its tag, while the bookmark window is held by
 * pointer. A reinforcement window has to wait for its tile, so the target's id is kept from the
 * request until the matching answer or an error. The battle server helpers sell the gate item and
 * then start the city's move.
 */
#include "Classes/View/World/Window/WorldWindowLayer.h"

#include "Classes/View/World/Bookmark/WorldBookmarkWindow.h"
#include "Classes/View/World/KingdomCity/WorldKingdomCityWindow.h"
#include "Classes/View/World/MoveCity/WorldMoveCityLayer.h"
#include "Classes/View/World/Window/City/WorldEmptyTileWindow.h"
#include "Classes/View/World/Window/City/WorldScoutWindow.h"

#include <algorithm>
#include <string>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/World/Background/WorldMapBackgroundLayer.h"
#include "Classes/View/World/Window/WorldPlayerMarchWindow.h"
#include "Classes/View/World/Window/WorldReinforceWindow.h"
#include "Classes/View/World/Window/WorldSelfMarchWindow.h"
#include "Classes/View/World/WorldMapLayer.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Scene/Layer.h"

namespace {

// Exists for its initialiser alone, which registers this class with the scene's layer factory at
// program start.
[[maybe_unused]] const bool kWorldWindowLayerRegistered = SceneLayerFactory<SceneWorldWindows>::use<WorldWindowLayer>();

/// What the layer's own wait announces once it has ended without the tile.
constexpr char kReinforceWaitEnded[] = "world_window_reinforce_wait_ended";
constexpr char kReinforceWaitTimedOut[] = "world_window_reinforce_wait_timed_out";

/// Where a tile window stands, as shares of the screen, and where a march window moves after that.
constexpr engine::Vec2 kWindowPlace{0.5f, 0.55f};
constexpr engine::Vec2 kMarchWindowPlace{0.5f, 0.3f};
/// The own marches that are shown as another lord's: those of the own rallies' members on their way.
constexpr int32_t kOwnMarchesShownAsOthers[] = {36, 71};
/// The tile type that never shows a window.
constexpr int32_t kPlainTileType = 1;
/// The kingdom city's tile, which a tap anywhere on its sprite opens.
constexpr engine::Vec2 kWorldKingdomCityTile{256, 512};

void alert(const std::string& text) {
    WindowController::getInstance()->showAlertWindow("W10000", text, nullptr, {.buttonText = "B100033"});
}

WorldMapBackgroundLayer* mapBackground() {
    WorldMapLayer* map = WorldWindowLayer::getMapLayer();
    return map ? map->getBackgroundLayer() : nullptr;
}

void clearMarchFollow() {
    if (WorldMapBackgroundLayer* background = mapBackground()) background->setMarchFollowFlag(false);
}

// Floors instead of just casting: -0.5 becomes -1, while a cast would give 0 and take a point just
// outside the edge for the first tile.
int32_t floorInt(float value) { return static_cast<int32_t>(std::floor(value)); }

/// The gate item of the battle server that the shown map belongs to: its id and count, both 0 without one.
std::pair<int32_t, int32_t> gateItem() {
    WorldDataManager* world = WorldDataManager::getInstance();
    const auto server = world->getBattleServerDataByServerId(world->currentMapServerId);
    const std::vector<std::string> parts =
        server ? string_split(server->getGateItem(), ";") : std::vector<std::string>();
    // The text has the form id;count, so "7;2" gives {7, 2}. Anything that does not split into
    // exactly two parts counts as no gate item.
    if (parts.size() != 2) return {0, 0};
    return {string_to_long(parts[0]), string_to_long(parts[1])};
}

/// Whether the stronghold's level lies within the battle server's limits; alerts the bound it misses.
bool strongholdFitsBattleServer() {
    WorldDataManager* world = WorldDataManager::getInstance();
    const auto server = world->getBattleServerDataByServerId(world->currentMapServerId);
    // A server without battle server data sets no limits.
    if (!server) return true;
    const int32_t level = BuildingController::getInstance()->getStrongholdLevel();
    // Both bounds are inclusive: with limits 10 and 20, levels 10 and 20 pass, 9 and 21 are
    // refused.
    if (level < server->getLevelSh()) {
        alert(ui_get_string_with_arg_1("W40055", std::to_string(server->getLevelSh())));
        return false;
    }
    if (level > server->getLevelShMax()) {
        alert(ui_get_string_with_arg_1("W40063", std::to_string(server->getLevelShMax())));
        return false;
    }
    return true;
}

}  // namespace

bool needsBattleServerGate() {
    WorldDataManager* world = WorldDataManager::getInstance();
    const int32_t server = world->currentMapServerId;
    // A kingdom whose record has not come asks for no gate: the ordinary ways take the tap.
    const auto record = world->getWorldServerData(server);
    // The gate is asked for only on a battle server that is not the player's own world server, and
    // only while its record shows a ticket of 0.
    return server > 0 && BattleServerConfig::getBattleServerConfig(server) &&
           server != GameUser::getInstance()->getWorldServerId() && record && record->getBattleServerTicket() == 0;
}

// Runs in a fixed order: level limits if asked for, gate item, purchase window, then the shield
// check if asked for, then the move. Each step that fails ends the whole attempt.
void enterBattleServer(engine::Vec3 position, bool checkLevels, bool checkShield) {
    if (checkLevels && !strongholdFitsBattleServer()) return;
    const auto [gateId, count] = gateItem();
    const int32_t itemId = gateId;
    // A battle server without a gate item sells nothing.
    if (itemId == 0) return;
    ItemController::getInstance()->showBuyItemConfigWnd(
        itemId,
        [position, itemId, checkShield] {
            const auto held = GameUser::getInstance()->getItem(itemId);
            const auto item = ItemConfig::getItemConfig(itemId);
            // The held count is read inside the callback, not before the window opens, so it is
            // current at that moment. With none in hand the coins must cover the item's price,
            // taken as 0 when the item has no config.
            if ((!held || held->getCount() < 1) && !hasEnoughCoins(item ? item->getPrice() : 0)) return;
            const auto move = [position, itemId] {
                engine::Scheduler::getInstance()->runOnMainThread(
                    [position, itemId] { WorldController::getInstance()->confirmMoveCity(itemId, position, 0); });
            };
            // The move is handed to the shield check as its callback, so on this path it happens
            // only if the check calls it.
            if (checkShield) {
                WorldController::getInstance()->checkSelfMagicShield(engine::call(move), true);
            } else {
                move();
            }
        },
        count, "");
}

// Set-up

WorldWindowLayer* WorldWindowLayer::create() { return createScreen<WorldWindowLayer>(); }

WorldWindowLayer::~WorldWindowLayer() {
    // A newer layer may already have registered itself when this one is destroyed; clearing the
    // pointer without the test would unhook that one.
    if (WorldController::getInstance()->getWorldWindowLayer() == this) {
        WorldController::getInstance()->setWindowLayer(nullptr);
    }
}

bool WorldWindowLayer::init() {
    if (!Layer::init()) return false;
    clickFlag_ = 1;
    maskLayer_ = game::ui::addMask(this, visibleSize_);
    maskLayer_->setVisible(false);
    for (const auto& [id, step] : NewTutorialConfig::getNewTutorialConfigs()) {
        if (step && step->isWorldLimit()) guideStepIds_.push_back(id);
    }
    WorldController::getInstance()->setWindowLayer(this);
    observe(this, note::kUiMarchOk, &WorldWindowLayer::onMarchStarted);
    observe(this, note::kWorldMapTilesUpdate, &WorldWindowLayer::showReinforceWindowOnUpdated);
    // These two names are posted by the wait that showReinforceWindow starts, which is how its
    // failure gets back to this layer.
    observe(this, kReinforceWaitEnded, &WorldWindowLayer::onReinforceWaitEnded);
    observe(this, kReinforceWaitTimedOut, &WorldWindowLayer::onReinforceWaitTimedOut);
    return true;
}

// Null without a main scene or when its map layer is of another type, so callers have to test the
// result.
WorldMapLayer* WorldWindowLayer::getMapLayer() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    return scene ? dynamic_cast<WorldMapLayer*>(scene->getWorldMapLayer()) : nullptr;
}

// The tap on the map

void WorldWindowLayer::initWindow(const std::shared_ptr<TileData>& tile, engine::Vec3 position) {
    clickFlag_ = 1;
    const int32_t server = floorInt(position.z);
    auto* plane = WorldCrossServerController::getInstance();
    WorldController* world = WorldController::getInstance();
    // The position's z is the server's id. A tap on a boundary line or on a server that the plane
    // does not hold is dropped silently; only a closed server is explained by an alert.
    if (TileData::TileInBoundryLine(position) || !plane->hasServer(server)) return;
    if (TileData::TileInOtherServer(position) && plane->isServerClosed(server)) {
        alert("W60041");
        return;
    }
    // Inside the city's zone nothing else opens. A tap on the sprite is redirected to the city's
    // fixed tile and keeps its server in z; a tap beside the sprite does nothing.
    if (world->isInKingdomCityZone(position)) {
        if (world->isInKingdomCitySpriteZone(position)) {
            world->showKingdomCityWindow({kWorldKingdomCityTile.x, kWorldKingdomCityTile.y, position.z});
        }
        return;
    }
    const bool standing = tile && !tile->isEmptyTile();
    // Tested before the forbidden zone, so that monsters and their resources near the boss still
    // open. Other tiles fall through to the tests below. A negative result means that the position
    // lies in no boss zone.
    if (world->isInKingdomBossZone(position) >= 0 && standing) {
        if (tile->isMonster() || tile->isNewLordQuestType()) {
            CommonPopupLayer::showMonster(tile);
            return;
        }
        if (tile->isMonsterResource()) {
            showTileWindow(*tile);
            return;
        }
    }
    // A wonder tile is exempt from the forbidden zone; a tap on other ground there ends here.
    if (!(tile && tile->getType() == TileData::kWonder) && world->isInForbiddenZone(position)) return;
    if (standing) {
        if (tile->getType() == kPlainTileType) return;
        if (tile->isMonster() || tile->isNewLordQuestType()) {
            CommonPopupLayer::showMonster(tile);
        } else {
            showTileWindow(*tile);
        }
        return;
    }
    // Only empty ground gets this far, because each standing tile has returned above.
    if (!plane->canShowEmptyWindow(position)) {
        alert("W40000");
        return;
    }
    // Comes before the gate test, since the war zone window asks for the gate itself when the
    // player moves the city.
    if (world->isInWarZone(std::floor(position.x), std::floor(position.y), server)) {
        world->showWarZoneWindow(position);
        return;
    }
    if (!needsBattleServerGate()) {
        showEmptyWindow(position);
        return;
    }
    // Here the level limits are checked and the shield is not, the reverse of the war zone
    // window's call.
    enterBattleServer(position, true, false);
}

// Opening windows

void WorldWindowLayer::showTileWindow(TileData& tile) {
    hideAllWindows();
    // A wonder's window goes to the WindowController and not into this layer, so hideAllWindows
    // and the tag lookup do not reach it.
    if (tile.getType() == TileData::kWonder) {
        WorldDataManager::getInstance()->setOriginalTileType(MarchQueue::getMarchType(tile));
        // A window that could not be made shows nothing.
        if (auto* window = WorldKingdomCityWindow::create()) {
            window->setTileId(TileData::generateId(tile.getVec3()));
            window->setVec3(tile.getVec3());
            window->setMaskOpacity(0);
            window->updateInfo(floorInt(tile.getVec3().z));
            WindowController::getInstance()->showWindow(window);
        }
        return;
    }
    // The factory returns a window that is already filled. For a tile that gets none, the earlier
    // windows have been closed all the same.
    if (WorldTileWindow* window = WorldTileWindow::getWorldTileWindow(tile)) {
        addChild(window);
        showWindow(window);
    }
}

void WorldWindowLayer::showCityWindow(TileData& tile) {
    if (tile.isKingdomCity()) {
        WorldController::getInstance()->showKingdomCityWindow(tile.getVec3());
        return;
    }
    showTileWindow(tile);
}

void WorldWindowLayer::showEmptyWindow(engine::Vec3 position) {
    hideAllWindows();
    if (auto* window = WorldEmptyTileWindow::create()) {
        addChild(window);
        showWindow(window);
        window->showWindow(position);
    }
}

void WorldWindowLayer::placeWindow(engine::Node* window) {
    showInChain();
    const engine::Size visible = visibleSize_;
    // On a screen of 1000 by 2000 this is the point (500, 1100), which is then converted into the
    // layer's own coordinates.
    const engine::Vec2 place{visible.width * kWindowPlace.x, visible.height * kWindowPlace.y};
    window->setAnchorPoint({0.5f, 0.5f});
    window->setPosition(convertToNodeSpaceAR(place));
    // Undoes the layer's scale so that the window keeps its size: at a layer scale of 0.5 the
    // window gets 2. A scale of 0 falls back to 1 to avoid the division.
    window->setScale(getScale() != 0 ? 1 / getScale() : 1);
    window->setLocalZOrder(kWindowZOrder);
    window->setVisible(true);
    // shownWindow, hideAllWindows and hasWindow find the window by this tag alone; without it the
    // window could not be closed from here.
    window->setTag(kWindowTag);
}

void WorldWindowLayer::showWindow(WorldWindow* window) {
    if (window) placeWindow(window);
}

void WorldWindowLayer::showMarchWindow(MarchQueue& march) {
    if (!march.isBusy()) return;
    hideAllWindows();
    // The type is compared only for the player's own marches; those of other players take the
    // first half of the test.
    const bool shownAsOthers = !march.isSelf() || std::ranges::find(kOwnMarchesShownAsOthers, march.getMarchType()) !=
                                                      std::end(kOwnMarchesShownAsOthers);
    WorldWindow* window = nullptr;
    if (shownAsOthers) {
        if (auto* other = WorldPlayerMarchWindow::create()) {
            other->showWindow(march);
            window = other;
        }
    } else if (auto* own = WorldSelfMarchWindow::create()) {
        own->showWindow(march);
        window = own;
    }
    if (!window) return;
    addChild(window);
    showWindow(window);
    // Has to follow showWindow, which puts the window at the common place first. On a screen of
    // 1000 by 2000 it moves down to (500, 600).
    window->setPosition({visibleSize_.width * kMarchWindowPlace.x, visibleSize_.height * kMarchWindowPlace.y});
}

bool WorldWindowLayer::showMarchWindow(int32_t queueId) {
    const auto march = GameUser::getInstance()->getMarchQueue(queueId);
    // False tells the caller that there is no busy march to show. True means that one was found,
    // even if its window could not be made.
    if (!march || !march->isBusy()) return false;
    showMarchWindow(*march);
    return true;
}

bool WorldWindowLayer::showMarchWindow(const std::string& globalId) {
    // Looks the march up among those on the map, while the overload with a queue id searches the
    // player's own queues.
    const auto march = WorldDataManager::getInstance()->getMapMarchData(globalId);
    if (!march || !march->isBusy()) return false;
    showMarchWindow(*march);
    return true;
}

template <class Window>
void WorldWindowLayer::showTileWindow(int64_t tileId) {
    hideAllWindows();
    // The open windows are closed before the lookup, so an unknown tile leaves the layer empty.
    const auto tile = WorldDataManager::getInstance()->getTileData(tileId);
    Window* window = tile ? Window::create() : nullptr;
    if (!window) return;
    addChild(window);
    showWindow(window);
    window->showWindow(*tile);
}

void WorldWindowLayer::showScoutWindow(int64_t tileId) { showTileWindow<WorldScoutWindow>(tileId); }

// The target's id doubles as the wait's state: 0 means that no answer is awaited.
void WorldWindowLayer::showReinforceWindow(int64_t tileId) {
    // A newer target takes the place of one still on its way: its mark goes, and the new wait starts afresh.
    reinforceTileId_ = tileId;
    RequestingSprite::removeRequestingSprite(this, maskLayer_);
    setVisible(true);
    showBusy(this,
             {.reply = note::kWorldMapTilesUpdate,
              .errorRelay = kReinforceWaitEnded,
              .timeoutRelay = kReinforceWaitTimedOut,
              .targetKey = "cross_map_points",
              .target = std::to_string(tileId)},
             maskLayer_);
    // Sent last, once the target and the busy mark are in place, so even an immediate answer finds
    // both.
    WorldManager::getInstance()->doGetMapTiles({TileData::getTileById(tileId)});
}

// Other requests for single tiles are answered with the same notification: only the answer that holds the target
// ends the mark and opens its window, also when it comes after the wait.
void WorldWindowLayer::showReinforceWindowOnUpdated(engine::Payload payload) {
    // Also stops a repeated answer for the same tile, because the first match resets the id.
    if (reinforceTileId_ == 0) return;
    const ValueMap& params = paramsOf(payload);
    const auto points = params.find("cross_map_points");
    if (points == params.end() || !points->second.isVector()) return;
    const ValueVector& ids = points->second.asValueVector();
    const int64_t tileId = reinforceTileId_;
    // The ids are compared as 64-bit values, the width of a tile id. Without the target among them
    // the wait goes on.
    if (std::ranges::none_of(ids, [tileId](const Value& id) { return id.asLongLong() == tileId; })) return;
    // Reset before the window opens, which is why the id was copied to a local first.
    reinforceTileId_ = 0;
    showTileWindow<WorldReinforceWindow>(tileId);
}

void WorldWindowLayer::onReinforceWaitEnded(engine::Payload payload) {
    // After an error the target is forgotten, so a late answer opens nothing. The time-out handler
    // leaves it set.
    reinforceTileId_ = 0;
    onReinforceWaitTimedOut(payload);
}

// A slow answer still opens the window when it comes; only the mark and the layer's touches go now.
void WorldWindowLayer::onReinforceWaitTimedOut(engine::Payload) {
    // If the player has opened another window during the wait, that window stays, because
    // hideAllWindows would close it along with the mark.
    if (!shownWindow() && !hasBookmarkWindow()) hideAllWindows();
}

void WorldWindowLayer::showMoveCityWindow(engine::Vec3 position, int32_t /*itemId*/) {
    hideAllWindows();
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    if (WorldMoveCityLayer* layer = scene->getWorldMoveCityLayer()) {
        // The move layer receives the target before it is shown. The position is floored because
        // it may lie within a tile, and z is again the server.
        layer->updateBoostLayer(floorInt(position.x), floorInt(position.y), floorInt(position.z), "301500", false);
    }
    scene->showWorldMoveCityLayer();
}

void WorldWindowLayer::showSelfMarchAvatarSelectWindow(MarchQueue& march, const std::vector<int32_t>& avatarIds) {
    hideAllWindows();
    auto* window = WorldSelfMarchAvatarSelectWindow::create();
    if (!window) return;
    addChild(window);
    // The window is filled before placeWindow sets its anchor and position.
    window->showAvatarSelectWindow(march, avatarIds);
    showWindow(window);
}

void WorldWindowLayer::showBookmarkWindow(engine::Vec3 position) {
    hideAllWindows();
    auto* window = WorldBookmarkWindow::create();
    if (!window) return;
    bookmarkWindow_ = window;
    addChild(window);
    placeWindow(window);
    // placeWindow has just given it the ordinary window's tag. Replacing that keeps shownWindow
    // and hideAllWindows from treating the bookmark window as an ordinary one.
    window->setTag(kBookmarkWindowTag);
    window->showWindow(position);
}

// Closing

void WorldWindowLayer::hideAllWindows() {
    // Removal may destroy the window, so code running inside one of its handlers must not use it
    // after this call.
    if (engine::Node* window = getChildByTag(kWindowTag)) window->removeFromParent(true);
    if (bookmarkWindow_) {
        bookmarkWindow_->removeFromParent(true);
        // The pointer would otherwise outlive the removed window, and hasBookmarkWindow reads
        // through it.
        bookmarkWindow_ = nullptr;
    }
    hideInChain();
    clearMarchFollow();
}

WorldWindow* WorldWindowLayer::shownWindow() const { return dynamic_cast<WorldWindow*>(getChildByTag(kWindowTag)); }

bool WorldWindowLayer::hasBookmarkWindow() { return bookmarkWindow_ && bookmarkWindow_->isVisible(); }

// Answers for the bookmark window alone; hasWindow also takes the ordinary windows into account.
bool WorldWindowLayer::isWindowShowing() { return hasBookmarkWindow(); }

bool WorldWindowLayer::closeOnBackKey() {
    const engine::Node* window = getChildByTag(kWindowTag);
    // False leaves the back key to others when nothing visible is open here.
    if (!hasBookmarkWindow() && !(window && window->isVisible())) return false;
    hideAllWindows();
    return true;
}

bool WorldWindowLayer::hasWindow() {
    if (hasBookmarkWindow()) return true;
    engine::Node* window = getChildByTag(kWindowTag);
    // The march windows do not count, so a caller sees the layer as free while a march is being
    // followed.
    if (!window || dynamic_cast<WorldSelfMarchWindow*>(window) || dynamic_cast<WorldPlayerMarchWindow*>(window)) {
        return false;
    }
    return window->isVisible();
}

// Touches

bool WorldWindowLayer::isOnWindow(const engine::Touches& touches) const {
    WorldWindow* window = shownWindow();
    // Touches of more than one finger are not passed to the window; they go on to the base class
    // only.
    return window && touches.size() == 1 && window->isVisible();
}

bool WorldWindowLayer::touchesBegan(const engine::Touches& touches, engine::Event* event) {
    if (isOnWindow(touches)) {
        WorldWindow* window = shownWindow();
        engine::Touch* touch = touches[0];
        touchBegan_ = touch->getLocation();
        // A finger set down outside closes the window at once, and the touch ends here without
        // reaching the base class.
        if (!ui_get_rect(window).contains(window->convertTouchToNodeSpaceAR(touch))) {
            hideAllWindows();
            return true;
        }
        // This holds the map still, and onTouchEnded in touchesEnded lets it go again.
        window->onTouchBegan(touch);
    }
    return TouchChainNodeLayer::touchesBegan(touches, event);
}

bool WorldWindowLayer::touchesEnded(const engine::Touches& touches, engine::Event* event) {
    if (isOnWindow(touches)) {
        // The window's own touch never counts as a drag of the layer.
        touchBegan_ = touches[0]->getLocation();
        shownWindow()->onTouchEnded(touches[0]);
    }
    return TouchChainNodeLayer::touchesEnded(touches, event);
}

bool WorldWindowLayer::isOnShownWindow(engine::Touch* touch) {
    // The bookmark window decides alone while it is shown; an ordinary window is not asked.
    if (hasBookmarkWindow()) return ui_is_clicked(bookmarkWindow_, touch);
    WorldWindow* window = shownWindow();
    return window && window->isVisible() && ui_is_clicked(window, touch);
}

// True claims the tap, false passes it on. The order matters: map at rest, bookmark window, tap
// outside, then the window's own handlers from bookmark to close to action.
bool WorldWindowLayer::onClick(engine::Touch* touch) {
    WorldMapBackgroundLayer* background = mapBackground();
    if (!background) return false;
    // While the map still moves or zooms a tap does nothing here; one on a window is the window's all the same, and
    // never reaches the menus that the window covers.
    if (background->isMoving() || background->isScaling()) return isOnShownWindow(touch);
    if (hasBookmarkWindow()) {
        // While the bookmark window is open it claims each tap, also one beside it. Its close
        // button and a completed action end it the same way and log the same event.
        const bool done = ui_child_button_is_clicked(bookmarkWindow_, "Button_close", touch) ||
                          static_cast<WorldBookmarkWindow*>(bookmarkWindow_)->onClick(touch);
        if (done) {
            logClick("bookmarkWindowCloseBtn_click");
            hideAllWindows();
        }
        return true;
    }
    WorldWindow* window = shownWindow();
    if (!window || !window->isVisible()) return false;
    // A tap outside only closes the window; claiming it keeps the same tap from also opening
    // something on the map below.
    if (!ui_is_clicked(window, touch)) {
        hideAllWindows();
        return true;
    }
    if (window->onBookmarkClick(touch)) {
        // The position is read into the argument first, because showBookmarkWindow removes this
        // window before it makes the new one.
        showBookmarkWindow({static_cast<float>(window->getX()), static_cast<float>(window->getY()),
                            static_cast<float>(window->getServerId())});
        return true;
    }
    if (window->onCloseClick(touch)) {
        hideAllWindows();
        return true;
    }
    // True closes whatever the layer shows at that moment, including a window that the handler has
    // just opened in it. After false the window is used once more below, so a handler that removes
    // its own window must not answer false.
    if (window->onClick(touch)) {
        clearMarchFollow();
        hideAllWindows();
        return true;
    }
    return window->isClickInWnd(touch);
}

// A march just sent

void WorldWindowLayer::onMarchStarted(engine::Payload) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    // Outside world mode, or before the player has a village, a sent march opens nothing.
    if (!scene || scene->getSceneMode() != MainScene::kWorldMapMode || !GameUser::getInstance()->getVillage()) return;
    const int64_t now = server_timestamp();
    WorldController* world = WorldController::getInstance();
    std::shared_ptr<MarchQueue> latest;
    // The notification's payload is not read; the new march is found as the one with the latest
    // start among those that are busy, not yet ended, departing and allowed a window.
    for (const auto& [id, march] : GameUser::getInstance()->getMarchQueues()) {
        if (!march || !march->isBusy() || march->getEndTime() <= now || !world->isDepaturing(*march) ||
            !world->canShowWindow(*march)) {
            continue;
        }
        // Of equal start times the first found stays: with starts 100, 160 and 160 the second
        // march is shown.
        if (!latest || march->getStartTime() > latest->getStartTime()) latest = march;
    }
    // When none qualifies, the windows already open are left as they are.
    if (latest) showMarchWindow(*latest);
}
