/*
 * Keeps nine terrain blocks, three by three, around the centre of the screen and shifts them as
 * the centre moves. screenCenterMoveTo drives a pass: showTiles rearranges the blocks and requests
 * their data through WorldManager, then the background pictures, the kingdom borders and the
 * kingdom city are brought in line with the new centre. areas and areaLayers are keyed by grid
 * position, with the centre at 4, and are replaced together. Pictures and borders no longer needed
 * go into pools and are used again from there. The batch nodes have to be set before the first
 * pass, because blocks draw nothing without a terrain node.
 */
#include "Classes/View/World/Background/WorldMapCarmackLayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/World/KingdomMap.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Printf.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/World/KingdomWarData.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/World/Background/WorldMapCarmackAreaLayer.h"
#include "Classes/View/World/Window/WorldWindowLayer.h"
#include "Classes/View/World/WorldMapSupport.h"
#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/LayoutReader.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

using engine::Vec2;
using engine::Vec3;
using game::ui::Fill;

namespace {

// Marks a centre that was never set. The value is 2 to the power of 31, which a float holds
// exactly, so a comparison with == is reliable.
constexpr float kNoCentreCoordinate = 2147483648.0f;

/// How the grid shifts when the new centre block is found at a grid position: the layers that keep their blocks
/// (old position -> new position), and the layers moved to the new blocks.
struct GridShift {
    using Pairs = std::vector<std::pair<int32_t, int32_t>>;
    int32_t found;
    Pairs reuse;
    Pairs retarget;
};

// Positions run row by row, 0 to 2 having the smallest plane y, with the centre at 4. If the new
// centre was at 5, the kept blocks move one column to the left (1 to 0, 5 to 4, 8 to 7), and the
// layers of the lost left column, 0, 3 and 6, take the new right column, 2, 5 and 8. In each row
// the two lists together use every old and every new position exactly once; otherwise a layer
// would be lost or a place left empty. Position 4 has no row, as then nothing shifts.
const std::array<GridShift, 8> kGridShifts{{
    {0, {{0, 4}, {1, 5}, {3, 7}, {4, 8}}, {{2, 2}, {5, 1}, {6, 6}, {7, 3}, {8, 0}}},
    {1, {{0, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 7}, {5, 8}}, {{6, 0}, {7, 1}, {8, 2}}},
    {2, {{1, 3}, {2, 4}, {4, 6}, {5, 7}}, {{0, 0}, {3, 1}, {6, 2}, {7, 5}, {8, 8}}},
    {3, {{0, 1}, {1, 2}, {3, 4}, {4, 5}, {6, 7}, {7, 8}}, {{2, 0}, {5, 3}, {8, 6}}},
    {5, {{1, 0}, {2, 1}, {4, 3}, {5, 4}, {7, 6}, {8, 7}}, {{0, 2}, {3, 5}, {6, 8}}},
    {6, {{3, 1}, {4, 2}, {6, 4}, {7, 5}}, {{0, 0}, {1, 3}, {2, 6}, {5, 7}, {8, 8}}},
    {7, {{3, 0}, {4, 1}, {5, 2}, {6, 3}, {7, 4}, {8, 5}}, {{0, 6}, {1, 7}, {2, 8}}},
    {8, {{4, 0}, {5, 1}, {7, 3}, {8, 4}}, {{0, 8}, {1, 5}, {2, 2}, {3, 7}, {6, 6}}},
}};

const GridShift::Pairs kRetargetAll{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}};

/// The block offsets of the grid positions, in plane units: columns of 8, rows of 20.
constexpr std::array<std::pair<int32_t, int32_t>, 9> kGridOffsets{
    {{-1, -20}, {0, -20}, {1, -20}, {-1, 0}, {0, 0}, {1, 0}, {-1, 20}, {0, 20}, {1, 20}}};

/// A block that the server knows: its corner lies on the plane. Compared without sign, as a block left of or above
/// the plane has a corner that wraps to a large number.
bool isOnPlane(const MapViewArea& area) {
    return static_cast<uint32_t>(area.minX) <= static_cast<uint32_t>(MapArea::kPlaneMaxX) &&
           static_cast<uint32_t>(area.minY) <= static_cast<uint32_t>(MapArea::kPlaneMaxY);
}

MapViewBounds boundsOf(const MapViewArea& area) { return {area.minX, area.minY, area.maxX, area.maxY}; }

using kingdom_map::floorToInt;

constexpr char kWorldBackground[] = "worldmap";
constexpr char kBattleBackground[] = "battlemap";
/// The background pictures lie on a lattice of 4 plane columns and 8 rows, round the centre.
constexpr int32_t kPictureColumns = 4;
constexpr int32_t kPictureRows = 8;
// From plane column 9 the reach covers columns 1 to 17, so the lattice columns 1, 5, 9, 13 and 17
// can get pictures; from column 10 it covers 2 to 18 and four of them.
constexpr int32_t kPictureReachX = 8;
constexpr int32_t kPictureReachY = 24;

