#include "Tests/Runner/WorldView.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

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
#include "Engine/Widgets/PanZoomView.h"

namespace test {

WorldMapBackgroundLayer* shownWorld() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene || scene->getSceneMode() != MainScene::kWorldMapMode) return nullptr;
    auto* screen = dynamic_cast<WorldMapLayer*>(scene->getChildByTag(MainScene::kWorldMapLayerNumber));
    WorldMapBackgroundLayer* world = screen ? screen->getBackgroundLayer() : nullptr;
    for (const engine::Node* node = world; node; node = node->getParent()) {
        if (!node->isVisible()) return nullptr;
    }
    return world;
}

std::string unfilledWorld(WorldMapBackgroundLayer& world) {
    const WorldMapCarmackLayer* grid = world.getCarmackLayer();
    if (!grid || grid->getAreaLayers().size() != WorldMapCarmackLayer::kGridSize)
        return "the terrain grid is not built";
    for (const auto& [position, area] : grid->getAreaLayers()) {
        const MapViewArea& block = area->getMapViewArea();
        size_t tiles = 0;
        for (int32_t dx = 0; dx < MapViewArea::kBlockWidth; ++dx) {
            for (int32_t dy = 0; dy < MapViewArea::kBlockHeight; ++dy) {
                const engine::Vec2 plane(block.minX + dx, block.minY + dy);
                if ((block.minX + dx + block.minY + dy) % 2 != 0) continue;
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
    return std::nullopt;
}

std::optional<engine::Vec3> nearestTile(engine::Vec3 tile, const std::function<bool(const TileData&)>& wanted) {
    std::optional<engine::Vec3> nearest;
    float distance = std::numeric_limits<float>::max();
    for (const auto& [id, data] : WorldDataManager::getInstance()->getTileDatas()) {
        if (!data || !wanted(*data)) continue;
        const engine::Vec3 found = TileData::getTileById(id);
        if (found.z != tile.z) continue;
        const float away = engine::Vec2(found.x - tile.x, found.y - tile.y).length();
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
        return data.isCity() && !data.getOccupied().empty() && data.getOccupied() != self;
    });
}

std::optional<engine::Vec2> marchOnScreen(WorldMapBackgroundLayer& world, bool own) {
    WorldMapAnimationLayer* marches = world.getAnimationLayer();
    if (!marches) return std::nullopt;
    const engine::Rect screen({}, engine::Director::getInstance()->getVisibleSize());
    for (const auto& [key, figure] : marches->getFigures()) {
        if (figure->getDataId().starts_with("beast_") || !figure->isVisible()) continue;
        if ((figure->getTag() == kMapAnimationSelf) != own) continue;
        const engine::Vec2 point = figure->getParent()->convertToWorldSpace(figure->getPosition());
        if (screen.contains(point)) return point;
    }
    return std::nullopt;
}

engine::Vec2 tileOnScreen(WorldMapBackgroundLayer& world, engine::Vec3 tile) {
    engine::PanZoomView* view = world.getScrollView();
    const engine::Vec2 real = MapViewArea::getViewPos(tile);
    const engine::Vec2 inView = real * world.getRealScale() + view->getContentOffset();
    return view->convertToWorldSpaceAR(inView);
}

}  // namespace test
