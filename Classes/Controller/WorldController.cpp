/*
 * Connects the world map with its popups, marches and travel. Notifications registered in init
 * lead to server requests or saved settings, while the show methods check their conditions and
 * then hand a tile or march to a window layer. Tiles are passed around by id and looked up in the
 * cache at the moment of use, so a tile that is no longer cached usually means that nothing opens.
 * Positions are three-part vectors of x, y and kingdom; distances and march progress are worked
 * out on one plane shared by all kingdoms. The march predicates decide which actions and windows a
 * march gets.
 */
#include "Classes/Controller/WorldController.h"

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/Effect/CityBuffDesc.h"
#include "Classes/Config/Hero/HeroConfig.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Config/World/WorldCityConfig.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/AllianceController.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldControllerSupport.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Item/Boost/BoostLayer.h"
#include "Classes/View/Item/Purchase/ItemPurchaseLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/World/Background/WorldMapBackgroundLayer.h"
#include "Classes/View/World/MapViewArea.h"
#include "Classes/View/World/Window/WorldWindowLayer.h"
#include "Classes/View/World/WorldMapAnimationLayer.h"
#include "Classes/View/World/WorldMapLayer.h"
#include "Engine/Scene/DrawNode.h"
#include "Engine/Widgets/Text.h"

using namespace world_support;

namespace {

// The tag by which underline finds its own line among the text's children.
constexpr int32_t kUnderlineTag = 7777;
constexpr int32_t kResourceHelpType = 22;
constexpr int32_t kHeroReleaseType = 14;
constexpr int32_t kJoinFromWorldTile = 6;

/// Resource kinds of the tile types that carry resources; any other type counts as kind 1.
int32_t resourceKindOfTileType(int32_t type) {
    // Types 8 and 9 do not follow the order of the others: 9 is kind 5 and 8 is kind 6.
    switch (type) {
        case 4: return 1;
        case 5: return 2;
        case 6: return 3;
        case 7: return 4;
        case 9: return 5;
        case 8: return 6;
        default: return 1;
    }
}

// The player's city with the kingdom as third part. It reads the village without a check, so
// callers must make sure that there is one.
engine::Vec3 cityPosition() {
    const auto village = GameUser::getInstance()->getVillage();
    return {static_cast<double>(village->getX()), static_cast<double>(village->getY()),
            static_cast<double>(GameUser::getInstance()->getWorldServerId())};
}

/// The underline of a coordinate link: one white line along the rendered text, kept as a single child.
void underline(engine::Text& text, bool rightAligned) {
    auto* line = text.getChildByTag<engine::DrawNode>(kUnderlineTag);
    if (!line) {
        line = engine::DrawNode::create();
        line->setLineWidth(2.0F);
        line->setTag(kUnderlineTag);
        text.addChild(line);
    }
    // The text may have changed its length since the last call, so the old line is wiped before
    // drawing.
    line->clear();
    const float width = text.getContentSize().width;
    const float rendered = text.getRenderedSize().width;
    if (rightAligned) {
        // With a box 200 wide and text 120 wide, the line runs from 80 to 200; aligned left it
        // runs from 0 to 120.
        line->drawLine({width - rendered, 0}, {width, 0}, engine::colors::kWhite);
    } else {
        line->drawLine({0, 0}, {rendered, 0}, engine::colors::kWhite);
    }
}

}  // namespace

WorldController::~WorldController() = default;

// Reconnecting and retrying share one handler, because both call for the world data to be loaded
// afresh.
void WorldController::init() {
    observe(this, note::kUiWorldReinforceEvent, &WorldController::onUIWorldReinforceEvent);
    observe(this, note::kAppDidEnterMainScene, &WorldController::onAppDidEnterMainScene);
    observe(this, note::kUiWorldNeverShowGatherGoldTip, &WorldController::onNeverShowGatherGoldTip);
    observe(this, note::kUiWorldNeverShowGatherTrophyTip, &WorldController::onNeverShowGatherTrophyTip);
    observe(this, note::kWorldMoveCityOk, &WorldController::onSelfMoveCityUpdated);
    observe(this, note::kAppDidAutoReconnect, &WorldController::onAppDidAutoRetry);
    observe(this, note::kAppDidAutoRetry, &WorldController::onAppDidAutoRetry);
    observe(this, "ui_newbie_move_city_event", &WorldController::onNewbieMoveCity);
    observe(this, "ui_epic_move_city_event", &WorldController::onEpicMoveCity);
}

