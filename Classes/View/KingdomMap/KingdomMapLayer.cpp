/*
 * Shows the whole kingdom as one picture with pins on it, and leads from a tapped point to that
 * tile in the world view. Opening picks a centre tile, readies switches, picture and pins, scrolls
 * there and zooms in from a larger scale. The pins are not patched but rebuilt from the data
 * managers whenever the member list or a switch changes. They share one map keyed by tile id,
 * which placing, clearing and tapping all go by. Two functions convert between tiles and picture
 * points, with the y axis turned over.
 */
#include "Classes/View/KingdomMap/KingdomMapLayer.h"

#include <climits>
#include <cstdio>
#include <vector>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/World/KingdomMap.h"
#include "Classes/Config/World/TileMapBookmark.h"
#include "Classes/Config/World/WonderBattleConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WonderData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/World/Background/WorldMapBackgroundLayer.h"
#include "Classes/View/World/WorldMapLayer.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Sprite.h"

using engine::Vec2;

namespace {

// Runs while the program's statics are set up and makes KingdomMapLayer the class used for
// SceneKingdomMap. Nothing reads the constant afterwards, hence the attribute.
[[maybe_unused]] const bool kKingdomMapRegistered = SceneLayerFactory<SceneKingdomMap>::use<KingdomMapLayer>();

constexpr engine::Size kMapSize{1105, 1662};
// The last tile index rather than the tile count, so that the first and last tiles fall exactly on
// the edges of the map area.
constexpr float kLastTileX = kingdom_map::kWidth - 1;
constexpr float kLastTileY = kingdom_map::kHeight - 1;
constexpr int32_t kMapZOrder = 400;
// The own city is drawn above the leader, and both above the other pins, whose order comes from
// their tile.
constexpr int32_t kLeaderZOrder = INT_MAX - 1;
constexpr int32_t kSelfZOrder = INT_MAX;
// The opening zoom starts at this scale and the closing zoom ends at it.
constexpr float kZoomedScale = 5.0f;
constexpr float kZoomSeconds = 0.2f;
constexpr int32_t kKingdomCityX = kingdom_map::kCityX;
constexpr int32_t kKingdomCityY = kingdom_map::kCityY;
/// The royal castle drawn on the picture, in its points.
constexpr engine::Rect kRoyalCastle{516, 783, 611 - 516, 857 - 783};

/// The picture of a normal and of a battle kingdom, with the data id that says which one the sprite shows.
struct MapPicture {
    const char* name;
    const char* dataId;
};
constexpr MapPicture kNormalMap{"world_map", "worldmap"};
constexpr MapPicture kBattleMap{"world_war_map", "battlemap"};

constexpr char kLeaderPin[] = "world_map_new_052.png";
constexpr char kSelfPin[] = "world_map_new_053.png";
constexpr char kMemberPin[] = "world_map_new_054.png";
/// The wonder pins by level 1 to 3.
constexpr const char* kWonderPins[] = {"world_map_new_080.png", "world_map_new_081.png", "world_map_new_082.png"};
/// The one wonder status that the filter's last character may keep alone.
constexpr int32_t kShownWonderStatus = 3;

// A type other than star and kill gets the default pin.
std::string favouritePin(TileMapBookmark::Type type) {
    switch (type) {
        case TileMapBookmark::Type::Star: return "world_map_new_056.png";
        case TileMapBookmark::Type::Kill: return "world_map_new_058.png";
        default: return "world_map_new_057.png";
    }
}

int32_t ownServerId() { return GameUser::getInstance()->getWorldServerId(); }

BattleServerConfig::Ptr ownServerConfig() { return BattleServerConfig::getBattleServerConfig(ownServerId()); }

/// A pin of another tile than the own city and the leader's: lower and further right draws on top.
int32_t tileZOrder(int32_t x, int32_t y) { return x + y * 1000 + kMapZOrder; }

void loadPicture(engine::Sprite* sprite, const MapPicture& picture) {
    // The longer of the two names gives a path of 24 characters, well within the buffer; snprintf
    // would cut a longer one.
    char path[64];
    std::snprintf(path, sizeof(path), "ui/new/%s.png", picture.name);
    if (ThreadSafeFileUtils::getInstance()->isFileExist(path)) {
        if (engine::Texture* texture = engine::TextureCache::getInstance()->addImage(path)) {
            sprite->setTexture(texture);
        }
    }
    sprite->setDataId(picture.dataId);
}

/// A wonder's "x;y" as a tile; none when the text has not two parts.
std::optional<Vec2> wonderTile(const std::string& coordinate) {
    const std::vector<std::string> parts = string_split(coordinate, ";");
    if (parts.size() < 2) return std::nullopt;
    // Parts after the second are ignored: "512;700;1" gives the tile 512, 700.
    return Vec2{static_cast<float>(Value(parts[0]).asInt()), static_cast<float>(Value(parts[1]).asInt())};
}

/// Whether the per-user filter of four '0'/'1' characters lets the wonder's pin show.
bool wonderFilterShows(const std::string& filter, int32_t level, int32_t status) {
    // A position past the end reads as a character that is neither '0' nor '1', so a filter that
    // is too short hides nothing by it.
    const auto at = [&](size_t index) { return index < filter.size() ? filter[index] : '\0'; };
    for (int32_t hidden = 1; hidden <= 3; ++hidden) {
        // The first three characters stand for levels 1 to 3. With "1011" a wonder of level 2 is
        // hidden, and one of level 1 shows only in status 3, because the last character is '1'.
        if (level == hidden && at(static_cast<size_t>(hidden - 1)) == '0') return false;
    }
    return !(at(3) == '1' && status != kShownWonderStatus);
}

}  // namespace

