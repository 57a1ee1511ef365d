/*
 * Checks the arithmetic that ties a kingdom's tiles, the shared plane of the kingdoms and the
 * view's points together, and the blocks and lines built on it. Most cases start from a plane
 * point, turn it into a tile through WorldCrossServerController and hand that to MapViewArea, so
 * they depend on where the controller places kingdom 1. March lines are then cut at a block's
 * edges and compared in view points. The last two tests call free functions with plain numbers and
 * need neither the fixture nor a kingdom.
 */
#include "Classes/View/World/MapViewArea.h"

#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Tests/Game/GameTest.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int32_t kAreaHome = 1;
/// A plane point inside kingdom 1 whose coordinates are multiples of a block's.
constexpr Vec2 kBlockCorner(25096, 50180);

// Goes through the controller rather than MapViewArea, so the expected values do not come from the
// code under test.
Vec2 plane(Vec3 tile) { return WorldCrossServerController::getInstance()->getAllServerTile(tile); }
/// The tile of kingdom 1 at the plane point.
Vec3 areaTileAt(Vec2 point) { return WorldCrossServerController::getInstance()->getTile(point); }

// Sets the two ends and nothing else, which is all the clipping tests supply.
MarchQueue marchBetween(Vec3 start, Vec3 end) {
    MarchQueue march;
    march.setStartVec3(start);
    march.setEndVec3(end);
    return march;
}

/// Lines are cut in single precision, far from the view's origin.
MATCHER_P(IsNear, expected, "") { return arg.distance(expected) < 0.5f; }

using MapViewAreaTest = test::GameTest;

TEST_F(MapViewAreaTest, ConvertsBetweenTilePlaneAndView) {
    const Vec3 centre(256, 512, kAreaHome);
    const Vec2 point = plane(centre);
    // A plane column is 128 points wide and a row 64 high, and Y is flipped: 6488064 is 101376 *
    // 64, so plane row 101376 lies at view Y 0 and row 101375 at 64.
    EXPECT_EQ(MapViewArea::getViewPos(centre), Vec2(point.x * 128, 6488064 - point.y * 64));
    EXPECT_EQ(MapViewArea::getAllServerTileFromViewPos(MapViewArea::getViewPos(centre)), point);
    EXPECT_EQ(MapViewArea::getTile(MapViewArea::getViewPos(centre)), centre);
    // Outside every kingdom there is no tile.
    EXPECT_EQ(MapViewArea::getTileFromAllServerTile(Vec2(-5, -5)), Vec3());
    // A tile of kingdom 2 gets the zero vector here, so a caller has to read zero as "no place on
    // the plane".
    EXPECT_EQ(MapViewArea::getAllServerTileFromTile(Vec3(1, 1, 2)), Vec2());
}

TEST_F(MapViewAreaTest, BlocksSnapToEightByTwentyAndShareTheirEdges) {
    // A corner of blocks inside kingdom 1: blocks do not line up with kingdoms.
    const Vec2 origin = kBlockCorner;
    // The offset is exactly one block in both directions, so this block's lower limits must equal
    // the point itself.
    const MapViewArea block(areaTileAt(origin + Vec2(8, 20)));
    EXPECT_EQ(block.minX, origin.x + 8);
    EXPECT_EQ(block.minY, origin.y + 20);
    EXPECT_EQ(block.maxX, block.minX + 8);
    EXPECT_EQ(block.maxY, block.minY + 20);
    // Snapping goes down, not to the nearest edge: 7.9 columns and 19.9 rows past the corner still
    // belong to the block that starts at the corner.
    EXPECT_EQ(MapViewArea(areaTileAt(origin + Vec2(7.9, 19.9))).minX, origin.x);
    EXPECT_EQ(block.id, TileData::generateId(block.tileMin));
    // Because Y is flipped, the rectangle's origin, its lowest view Y, belongs to the block's
    // largest plane Y.
    EXPECT_EQ(block.viewRect.origin, block.cornerMinMax);
    EXPECT_EQ(block.viewRect.size, engine::Size(8 * 128, 20 * 64));
    EXPECT_EQ(block.viewCenter, MapViewArea::getViewPosFromAllServerTile(block.planeCenter));

    // Column 16 is where the first block ends, so the two blocks touch at block.maxX. Limits count
    // as inside on both sides, and a point on that edge belongs to both blocks.
    const MapViewArea right(areaTileAt(origin + Vec2(16, 20)));
    const Vec3 onEdge = areaTileAt(Vec2(block.maxX, block.minY + 4));
    EXPECT_TRUE(block.hasPoint(onEdge));
    EXPECT_TRUE(right.hasPoint(onEdge));
    // The near range reaches one block further and includes its limit: 8 columns and 20 rows past
    // the maximum are near, 9 columns are not.
    EXPECT_TRUE(block.nearPoint(areaTileAt(Vec2(block.maxX + 8, block.maxY + 20))));
    EXPECT_FALSE(block.nearPoint(areaTileAt(Vec2(block.maxX + 9, block.minY))));
}