void WorldController::onUIWorldReinforceEvent(engine::Payload payload) {
    const auto* params = payload.as<ValueMap>();
    if (!params) return;
    // A tile id takes precedence when both ids are present; with neither, nothing happens.
    if (containsKey(*params, "tile_id")) {
        reinforce(try_get_longlong_value(*params, "tile_id"));
    } else if (containsKey(*params, "war_id")) {
        defendAllianceWar(try_get_int_value(*params, "war_id"));
    }
}

void WorldController::onAppDidEnterMainScene(engine::Payload /*payload*/) {
    WorldManager::getInstance()->doGetUserMapFavorite();
}

void WorldController::onNeverShowGatherGoldTip(engine::Payload /*payload*/) {
    LocalDataManager::getInstance()->setUserShouldShowGatherGoldTips(false);
}

void WorldController::onNeverShowGatherTrophyTip(engine::Payload /*payload*/) {
    LocalDataManager::getInstance()->setUserShouldShowGatherTrophyTips(false);
}

void WorldController::onAppDidAutoRetry(engine::Payload /*payload*/) {
    auto* world = WorldManager::getInstance();
    const int32_t kingdom = GameUser::getInstance()->getWorldServerId();
    // The cache is emptied before the requests go out, so that their replies fill a clean one.
    WorldDataManager::getInstance()->resetAllData();
    world->doGetServerList();
    world->doGetBattleServerList(kingdom);
    world->doGetKingdomInfo(kingdom);
    // The map around the city needs the village that cityPosition reads, so this request waits for
    // a later occasion when there is none.
    if (GameUser::getInstance()->getVillage()) world->doGetMapData(cityPosition());
}

// True when a march may go to the target. A target in another server or too far away raises an
// alert; a missing village gives false silently.
bool WorldController::checkMarchDistance(engine::Vec3 target) {
    if (TileData::TileInOtherServer(target)) {
        alert("W40010");
        return false;
    }
    const ValueMap factors = marchDistanceOf(floorInt(target.z));
    // A kingdom without distance factors sets no limit.
    if (factors.empty()) return true;
    if (!GameUser::getInstance()->getVillage()) return false;
    const double k3 = try_get_double_value(factors, "k3");
    const double k4 = try_get_double_value(factors, "k4");
    auto* plane = WorldCrossServerController::getInstance();
    // Both ends are converted to the shared plane first, since x and y alone do not tell how far
    // apart two kingdoms are.
    const float distance = plane->getAllServerTile(cityPosition()).distance(plane->getAllServerTile(target));
    // The limit is k3 times the root of k4. With k3 = 10 and k4 = 9 it is 30: a distance of 30
    // still passes, 30.5 does not.
    if (k3 * std::sqrt(k4) < distance) {
        alert("W40010");
        return false;
    }
    return true;
}

// Runs the callback at once when no shield is active; otherwise it goes to a confirmation, and
// runs only if the player agrees. Without the shield's configuration neither happens.
void WorldController::checkSelfMagicShield(engine::CallAction* callback, bool intoWarZone) {
    if (!callback) return;
    const auto shield = CityBuffDesc::getCityBuffDesc(CityBuffDesc::kMagicShield);
    if (!shield) return;
    const int64_t now = server_timestamp();
    const auto& statuses = shield->getStatusIds();
    for (const auto& [id, buff] : EffectDataManager::getInstance()->getCityBuffDatas()) {
        // A buff counts from a start time above zero until just before its end; at the end time
        // itself it is over.
        if (!buff || buff->getStartTime() <= 0 || now >= buff->getEndTime()) continue;
        if (std::find(statuses.begin(), statuses.end(), buff->getType()) == statuses.end()) continue;
        WindowController::getInstance()->showConfirmWindow(intoWarZone ? "A10000" : "A10005",
                                                           intoWarZone ? "A40012" : "A40008", callback);
        // One active shield is enough, so the player is asked once even if several buffs match.
        return;
    }
    callback->execute();
}