constexpr char kKingdomCityLayout[] = "ui/new/world_map_30_1.csb";
constexpr Vec3 kWorldMapCarmackKingdomCityTile{256, 512, 0};
constexpr float kKingdomCityLift = 100;
constexpr float kKingdomCityWidgetGap = 50;
constexpr int32_t kKingdomCityRefreshFrames = 10;

}  // namespace

WorldMapCarmackLayer::WorldMapCarmackLayer()
    : lastCentreTile(kNoCentreCoordinate, kNoCentreCoordinate, kNoCentreCoordinate),
      lastBackgroundCentre(kNoCentreCoordinate, kNoCentreCoordinate, kNoCentreCoordinate) {}

bool WorldMapCarmackLayer::init() {
    if (!Layer::init()) return false;
    observe(this, note::kUiWorldTileClicked, &WorldMapCarmackLayer::onTileClicked);
    observe(this, note::kLoadingUserLoginOk, &WorldMapCarmackLayer::onUserLogin);
    observe(this, note::kUiSwitchToWorldEndEvent, &WorldMapCarmackLayer::onMainSceneModeSwitched);
    scheduleUpdate();
    return true;
}

// The grid

MapViewArea WorldMapCarmackLayer::getTargetMapViewArea(const MapViewArea& base, int32_t position) {
    // A position outside 0 to 8 counts as the centre. The first offset is multiplied by the block
    // width of 8, while the second is in plane rows already: position 8 lies 8 columns and 20 rows
    // further on.
    const auto [dx, dy] = position >= 0 && position < static_cast<int32_t>(kGridOffsets.size()) ? kGridOffsets[position]
                                                                                                : kGridOffsets[4];
    return MapViewArea(Vec3(base.tileMin.x + static_cast<float>(dx * MapViewArea::kBlockWidth),
                            base.tileMin.y + static_cast<float>(dy), base.tileMin.z));
}

void WorldMapCarmackLayer::initLayers(Vec3 centre) {
    if (!areas.empty() || !areaLayers.empty()) return;
    const MapViewArea base(centre);
    for (int32_t position = 0; position < static_cast<int32_t>(kGridSize); ++position) {
        const MapViewArea area = getTargetMapViewArea(base, position);
        areas[position] = area;
        WorldMapCarmackAreaLayer* layer = WorldMapCarmackAreaLayer::create();
        if (!layer) continue;
        addChild(layer);
        areaLayers[position] = layer;
        // The nodes and the pool come before moveTo, which returns at once without a terrain node.
        layer->setSpriteBatchNode(terrainNode);
        layer->setDarkBatchNode(darkNode);
        layer->setDarkPool(darkPool);
        layer->moveTo(area, false);
    }
}

// Returns true when the grid was just made or when requests were sent, and false when the centre
// block stayed the same, the map is still moving or no block lies on the plane. The blocks shift
// even while moving is set, only the requests are left out; a later call for the same centre block
// stops at the id test, so sending them then takes force.
bool WorldMapCarmackLayer::showTiles(Vec3 centre, bool force, bool moving) {
    const MapViewArea target(centre);
    if (areas.size() < kGridSize) {
        areaFirstTime = true;
        initLayers(centre);
        return true;
    }
    areaFirstTime = false;
    if (areas.size() > kGridSize) return false;
    if (!force && areas[kCentrePosition].getId() == target.getId()) return false;

    const GridShift::Pairs* reuse = nullptr;
    const GridShift::Pairs* retarget = &kRetargetAll;
    for (const GridShift& shift : kGridShifts) {
        if (areas[shift.found].getId() != target.getId()) continue;
        reuse = &shift.reuse;
        retarget = &shift.retarget;
        break;
    }

    std::map<int64_t, MapViewArea> newAreas;
    std::map<int32_t, WorldMapCarmackAreaLayer*> newLayers;
    if (reuse) {
        for (const auto& [from, to] : *reuse) {
            if (!areas.contains(from) || !areaLayers.contains(from)) continue;
            // A kept layer already shows the right block and only changes its place in the grid,
            // so it is drawn again only when forced.
            if (force) areaLayers[from]->moveTo(getTargetMapViewArea(target, to), true);
            newAreas[to] = areas[from];
            newLayers[to] = areaLayers[from];
        }
    }
    for (const auto& [from, to] : *retarget) {
        const MapViewArea area = getTargetMapViewArea(target, to);
        if (const auto layer = areaLayers.find(from); layer != areaLayers.end()) {
            layer->second->moveTo(area, force);
            newLayers[to] = layer->second;
        }
        newAreas[to] = area;
    }

    auto isAmongNew = [&](int64_t id) {
        return std::ranges::any_of(newAreas, [id](const auto& entry) { return entry.second.getId() == id; });
    };
    WorldManager* manager = WorldManager::getInstance();
    for (const auto& [position, old] : areas) {
        // Blocks are compared by id and not by position, as a kept block has a new position.
        // Requests are withdrawn only for blocks on the plane, since only these are added below.
        if (isOnPlane(old) && !isAmongNew(old.getId())) {
            manager->removeMapAreaRequest(boundsOf(old));
        }
    }
    std::vector<int64_t> ids;
    for (const auto& [position, area] : newAreas) {
        if (isOnPlane(area)) ids.push_back(area.getId());
    }
    areas = std::move(newAreas);
    areaLayers = std::move(newLayers);

    if (ids.empty() || moving) return false;
    for (int64_t id : ids) {
        for (const auto& [position, layer] : areaLayers) {
            const MapViewArea& block = layer->getMapViewArea();
            if (block.getId() != id) continue;
            // Asked before this pass adds its own request, so that the answer tells of earlier
            // ones: a block with an earlier request is not marked as waiting.
            layer->setRequesting(!manager->isMapAreaRequested(boundsOf(block)));
            manager->addMapAreaRequest(boundsOf(block));
        }
    }
    engine::log("now center: x=%d y=%d", static_cast<int>(centre.x), static_cast<int>(centre.y));
    manager->asyncSend();
    const int32_t kingdom = static_cast<int32_t>(std::lround(centre.z));
    // lastKingdomId changes only when the info is really requested, so a kingdom that the
    // controller does not know yet is tried again on the next pass that gets this far.
    if (kingdom != lastKingdomId && WorldCrossServerController::getInstance()->hasServer(kingdom)) {
        manager->doGetKingdomInfo(kingdom);
        lastKingdomId = kingdom;
    }
    return true;
}

