/*
 * Draws one 8 by 20 block of the map into nodes shared with other blocks, and reuses its sprites
 * when the block changes. A grid layer hands over the nodes and the overlay pool and then calls
 * moveTo, which places ground, overlay and wave under a key counted from the block's corner. Tiles
 * whose picture is not known yet wait in pendingTiles, and update tries them again, a few per
 * frame. The tile methods and the tap handler find a sprite by the same key. The request mark that
 * the grid sets is cleared when map data for the block arrives.
 */
#include "Classes/View/World/Background/WorldMapCarmackAreaLayer.h"

#include <cmath>
#include <typeinfo>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/World/TMXConfig.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ArmatureDownloadController.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/World/Background/WorldMapShadeSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/Armature.h"
#include "Engine/Scene/Sprite.h"

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr char kWater[] = "water";
/// The ground pictures of open water.
constexpr char kWaterGround[] = "map_lake_";
/// The tag of a ground sprite that shows a replacement; ground ids start at 1.
constexpr int32_t kReplacedGround = 0;
constexpr char kDarkPicture[] = "black_001.png";
constexpr char kHighlightPicture[] = "black_002.png";
constexpr char kAnimationDownloaded[] = "bg_animation_downloaded";
constexpr float kHalfTileWidth = MapViewArea::kTileWidth;
constexpr float kHalfTileHeight = MapViewArea::kTileHeight;
constexpr float kTileHeight = 2 * MapViewArea::kTileHeight;

// Rounds towards minus infinity, where a plain cast goes towards zero: -0.5 gives -1, not 0.
int32_t floorOf(float value) { return static_cast<int32_t>(std::floor(value)); }

/// Where the tile's ground stands: the bottom of its diamond, that is the view position of the plane point below it.
Vec3 groundPoint(Vec3 tile) { return Vec3(floorOf(tile.x), floorOf(tile.y) + 1, tile.z); }

bool hasTileKeys(const ValueMap& params) {
    return params.contains("x") && params.contains("y") && params.contains("server_id");
}

}  // namespace

WorldMapCarmackAreaLayer::WorldMapCarmackAreaLayer() : area(Vec3()) {}

bool WorldMapCarmackAreaLayer::init() {
    if (!Layer::init()) return false;
    setContentSize({MapViewArea::kBlockWidth, MapViewArea::kBlockHeight});
    observe(this, note::kWorldMapDataUpdate, &WorldMapCarmackAreaLayer::onMapDataUpdated);
    observe(this, note::kUiWorldNormalTileClicked, &WorldMapCarmackAreaLayer::onNormalTileClicked);
    observe(this, kAnimationDownloaded, &WorldMapCarmackAreaLayer::onBgAnimationDownloadOk);
    scheduleUpdate();
    // The observers above are in place before a download starts, so that its notification finds
    // this layer. With the armature already at hand, waves come with the first moveTo; after a
    // download they appear only with the next moveTo that draws, as placeWater is called from
    // nowhere else.
    const FunctionDesc::Ptr sea = FunctionDesc::getFunctionDesc("world_sea_ani");
    if (sea && sea->getOpen() == 1) {
        if (ArmatureDownloadController::isArmatureDownloaded(kWater, 1)) {
            ArmatureDownloadController::addArmature(kWater, 1);
            seaAnimationReady = true;
        } else {
            ArmatureDownloadController::downloadArmature(kWater, kAnimationDownloaded, 1);
        }
    }
    return true;
}

void WorldMapCarmackAreaLayer::onBgAnimationDownloadOk(engine::Payload) {
    if (!ArmatureDownloadController::isArmatureDownloaded(kWater, 1)) return;
    ArmatureDownloadController::addArmature(kWater, 1);
    seaAnimationReady = true;
}

void WorldMapCarmackAreaLayer::setSpriteBatchNode(engine::Node* node) {
    if (node) terrainNode = node;
}

void WorldMapCarmackAreaLayer::setDarkBatchNode(engine::Node* node) {
    if (node) darkNode = node;
}

// Has to come before the first moveTo: an overlay already put into the layer's own pool would be
// out of reach once the shared one takes its place.
void WorldMapCarmackAreaLayer::setDarkPool(std::shared_ptr<DarkPool> pool) {
    if (pool) darkPool = std::move(pool);
}