// A team attack on its way back is ruled out first, before the tests for the kinds of march that
// set out.
bool WorldController::isDepaturing(const MarchQueue& march) const {
    if (march.isTeamAttackReturning() || !march.isBusy()) return false;
    return march.isScouting() || march.isAttacking() || march.isGathering() ||
           march.getMarchType() == kResourceHelpType || march.isHelping() || march.isTeamRallyByMember();
}

// A march of the hero release type counts as returning whatever its other states say.
bool WorldController::isReturning(const MarchQueue& march) const {
    if (!march.isBusy()) return false;
    return march.isScoutReturning() || march.isAttackReturning() || march.isGatherReturning() ||
           march.isResourceHelpReturning() || march.isHelpReturning() || march.isHeroReleaseReturning() ||
           march.getMarchType() == kHeroReleaseType;
}

bool WorldController::canRecall(const MarchQueue& march) const {
    if (!march.isBusy()) return false;
    const int32_t type = march.getMarchType();
    // These types may be recalled even when the march belongs to a team, so they must be tested
    // before the team check below.
    if (type == 18 || type == 35 || type == 70) return true;
    if (march.isTeamAttack() || march.isTeamRally()) return false;
    return march.isScouting() || march.isAttacking() || march.isGathering() || march.isResourceHelping() ||
           march.isHelping();
}

// Scouts and hero release marches are excluded up front, which takes precedence over the list
// below.
bool WorldController::canShowWindow(const MarchQueue& march) const {
    if (!march.isBusy() || march.getMarchType() == kHeroReleaseType || march.isScouting() || march.isScoutReturning())
        return false;
    return march.isAttacking() || march.isAttackReturning() || march.isGathering() || march.isGatherReturning() ||
           march.isResourceHelping() || march.isResourceHelpReturning() || march.isHeroReleaseReturning() ||
           march.isHelping() || march.isHelpReturning() || march.isTeamRallyByMember();
}

// Adds back the scouts and the hero release type that canShowWindow turns away. These are accepted
// without asking whether the march is busy; showMarchWindow asks that itself.
bool WorldController::canUpdateWindow(const MarchQueue& march) const {
    return canShowWindow(march) || march.isScouting() || march.isScoutReturning() ||
           march.getMarchType() == kHeroReleaseType;
}

int32_t WorldController::getResourceType(const TileData& tile) const {
    // Trophy tiles and tiles without resources are given kind 1, so callers always get a usable
    // kind.
    if (tile.getType() == TileData::kTrophy || (!tile.isResource() && !tile.isMonsterResource())) return 1;
    return resourceKindOfTileType(tile.getType());
}

// A march is judged by the type of the tile it heads for, using the same table as tiles.
int32_t WorldController::getResourceType(const MarchQueue& march) const {
    return resourceKindOfTileType(march.getTargetMapType());
}

namespace {

/// The small picture of what a tile or a march gathers: trophies, gold, or the resource of its kind.
std::string smallIconOf(int32_t mapType, int32_t resourceType) {
    constexpr int32_t kGoldTile = 8;
    constexpr int32_t kTrophyTile = 12;
    // Trophies and gold are decided by the tile type before the kind is used. Type 8 also has a
    // kind in the table, so without this order gold would get an ordinary resource picture.
    if (mapType == kTrophyTile) return ResourceController::getTrophySmallIcon();
    if (mapType == kGoldTile) return ResourceController::getDiamondSmallIcon();
    return ResourceController::getResourceSmallIcon(resourceType);
}

}  // namespace

std::string WorldController::getSmallIcon(const TileData& tile) const {
    // An empty name tells the caller that there is no picture to show.
    if (!tile.isResource() && !tile.isMonsterResource()) return "";
    return smallIconOf(tile.getType(), getResourceType(tile));
}

std::string WorldController::getSmallIcon(const MarchQueue& march) const {
    // Other march types have no gathering picture and get an empty name.
    if (march.getMarchType() != 3 && march.getMarchType() != 5) return "";
    return smallIconOf(march.getTargetMapType(), getResourceType(march));
}