void WorldMapCarmackLayer::giveBackUnusedOverlays() {
    // A block has a tile on every other point.
    constexpr size_t kSpares = MapViewArea::kBlockWidth * MapViewArea::kBlockHeight / 2;
    // With 8 by 20 points the limit is 80 overlays, enough to darken one whole block without a new
    // sprite. Those beyond it are taken from the back of the pool and leave the dark node;
    // showDarkArea takes from the front.
    while (darkPool->size() > kSpares) {
        darkPool->back()->removeFromParent();
        darkPool->pop_back();
    }
}

// The order matters: the kingdom city reads lastCentreTile, and the borders are computed from the
// blocks that showTiles has just put in place. Background and borders are looked at on every call,
// whereas the kingdom city is touched only when showTiles reports a change.
bool WorldMapCarmackLayer::screenCenterMoveTo(Vec3 centre, bool force, bool moving) {
    lastCentreTile = centre;
    const bool changed = showTiles(centre, force, moving);
    showBackground(centre);
    showBorders();
    if (!changed) return false;
    if (world_map::isBattleServer(world_map::currentServerId())) {
        // The children go first, while their parent nodes still hold them, and the pointers to
        // them are cleared in the same call.
        removeKingdomCity();
        if (kingdomCityNode) kingdomCityNode->removeFromParent();
        if (kingdomCityUINode) kingdomCityUINode->removeFromParent();
        kingdomCityNode = nullptr;
        kingdomCityUINode = nullptr;
    } else {
        showKingdomCity();
    }
    return true;
}

// Compares without building a table. The blocks are the subscribed ones if every id is subscribed
// and the number of different ids equals the table's size: nine layers of which two share an id
// make 8, and a table of 9 then gives false. An id counts only at its first layer.
bool WorldMapCarmackLayer::subscribesShownAreas() const {
    const auto idOf = [](const auto& entry) {
        const MapViewArea& block = entry.second->getMapViewArea();
        return MapArea::getMapAreaId(block.minX, block.minY);
    };
    size_t distinct = 0;
    for (auto layer = areaLayers.begin(); layer != areaLayers.end(); ++layer) {
        const int64_t id = idOf(*layer);
        if (!subscribedAreas.contains(id)) return false;
        if (std::none_of(areaLayers.begin(), layer, [&](const auto& earlier) { return idOf(earlier) == id; }))
            ++distinct;
    }
    return distinct == subscribedAreas.size();
}

void WorldMapCarmackLayer::subscribeMapAreas() {
    // Asked in every frame, but the blocks change only as the map moves on: the table is made only then.
    if (subscribesShownAreas()) return;
    MapArea::Table collected;
    for (const auto& [position, layer] : areaLayers) {
        const MapViewArea& block = layer->getMapViewArea();
        const int64_t id = MapArea::getMapAreaId(block.minX, block.minY);
        if (!collected.contains(id)) collected.emplace(id, MapArea(block.minX, block.minY, block.minX, block.minY));
    }
    if (!isDifferentArea(collected, subscribedAreas)) return;
    subscribedAreas = collected;
    WorldManager::getInstance()->doSubscribeMapAreas(collected);
}

