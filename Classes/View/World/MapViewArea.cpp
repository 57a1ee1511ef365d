/*
 * Converts between kingdom tiles, the common plane of all kingdoms and view positions, and
 * describes rectangular areas of that plane. The constructors set only the integer bounds; init()
 * derives centre, corners, tiles, id and view rectangle from them. March queries turn both ends
 * into view positions and cut the line between them with the area's four edges. Tile picking runs
 * the other way, from a view position to the diamond that contains it. In these intersection
 * helpers Vec2() means that there is no crossing.
 */
#include "Classes/View/World/MapViewArea.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"

using engine::Vec2;
using engine::Vec3;

namespace {

/// The quick test of `isPositionInTile`: the rectangle round a diamond.
constexpr float kMapViewAreaHalfTileWidth = MapViewArea::kTileWidth;
// One plane unit is half a diamond in each direction, so a diamond spans two units across and two
// down.
constexpr float kMapViewAreaHalfTileHeight = MapViewArea::kTileHeight;

// The point must lie on the same side of each edge as the remaining vertex; points on an edge
// count as inside.
bool isInTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 point) {
    return isSameSide(a, b, c, point) && isSameSide(b, c, a, point) && isSameSide(c, a, b, point);
}

/// The remainder with the sign of the dividend, as the plane is cut into blocks.
int32_t snapDown(int32_t value, int32_t step) { return value - value % step; }

}  // namespace

MapViewArea::MapViewArea(Vec3 tile) {
    const Vec2 plane = getAllServerTileFromTile(tile);
    // With a step of 10, 37 would snap to 30 and -3 to 0, because the remainder of a negative
    // value is negative.
    minX = snapDown(static_cast<int32_t>(std::floor(plane.x)), kBlockWidth);
    minY = snapDown(static_cast<int32_t>(std::floor(plane.y)), kBlockHeight);
    maxX = minX + kBlockWidth;
    maxY = minY + kBlockHeight;
    init();
}

MapViewArea::MapViewArea(Vec3 from, Vec3 to) {
    // Nothing sorts the two corners: `from` needs the smaller plane coordinates, or the sizes
    // computed in init() turn negative.
    const Vec2 low = getAllServerTileFromTile(from);
    const Vec2 high = getAllServerTileFromTile(to);
    minX = static_cast<int32_t>(low.x);
    minY = static_cast<int32_t>(low.y);
    maxX = static_cast<int32_t>(high.x);
    maxY = static_cast<int32_t>(high.y);
    init();
}

void MapViewArea::init() {
    planeMin = Vec2(minX, minY);
    planeMax = Vec2(maxX, maxY);
    planeCenter = Vec2((minX + maxX) * 0.5, (minY + maxY) * 0.5);
    tileMin = getTileFromAllServerTile(planeMin);
    tileMax = getTileFromAllServerTile(planeMax);
    tileCenter = getTileFromAllServerTile(planeCenter);
    // The id comes from the lowest corner alone, so areas that start at the same tile share it
    // whatever their size.
    id = TileData::generateId(tileMin);
    planeRect = engine::Rect(minX, minY, maxX - minX, maxY - minY);
    cornerMinMin = getViewPosFromAllServerTile(planeMin);
    cornerMinMax = getViewPosFromAllServerTile(Vec2(minX, maxY));
    cornerMaxMin = getViewPosFromAllServerTile(Vec2(maxX, minY));
    cornerMaxMax = getViewPosFromAllServerTile(planeMax);
    viewCenter = getViewPosFromAllServerTile(planeCenter);
    // Plane Y grows downwards and view y upwards, so the corner with the smallest X and the
    // largest Y has the smallest view coordinates and serves as the origin.
    viewRect = engine::Rect(cornerMinMax, engine::Size((maxX - minX) * kTileWidth, (maxY - minY) * kTileHeight));
}

Vec2 MapViewArea::getAllServerTileFromTile(Vec3 tile) {
    return WorldCrossServerController::getInstance()->getAllServerTile(tile);
}

Vec3 MapViewArea::getTileFromAllServerTile(Vec2 plane) {
    return WorldCrossServerController::getInstance()->getTile(plane);
}

// The inverse of getAllServerTileFromViewPos(); scale and flip have to stay the same in both, or
// picked tiles drift away from drawn ones.
Vec2 MapViewArea::getViewPosFromAllServerTile(Vec2 plane) {
    return Vec2(static_cast<double>(plane.x) * kTileWidth, kViewSize - static_cast<double>(plane.y) * kTileHeight);
}