// No work is needed per frame, as pins change only on opening and on notifications.
void KingdomMapLayer::update(float) {}

bool KingdomMapLayer::init() {
    initOverviewMap(this, kMapSize,
                    {{note::kUiGetAllianceMemberListOk, &KingdomMapLayer::onAllianceMemberListUpdated},
                     {note::kUiPinTypeToggled, &KingdomMapLayer::onPinTypeToggled}});
    // The opening and closing zooms turn about the anchor without moving the layer.
    setIgnoreAnchorPointForPosition(true);
    initSwitchMaps();
    return true;
}

// Asks for the member list but does not wait for it. The map opens with the members already known,
// and the pins are rebuilt when the notification about the list arrives.
void KingdomMapLayer::updateKingdomMap() {
    AllianceDataManager* alliance = AllianceDataManager::getInstance();
    if (alliance->hasAlliance()) AllianceManager::getInstance()->doGetAllianceMemberList(alliance->getMyAllianceId());
    showKingdomMap();
}

void KingdomMapLayer::showKingdomMap() {
    // goToWorldMapLayer leaves the layer at its zoomed scale, so it goes back to 1 before the map
    // is centred again.
    setScale(1.0f);
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!VERIFY(scene)) return;
    SceneWorldMap* world = scene->getWorldMapLayer();
    if (!VERIFY(world)) return;
    // The world layer may be of another class or may not have its background yet. Both cases end
    // in a null background and the fallback below.
    auto* map = dynamic_cast<WorldMapLayer*>(world);
    if (WorldMapBackgroundLayer* background = map ? map->getBackgroundLayer() : nullptr) {
        return showKingdomMapAround(background->getShowTileCenterPos());
    }
    // The world view builds its tiles once its pictures have loaded; a kingdom map asked for before then opens
    // around the player's city.
    const auto village = GameUser::getInstance()->getVillage();
    if (!VERIFY(village)) return;
    showKingdomMapAround(Vec2(static_cast<float>(village->getX()), static_cast<float>(village->getY())));
}

void KingdomMapLayer::showKingdomMapAround(Vec2 centreTile) {
    // From here on the centre is in picture points, not in tiles.
    centerPosition = getKingdomMapPosition(centreTile);
    initSwitchMaps();
    initKingdomMap();
    updateMapPins();
    // The map is centred while the layer still has scale 1. Only then is it enlarged for the
    // opening zoom.
    centerMoveTo(centerPosition, ownServerId(), false);
    setScale(kZoomedScale);
    setAnchorPoint(engine::anchors::kMiddle);
    // Ends a zoom that is still running. Otherwise the callback of a closing zoom could still
    // switch to the world view.
    stopAllActions();
    runAction(engine::sequence(engine::scaleTo(kZoomSeconds, 1.0f),
                               engine::call([this] { setAnchorPoint(engine::anchors::kBottomLeft); })));
}