// Gives the same key as the loops of moveTo, which count dx and dy from the block's corner: with
// minX 16 and minY 40, the plane point (19, 45) has the offsets 3 and 5. The key names a place in
// the block and not a tile of the world, so callers first check that the block holds the tile.
int64_t WorldMapCarmackAreaLayer::localKey(Vec3 tile) const {
    const Vec2 plane = MapViewArea::getAllServerTileFromTile(tile);
    return TileData::generateOldId(floorOf(plane.x) - area.minX, floorOf(plane.y) - area.minY);
}

void WorldMapCarmackAreaLayer::addSpriteToBatchNode(engine::Sprite* sprite) {
    if (!terrainNode || !sprite) return;
    const engine::Texture* texture = sprite->getTexture();
    const std::string name = texture ? texture->getFile() : std::string();
    engine::Node* batch = terrainNode->getChildByName(name);
    if (!batch) {
        batch = engine::Node::create();
        batch->setName(name);
        batch->setAnchorPoint({0, 0});
        batch->setContentSize(terrainNode->getContentSize());
        terrainNode->addChild(batch);
    }
    if (sprite->getParent() == batch) return;
    // The extra reference keeps the sprite alive between its two parents, as removeFromParent may
    // drop the last one.
    sprite->retain();
    sprite->removeFromParent();
    batch->addChild(sprite);
    sprite->release();
}

// Drawing

bool WorldMapCarmackAreaLayer::drawTile(Vec3 tile, int64_t key) {
    // The config is not tested here: both callers, moveTo and update, return early without it.
    const std::shared_ptr<TMXConfig> tmx = ConfigManager::getInstance()->getTMXConfig();
    const int32_t server = floorOf(tile.z);
    const int32_t x = floorOf(tile.x);
    const int32_t y = floorOf(tile.y);
    const auto [image, imageId] = tmx->getTMXImageAndId(server, x, y);
    if (image.empty()) return false;

    engine::Sprite* sprite = nullptr;
    if (const auto found = tileSprites.find(key); found != tileSprites.end()) {
        sprite = found->second;
        const std::shared_ptr<TileData> data = WorldDataManager::getInstance()->getTileData(tile);
        // A tile on which something stands keeps the ground that replaced its own.
        const bool replaced = data && static_cast<int32_t>(data->getType()) >= 2 &&
                              !tmx->getTMXReplace(data->getServerId(), data->getX(), data->getY()).empty();
        // The tag names the ground shown: the same ground needs no new frame.
        if (!replaced && sprite->getTag() != imageId) sprite->setPicture(image);
    } else {
        sprite = engine::Sprite::create(image);
        if (!sprite) return false;
        terrainNode->addChild(sprite);
        tileSprites[key] = sprite;
    }
    // Called on every draw, because a new picture can come from another texture, and then the
    // sprite has to change groups.
    addSpriteToBatchNode(sprite);
    const Vec3 ground = groundPoint(tile);
    sprite->setAnchorPoint({0.5f, 0});
    sprite->setPosition(MapViewArea::getViewPos(ground));
    sprite->setLocalZOrder(getWorldZOrder(kWorldZOrderTerrain, ground));
    sprite->setVisible(true);
    sprite->setTag(imageId);
    return true;
}

// Waves are kept under the tile's key like the ground sprites. When the block changes, a key that
// falls on land hides its wave, and a later block with water at that key shows the same one again.
void WorldMapCarmackAreaLayer::placeWater(Vec3 tile, int64_t key, int32_t zOrder) {
    // The shimmer belongs on open water: each wave stands on its own tile, and only where the ground is water.
    const std::shared_ptr<TMXConfig> tmx = ConfigManager::getInstance()->getTMXConfig();
    const bool water =
        tmx && tmx->getTMXImage(floorOf(tile.z), floorOf(tile.x), floorOf(tile.y)).starts_with(kWaterGround);
    const auto found = waterAnimations.find(key);
    if (!water) {
        if (found != waterAnimations.end()) found->second->setVisible(false);
        return;
    }
    engine::Armature* wave = found != waterAnimations.end() ? found->second : nullptr;
    if (!wave) {
        wave = engine::Armature::create(kWater);
        if (!wave) return;
        wave->getAnimation()->play(kWater, engine::ArmatureAnimation::kAsInData, 1);
        terrainNode->addChild(wave);
        waterAnimations[key] = wave;
    }
    wave->setLocalZOrder(zOrder + 1);
    wave->setAnchorPoint({0.5f, 0});
    wave->setPosition(MapViewArea::getViewPos(tile));
    wave->setVisible(true);
}