std::string WorldController::getStrongholdImage(int32_t level, int32_t skin, bool invader) const {
    // A skin of 1 or more replaces the look that comes from level and invader. An unknown skin
    // falls back to that look.
    if (skin >= 1) {
        if (const auto hall = AvatarHallConfig::getAvatarHallConfig(skin)) return hall->getIcon() + ".png";
    }
    return WorldCityConfig::getCityIcon(level, invader);
}

void WorldController::showProfile(int64_t tileId) {
    const auto tile = cachedTile(tileId);
    MainScene* scene = mainScene();
    if (!tile || !scene) return;
    scene->showNewLordInfoLayer(tile->getOccupied());
}

// The guard is checked before the scout level, so a guarded tile gives its alert even to a player
// who cannot scout yet.
void WorldController::showScout(int64_t tileId) {
    if (!windowLayer_) return;
    const auto tile = cachedTile(tileId);
    // A tile that is not cached skips this check, and the scout window still opens if the level
    // allows it.
    if (tile && tile->getIsGuard()) {
        alert("W40006");
        return;
    }
    if (GameUser::getInstance()->getScoutLevel() < 1) {
        WindowController::getInstance()->showConfirmWindow("A10001", "A40001",
                                                           ConfirmEvents{.onOk = note::kUiShowScoutResearch});
        return;
    }
    windowLayer_->showScoutWindow(tileId);
}

void WorldController::showInfo(int64_t tileId, bool noCallback) {
    engine::CallAction* reopen = nullptr;
    if (!noCallback) {
        // The callback keeps the id and not the tile, because the cache may have been reset or
        // refreshed by the time it runs.
        reopen = callLater([tileId] {
            if (const auto tile = cachedTile(tileId)) CommonPopupLayer::showMonsterResource(tile);
        });
    }
    CommonPopupLayer::showLargeInfo("300211", "300212", reopen);
}

void WorldController::showReinforce(int64_t tileId) {
    // Reinforcing needs an alliance; without one the player gets an alert and no window.
    if (!AllianceDataManager::getInstance()->hasAlliance()) {
        alert("W20023");
        return;
    }
    if (windowLayer_) windowLayer_->showReinforceWindow(tileId);
}

void WorldController::showResourceHelp(int64_t tileId) {
    // The tile and member variants only supply a position and a user id; the checks are all in the
    // variant that takes those two.
    if (const auto tile = cachedTile(tileId)) showResourceHelp(tile->getVec3(), tile->getOccupied());
}

void WorldController::showResourceHelp(const std::shared_ptr<AllianceMember>& member) {
    if (!member) return;
    showResourceHelp(engine::Vec3(member->getX(), member->getY(), member->getWorldServerId()), member->getId());
}

// Checks alliance, trade hall and distance in that order, so the player sees one alert, for the
// first condition that fails. True means that the caravan layer was opened.
bool WorldController::showResourceHelp(engine::Vec3 position, const std::string& userId) {
    if (!AllianceDataManager::getInstance()->hasAlliance()) {
        alert("W20023");
        return false;
    }
    if (!Building::hasBuilding(BuildingType::kTradeHall)) {
        alert("W1400004");
        return false;
    }
    MainScene* scene = mainScene();
    // The distance comes first, so its alert appears even when there is no scene.
    if (!checkMarchDistance(position) || !scene) return false;
    scene->showNewAllianceCaravanLayer(userId);
    return true;
}

void WorldController::showTroop(int64_t tileId) {
    const auto tile = cachedTile(tileId);
    if (!tile) return;
    auto* reopen = callLater([tileId] {
        // Looks up both the tile and the window layer again, since either may be gone when the
        // callback runs.
        const auto again = cachedTile(tileId);
        WorldWindowLayer* layer = WorldController::getInstance()->getWorldWindowLayer();
        if (again && layer) layer->showCityWindow(*again);
    });
    // For a kingdom city or a wonder the troops are shown from the tile itself. For other tiles
    // they come from the player's march that ends there, and without such a march nothing opens.
    if (tile->getType() == TileData::kKingdomCity || tile->getType() == TileData::kWonder) {
        CommonPopupLayer::showWorldTroop(tile, reopen);
        return;
    }
    const engine::Vec3 at = tile->getVec3();
    if (const auto march = GameUser::getInstance()->getMarchQueueByEndpoint(at.x, at.y, at.z)) {
        CommonPopupLayer::showWorldTroop(march, reopen);
    }
}