void KingdomMapLayer::onAllianceMemberListUpdated(engine::Payload) { updateMapPins(); }

void KingdomMapLayer::onPinTypeToggled(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    // A notification without parameters changes no switch but still rebuilds the pins, which also
    // picks up the settings kept in LocalDataManager.
    if (!params.empty()) pinSwitches[try_get_int_value(params, "type")] = try_get_bool_value(params, "isOn");
    updateMapPins();
}

void KingdomMapLayer::initSwitchMaps() {
    for (const auto& [type, shown] : {std::pair{kPinSelf, true}, std::pair{kPinLeader, true},
                                      std::pair{kPinOther, true}, std::pair{kPinFavourite, false}}) {
        // try_emplace leaves a switch that is already there alone. This runs on every opening, and
        // a plain assignment would undo what the player has toggled.
        pinSwitches.try_emplace(type, shown);
    }
}

bool KingdomMapLayer::isPinShown(PinType type) const {
    const auto found = pinSwitches.find(type);
    // A type without an entry counts as switched off.
    return found != pinSwitches.end() && found->second;
}

void KingdomMapLayer::initKingdomMap() {
    const BattleServerConfig::Ptr server = ownServerConfig();
    // Without a config for the server, the kingdom counts as a normal one.
    const bool battle = server && server->getIsBattle() >= 1;
    const MapPicture& wanted = battle ? kBattleMap : kNormalMap;
    const MapPicture& other = battle ? kNormalMap : kBattleMap;
    if (!mapSprite) {
        mapSprite = engine::Sprite::create();
        loadPicture(mapSprite, wanted);
        scrollView->addChild(mapSprite);
        mapSprite->setAnchorPoint(engine::anchors::kBottomLeft);
        mapSprite->setPosition({0, 0});
        // tileZOrder starts from this same number, so a pin on a tile with coordinates from 0 up
        // does not get a lower order than the picture.
        mapSprite->setLocalZOrder(kMapZOrder);
    } else if (mapSprite->getDataId() == other.dataId) {
        loadPicture(mapSprite, wanted);
    }
}

void KingdomMapLayer::clearPins() {
    // The sprites leave the view before the map is emptied, because it is through `pins` that they
    // are found.
    for (const auto& [id, pin] : pins) pin->removeFromParent();
    pins.clear();
}

void KingdomMapLayer::addPin(int64_t tileId, const std::string& picture, Vec2 tile, int32_t zOrder) {
    engine::Sprite* pin = engine::Sprite::create(picture);
    // Without a sprite the function ends before it touches `pins`, so a pin already on the tile
    // stays.
    if (!pin) return;
    // The middle of the lower edge is the point that sits on the tile, so the pin stands above its
    // place.
    pin->setAnchorPoint(engine::anchors::kMiddleBottom);
    pin->setPosition(getKingdomMapPosition(tile));
    pin->setDataIndex(tileId);
    // One pin a tile: a sprite left out of `pins` would outlive every rebuild.
    if (const auto placed = pins.find(tileId); placed != pins.end()) placed->second->removeFromParent();
    pins[tileId] = pin;
    scrollView->addChild(pin, zOrder);
}

void KingdomMapLayer::updateMapPins() {
    // Starts from nothing, then adds members or the own city, favourites and wonders. The order
    // matters: the later two skip a tile that has a pin, so a city keeps its pin over a bookmark
    // or wonder there.
    clearPins();
    if (!scrollView) return;
    AllianceDataManager* alliance = AllianceDataManager::getInstance();
    GameUser* user = GameUser::getInstance();
    const int32_t server = ownServerId();
    if (alliance->hasAlliance()) {
        addMemberPins();
    } else if (isPinShown(kPinSelf)) {
        if (const auto village = user->getVillage()) {
            const Vec2 tile{static_cast<float>(village->getX()), static_cast<float>(village->getY())};
            addPin(TileData::generateId({tile.x, tile.y, static_cast<float>(server)}), kSelfPin, tile, kSelfZOrder);
        }
    }
    // Either the switch on this map or the stored setting is enough to show the favourites.
    if (isPinShown(kPinFavourite) || LocalDataManager::getInstance()->getShowMiniMapFav() == 1) addFavouritePins();
    const BattleServerConfig::Ptr config = ownServerConfig();
    if (config && config->getIsBattle() != 0) addWonderPins();
}

