#include "Classes/View/World/MapScrollView.h"

#include <cmath>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/World/MapViewArea.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Support/SceneTest.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr engine::Size kView(640, 911);
constexpr float kZoom = 0.5f;

/// Reaches the fling's scroll distance as the base's drag leaves it.
class FlungView : public MapScrollView {
public:
    void setScrollDistance(Vec2 distance) { scrollDistance_ = distance; }
};

class MapScrollViewTest : public test::GameTest {
protected:
    MapScrollViewTest() {
        view->autorelease();
        view->init(kView);
        view->setMinScale(0.1f);
        view->setMaxScale(2);
        view->setZoomScale(kZoom);
        WorldDataManager::getInstance()->currentMapServerId = 1;
    }

    /// The offset at which the view's centre shows the plane point.
    Vec2 centredOn(Vec2 plane) const {
        const Vec2 point = MapViewArea::getViewPosFromAllServerTile(plane);
        return {kView.width / 2 - kZoom * point.x, kView.height / 2 - kZoom * point.y};
    }
    Vec2 planeAt(Vec2 offset, Vec2 screen) const { return view->getAllServerTile(offset, screen); }

    FlungView* view = new FlungView();
};

TEST_F(MapScrollViewTest, AnOffsetInsideTheBoardsStaysAsItIs) {
    const Vec2 offset = centredOn({25300, 50500});
    const Vec2 valid = view->validOffset(offset);
    EXPECT_EQ(valid.x, offset.x);
    EXPECT_EQ(valid.y, offset.y);
    EXPECT_EQ(view->getBoardMaxX(), 50687);
    EXPECT_EQ(view->getBoardMaxY(), 101375);
}

TEST_F(MapScrollViewTest, TheFirstCornerBeyondTheBoardsIsCorrectedAndTheScreenFollows) {
    // Half the view is 320 points, 5 plane columns at this zoom: a centre at X = 2 shows X = -3 at the left edge.
    const Vec2 offset = centredOn({2, 50000});
    ASSERT_NEAR(planeAt(offset, {0, kView.height}).x, -3, 1e-3);
    const Vec2 valid = view->validOffset(offset);
    EXPECT_NEAR(planeAt(valid, {0, kView.height}).x, 0, 1e-3);
    EXPECT_NEAR(planeAt(valid, {kView.width / 2, kView.height / 2}).x, 5, 1e-3);

    // Over both the left and the bottom board, with the top-left corner inside in Y: only X is fixed by one pass.
    const float halfRows = kView.height / 2 / kZoom / MapViewArea::kTileHeight;
    const Vec2 corner = centredOn({2, 101375 - halfRows + 4});
    const Vec2 once = view->validOffset(corner);
    EXPECT_NEAR(planeAt(once, {0, 0}).x, 0, 1e-3);
    EXPECT_GT(planeAt(once, {0, 0}).y, 101375);
    const Vec2 twice = view->validOffset(once);
    EXPECT_NEAR(planeAt(twice, {0, 0}).y, 101375, 0.05);
}

TEST_F(MapScrollViewTest, ABattleServerShowsOnlyItsKingdomWithAMargin) {
    auto* plane = WorldCrossServerController::getInstance();
    const auto cell = plane->getServerColRow(3);
    ASSERT_TRUE(cell);
    BattleServerConfig::addBattleServerConfig({{"id", 3}, {"is_battle", 1}});
    WorldDataManager::getInstance()->currentMapServerId = 3;
    view->reCalcBoards({});
    EXPECT_EQ(view->getBoardMinX(), cell->col * 512 - 1);
    EXPECT_EQ(view->getBoardMaxX(), cell->col * 512 + 513);
    EXPECT_EQ(view->getBoardMinY(), cell->row * 1024 - 2);
    EXPECT_EQ(view->getBoardMaxY(), cell->row * 1024 + 1025);

    // A centre in the next kingdom is brought back to the margin.
    const Vec2 valid = view->validOffset(centredOn({cell->col * 512 + 600.0f, cell->row * 1024 + 500.0f}));
    EXPECT_NEAR(planeAt(valid, {kView.width, kView.height}).x, cell->col * 512 + 513, 0.05);
    BattleServerConfig::resetBattleServerConfig();
}