void WorldController::showBoost(const std::shared_ptr<MarchQueue>& march) {
    MainScene* scene = mainScene();
    if (!march || !scene) return;
    if (auto* boostLayer = scene->getBoostLayer())
        boostLayer->updateBoostLayer(march, UserManager::kMarchQueue, "201802", false);
    scene->showBoostLayer();
}

bool WorldController::showMarchWindow(int32_t marchId) {
    // Without a window layer the answer is false; otherwise the layer decides.
    return windowLayer_ && windowLayer_->showMarchWindow(marchId);
}

bool WorldController::showMarchWindow(const std::shared_ptr<MarchQueue>& march) {
    // An idle march has nothing to show, so the caller gets false and the window stays as it is.
    if (!windowLayer_ || !march || !march->isBusy()) return false;
    windowLayer_->showMarchWindow(*march);
    return true;
}

void WorldController::hideWindows() {
    // Map windows live in two places, the common popup layer and the world window layer, and both
    // have to be cleared.
    if (auto* popups = CommonPopupLayer::getPopupLayer()) popups->closeWindows();
    if (windowLayer_) windowLayer_->hideAllWindows();
}

void WorldController::showMonsterDetail(int64_t tileId) {
    const auto tile = cachedTile(tileId);
    if (!tile) return;
    CommonPopupLayer::showMonsterDetail(tile, callLater([tileId] {
                                            // Leads back to the monster's popup, provided that the
                                            // tile is still cached.
                                            if (const auto again = cachedTile(tileId))
                                                CommonPopupLayer::showMonster(again);
                                        }));
}

void WorldController::showHeroEnergy(int64_t tileId) {
    MainScene* scene = mainScene();
    if (!scene) return;
    scene->showItemPurchaseLayer();
    const auto general = GameUser::getInstance()->getGeneral();
    const auto hero = general ? HeroConfig::getHeroConfig(general->getHeroId()) : nullptr;
    if (!hero) return;
    // Fetched after showItemPurchaseLayer, because the lines below count on the layer being there.
    ItemPurchaseLayer* purchase = scene->getItemPurchaseLayer();
    purchase->updatePurchaseItems(ItemPurchaseLayer::kHeroEnergy, hero->getViewType2(), -1, -1);
    // Closing the purchase brings back the monster from which the player came. The tile is looked
    // up by id at that moment.
    purchase->setLayerCloseCallback([tileId] {
        if (const auto tile = cachedTile(tileId)) CommonPopupLayer::showMonster(tile);
    });
}

void WorldController::showCaptureListWindow(int64_t tileId) {
    const auto tile = cachedTile(tileId);
    if (!tile) return;
    CommonPopupLayer::showCaptureList(tile, callLater([tileId] {
                                          const auto again = cachedTile(tileId);
                                          WorldWindowLayer* layer =
                                              WorldController::getInstance()->getWorldWindowLayer();
                                          // Returns to the city window, with the tile's data as it
                                          // is then.
                                          if (again && layer) layer->showCityWindow(*again);
                                      }));
}

void WorldController::goToTile(engine::Vec3 position) {
    MainScene* scene = mainScene();
    if (!scene) return;
    scene->closeUILayers();
    // The switch comes before the map layer is asked for, so that the layer of the world mode is
    // the one that moves.
    scene->switchToWorldMode(position);
    if (SceneWorldMap* map = scene->getWorldMapLayer()) map->goTo(position, false, true);
}