void KingdomMapLayer::addMemberPins() {
    AllianceDataManager* alliance = AllianceDataManager::getInstance();
    const std::string self = GameUser::getInstance()->getId();
    const int32_t server = ownServerId();
    const auto members = alliance->getMembers(alliance->getMyAllianceId());
    if (!members) return;
    for (const auto& [id, member] : *members) {
        // Members whose city is on another server have no place on this picture.
        if (!member || member->getWorldServerId() != server) continue;
        const bool isSelf = member->getId() == self;
        const bool placed = member->getPos() == 1;
        const char* picture = nullptr;
        int32_t zOrder = 0;
        // Leadership is tested first, so a player who leads the alliance follows the leader switch
        // alone. With that switch off and the own switch on, such a player gets no pin.
        if (member->isAllianceLeader()) {
            if (isPinShown(kPinLeader) && (isSelf || placed)) {
                picture = kLeaderPin;
                zOrder = kLeaderZOrder;
            }
        } else if (isSelf) {
            // The own city is shown whatever `placed` says; the other members need it.
            if (isPinShown(kPinSelf)) {
                picture = kSelfPin;
                zOrder = kSelfZOrder;
            }
        } else if (isPinShown(kPinOther) && placed) {
            picture = kMemberPin;
            // Tile 10, 20 gets 10 + 20000 + 400 = 20410, and tile 5, 21 gets 21405, so the row
            // with the larger y draws on top.
            zOrder = tileZOrder(member->getX(), member->getY());
        }
        if (!picture) continue;
        const Vec2 tile{static_cast<float>(member->getX()), static_cast<float>(member->getY())};
        addPin(TileData::generateId({tile.x, tile.y, static_cast<float>(server)}), picture, tile, zOrder);
    }
}

void KingdomMapLayer::addFavouritePins() {
    const int32_t server = ownServerId();
    for (const auto& [id, bookmark] : WorldDataManager::getInstance()->getTileMapBookmarks()) {
        // Bookmarks are keyed by the same kind of id as the pins, so the key itself tells whether
        // the tile is taken.
        if (!bookmark || pins.contains(id) || bookmark->getServerId() != server) continue;
        const Vec2 tile{static_cast<float>(bookmark->getX()), static_cast<float>(bookmark->getY())};
        addPin(id, favouritePin(bookmark->getType()), tile, tileZOrder(bookmark->getX(), bookmark->getY()));
    }
}

void KingdomMapLayer::addWonderPins() {
    WorldDataManager* world = WorldDataManager::getInstance();
    const std::string filter = LocalDataManager::getInstance()->getWonderShowMiniMap();
    const auto battleServer = static_cast<float>(world->currentMapServerId);
    for (const auto& wonder : world->getWonderInfoDatas()) {
        if (!wonder) continue;
        const WonderBattleConfig::Ptr config = WonderBattleConfig::getWonderBattleConfig(wonder->getWonderId());
        if (!config) continue;
        const int32_t level = config->getLevel();
        if (!wonderFilterShows(filter, level, wonder->getStatus())) continue;
        // Must stay ahead of the picture lookup, which uses level - 1 as its index: level 3 reads
        // entry 2, the last one.
        if (level < 1 || level > 3) continue;
        const std::optional<Vec2> tile = wonderTile(config->getCoordinate());
        if (!tile) continue;
        const auto x = static_cast<int32_t>(tile->x);
        const auto y = static_cast<int32_t>(tile->y);
        // As with favourites, a tile that has its pin already keeps it.
        const int64_t id = TileData::generateId({tile->x, tile->y, battleServer});
        if (!pins.contains(id)) addPin(id, kWonderPins[level - 1], *tile, tileZOrder(x, y));
    }
}

