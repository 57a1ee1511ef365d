#pragma once

#include <array>
#include <cstdint>

#include "Engine/Core/Geometry.h"

class MarchQueue;

/// The world map's three spaces and one block of the plane of all kingdoms.
///
/// A tile is (x, y, server id) inside one kingdom: x in 0..511, y in 0..1023, and only tiles whose x and y have the
/// same parity exist. Its plane point is (x + column × 512, y + row × 1024) from its kingdom's cell. Its view position,
/// in map points, is (X × 128, 6488064 − Y × 64): plane Y grows downwards on screen, and each tile is a diamond 256
/// points wide and 128 high centred there. A block is 8 × 20 plane units: the unit in which terrain is drawn and map
/// data is requested, and its id is the id of that map area.
struct MapViewArea {
    /// The side of the square view space, in map points.
    static constexpr float kViewSize = 6488064;
    /// View points per plane unit.
    static constexpr float kTileWidth = 128;
    static constexpr float kTileHeight = 64;
    /// The plane units of one block.
    static constexpr int32_t kBlockWidth = 8;
    static constexpr int32_t kBlockHeight = 20;

    engine::Vec3 tileMin;
    engine::Vec3 tileMax;
    engine::Vec3 tileCenter;
    engine::Vec2 planeMin;
    engine::Vec2 planeMax;
    engine::Vec2 planeCenter;
    int32_t minX = 0;
    int32_t minY = 0;
    int32_t maxX = 0;
    int32_t maxY = 0;
    int64_t id = 0;
    engine::Rect viewRect;
    engine::Rect planeRect;
    engine::Vec2 cornerMinMin;
    engine::Vec2 cornerMinMax;
    engine::Vec2 cornerMaxMin;
    engine::Vec2 cornerMaxMax;
    engine::Vec2 viewCenter;

    MapViewArea() = default;
    /// The block that holds the tile.
    explicit MapViewArea(engine::Vec3 tile);
    /// From A's plane point to B's, truncated, not snapped to blocks.
    MapViewArea(engine::Vec3 from, engine::Vec3 to);

    /// Derives every other field from the four bounds.
    void init();

    // Conversions between the spaces.
    /// (0, 0) for a server without a cell.
    static engine::Vec2 getAllServerTileFromTile(engine::Vec3 tile);
    /// Keeps the fraction; (0, 0, 0) outside every known kingdom.
    static engine::Vec3 getTileFromAllServerTile(engine::Vec2 plane);
    static engine::Vec2 getViewPosFromAllServerTile(engine::Vec2 plane);
    static engine::Vec2 getAllServerTileFromViewPos(engine::Vec2 view);
    static engine::Vec2 getViewPos(engine::Vec3 tile);
    /// The fractional tile under a view point.
    static engine::Vec3 getTile(engine::Vec2 view);
    /// The existing tile whose diamond holds the point; the fractional tile where none does.
    static engine::Vec3 getValidTile(engine::Vec2 view);
    /// Whether the point lies in the tile's diamond, edges included.
    static bool isPositionInTile(engine::Vec3 tile, engine::Vec2 view);
    static int64_t getId(engine::Vec3 tile);
    int64_t getId() const { return id; }
    static bool isPointValid(engine::Vec3 tile);
    static engine::Vec2 getStartScreenPoint(engine::Vec3 tile) { return getViewPos(tile); }
    static engine::Vec2 getEndScreenPoint(engine::Vec3 tile) { return getViewPos(tile); }

    // The block.
    /// Both ends inclusive: a tile on a shared edge belongs to both blocks.
    bool hasPoint(engine::Vec3 tile) const;
    /// Within one block's size of this one.
    bool nearPoint(engine::Vec3 tile) const;
    static engine::Vec2 getStartScreenPoint(const MarchQueue& march);
    static engine::Vec2 getEndScreenPoint(const MarchQueue& march);
    /// Whether the march's line touches the block on screen.
    bool intersect(const MarchQueue& march) const;
    /// Where the march's line enters the block; (0, 0) where it does not.
    engine::Vec2 getStartIntersectScreenPoint(const MarchQueue& march) const;
    /// Where the march's line leaves the block; (0, 0) where it does not.
    engine::Vec2 getEndIntersectScreenPoint(const MarchQueue& march) const;

private:
    /// The edges in the order that every edge loop takes: left, top, right, bottom.
    struct Edge {
        engine::Vec2 from;
        engine::Vec2 to;
    };
    std::array<Edge, 4> edges() const;
    /// Where the line from `near` to `far` crosses the block's edges: the first edge's hit when `firstHit`, else the
    /// hit nearest to `near`.
    engine::Vec2 crossing(engine::Vec2 near, engine::Vec2 far, bool firstHit) const;
};

/// Where the segments a-b and c-d meet; (0, 0) where they do not, and for a true meeting at (0, 0) too.
engine::Vec2 getSegmentIntersectPoint(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d);
/// Whether c and d lie on the same side of the line through a and b, or on it.
bool isSameSide(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d);

/// Bases of `getWorldZOrder`.
enum WorldZOrderBase : int32_t {
    kWorldZOrderArea = 1000,
    kWorldZOrderTerrain = 2000,
    kWorldZOrderBorder = 1000000,
};
/// The drawing order of a world drawing at a plane point: lower and further right on screen draws on top.
int32_t getWorldZOrder(int32_t base, float planeX, float planeY);
int32_t getWorldZOrder(int32_t base, engine::Vec3 tile);
