/*
 * Reads the running game's world map for test scripts: whether it is shown and whole, what it
 * draws, and which tiles or marches a tap could hit. The other queries take the map that
 * shownWorld returns, except the nearest-tile searches, which read the world model alone. Two
 * coordinate paths carry the work: tappedTile goes from a screen point to a tile, and tileOnScreen
 * from a tile back to the screen. shownTiles joins them, sampling the screen for tiles and then
 * testing each tile's middle against the widgets collected by addCovers. No state is kept between
 * calls.
 */
#include "Tests/Runner/WorldView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/World/Background/WorldMapBackgroundLayer.h"
#include "Classes/View/World/Background/WorldMapCarmackAreaLayer.h"
#include "Classes/View/World/Background/WorldMapCarmackLayer.h"
#include "Classes/View/World/Data/WorldMapDataAreaLayer.h"
#include "Classes/View/World/WorldMapAnimationLayer.h"
#include "Classes/View/World/WorldMapLayer.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Node.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/PanZoomView.h"
#include "Engine/Widgets/Widget.h"

namespace test {
namespace {

/// The menus lie over the map this close to the bottom and the top of the screen.
constexpr float kMenuBottom = WorldMapBackgroundLayer::kBottomInset;
constexpr float kMenuTop = 108;

/// Widgets of at most this share of the screen are parts of the menus and windows over the map, which may take a tap
/// whether or not they take touches themselves; larger ones are the screens' frames.
constexpr float kPartShare = 0.5f;

/// A widget over the map, and where it lies on the screen.
struct Cover {
    // Not owned: the pointer holds only while the scene keeps the widget, so a list of covers must
    // not outlive the look at the screen that made it.
    const engine::Widget* widget;
    engine::Rect box;
};

/// The widgets outside the map, shown, that a tap on the map may meet: the menus take taps on their panels too.
void addCovers(engine::Node& node, const engine::Node& map, std::vector<Cover>& covers) {
    // Returning here drops the whole subtree, so children of a hidden node and everything inside
    // the map are left out.
    if (!node.isVisible() || &node == &map) return;
    if (auto* widget = dynamic_cast<engine::Widget*>(&node)) {
        const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
        const engine::Rect box = widget->getWorldBoundingBox();
        // Size matters only for widgets that are neither touchable nor buttons. On a 640 by 1136
        // screen the limit is 363520 square points: a plain 640 by 500 panel (320000) counts, a
        // plain 640 by 600 one (384000) does not.
        if (widget->isTouchEnabled() || dynamic_cast<engine::Button*>(widget) ||
            box.size.width * box.size.height <= kPartShare * screen.width * screen.height) {
            covers.push_back({widget, box});
        }
    }
    // Children are visited even if their parent was not taken as a cover, since a large frame may
    // hold small buttons.
    for (engine::Node* child : node.getChildren()) addCovers(*child, map, covers);
}

/// The tile whose window a tap at the point opens, as the world screen finds it: a further cell of an object of
/// several tiles stands for the object's own tile.
engine::Vec3 tappedTile(WorldMapBackgroundLayer& world, engine::Vec2 point) {
    const engine::Vec2 inView = world.getScrollView()->convertToNodeSpaceAR(point);
    engine::Vec3 tile = MapViewArea::getValidTile(world.getRealPos(inView));
    WorldDataManager* tiles = WorldDataManager::getInstance();
    if (const std::shared_ptr<TileData> data = tiles->getTileData(tile); data && data->isSubsidiary()) {
        // Without a parent in the model the tile stays the cell that was hit.
        if (const auto parent = tiles->getParentTileData(data->getUpdateUid())) {
            tile.x = float(parent->getX());
            tile.y = float(parent->getY());
        }
    }
    // Whole coordinates let shownTiles compare two results with != and build one id for each tile.
    return {std::floor(tile.x), std::floor(tile.y), std::floor(tile.z)};
}

/// Whose it is, as its window tells them apart.
std::string whose(const TileData& data) {
    if (data.getOccupied().empty()) return "a free";
    if (data.isSelf()) return "the player's";
    return data.isFriend() ? "an ally's" : "another lord's";
}

/// What a player sees on the tile, by the window that a tap on it opens.
std::string tileWhat(const TileData* data) {
    // The null test comes first because shownTiles passes on whatever the model returns for the
    // tile, and the later lines read through the pointer.
    if (!data || data->getType() == TileData::kNoTile || data->isEmptyTile()) return "empty tile";
    const int32_t type = data->getType();
    if (type >= TileData::kFirstResource && type <= TileData::kLastResource) {
        return fmt::format("tile of {} resource point", whose(*data));
    }
    switch (type) {
        case TileData::kCity: return fmt::format("tile of {} city", whose(*data));
        case TileData::kCamp: return fmt::format("tile of {} camp", whose(*data));
        case TileData::kOldMonster:
        case TileData::kMonster: return "tile of a monster";
        case TileData::kKingdomCity: return "tile of a kingdom city";
        case TileData::kTrophy: return "tile of a trophy";
        case TileData::kWonder: return "tile of a wonder";
        case TileData::kLordQuest:
        case TileData::kLordQuestBoss: return "tile of a lord quest";
        // A type with no wording of its own is still told apart by its number.
        default: return fmt::format("tile of type {}", type);
    }
}

}  // namespace

WorldMapBackgroundLayer* shownWorld() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene || scene->getSceneMode() != MainScene::kWorldMapMode) return nullptr;
    auto* screen = dynamic_cast<WorldMapLayer*>(scene->getChildByTag(MainScene::kWorldMapLayerNumber));
    WorldMapBackgroundLayer* world = screen ? screen->getBackgroundLayer() : nullptr;
    // A node's own flag says nothing of its ancestors, so one hidden parent anywhere up the chain
    // means that the map is not shown. With a null world the loop does not run and null is
    // returned.
    for (const engine::Node* node = world; node; node = node->getParent()) {
        if (!node->isVisible()) return nullptr;
    }
    return world;
}