void WorldController::goToMap(const std::shared_ptr<MarchQueue>& march) {
    // Marches of a team rally are left out here; goToAllianceWar handles exactly those.
    if (!march || march->isTeamRalliedByLeader() || march->isTeamRalliedByMember()) return;
    MainScene* scene = mainScene();
    if (!scene) return;
    scene->closeUILayers();
    // The real target is worked out below and set through goTo.
    scene->switchToWorldMode({0, 0, 0});
    // The destination is the target for a march whose progress cannot be followed.
    engine::Vec3 target = march->getEndVec3();
    if (canUpdateWindow(*march)) {
        engine::Vec3 start = march->getStartVec3();
        const engine::Vec3 end = march->getEndVec3();
        // Corrects the local copy of the start in place; the march's own data stays unchanged. It
        // must run before the progress is computed from that start.
        fixStartPosition(start, end, *march);
        const float covered = march->getPositionPercent(start, end);
        auto* plane = WorldCrossServerController::getInstance();
        const engine::Vec2 from = plane->getAllServerTile(start);
        const engine::Vec2 to = plane->getAllServerTile(end);
        // The point is interpolated on the shared plane, so it is right across kingdom borders
        // too. From (100, 100) to (200, 300) with 0.25 covered it is (125, 150), which is then
        // turned back into a tile.
        target = plane->getTile(from + (to - from) * covered);
        if (SceneWorldMap* map = scene->getWorldMapLayer()) map->goTo(target, false, false);
        showMarchWindow(march);
        // The scene hands out the general map type, and the background layer with the march
        // animations is reached through WorldMapLayer, hence the cast. On another kind of map this
        // step is skipped.
        if (auto* world = dynamic_cast<WorldMapLayer*>(scene->getWorldMapLayer())) {
            WorldMapBackgroundLayer* background = world->getBackgroundLayer();
            if (WorldMapAnimationLayer* marches = background ? background->getAnimationLayer() : nullptr) {
                marches->forceShowMyAnimation(march->getId());
            }
        }
    } else if (SceneWorldMap* map = scene->getWorldMapLayer()) {
        map->goTo(target, false, false);
    }
}

void WorldController::goToAllianceWar(const std::shared_ptr<MarchQueue>& march) {
    // The counterpart of goToMap: team rallies open the war's details, and other marches are
    // ignored.
    if (march && (march->isTeamRalliedByLeader() || march->isTeamRalliedByMember())) {
        notify(note::kUiAllianceWarDetailShow, ValueMap{{"war_id", march->getWarId()}});
    }
}

void WorldController::enterCity() {
    if (MainScene* scene = mainScene()) scene->switchToCityMode();
}

// Converts both ends to the shared plane, lets the two-part variant correct the start there, and
// writes the result back into the start argument. The end is not changed.
void WorldController::fixStartPosition(engine::Vec3& start, engine::Vec3 end, MarchQueue& march) {
    engine::Vec2 from = MapViewArea::getAllServerTileFromTile(start);
    fixStartPosition(from, MapViewArea::getAllServerTileFromTile(end), march);
    start = MapViewArea::getTileFromAllServerTile(from);
}

// Makes a coordinate text a link to its tile. The underline is measured from the text as it
// stands, so set the text first; after a change, another call redraws the line.
void WorldController::addJumpHyperLink(engine::Text* text, engine::Vec3 position, bool rightAligned) {
    if (!text) return;
    underline(*text, rightAligned);
    text->setTouchEnabled(true);
    // Keeps the tap from also reaching what lies beneath the text.
    text->setSwallowTouches(true);
    // The position is captured by value, so the link does not depend on the caller's variables.
    text->setClickCallback([position](engine::Widget*) { WorldController::getInstance()->goToTile(position); });
}

void WorldController::joinAlliance(int64_t tileId) {
    const auto tile = cachedTile(tileId);
    if (!tile || tile->getOccupiedAlliance().empty()) return;
    const std::string allianceId = tile->getOccupiedAlliance();
    // An open alliance is joined at once and the join is logged with its origin. A closed one gets
    // an application, which is not logged here.
    if (tile->getAllianceOpen()) {
        AllianceManager::getInstance()->doJoinAlliance(allianceId, 0, "");
        LogController::getInstance()->logJoinAlliance(kJoinFromWorldTile, allianceId);
    } else {
        AllianceController::doApplyAllianceAndShowInfo(allianceId);
    }
}

void WorldController::inviteJoinAlliance(int64_t tileId) {
    const auto tile = cachedTile(tileId);
    // Only an occupant without an alliance is invited; otherwise the call does nothing.
    if (tile && tile->getOccupiedAlliance().empty()) {
        AllianceManager::getInstance()->doInviteAllianceMember(tile->getOccupied());
    }
}

WorldController::WorldController() = default;