Vec2 MapViewArea::getAllServerTileFromViewPos(Vec2 view) {
    return Vec2(view.x / static_cast<double>(kTileWidth), (kViewSize - static_cast<double>(view.y)) / kTileHeight);
}

Vec2 MapViewArea::getViewPos(Vec3 tile) { return getViewPosFromAllServerTile(getAllServerTileFromTile(tile)); }

Vec3 MapViewArea::getTile(Vec2 view) { return getTileFromAllServerTile(getAllServerTileFromViewPos(view)); }

Vec3 MapViewArea::getValidTile(Vec2 view) {
    const Vec3 rough = getTile(view);
    const Vec2 plane = getAllServerTileFromTile(rough);
    // Rounded to the nearest plane point, then searched two points each way: 7.6 becomes 8 and
    // covers 6 to 10, which makes 25 candidates with the other axis.
    const auto centreX = static_cast<int32_t>(std::floor(plane.x + 0.5f));
    const auto centreY = static_cast<int32_t>(std::floor(plane.y + 0.5f));
    for (int32_t x = centreX - 2; x <= centreX + 2; ++x) {
        for (int32_t y = centreY - 2; y <= centreY + 2; ++y) {
            const Vec3 tile = getTileFromAllServerTile(Vec2(x, y));
            // Only plane points whose tile has x and y both odd or both even are centres of
            // diamonds. Comparing the remainder with 0 also works for negative values, where it is
            // -1. On a border shared by two diamonds the first one in loop order wins.
            const auto parity = [](float value) { return static_cast<int64_t>(std::floor(value)) % 2 != 0; };
            if (parity(tile.x) == parity(tile.y) && isPositionInTile(tile, view)) return tile;
        }
    }
    return rough;
}

bool MapViewArea::isPositionInTile(Vec3 tile, Vec2 view) {
    const Vec2 centre = getViewPos(tile);
    const engine::Rect around(centre.x - kMapViewAreaHalfTileWidth, centre.y - kMapViewAreaHalfTileHeight,
                              2 * kMapViewAreaHalfTileWidth, 2 * kMapViewAreaHalfTileHeight);
    // A cheap rejection before the four triangle tests, which split the diamond at its centre.
    if (!around.contains(view)) return false;
    const Vec2 left(centre.x - kMapViewAreaHalfTileWidth, centre.y);
    const Vec2 right(centre.x + kMapViewAreaHalfTileWidth, centre.y);
    const Vec2 up(centre.x, centre.y + kMapViewAreaHalfTileHeight);
    const Vec2 down(centre.x, centre.y - kMapViewAreaHalfTileHeight);
    return isInTriangle(centre, left, up, view) || isInTriangle(centre, left, down, view) ||
           isInTriangle(centre, right, up, view) || isInTriangle(centre, right, down, view);
}

int64_t MapViewArea::getId(Vec3 tile) { return TileData::generateId(tile); }

bool MapViewArea::isPointValid(Vec3 tile) { return WorldCrossServerController::getInstance()->isTileValid(tile); }

bool MapViewArea::hasPoint(Vec3 tile) const {
    const Vec2 plane = getAllServerTileFromTile(tile);
    // Both bounds are included, so a point on the border between two neighbouring areas belongs to
    // both.
    return plane.x >= minX && plane.x <= maxX && plane.y >= minY && plane.y <= maxY;
}

bool MapViewArea::nearPoint(Vec3 tile) const {
    // The bounds grow by a whole block on every side; for an area of one block this takes in the
    // eight blocks round it.
    const Vec2 plane = getAllServerTileFromTile(tile);
    return plane.x >= minX - kBlockWidth && plane.x <= maxX + kBlockWidth && plane.y >= minY - kBlockHeight &&
           plane.y <= maxY + kBlockHeight;
}

Vec2 MapViewArea::getStartScreenPoint(const MarchQueue& march) { return getViewPos(march.getStartVec3()); }

Vec2 MapViewArea::getEndScreenPoint(const MarchQueue& march) { return getViewPos(march.getEndVec3()); }

// A closed loop in view space: left, top, right, bottom. A search for the first hit follows this
// order.
std::array<MapViewArea::Edge, 4> MapViewArea::edges() const {
    return {{{cornerMinMax, cornerMinMin},
             {cornerMinMin, cornerMaxMin},
             {cornerMaxMin, cornerMaxMax},
             {cornerMaxMax, cornerMinMax}}};
}