bool WorldMapCarmackLayer::isDifferentArea(const MapArea::Table& a, const MapArea::Table& b) {
    if (a.size() != b.size()) return true;
    auto keysOf = [](const MapArea::Table& table) {
        std::vector<int64_t> keys;
        for (const auto& entry : table) keys.push_back(entry.first);
        std::ranges::sort(keys);
        return keys;
    };
    return keysOf(a) != keysOf(b);
}

void WorldMapCarmackLayer::showReplaceTile(Vec3 tile, const std::string& image) {
    for (const auto& [position, layer] : areaLayers) layer->showReplaceTile(tile, image);
}

void WorldMapCarmackLayer::showNormalTile(Vec3 tile) {
    for (const auto& [position, layer] : areaLayers) layer->showNormalTile(tile);
}

void WorldMapCarmackLayer::setBackgroundBatchNode(engine::Node* node) {
    if (node) backgroundNode = node;
}

void WorldMapCarmackLayer::setSpriteBatchNode(engine::Node* node) {
    if (!node) return;
    terrainNode = node;
    for (const auto& [position, layer] : areaLayers) layer->setSpriteBatchNode(node);
}

void WorldMapCarmackLayer::setDarkBatchNode(engine::Node* node) {
    if (!node) return;
    darkNode = node;
    for (const auto& [position, layer] : areaLayers) layer->setDarkBatchNode(node);
}

// Position 4 names the centre of the latest shift, as showTiles keys the layers anew. Before the
// first pass there is no such layer and the answer is false.
bool WorldMapCarmackLayer::isRequesting() const {
    const auto centre = areaLayers.find(kCentrePosition);
    return centre != areaLayers.end() && centre->second->isRequesting();
}

// Notifications and frames

void WorldMapCarmackLayer::onTileClicked(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    if (!params.contains("x") || !params.contains("y") || !params.contains("server_id")) return;
    const ValueMap tile{{"x", try_get_int_value(params, "x")},
                        {"y", try_get_int_value(params, "y")},
                        {"server_id", try_get_int_value(params, "server_id")}};
    // Once a tap has been handed on, the next waits until its window has been chosen, or until a second has passed.
    WorldWindowLayer* windows = WorldController::getInstance()->getWorldWindowLayer();
    const int64_t now = client_timestamp();
    if (windows && now - lastTapTime > kTapGateMs) windows->setClickFlag(1);
    // Every complete tap sets the time, a dropped one too, so the gap is measured from the last
    // tap: taps at 0, 600 and 1200 ms are 600 ms apart, and the gate does not reopen by time.
    lastTapTime = now;
    if (windows && windows->getClickFlag() == 0) return;
    notify(note::kUiWorldNormalTileClicked, tile);
    if (windows) windows->setClickFlag(0);
}

// An empty table no longer matches the blocks on show, so the next subscribeMapAreas subscribes
// them again although the map has not moved. The handler below does the same when the world is
// entered.
void WorldMapCarmackLayer::onUserLogin(engine::Payload) { subscribedAreas.clear(); }

void WorldMapCarmackLayer::onMainSceneModeSwitched(engine::Payload) { subscribedAreas.clear(); }

void WorldMapCarmackLayer::update(float) {
    // Goes on at frames 0, 10, 20 and so on. The war data can change while the map stands still,
    // when no pass would bring the city up to date.
    if (frameCount++ % kKingdomCityRefreshFrames != 0) return;
    const int32_t kingdom = centreKingdom();
    updateKingdomCityShield(kingdom);
    updateKingdomCityStatus(kingdom);
    updateKingdomCityAllianceFlag(kingdom);
}

// Background pictures

