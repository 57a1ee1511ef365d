#include "Classes/View/Widget/ZoomScrollLayer.h"

#include "Classes/Config/BattleServerConfig.h"
#include "Tests/Classes/View/ListHost.h"
#include "Tests/Support/SceneTest.h"

using engine::TouchPhase;
using engine::Vec2;

/// A map of 4000 x 3000 points on the whole screen, zooming between 0.5 and 2.
class SampleMapLayer : public ZoomScrollLayer {
public:
    CREATE_WITH_INIT(SampleMapLayer)
    bool init(float bottom = 0) {
        mapSize = {4000, 3000};
        minScale = 0.5f;
        maxScale = 2;
        bottomBorder = bottom;
        initZoomScrollLayer();
        return true;
    }

    bool onClick(engine::Touch* touch) override {
        clicks.push_back(getRealPos(scrollView->convertToNodeSpace(touch->getLocation())));
        return true;
    }
    bool inMovingOnClick(engine::Touch*) override {
        ++movingClicks;
        return true;
    }
    Vec2 offsetFor(Vec2 point, float scale) const { return centredOffset(point, scale); }

    std::vector<Vec2> clicks;
    int32_t movingClicks = 0;
};

/// The same map while the tutorial points at a spot of the screen, a box of 100 points round (300, 300).
class GuidedMapLayer : public SampleMapLayer {
public:
    CREATE_WITH_INIT(GuidedMapLayer)
    bool init() { return SampleMapLayer::init(); }
    bool isInGuide() override { return true; }
    bool isGuide() override { return true; }
    bool onGuideClick(engine::Touch* touch) override {
        return engine::Rect(250, 250, 100, 100).contains(touch->getLocation());
    }
};

namespace {

class ZoomScrollLayerTest : public test::SceneTest {
protected:
    SampleMapLayer* map(float bottom = 0) { return host->host(SampleMapLayer::create(bottom), 2); }
    void fingerTap(Vec2 at, int32_t id = 0) {
        touch(TouchPhase::Began, at, id);
        touch(TouchPhase::Ended, at, id);
    }

    test::ListHost* host = add(test::ListHost::create());
};

TEST_F(ZoomScrollLayerTest, TheViewCoversTheMapBetweenItsBorders) {
    SampleMapLayer* layer = map(100);
    engine::PanZoomView* view = layer->getScrollView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewSize(), engine::Size(640, 1036));
    EXPECT_EQ(view->getPosition(), Vec2(0, 100));
    EXPECT_EQ(view->getContentSize(), engine::Size(4000, 3000));
    EXPECT_EQ(layer->getContentSize(), engine::Size(4000, 3000));
    EXPECT_EQ(view->getDirection(), engine::ScrollDirection::Both);
    EXPECT_FALSE(view->isBounceable());
    EXPECT_EQ(layer->getRealClampedScale(5), 2);
    EXPECT_EQ(layer->getRealClampedScale(0.1f), 0.5f);

    // Hidden, the map takes no touches; shown again, it does.
    layer->hideInChain();
    EXPECT_FALSE(view->isTouchEnabled());
    layer->showInChain();
    EXPECT_TRUE(view->isTouchEnabled());
}

