#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include "Classes/View/World/MapViewArea.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Scene/Layer.h"

namespace engine {
class Armature;
class Sprite;
}  // namespace engine

/// The terrain of one 8 x 20 block of the world map: a ground sprite for every tile of the block, a dark overlay on the
/// tiles of other kingdoms and, where the sea is animated, a wave. The sprites live in the shared nodes that the
/// terrain grid hands over; the layer itself only marks the block's place. It also answers a relayed tap on one of its
/// tiles with a short highlight, and then asks the world screen for the tile's window.
class WorldMapCarmackAreaLayer : public engine::Layer {
public:
    /// Pending tiles looked at in one frame.
    static constexpr size_t kPendingTilesPerFrame = 4;
    /// Seconds of each half of the tap highlight.
    static constexpr float kHighlightSeconds = 0.3f;

    WorldMapCarmackAreaLayer();
    CREATE_WITH_INIT(WorldMapCarmackAreaLayer)
    virtual bool init();
    void update(float deltaTime) override;

    /// Shows another block. Nothing without the terrain node, nor for the block already shown unless forced.
    void moveTo(const MapViewArea& area, bool force);
    /// Adds, keeps or removes the tile's dark overlay.
    void showDarkArea(engine::Vec3 tile, int64_t key);
    void showReplaceTile(engine::Vec3 tile, const std::string& image);
    void showNormalTile(engine::Vec3 tile);
    void setSpriteBatchNode(engine::Node* node);
    void setDarkBatchNode(engine::Node* node);
    using DarkPool = std::deque<engine::Sprite*>;
    /// The grid's layers share one pool, so that the hidden overlays of one serve the others.
    void setDarkPool(std::shared_ptr<DarkPool> pool);
    void setRequesting(bool requesting) { this->requesting = requesting; }
    bool isRequesting() const { return requesting; }
    const MapViewArea& getMapViewArea() const { return area; }
    /// Puts the sprite under the child of the terrain node that is named after its texture, so that the sprites of one
    /// texture draw together.
    void addSpriteToBatchNode(engine::Sprite* sprite);

    const std::map<int64_t, engine::Sprite*>& getTileSprites() const { return tileSprites; }
    const std::map<int64_t, engine::Sprite*>& getDarkSprites() const { return darkSprites; }
    const std::map<int64_t, engine::Vec3>& getPendingTiles() const { return pendingTiles; }
    size_t getDarkPoolSize() const { return darkPool->size(); }

private:
    /// The key of a tile within the block.
    int64_t localKey(engine::Vec3 tile) const;
    /// Draws the tile's ground: reuses or creates its sprite and places it. False when its image is not known yet.
    bool drawTile(engine::Vec3 tile, int64_t key);
    void placeWater(engine::Vec3 tile, int64_t key, int32_t zOrder);

    void onMapDataUpdated(engine::Payload payload);
    void onNormalTileClicked(engine::Payload payload);
    void onBgAnimationDownloadOk(engine::Payload payload);

    MapViewArea area;
    std::map<int64_t, engine::Sprite*> tileSprites;
    std::map<int64_t, engine::Sprite*> darkSprites;
    std::shared_ptr<DarkPool> darkPool = std::make_shared<DarkPool>();
    engine::Node* terrainNode = nullptr;
    engine::Node* darkNode = nullptr;
    bool requesting = false;
    bool positioned = false;
    std::map<int64_t, engine::Armature*> waterAnimations;
    bool seaAnimationReady = false;
    std::map<int64_t, engine::Vec3> pendingTiles;
};