void WorldMapCarmackLayer::showBackground(Vec3 centre) {
    const Vec2 plane = MapViewArea::getAllServerTileFromTile(centre);
    const int32_t x = floorToInt(plane.x);
    const int32_t y = floorToInt(plane.y);
    // Before the first pass there is no last centre to compare with.
    const bool first = lastBackgroundCentre.z == kNoCentreCoordinate;
    const Vec2 last = first ? Vec2() : MapViewArea::getAllServerTileFromTile(lastBackgroundCentre);
    // Integer division gives the lattice cell: columns 13 and 15 both give 12, and 16 starts the
    // next cell. While the centre stays in one cell, the pictures are left as they are.
    if (!first && x / kPictureColumns * kPictureColumns == floorToInt(last.x) / kPictureColumns * kPictureColumns &&
        y / kPictureRows * kPictureRows == floorToInt(last.y) / kPictureRows * kPictureRows) {
        return;
    }
    lastBackgroundCentre = centre;

    std::map<int64_t, engine::Sprite*> shown;
    std::vector<std::pair<int64_t, Vec3>> needed;
    for (int32_t px = x - kPictureReachX; px <= x + kPictureReachX; ++px) {
        for (int32_t py = y - kPictureReachY; py <= y + kPictureReachY; ++py) {
            // In C++ the remainder of a negative number is never positive, so points with a
            // negative column or row do not match; the validity test below drops other points
            // outside the kingdoms.
            if (px % kPictureColumns != 1 || py % kPictureRows != 1) continue;
            const Vec3 tile = MapViewArea::getTileFromAllServerTile(Vec2(px, py));
            if (!MapViewArea::isPointValid(tile)) continue;
            const int64_t id = TileData::generateId(tile);
            if (const auto found = backgroundSprites.find(id); found != backgroundSprites.end()) {
                found->second->setVisible(true);
                shown[id] = found->second;
                backgroundSprites.erase(found);
            } else {
                needed.emplace_back(id, tile);
            }
        }
    }
    SpritePool free;
    // What the loops left in backgroundSprites is out of reach now, and its sprites are the first
    // to be used for new places.
    for (const auto& entry : backgroundSprites) free.push_back(entry.second);
    backgroundSprites.clear();

    for (const auto& [id, tile] : needed) {
        engine::Sprite* sprite = nullptr;
        // Has to be read before a sprite is taken from either list. A fresh sprite has no picture
        // yet and gets one without a file check; a reused one changes only if its kind differs and
        // the file exists, and otherwise keeps what it shows.
        const bool fresh = free.empty() && backgroundPool.empty();
        SpritePool& source = free.empty() ? backgroundPool : free;
        if (!source.empty()) {
            sprite = source.front();
            source.pop_front();
        } else {
            sprite = engine::Sprite::create();
            if (!sprite || !backgroundNode) break;
            backgroundNode->addChild(sprite);
        }
        const bool battle = world_map::isBattleServer(floorToInt(tile.z));
        const std::string kind = battle ? kBattleBackground : kWorldBackground;
        if (fresh || sprite->getDataId() != kind) {
            const std::string file = string_printf("ui/new/%s.png", battle ? "battle_bg_1" : "map_bg_1");
            if (fresh || engine::FileUtils::getInstance()->isFileExist(file)) {
                sprite->setPicture(file);
                sprite->setDataId(kind);
            }
        }
        const Vec3 corner(floorToInt(tile.x) - 1.5f, floorToInt(tile.y) - 1, tile.z);
        sprite->setAnchorPoint({0, 1});
        sprite->setPosition(MapViewArea::getViewPos(corner));
        sprite->setLocalZOrder(getWorldZOrder(kWorldZOrderTerrain, corner));
        sprite->setDataIndex(id);
        sprite->setVisible(true);
        shown[id] = sprite;
    }
    backgroundSprites = std::move(shown);
    for (engine::Sprite* sprite : free) {
        sprite->setVisible(false);
        backgroundPool.push_back(sprite);
    }
}

// Kingdom borders

void WorldMapCarmackLayer::placeBorders(const std::vector<Vec3>& tiles, SpritePool& pool,
                                        std::map<int64_t, engine::Sprite*>& shown, const char* picture, Vec2 shift) {
    // Expects shown to be empty, because the keys count up from 0 by its size. A pooled sprite
    // keeps the picture it was made with, so each direction needs its own pool. The terrain node
    // is not tested here, as showBorders has done so.
    for (const Vec3& tile : tiles) {
        engine::Sprite* sprite = nullptr;
        if (!pool.empty()) {
            sprite = pool.front();
            pool.pop_front();
        } else {
            sprite = engine::Sprite::create(picture);
            if (!sprite) return;
            terrainNode->addChild(sprite);
        }
        sprite->setPosition(MapViewArea::getViewPos(tile) + shift);
        sprite->setLocalZOrder(getWorldZOrder(kWorldZOrderBorder, tile));
        sprite->setVisible(true);
        shown[static_cast<int64_t>(shown.size())] = sprite;
    }
}