// Scales a tile linearly into the map area. Tile y grows downwards and picture y upwards, so tile
// y 0 lies on kMapTop and the last one on kMapBottom.
Vec2 KingdomMapLayer::getKingdomMapPosition(Vec2 tile) {
    return {kMapLeft + (kMapRight - kMapLeft) * tile.x / kLastTileX,
            kMapBottom + (kMapTop - kMapBottom) * (1 - tile.y / kLastTileY)};
}

// The way back from a picture point to a tile. The casts cut towards zero, so a point less than
// one tile outside the left edge still gives column 0. Points further out give tiles outside the
// kingdom, which the caller has to check.
Vec2 KingdomMapLayer::getMapPosition(Vec2 point) {
    const auto x = static_cast<int32_t>((point.x - kMapLeft) * kLastTileX / (kMapRight - kMapLeft));
    const auto y = static_cast<int32_t>((point.y - kMapBottom) * kLastTileY / (kMapTop - kMapBottom));
    return {static_cast<float>(x), kLastTileY - static_cast<float>(y)};
}

// Pins are tried first, then the castle, then the bare map, so a pin drawn over the castle takes
// the tap.
bool KingdomMapLayer::onClick(engine::Touch* touch) {
    if (!mapSprite) return false;
    for (const auto& [id, pin] : pins) {
        if (!pin->isVisible()) continue;
        if (ui_get_rect(pin).contains(pin->convertTouchToNodeSpaceAR(touch))) {
            // Pins and picture share a parent and the picture lies at its origin, so a pin's
            // position is already a picture point.
            gotoMap(pin->getPosition());
            return false;
        }
    }
    if (isInKingdomArea(touch)) {
        goToWorldMapLayer(kKingdomCityX, kKingdomCityY);
        return false;
    }
    gotoMap(mapSprite->convertTouchToNodeSpace(touch));
    return false;
}

bool KingdomMapLayer::isInKingdomArea(engine::Touch* touch) {
    if (!touch || !mapSprite) return false;
    // The castle is given in the picture's own points, so the touch is converted into them and
    // scrolling does not matter. The edges belong to the castle: x from 516 to 611, y from 783 to
    // 857.
    const Vec2 point = mapSprite->convertTouchToNodeSpace(touch);
    return point.x >= kRoyalCastle.minX() && point.x <= kRoyalCastle.maxX() && point.y >= kRoyalCastle.minY() &&
           point.y <= kRoyalCastle.maxY();
}

void KingdomMapLayer::gotoMap(Vec2 point) {
    const Vec2 tile = getMapPosition(point);
    const auto x = static_cast<int32_t>(tile.x);
    const auto y = static_cast<int32_t>(tile.y);
    // A tap on the border around the tiles gives an invalid tile and does nothing.
    if (TileData::TileDataXIsValid(x) && TileData::TileDataYIsValid(y)) goToWorldMapLayer(x, y);
}

// Enlarges the layer about its middle and changes to the world view only when that has finished. A
// second tap during the zoom stops the first one, so the last target counts.
void KingdomMapLayer::goToWorldMapLayer(int32_t x, int32_t y) {
    setAnchorPoint(engine::anchors::kMiddle);
    stopAllActions();
    runAction(engine::sequence(
        engine::scaleTo(kZoomSeconds, kZoomedScale), engine::call([this, x, y] {
            // The anchor is put back before the scene is checked, so the layer is left in order
            // even if there is no scene to switch.
            setAnchorPoint(engine::anchors::kBottomLeft);
            const engine::Vec3 target{static_cast<float>(x), static_cast<float>(y), static_cast<float>(ownServerId())};
            MainScene* scene = UIManager::getInstance()->getMainScene();
            if (!scene) return;
            scene->switchToWorldMode(target);
            // The world layer is asked for after the switch, not before, and moved only if there
            // is one.
            if (SceneWorldMap* world = scene->getWorldMapLayer()) {
                world->goTo(target, false, true);
            }
        })));
}