TEST_F(ZoomScrollLayerTest, CentringPutsAMapPointInTheMiddle) {
    SampleMapLayer* layer = map();
    // At scale 0.5 in a view of 640 x 1136, (1000, 500) needs the offset (-180, 318) before the view's limits.
    EXPECT_EQ(layer->offsetFor({1000, 500}, 0.5f), Vec2(-180, 318));

    for (const float scale : {0.5f, 1.0f, 2.0f}) {
        layer->changeScaleTo(scale, false);
        const Vec2 point(2000, 1500);
        layer->centerMoveToByAnimated(point, false);
        EXPECT_LT(layer->getRealCenterPos().distance(point), 0.01f) << scale;
        EXPECT_LT(layer->getRealCenterOffset(point).length(), 0.01f) << scale;
        EXPECT_LT((layer->getRealCenterOffset({2100, 1500}) - Vec2(100 * scale, 0)).length(), 0.01f) << scale;
    }

    // Moves over time arrive where they were sent, the combined one with its scale.
    layer->changeScaleTo(1, false);
    layer->centerMoveToInDuration({1500, 1200}, 0.5f);
    seconds(1);
    EXPECT_LT(layer->getRealCenterPos().distance({1500, 1200}), 0.5f);
    layer->centerMoveToInDurationEaseExponentialOut({2500, 1000}, 0.5f);
    seconds(1);
    EXPECT_LT(layer->getRealCenterPos().distance({2500, 1000}), 0.5f);
    layer->centerMoveToAndChangeScaleInDuration({1800, 1400}, 1.5f, 0.5f);
    seconds(1);
    EXPECT_FLOAT_EQ(layer->getRealScale(), 1.5f);
    EXPECT_LT(layer->getRealCenterPos().distance({1800, 1400}), 0.5f);
}

TEST_F(ZoomScrollLayerTest, ABattleServerKeepsTheCentringWithinTheMap) {
    BattleServerConfig::addBattleServerConfig({{"id", 7}, {"is_battle", 1}});
    BattleServerConfig::addBattleServerConfig({{"id", 8}, {"is_battle", 0}});
    SampleMapLayer* layer = map();
    engine::PanZoomView* view = layer->getScrollView();
    // The map's corner cannot be the middle of the view: on a battle server the offset stays within the map.
    layer->centerMoveTo({0, 0}, 7, false);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    layer->centerMoveTo({2000, 1500}, 8, false);
    EXPECT_LT(layer->getRealCenterPos().distance({2000, 1500}), 0.01f);
    // A server without a row moves like any other.
    layer->centerMoveTo({1000, 1000}, 99, false);
    EXPECT_LT(layer->getRealCenterPos().distance({1000, 1000}), 0.01f);
    BattleServerConfig::resetBattleServerConfig();
}

TEST_F(ZoomScrollLayerTest, APanMovesTheMapAndIsNoClick) {
    SampleMapLayer* layer = map();
    layer->centerMoveToByAnimated({2000, 1500}, false);
    const Vec2 before = layer->getRealCenterPos();
    touch(TouchPhase::Began, {320, 500});
    for (int step = 1; step <= 10; ++step) touch(TouchPhase::Moved, {320 - 20.0f * step, 500 + 20.0f * step});
    EXPECT_TRUE(layer->isMoving());
    touch(TouchPhase::Ended, {120, 700});
    EXPECT_TRUE(host->endedTaken);
    EXPECT_TRUE(layer->clicks.empty());
    EXPECT_GT(layer->getRealCenterPos().x, before.x + 150);
    EXPECT_LT(layer->getRealCenterPos().y, before.y - 150);
    seconds(3);
    EXPECT_FALSE(layer->isMoving());

    // A tap on the still map is a click on the map point under the finger.
    fingerTap({320, 568});
    ASSERT_EQ(layer->clicks.size(), 1u);
    EXPECT_LT(layer->clicks[0].distance(layer->getRealCenterPos()), 0.5f);
    EXPECT_TRUE(host->endedTaken);
}