void WorldMapCarmackLayer::showBorders() {
    if (!terrainNode || areas.empty()) return;
    float minX = std::numeric_limits<float>::max();
    float minY = minX;
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = maxX;
    for (const auto& [position, area] : areas) {
        minX = std::min(minX, static_cast<float>(area.minX));
        minY = std::min(minY, static_cast<float>(area.minY));
        maxX = std::max(maxX, static_cast<float>(area.maxX));
        maxY = std::max(maxY, static_cast<float>(area.maxY));
    }
    // The corners of the grid: a and b have the smallest x, c and d the largest; a and c have the
    // smallest y, b and d the largest. A border is in reach where two neighbouring corners lie in
    // different kingdoms.
    const Vec3 a = MapViewArea::getTileFromAllServerTile(Vec2(minX, minY));
    const Vec3 b = MapViewArea::getTileFromAllServerTile(Vec2(minX, maxY));
    const Vec3 c = MapViewArea::getTileFromAllServerTile(Vec2(maxX, minY));
    const Vec3 d = MapViewArea::getTileFromAllServerTile(Vec2(maxX, maxY));
    upperServerFlag = false;
    lowerServerFlag = false;

    WorldCrossServerController* servers = WorldCrossServerController::getInstance();
    // One opened kingdom is enough for a border; between two others none is drawn.
    auto bordered = [servers](Vec3 one, Vec3 other) {
        const int32_t first = floorToInt(one.z);
        const int32_t second = floorToInt(other.z);
        return first != second && (servers->isServerOpened(first) || servers->isServerOpened(second));
    };
    const int32_t height = static_cast<int32_t>(maxY - minY);
    const int32_t width = static_cast<int32_t>(maxX - minX);
    std::vector<Vec3> vertical;
    std::vector<Vec3> horizontal;
    // A vertical border stands at column kWidth of the left kingdom. One part is laid from a.y
    // downwards and ends with a's kingdom, the other from b.y upwards and ends at row 1 of b's
    // kingdom. So where four kingdoms meet, each part carries its own kingdom number.
    if (bordered(a, c)) {
        for (int32_t i = 0; i < height && a.y + i < kingdom_map::kHeight; ++i) {
            vertical.emplace_back(kingdom_map::kWidth, a.y + i, a.z);
        }
    }
    if (bordered(b, d)) {
        for (int32_t i = 0; i < height && b.y - i >= 1; ++i) vertical.emplace_back(kingdom_map::kWidth, b.y - i, b.z);
    }
    // A horizontal border stands at row kHeight of the upper kingdom, laid from a.x to the right
    // and from c.x to the left, each part within its own kingdom.
    if (bordered(a, b)) {
        const int32_t current = world_map::currentServerId();
        if (world_map::isBattleServer(current)) {
            // With 5 as the current server, a corner a in 6 sets the upper flag; with a in 5 and b
            // in 4 the lower one is set. Both were cleared above, so they tell of this pass only.
            if (floorToInt(a.z) > current) {
                upperServerFlag = true;
            } else if (floorToInt(b.z) < current) {
                lowerServerFlag = true;
            }
        }
        for (int32_t i = 0; i < width && a.x + i < kingdom_map::kWidth; ++i) {
            horizontal.emplace_back(a.x + i, kingdom_map::kHeight, a.z);
        }
    }
    if (bordered(c, d)) {
        for (int32_t i = 0; i < width && c.x - i >= 0; ++i) horizontal.emplace_back(c.x - i, kingdom_map::kHeight, c.z);
    }

    auto release = [](std::map<int64_t, engine::Sprite*>& shown, SpritePool& pool) {
        for (const auto& entry : shown) {
            entry.second->setPosition(0, 0);
            entry.second->setVisible(false);
            pool.push_back(entry.second);
        }
        shown.clear();
    };
    release(horizontalBorderSprites, horizontalBorderPool);
    release(verticalBorderSprites, verticalBorderPool);
    placeBorders(vertical, verticalBorderPool, verticalBorderSprites, "border_h.png", {});
    placeBorders(horizontal, horizontalBorderPool, horizontalBorderSprites, "border_l.png",
                 Vec2(MapViewArea::kTileHeight, 0));
}

// The kingdom city

int32_t WorldMapCarmackLayer::centreKingdom() const { return floorToInt(lastCentreTile.z); }

// The city tile is tested in the kingdom of each block's own centre: the answer is true when one
// of the blocks holds tile (256, 512) of a kingdom that may show its city.
bool WorldMapCarmackLayer::hasKingdomCity() const {
    WorldCrossServerController* servers = WorldCrossServerController::getInstance();
    return std::ranges::any_of(areas, [servers](const auto& entry) {
        const MapViewArea& area = entry.second;
        if (!servers->canShowKingdomCity(area.tileCenter)) return false;
        return area.hasPoint(
            Vec3(kWorldMapCarmackKingdomCityTile.x, kWorldMapCarmackKingdomCityTile.y, area.tileCenter.z));
    });
}

// Clears the pointers, because the methods that place and update the city test them for null. The
// two container nodes stay, ready for the next city.
void WorldMapCarmackLayer::removeKingdomCity() {
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{kingdomCitySprite, kingdomShieldSprite, kingdomCityWidget}) {
        if (node) node->removeFromParent();
    }
    kingdomCitySprite = nullptr;
    kingdomShieldSprite = nullptr;
    kingdomCityWidget = nullptr;
}