std::string unfilledWorld(WorldMapBackgroundLayer& world) {
    const WorldMapCarmackLayer* grid = world.getCarmackLayer();
    // Without this check a grid with no blocks would skip the loop below and be reported as whole.
    if (!grid || grid->getAreaLayers().size() != WorldMapCarmackLayer::kGridSize)
        return "the terrain grid is not built";
    for (const auto& [position, area] : grid->getAreaLayers()) {
        const MapViewArea& block = area->getMapViewArea();
        size_t tiles = 0;
        for (int32_t dx = 0; dx < MapViewArea::kBlockWidth; ++dx) {
            for (int32_t dy = 0; dy < MapViewArea::kBlockHeight; ++dy) {
                const engine::Vec2 plane(block.minX + dx, block.minY + dy);
                // Only cells whose plane coordinates add up to an even number hold a tile. With
                // minX 10 and minY 4, the cell at dx 0, dy 0 (sum 14) counts and the one at dx 0,
                // dy 1 (sum 15) does not. Comparing with zero also works for negative sums, whose
                // remainder is -1.
                if ((block.minX + dx + block.minY + dy) % 2 != 0) continue;
                // Positions that are not valid are not expected to have a sprite, so a block that
                // reaches past the plane's edge can still be whole.
                if (MapViewArea::isPointValid(MapViewArea::getTileFromAllServerTile(plane))) ++tiles;
            }
        }
        if (area->getTileSprites().size() < tiles || !area->getPendingTiles().empty()) {
            return fmt::format("block ({}, {}) shows {} of its {} tiles", block.minX, block.minY,
                               area->getTileSprites().size(), tiles);
        }
        if (area->isRequesting()) return fmt::format("block ({}, {}) still waits for its data", block.minX, block.minY);
    }
    return {};
}

std::optional<bool> worldShows(WorldMapBackgroundLayer& world, const std::string& what) {
    // Looks at the node's own flag alone, not at its ancestors or at whether it lies on the
    // screen.
    const auto visible = [](const engine::Node* node) { return node && node->isVisible(); };
    if (what == "shield") {
        const WorldMapDataAreaLayer* tiles = world.getDataAreaLayer();
        if (!tiles) return false;
        const auto& shields = tiles->drawings(WorldMapDataAreaLayer::Kind::Shield).registry;
        return std::ranges::any_of(shields, [&](const auto& entry) { return visible(entry.second.get()); });
    }
    const WorldMapAnimationLayer* marches = world.getAnimationLayer();
    if (what == "march") {
        return marches &&
               std::ranges::any_of(marches->getFigures(), [&](const auto& entry) { return visible(entry.second); });
    }
    if (what == "teleport") {
        const engine::Node* sprites = marches ? marches->getSpriteBatchNode() : nullptr;
        if (!sprites) return false;
        for (const engine::Node* child : sprites->getChildren()) {
            if (visible(child) && child->getName() == WorldMapAnimationLayer::kTeleportName) return true;
        }
        return false;
    }
    // An unknown word gives no value, which keeps it apart from false, the answer for a known
    // thing that is not drawn.
    return std::nullopt;
}

std::optional<engine::Vec3> nearestTile(engine::Vec3 tile, const std::function<bool(const TileData&)>& wanted) {
    std::optional<engine::Vec3> nearest;
    float distance = std::numeric_limits<float>::max();
    for (const auto& [id, data] : WorldDataManager::getInstance()->getTileDatas()) {
        if (!data || !wanted(*data)) continue;
        const engine::Vec3 found = TileData::getTileById(id);
        // Distances are measured in x and y only, so tiles of another kingdom, which differ in z,
        // must be left out first.
        if (found.z != tile.z) continue;
        const float away = engine::Vec2(found.x - tile.x, found.y - tile.y).length();
        // On a tie the tile met first stays. The starting tile itself can win at distance 0 if it
        // passes `wanted`.
        if (away < distance) {
            distance = away;
            nearest = found;
        }
    }
    return nearest;
}

