#include "Tests/Runner/WorldView.h"

#include <fmt/format.h>

#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/World/Background/WorldMapBackgroundLayer.h"
#include "Classes/View/World/Background/WorldMapCarmackAreaLayer.h"
#include "Classes/View/World/Background/WorldMapCarmackLayer.h"
#include "Classes/View/World/WorldMapLayer.h"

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

}  // namespace test