void WorldMapCarmackLayer::showKingdomCity() {
    if (!hasKingdomCity()) {
        if (kingdomCityNode) removeKingdomCity();
        return;
    }
    const int32_t kingdom = centreKingdom();
    if (kingdomCityLoader) {
        // Has to come before doInitKingdomCity, which sets the tag to the new kingdom: afterwards
        // the change could no longer be seen.
        if (!kingdomCitySprite || kingdomCitySprite->getTag() != kingdom) {
            WorldManager::getInstance()->doGetKingdomInfo(kingdom);
        }
        doInitKingdomCity();
        updateKingdomCityShield(kingdom);
        updateKingdomCityStatus(kingdom);
        updateKingdomCityAllianceFlag(kingdom);
        return;
    }
    // The first city in reach starts the loading, once. Until the callback has set
    // kingdomCityLoaded, doInitKingdomCity returns without placing anything; the callback then
    // places the city for the centre of that moment.
    kingdomCityLoader = std::make_shared<AsyncImageLoader>("plist/kingdom-city-0.pvr.ccz", "plist/kingdom-city-0.plist",
                                                           [this](engine::Texture*) { onKingdomCityResourceLoaded(); });
    WorldManager::getInstance()->doGetKingdomInfo(kingdom);
}

void WorldMapCarmackLayer::onKingdomCityResourceLoaded() {
    kingdomCityLoaded = true;
    doInitKingdomCity();
}

void WorldMapCarmackLayer::doInitKingdomCity() {
    if (!kingdomCityLoaded || !hasKingdomCity()) return;
    placeKingdomCity(centreKingdom());
}

void WorldMapCarmackLayer::placeKingdomCity(int32_t kingdom) {
    if (!terrainNode || !terrainNode->getParent()) return;
    engine::Node* parent = terrainNode->getParent();
    for (engine::Node** node : {&kingdomCityNode, &kingdomCityUINode}) {
        if (*node) continue;
        *node = engine::Node::create();
        (*node)->setAnchorPoint({0, 0});
        (*node)->setPosition(0, 0);
        (*node)->setContentSize(getContentSize());
        (*node)->setLocalZOrder(terrainNode->getLocalZOrder());
        (*node)->setVisible(true);
        parent->addChild(*node);
    }
    const Vec3 city(kWorldMapCarmackKingdomCityTile.x, kWorldMapCarmackKingdomCityTile.y, kingdom);
    if (!kingdomCitySprite) {
        kingdomCitySprite = engine::Sprite::create("kingdomcity_1.png");
        if (!kingdomCitySprite) return;
        kingdomCityNode->addChild(kingdomCitySprite);
    }
    kingdomCitySprite->setAnchorPoint({0.5f, 0.5f});
    kingdomCitySprite->setPosition(MapViewArea::getViewPos(city) + Vec2(0, kKingdomCityLift));
    kingdomCitySprite->setLocalZOrder(getWorldZOrder(kWorldZOrderTerrain, city));
    kingdomCitySprite->setTag(kingdom);
    kingdomCitySprite->setVisible(true);

    if (!kingdomCityWidget) {
        kingdomCityWidget = engine::LayoutReader::getInstance()->read(kKingdomCityLayout);
        if (!kingdomCityWidget) return;
        kingdomCityUINode->addChild(kingdomCityWidget);
        game::ui::fill(kingdomCityWidget, {Fill::hidden("Label_font"), Fill::hidden("Panel_king")});
    }
    // Placed again on every call, with the picture: a jump to another kingdom's city moves both.
    kingdomCityWidget->setAnchorPoint({0.5f, 0});
    // The widget's bottom centre goes below the picture's centre by half the picture's height and
    // 50 more: with a height of 300 it lies 200 lower.
    kingdomCityWidget->setPosition(
        kingdomCitySprite->getPosition() +
        Vec2(0, -(kingdomCitySprite->getContentSize().height * 0.5f) - kKingdomCityWidgetGap));
    kingdomCityWidget->setLocalZOrder(kingdomCitySprite->getLocalZOrder() + 2);
    kingdomCityWidget->setVisible(true);
}

void WorldMapCarmackLayer::updateKingdomCityShield(int32_t kingdom) {
    if (!kingdomCityNode) return;
    const std::shared_ptr<KingdomWarData> war = WorldDataManager::getInstance()->getKingdomWarData(kingdom);
    // Another kingdom's city, whose war is not known yet, shows no shield of the last one's.
    if (!war || !war->isPeace()) {
        if (kingdomShieldSprite) kingdomShieldSprite->removeFromParent();
        kingdomShieldSprite = nullptr;
        return;
    }
    if (!kingdomCitySprite) return;
    if (!kingdomShieldSprite) {
        kingdomShieldSprite = engine::Sprite::create("world_city_a_0.png");
        if (!kingdomShieldSprite) return;
        kingdomCityNode->addChild(kingdomShieldSprite);
    }
    kingdomShieldSprite->setAnchorPoint({0.5f, 0.5f});
    kingdomShieldSprite->setPosition(kingdomCitySprite->getPosition());
    kingdomShieldSprite->setLocalZOrder(kingdomCitySprite->getLocalZOrder() + 1);
    kingdomShieldSprite->setVisible(true);
}