void WorldMapCarmackAreaLayer::moveTo(const MapViewArea& target, bool force) {
    if (!terrainNode) return;
    // A fresh layer's area is built from a zero tile, whose id may equal the target's; the
    // positioned flag lets the first move through all the same.
    if (positioned && !force && target.getId() == area.getId()) return;
    area = target;
    positioned = true;
    // Tiles still waiting belong to the block that was shown: drawn later, they would move a reused sprite back there.
    pendingTiles.clear();
    setAnchorPoint({0, 0});
    setPosition(MapViewArea::getViewPosFromAllServerTile(Vec2(area.minX, area.maxY)) +
                Vec2(-kHalfTileWidth, -kHalfTileHeight));
    setLocalZOrder(getWorldZOrder(kWorldZOrderArea, area.minX, area.maxY));
    setVisible(true);

    const std::shared_ptr<TMXConfig> tmx = ConfigManager::getInstance()->getTMXConfig();
    if (!tmx) return;
    for (int32_t dx = 0; dx < MapViewArea::kBlockWidth; ++dx) {
        for (int32_t dy = 0; dy < MapViewArea::kBlockHeight; ++dy) {
            const Vec3 tile = MapViewArea::getTileFromAllServerTile(Vec2(area.minX + dx, area.minY + dy));
            // Only points whose x and y are both even or both odd carry a tile, so a block of 8 by
            // 20 points has 80 of them at most. For x 3 and y 4 the remainder is -1, which the
            // test against 0 also catches; a test for 1 would let it pass.
            if ((floorOf(tile.x) - floorOf(tile.y)) % 2 != 0) continue;
            // Beyond every kingdom there is no ground: the tile would stand in for the first kingdom's corner.
            if (!MapViewArea::isPointValid(tile)) continue;
            const int64_t key = TileData::generateOldId(dx, dy);
            if (!drawTile(tile, key)) pendingTiles[key] = tile;
            showDarkArea(tile, key);
            if (seaAnimationReady) placeWater(tile, key, getWorldZOrder(kWorldZOrderTerrain, groundPoint(tile)));
        }
    }
}

void WorldMapCarmackAreaLayer::showDarkArea(Vec3 tile, int64_t key) {
    const auto found = darkSprites.find(key);
    if (!TileData::TileInOtherServer(tile)) {
        if (found == darkSprites.end()) return;
        found->second->setVisible(false);
        // The hidden overlay stays a child of the dark node, which keeps it alive while the pool
        // holds only a pointer. It leaves darkSprites as it enters the pool, so that one overlay
        // does not serve two tiles.
        darkPool->push_back(found->second);
        darkSprites.erase(found);
        return;
    }
    engine::Sprite* dark = found != darkSprites.end() ? found->second : nullptr;
    if (!dark && !darkPool->empty()) {
        dark = darkPool->front();
        darkPool->pop_front();
    }
    if (!dark) {
        if (!darkNode) return;
        dark = WorldMapShadeSprite::create(kDarkPicture);
        if (!dark) return;
        darkNode->addChild(dark);
    }
    dark->setPosition(MapViewArea::getViewPos(tile));
    dark->setLocalZOrder(getWorldZOrder(kWorldZOrderTerrain, tile));
    dark->setVisible(true);
    darkSprites[key] = dark;
}

void WorldMapCarmackAreaLayer::showReplaceTile(Vec3 tile, const std::string& image) {
    if (!area.hasPoint(tile)) return;
    const auto found = tileSprites.find(localKey(tile));
    if (found == tileSprites.end()) return;
    found->second->setPicture(image);
    // No ground is shown now: the next draw of the tile sets its frame again.
    found->second->setTag(kReplacedGround);
}

// Undoes showReplaceTile. Picture and tag are set together, because drawTile leaves the picture
// alone when the tag already names the ground.
void WorldMapCarmackAreaLayer::showNormalTile(Vec3 tile) {
    if (!area.hasPoint(tile)) return;
    const std::shared_ptr<TMXConfig> tmx = ConfigManager::getInstance()->getTMXConfig();
    const auto found = tileSprites.find(localKey(tile));
    if (!tmx || found == tileSprites.end()) return;
    found->second->setPicture(tmx->getTMXImage(floorOf(tile.z), floorOf(tile.x), floorOf(tile.y)));
    found->second->setTag(tmx->getTMXImageId(floorOf(tile.z), floorOf(tile.x), floorOf(tile.y)));
}