std::optional<engine::Vec3> nearestOtherCity(engine::Vec3 tile) {
    const std::string self = GameUser::getInstance()->getId();
    return nearestTile(tile, [&self](const TileData& data) {
        // Cities of allies count as well: only unowned ones and the player's own are refused.
        return data.isCity() && !data.getOccupied().empty() && data.getOccupied() != self;
    });
}

std::optional<engine::Vec2> marchOnScreen(WorldMapBackgroundLayer& world, bool own) {
    WorldMapAnimationLayer* marches = world.getAnimationLayer();
    if (!marches) return std::nullopt;
    const engine::Rect screen({}, engine::Director::getInstance()->getVisibleSize());
    for (const auto& [key, figure] : marches->getFigures()) {
        if (figure->getDataId().starts_with("beast_") || !figure->isVisible()) continue;
        // With `own` false, any figure not tagged as the player's passes, an ally's included.
        if ((figure->getTag() == kMapAnimationSelf) != own) continue;
        // A figure's position is relative to its parent, so the parent does the conversion. The
        // first match in the layer's order is returned, not the nearest to the middle.
        const engine::Vec2 point = figure->getParent()->convertToWorldSpace(figure->getPosition());
        if (screen.contains(point)) return point;
    }
    return std::nullopt;
}

engine::Vec2 tileOnScreen(WorldMapBackgroundLayer& world, engine::Vec3 tile) {
    engine::PanZoomView* view = world.getScrollView();
    const engine::Vec2 real = MapViewArea::getViewPos(tile);
    // The map's points are scaled first and then shifted by the scroll offset: (1000, 400) at
    // scale 0.5 with offset (-300, -100) gives (200, 100). The result may lie off the screen;
    // shownTiles checks that itself.
    const engine::Vec2 inView = real * world.getRealScale() + view->getContentOffset();
    return view->convertToWorldSpaceAR(inView);
}

std::vector<ShownTile> shownTiles(WorldMapBackgroundLayer& world) {
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    // A tap while the map glides or zooms is taken by the motion.
    if (!scene || !world.isReady() || world.isMoving() || world.isScaling()) return {};
    // The scene does not change while its tiles are looked at: where each widget lies is worked out once.
    std::vector<Cover> covers;
    addCovers(*scene, world, covers);
    const auto reaches = [&](engine::Vec2 point) {
        return std::ranges::none_of(covers, [&](const Cover& cover) {
            // Lying in the widget's box is not enough to block a tap; the widget must also be
            // exposed at that very point.
            return cover.box.contains(point) && engine::isExposedAt(*cover.widget, point);
        });
    };
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    const auto inBand = [&](engine::Vec2 point) {
        return point.x >= 0 && point.x <= screen.width && point.y > kMenuBottom && point.y < screen.height - kMenuTop;
    };
    // A point every quarter of a tile's diamond each way meets every tile in view.
    const float stepX = MapViewArea::kTileWidth * world.getRealScale() / 2;
    const float stepY = MapViewArea::kTileHeight * world.getRealScale() / 2;
    // A scale of zero would make both steps zero and the loops below endless.
    if (stepX < 1 || stepY < 1) return {};
    std::set<int64_t> seen;
    std::vector<ShownTile> shown;
    // Samples sit in the middle of their steps. With a height of 1136 and a stepY of 40, the first
    // row is at 1136 - 108 - 20 = 1008 and the next at 968.
    for (float y = screen.height - kMenuTop - stepY / 2; y > kMenuBottom; y -= stepY) {
        for (float x = stepX / 2; x < screen.width; x += stepX) {
            const engine::Vec3 tile = tappedTile(world, {x, y});
            // A tile is judged at its first sample only. The checks that follow depend on the tile
            // and not on the sampled point, so a refused tile would be refused again.
            if (!seen.insert(MapViewArea::getId(tile)).second) continue;
            if (!WorldCrossServerController::getInstance()->isTileValid(tile)) continue;
            const engine::Vec2 point = tileOnScreen(world, tile);
            // The middle is tested anew because the sample that found the tile may be elsewhere on
            // it: the middle must lie between the menus, lead back to the same tile and be free of
            // covers.
            if (!inBand(point) || tappedTile(world, point) != tile || !reaches(point)) continue;
            const std::shared_ptr<TileData> data = WorldDataManager::getInstance()->getTileData(tile);
            shown.push_back({tile, point, tileWhat(data.get())});
        }
    }
    return shown;
}

}  // namespace test