void WorldMapCarmackLayer::updateKingdomCityStatus(int32_t kingdom) {
    if (!kingdomCityWidget) return;
    auto* label = dynamic_cast<engine::Text*>(ui_get_child_widget(kingdomCityWidget, "Label_font"));
    if (!label) return;
    label->setVisible(false);
    const std::shared_ptr<KingdomWarData> war = WorldDataManager::getInstance()->getKingdomWarData(kingdom);
    if (!war) return;
    std::string text;
    // Status 1 and 2 share one text, which like that of 3 carries a time derived from the war's
    // end; another status leaves the text as it was.
    switch (static_cast<int32_t>(war->getStatus())) {
        case 0: text = tr("301800"); break;
        case 1:
        case 2: text = tr("301801", getTimestampDeviationString(war->getEndTime(), true)); break;
        case 3: text = tr("301802", getTimestampDeviationString(war->getEndTime(), true)); break;
        default: return;
    }
    if (label->getString() != text) label->setString(text);
}

void WorldMapCarmackLayer::updateKingdomCityAllianceFlag(int32_t kingdom) {
    if (!kingdomCityWidget) return;
    engine::Widget* panel = ui_get_child_widget(kingdomCityWidget, "Panel_king");
    if (!panel) return;
    // Hidden first, so that each early return below leaves the panel hidden; it is shown again
    // only with a king, an alliance and all three parts of the flag.
    panel->setVisible(false);
    const std::shared_ptr<KingdomWarData> war = WorldDataManager::getInstance()->getKingdomWarData(kingdom);
    if (!war || war->getKingUserId().empty() || war->getKingUserNickname().empty() ||
        war->getKingAllianceId().empty() || war->getKingAllianceShortName().empty()) {
        return;
    }
    if (war->getKingAllianceFlagShape() <= 0 || war->getKingAllianceFlagColor() <= 0 ||
        war->getKingAllianceFlagIcon() <= 0) {
        return;
    }
    game::ui::fill(kingdomCityWidget,
                   {Fill::shown("Panel_king"), Fill::text("Label_name", "(" + war->getKingAllianceShortName() + ")" +
                                                                            war->getKingUserNickname())});
    updateAllianceFlag(kingdomCityWidget, "Image_flag1", war->getKingAllianceFlagShape(), "Image_flag2",
                       war->getKingAllianceFlagColor(), "Image_flag3", war->getKingAllianceFlagIcon());
}

// Places the city without the tests of doInitKingdomCity, neither for the loaded pictures nor for
// a city in the grid. Placing comes first, as the updates need its nodes and widget.
void WorldMapCarmackLayer::fillKingdomCity(int32_t kingdom) {
    placeKingdomCity(kingdom);
    updateKingdomCityShield(kingdom);
    updateKingdomCityStatus(kingdom);
    updateKingdomCityAllianceFlag(kingdom);
}

int32_t WorldMapCarmackLayer::otherKingdom() const {
    const int32_t kingdom = centreKingdom();
    // Kingdom 5 gives 4, and kingdom 1 gives 2 instead of falling to 0.
    return kingdom > 1 ? kingdom - 1 : kingdom + 1;
}

// The kingdom city's picture and panel, kept and filled again at another kingdom's city

std::vector<engine::Node*> WorldMapCarmackLayer::keptParts() {
    // placeKingdomCity makes the widget last, so where it exists both nodes do too.
    if (!kingdomCityWidget) return {};
    return {kingdomCityNode, kingdomCityUINode};
}

bool WorldMapCarmackLayer::fillKept(bool elsewhere) {
    if (!kingdomCityWidget) return false;
    fillKingdomCity(elsewhere ? otherKingdom() : centreKingdom());
    return true;
}

engine::Node* WorldMapCarmackLayer::newFilledElsewhere() {
    if (!terrainNode || !backgroundNode || !darkNode) return nullptr;
    WorldMapCarmackLayer* made = WorldMapCarmackLayer::create();
    if (!made) return nullptr;
    made->setAnchorPoint(getAnchorPoint());
    made->setContentSize(getContentSize());
    // Its own batch nodes, as this one's stand beside it: the kingdom city stands beside them.
    const auto nodeLike = [made](const engine::Node* ours) {
        engine::Node* node = engine::Node::create();
        node->setAnchorPoint(ours->getAnchorPoint());
        node->setPosition(ours->getPosition());
        node->setContentSize(ours->getContentSize());
        // Being a child of the new layer gives the terrain node the parent that placeKingdomCity
        // asks for.
        made->addChild(node, ours->getLocalZOrder());
        return node;
    };
    made->setBackgroundBatchNode(nodeLike(backgroundNode));
    made->setSpriteBatchNode(nodeLike(terrainNode));
    made->setDarkBatchNode(nodeLike(darkNode));
    // Without this the new layer's centre would still be the mark for no centre, and its update
    // reads the kingdom from there.
    made->lastCentreTile = lastCentreTile;
    made->kingdomCityLoaded = kingdomCityLoaded;
    made->fillKingdomCity(otherKingdom());
    return made;
}