TEST_F(ZoomScrollLayerTest, APinchZoomsWithinTheLimitsAndTheTapsJustAfterGoElsewhere) {
    SampleMapLayer* layer = map();
    layer->centerMoveToByAnimated({2000, 1500}, false);
    touch(TouchPhase::Began, {270, 568}, 0);
    touch(TouchPhase::Began, {370, 568}, 1);
    touch(TouchPhase::Moved, {620, 568}, 1);
    EXPECT_TRUE(layer->isScaling());
    touch(TouchPhase::Ended, {620, 568}, 1);
    touch(TouchPhase::Ended, {270, 568}, 0);
    EXPECT_TRUE(layer->clicks.empty());
    seconds(1);
    EXPECT_FLOAT_EQ(layer->getRealScale(), 2);

    // Pinching in stops at the least scale.
    touch(TouchPhase::Began, {20, 568}, 0);
    touch(TouchPhase::Began, {620, 568}, 1);
    touch(TouchPhase::Moved, {40, 568}, 1);
    touch(TouchPhase::Ended, {40, 568}, 1);
    touch(TouchPhase::Ended, {20, 568}, 0);
    EXPECT_TRUE(layer->clicks.empty());
    seconds(1);
    EXPECT_FLOAT_EQ(layer->getRealScale(), 0.5f);

    // Within 200 ms of a zoom a tap goes to the moving map; after that, to onClick.
    for (const auto& [after, moving] : {std::pair{150, true}, std::pair{250, false}}) {
        layer->clicks.clear();
        layer->movingClicks = 0;
        layer->scrollViewDidZoom(layer->getScrollView());
        seconds(after / 1000.0f - 0.025f);
        fingerTap({300, 300});
        EXPECT_EQ(layer->movingClicks, moving ? 1 : 0) << after;
        EXPECT_EQ(layer->clicks.size(), moving ? 0u : 1u) << after;
        seconds(1);
    }
}

TEST_F(ZoomScrollLayerTest, AGuidedTapCountsWhileTheMapSettles) {
    GuidedMapLayer* layer = host->host(GuidedMapLayer::create(), 2);
    struct Case {
        const char* what;
        Vec2 from, to;
        size_t clicks;
        int32_t movingClicks;
    };
    // Just after a zoom, as the guide's camera leaves the map: a tap on the target is the tutorial's, one beside it and
    // the end of a drag onto it are the settling map's.
    for (const Case& tap :
         {Case{"on the target", {300, 300}, {305, 300}, 1, 0}, Case{"beside it", {500, 700}, {500, 700}, 0, 1},
          Case{"a drag onto it", {300, 500}, {300, 300}, 0, 1}}) {
        layer->clicks.clear();
        layer->movingClicks = 0;
        layer->scrollViewDidZoom(layer->getScrollView());
        touch(TouchPhase::Began, tap.from);
        touch(TouchPhase::Ended, tap.to);
        EXPECT_EQ(layer->clicks.size(), tap.clicks) << tap.what;
        EXPECT_EQ(layer->movingClicks, tap.movingClicks) << tap.what;
        seconds(1);
    }
}

TEST_F(ZoomScrollLayerTest, TwoFingersThatLandTogetherAreNoTap) {
    SampleMapLayer* layer = map();
    struct Case {
        int32_t apartMs;
        size_t taps;
    };
    // Fingers that land 150 ms apart are two fingers; 250 ms apart, each end is a tap of its own.
    for (const Case& fingers : {Case{150, 0}, Case{250, 2}}) {
        layer->clicks.clear();
        layer->movingClicks = 0;
        touch(TouchPhase::Began, {200, 300}, 0);
        seconds(fingers.apartMs / 1000.0f - 0.025f);
        touch(TouchPhase::Began, {400, 300}, 1);
        touch(TouchPhase::Ended, {400, 300}, 1);
        touch(TouchPhase::Ended, {200, 300}, 0);
        // A tap is judged: on the map, or on the map that the second finger set zooming.
        EXPECT_EQ(layer->clicks.size() + layer->movingClicks, fingers.taps) << fingers.apartMs;
        seconds(1);
        // Whatever came before, a single tap after it is a tap.
        layer->clicks.clear();
        fingerTap({300, 300});
        EXPECT_EQ(layer->clicks.size(), 1u) << fingers.apartMs;
        seconds(1);
    }

    // Quick taps one after the other, each lifted before the next lands, all click.
    layer->clicks.clear();
    for (int tap = 0; tap < 3; ++tap) {
        fingerTap({300, 300});
        seconds(0.05f);
    }
    EXPECT_EQ(layer->clicks.size(), 3u);
}

}  // namespace