void WorldMapCarmackAreaLayer::update(float) {
    if (pendingTiles.empty() || !ConfigManager::getInstance()->getTMXConfig()) return;
    size_t examined = 0;
    // Counts the tiles looked at, drawn or not, which bounds the work of a frame: 80 waiting tiles
    // that can all be drawn take 20 frames. erase returns the next entry, so the walk goes on
    // after a removal.
    for (auto entry = pendingTiles.begin(); entry != pendingTiles.end() && examined < kPendingTilesPerFrame;
         ++examined) {
        entry = drawTile(entry->second, entry->first) ? pendingTiles.erase(entry) : std::next(entry);
    }
}

// Notifications

void WorldMapCarmackAreaLayer::onMapDataUpdated(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    const auto found = params.find("cross_map_area");
    if (found == params.end() || !found->second.isVector()) return;
    // An entry is a list of at least four plane numbers, x and y of one corner and then of the
    // opposite one; shorter lists are skipped. One rectangle that meets the block is enough to end
    // its wait.
    for (const Value& entry : found->second.asValueVector()) {
        if (!entry.isVector() || entry.asValueVector().size() < 4) continue;
        const ValueVector& bounds = entry.asValueVector();
        const MapViewArea updated(MapViewArea::getTileFromAllServerTile(Vec2(bounds[0].asInt(), bounds[1].asInt())),
                                  MapViewArea::getTileFromAllServerTile(Vec2(bounds[2].asInt(), bounds[3].asInt())));
        // Rectangles that only touch count as meeting.
        const bool meets = updated.minX <= area.maxX && area.minX <= updated.maxX && updated.minY <= area.maxY &&
                           area.minY <= updated.maxY;
        if (meets) {
            requesting = false;
            return;
        }
    }
}

void WorldMapCarmackAreaLayer::onNormalTileClicked(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    if (!hasTileKeys(params)) return;
    const int32_t x = try_get_int_value(params, "x");
    const int32_t y = try_get_int_value(params, "y");
    const int32_t server = try_get_int_value(params, "server_id");
    const Vec3 tile(x, y, server);
    // The notification reaches the other layers of the grid too; a layer whose block does not hold
    // the tile stops here.
    if (!area.hasPoint(tile)) return;
    const auto found = tileSprites.find(localKey(tile));
    if (found == tileSprites.end()) return;
    engine::Sprite* ground = found->second;
    engine::Node* parent = ground->getParent();
    engine::Node* grandparent = parent ? parent->getParent() : nullptr;
    if (!grandparent) return;

    const std::shared_ptr<TileData> data = WorldDataManager::getInstance()->getTileData(tile);
    const int32_t size = data ? data->getTileSize() : 1;
    // The highlight is scaled about its bottom centre, so a larger one would grow upwards only.
    // For size 3 it moves down by 3 / 2 = 1 full tile height, which brings the clicked tile
    // towards its middle; sizes 1 and 2 give no shift.
    const float yOffset = size % 2 == 1 ? static_cast<float>(size / 2) * kTileHeight : 0;

    engine::Sprite* highlight = engine::Sprite::create(kHighlightPicture);
    if (!highlight) return;
    // The terrain sprites sit in a child of the terrain node at the origin, so their position holds in the grandparent.
    highlight->setPosition(ground->getPosition() + parent->getPosition() - Vec2(0, yOffset));
    highlight->setAnchorPoint(ground->getAnchorPoint());
    highlight->setLocalZOrder(ground->getLocalZOrder() + 1);
    highlight->setScale(static_cast<float>(size));
    highlight->setOpacity(0);
    grandparent->addChild(highlight);
    // The keys are copied into the callback, which runs after this method has returned. The window
    // is asked for when the fade-in ends, after 0.3 s, and the highlight removes itself 0.3 s
    // later.
    ValueMap tileKeys{{"x", x}, {"y", y}, {"server_id", server}};
    highlight->runAction(engine::sequence(engine::fadeIn(kHighlightSeconds),
                                          engine::call([tileKeys] { notify(note::kUiWorldShowTileWindow, tileKeys); }),
                                          engine::fadeOut(kHighlightSeconds), engine::removeSelf()));

    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"},
         {"1", typeid(*this).name()},
         {"2", "worldTile_click"},
         {"3", "x:" + std::to_string(x) + " y:" + std::to_string(y) + " serverId:" + std::to_string(server)}});
}