bool MapViewArea::intersect(const MarchQueue& march) const {
    const Vec2 start = getStartScreenPoint(march);
    const Vec2 end = getEndScreenPoint(march);
    // A march with an end inside needs no edge test; one that only passes through is found by its
    // crossings.
    if (viewRect.contains(start) || viewRect.contains(end)) return true;
    return std::ranges::any_of(edges(), [&](const Edge& edge) {
        return engine::segmentIntersection(start, end, edge.from, edge.to).has_value();
    });
}

// With `far` inside and `near` outside, the line crosses the border once and the first hit will
// do. If both lie outside there can be two hits, and the one closest to `near` is wanted.
Vec2 MapViewArea::crossing(Vec2 near, Vec2 far, bool firstHit) const {
    std::vector<Vec2> hits;
    for (const Edge& edge : edges()) {
        const Vec2 hit = getSegmentIntersectPoint(near, far, edge.from, edge.to);
        if (hit == Vec2()) continue;
        if (firstHit) return hit;
        hits.push_back(hit);
    }
    if (hits.empty()) return {};
    return *std::ranges::min_element(hits, {}, [&](Vec2 hit) { return hit.distance(near); });
}

// Where the visible part of the march begins: its own start if that is inside, else its entry
// point. A level march from x 0 to 100 over an area from 20 to 60 begins at 20;
// getEndIntersectScreenPoint() swaps the ends and gives 60. A march that misses the area yields
// Vec2().
Vec2 MapViewArea::getStartIntersectScreenPoint(const MarchQueue& march) const {
    const Vec2 start = getStartScreenPoint(march);
    if (hasPoint(march.getStartVec3())) return start;
    const Vec2 end = getEndScreenPoint(march);
    if (hasPoint(march.getEndVec3())) {
        if (const Vec2 entry = crossing(start, end, true); entry != Vec2()) return entry;
    }
    return crossing(start, end, false);
}

Vec2 MapViewArea::getEndIntersectScreenPoint(const MarchQueue& march) const {
    const Vec2 end = getEndScreenPoint(march);
    if (hasPoint(march.getEndVec3())) return end;
    const Vec2 start = getStartScreenPoint(march);
    if (hasPoint(march.getStartVec3())) {
        if (const Vec2 exit = crossing(end, start, true); exit != Vec2()) return exit;
    }
    return crossing(end, start, false);
}

Vec2 getSegmentIntersectPoint(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const Vec2 point = engine::lineIntersection(a, b, c, d);
    if (point == Vec2()) return point;
    // The product is positive only beyond both ends, in whichever order they come: for 2 and 8,
    // the value 5 gives -9 and is inside, 9 gives 7 and is outside. An end itself gives 0 and
    // counts as inside.
    const auto outside = [](float value, float from, float to) { return (value - to) * (value - from) > 0; };
    if (outside(point.x, a.x, b.x) || outside(point.y, a.y, b.y) || outside(point.x, c.x, d.x) ||
        outside(point.y, c.y, d.y)) {
        return {};
    }
    return point;
}

// Compares the signs of two cross products along the line from a to b. With a (0, 0), b (4, 0), c
// (1, 2) and d (3, -1) they are 8 and -4, so the sides differ. A point on the line gives 0 and
// passes as the same side.
bool isSameSide(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const double first = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
    const double second = (double(b.x) - a.x) * (double(d.y) - a.y) - (double(b.y) - a.y) * (double(d.x) - a.x);
    return first * second >= 0;
}

// A column further right adds 2048 and a row further down 3072, so lower objects are drawn over
// higher ones in the same column. With base 0, plane (1, 1) gives 3072; at column 50687 and row
// 101375 the sum is about 415 million, which fits in 32 bits.
int32_t getWorldZOrder(int32_t base, float planeX, float planeY) {
    // In double precision: single precision would make neighbouring bases the same far from the plane's origin.
    return static_cast<int32_t>(base + (2.0 * planeX - 1) * 1024 + (3.0 * planeY - 1) * 1024);
}

int32_t getWorldZOrder(int32_t base, Vec3 tile) {
    const Vec2 plane = MapViewArea::getAllServerTileFromTile(tile);
    return getWorldZOrder(base, plane.x, plane.y);
}