TEST_F(MapScrollViewTest, AFlingFadesOverItsFramesAndSettles) {
    // Near the view's origin, where an offset holds fractions of a point.
    view->setContentOffset(centredOn({100, 101000}));
    const Vec2 start = view->getContentOffset();
    view->setScrollDistance({30, 0});
    view->scheduleDeaccelerateScrolling();
    ASSERT_EQ(view->getDecelerationFrames(), 60);
    std::vector<float> moves;
    for (int32_t frame = 1; frame <= 60 && view->isDeaccelerateScrollingScheduled(); ++frame) {
        const float before = view->getContentOffset().x;
        view->deaccelerateScrolling(1.0f / 60);
        moves.push_back(view->getContentOffset().x - before);
    }
    ASSERT_GE(moves.size(), 2u);
    EXPECT_NEAR(moves[0], 30, 0.01);
    EXPECT_NEAR(moves[1], 28.05, 0.01);
    EXPECT_EQ(moves.size(), 46u);
    EXPECT_FALSE(view->isDeaccelerateScrollingScheduled());
    EXPECT_NEAR(view->getContentOffset().x - start.x, 374.9, 0.5);
}

TEST_F(MapScrollViewTest, TargetPointsAreClampedToTheContainerLimits) {
    Vec2 far(1e9, -1e9);
    view->checkAndCorrectTargetPoint(far);
    EXPECT_EQ(far, Vec2(view->maxContainerOffset().x, view->minContainerOffset().y));
}

/// A finger on the map in a running scene.
class MapScrollViewDragTest : public test::SceneTest {
protected:
    MapScrollViewDragTest() {
        view->setViewSize(kView);
        view->setMinScale(0.1f);
        view->setMaxScale(2);
        view->setZoomScale(kZoom);
        view->addChild(picture);
        view->addChild(neighbour);
    }

    /// Puts the view's centre on the plane point, with a picture there and another on the next tile to the east.
    void lookAt(Vec2 plane) {
        const Vec2 point = MapViewArea::getViewPosFromAllServerTile(plane);
        view->setContentOffset({kView.width / 2 - kZoom * point.x, kView.height / 2 - kZoom * point.y});
        picture->setPosition(point);
        neighbour->setPosition(MapViewArea::getViewPosFromAllServerTile(plane + Vec2(2, 0)));
    }
    static Vec2 onScreen(const engine::Node* node) { return node->getNodeToWorldTransform().apply(Vec2()); }

    MapScrollView* view = add(MapScrollView::create());
    engine::Node* picture = engine::Node::create();
    engine::Node* neighbour = engine::Node::create();
};

TEST_F(MapScrollViewDragTest, AFingerMovesTheMapByItsOwnMoveInThePlanesFarCornerAsAtItsOrigin) {
    using enum engine::TouchPhase;
    // Near the plane's first corner and its far one, each millions of points from the view's origin on one axis, where
    // an offset in single precision moves in steps of a quarter point.
    for (const Vec2 plane : {Vec2(300, 600), Vec2(50600, 101300)}) {
        SCOPED_TRACE(plane.x);
        lookAt(plane);
        EXPECT_LT(std::abs(view->getContainer()->getPosition().x), MapScrollView::kOriginStep);
        EXPECT_LT(std::abs(view->getContainer()->getPosition().y), MapScrollView::kOriginStep);
        const float gap = onScreen(neighbour).x - onScreen(picture).x;

        // A timed move: a tenth of a point in each frame of 25 ms.
        const Vec2 start = onScreen(picture);
        view->setContentOffsetInDuration(view->getContentOffset() + Vec2(2, 0), 0.5f);
        for (int32_t frame = 1; frame <= 20; ++frame) {
            frames(1);
            EXPECT_NEAR(onScreen(picture).x - start.x, 0.1 * frame, 1e-3) << frame;
        }

        // A drag.
        Vec2 finger(300, 400);
        touch(Began, finger);
        // The first move beyond the slop starts the drag and moves nothing.
        finger += Vec2(20, 0);
        touch(Moved, finger);
        for (const Vec2 move : {Vec2(1, 0), Vec2(0, -1), Vec2(0.3f, 0.2f), Vec2(-0.1f, 0), Vec2(-1.2f, 0.7f)}) {
            const Vec2 before = onScreen(picture);
            finger += move;
            touch(Moved, finger);
            EXPECT_NEAR(onScreen(picture).x - before.x, move.x, 1e-3);
            EXPECT_NEAR(onScreen(picture).y - before.y, move.y, 1e-3);
            // Tiles meet as they did: a seam would open where the gap changed.
            EXPECT_EQ(onScreen(neighbour).x - onScreen(picture).x, gap);
        }
        touch(Ended, finger);
        seconds(2);
    }
}

}  // namespace