TEST_F(MapViewAreaTest, PicksTheDiamondUnderAPoint) {
    const Vec3 tile(100, 200, kAreaHome);
    const Vec2 centre = MapViewArea::getViewPos(tile);
    struct Case {
        Vec2 offset;
        Vec3 expected;
    };
    // A diamond reaches 128 points sideways and 64 up or down, so a point is inside while |x| /
    // 128 + |y| / 64 is at most 1. For (130, 20) the sum is 1.33; measured from the neighbour's
    // centre at (128, 64) the point is (2, -44), which gives 0.70.
    const Case cases[] = {
        {{0, 0}, tile},
        {{100, 0}, tile},
        {{0, 50}, tile},
        // Past the diamond's right corner lies the neighbour of the same parity, one up and one right.
        {{130, 20}, Vec3(101, 199, kAreaHome)},
        {{-130, -20}, Vec3(99, 201, kAreaHome)},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(MapViewArea::getValidTile(centre + each.offset), each.expected)
            << each.offset.x << "," << each.offset.y;
    }
    // The corner itself counts as inside, with a sum of exactly 1, while (100, 40) gives 0.78 +
    // 0.63 and falls outside although it lies within the bounding box.
    EXPECT_TRUE(MapViewArea::isPositionInTile(tile, centre + Vec2(128, 0)));
    EXPECT_FALSE(MapViewArea::isPositionInTile(tile, centre + Vec2(100, 40)));
    // Over no kingdom the rough, fractional tile comes back.
    EXPECT_EQ(MapViewArea::getValidTile(Vec2(-1000, -1000)), MapViewArea::getTile(Vec2(-1000, -1000)));
}

TEST_F(MapViewAreaTest, ClipsMarchLinesAtTheBlock) {
    const MapViewArea block(areaTileAt(kBlockCorner + Vec2(40, 40)));
    // Takes columns and rows from the block's lower corner, so 0 to 8 and 0 to 20 are inside and
    // anything else is beyond an edge.
    const auto at = [&](float x, float y) { return areaTileAt(Vec2(block.minX + x, block.minY + y)); };

    // With both ends inside there is no edge to cut at, and the march's own ends come back.
    const MarchQueue inside = marchBetween(at(2, 2), at(6, 18));
    EXPECT_TRUE(block.intersect(inside));
    EXPECT_THAT(block.getStartIntersectScreenPoint(inside), IsNear(MapViewArea::getViewPos(at(2, 2))));
    EXPECT_THAT(block.getEndIntersectScreenPoint(inside), IsNear(MapViewArea::getViewPos(at(6, 18))));

    // Neither end is inside, yet the line crosses the block: it enters at column 0 and leaves at
    // column 8, and the start point must be the crossing nearer the march's start.
    const MarchQueue across = marchBetween(at(-4, 10), at(12, 10));
    EXPECT_TRUE(block.intersect(across));
    EXPECT_THAT(block.getStartIntersectScreenPoint(across), IsNear(MapViewArea::getViewPos(at(0, 10))));
    EXPECT_THAT(block.getEndIntersectScreenPoint(across), IsNear(MapViewArea::getViewPos(at(8, 10))));

    // A single crossing: the start is kept and just the end is cut, at row 20.
    const MarchQueue leaving = marchBetween(at(4, 10), at(4, 30));
    EXPECT_THAT(block.getStartIntersectScreenPoint(leaving), IsNear(MapViewArea::getViewPos(at(4, 10))));
    EXPECT_THAT(block.getEndIntersectScreenPoint(leaving), IsNear(MapViewArea::getViewPos(at(4, 20))));

    // Runs parallel to the block, 4 columns to its left. Both points are then zero, the value that
    // stands for no crossing.
    const MarchQueue past = marchBetween(at(-4, -4), at(-4, 30));
    EXPECT_FALSE(block.intersect(past));
    EXPECT_EQ(block.getStartIntersectScreenPoint(past), Vec2());
    EXPECT_EQ(block.getEndIntersectScreenPoint(past), Vec2());
}

TEST(MapViewAreaGeometryTest, SegmentsMeetOnlyInsideBothAndNeverAtTheOrigin) {
    EXPECT_EQ(getSegmentIntersectPoint({0, 2}, {4, 2}, {2, 0}, {2, 4}), Vec2(2, 2));
    EXPECT_EQ(getSegmentIntersectPoint({0, 2}, {1, 2}, {2, 0}, {2, 4}), Vec2());
    // These two do cross, at (0, 0), but that result equals the one for segments that miss each
    // other, so a crossing at the origin cannot be told from none.
    EXPECT_EQ(getSegmentIntersectPoint({-1, 0}, {1, 0}, {0, -1}, {0, 1}), Vec2());
    EXPECT_TRUE(isSameSide({0, 0}, {4, 0}, {1, 1}, {3, 2}));
    // The point (1, 0) lies on the line itself and counts as being on the same side as any other
    // point.
    EXPECT_TRUE(isSameSide({0, 0}, {4, 0}, {1, 0}, {3, -2}));
    EXPECT_FALSE(isSameSide({0, 0}, {4, 0}, {1, 1}, {3, -2}));
}

TEST(MapViewAreaGeometryTest, DrawingOrderKeepsNeighbouringBasesApartFarFromTheOrigin) {
    EXPECT_EQ(getWorldZOrder(kWorldZOrderArea, 1, 1), 1000 + 1024 + 2 * 1024);
    EXPECT_GT(getWorldZOrder(kWorldZOrderArea, 10, 21), getWorldZOrder(kWorldZOrderArea, 10, 20));
    EXPECT_GT(getWorldZOrder(kWorldZOrderArea, 11, 20), getWorldZOrder(kWorldZOrderArea, 10, 20));
    const float farX = 50687;
    const float farY = 101375;
    // The two bases differ by 2, and that gap must survive at the far corner, where a large sum
    // held in single precision could round it away.
    EXPECT_EQ(getWorldZOrder(2002, farX, farY) - getWorldZOrder(kWorldZOrderTerrain, farX, farY), 2);
}

}  // namespace
