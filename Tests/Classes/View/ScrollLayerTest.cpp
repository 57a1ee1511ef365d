/*
 * Drives a scrolling panel with made-up touches, to pin down when a touch scrolls, when it counts
 * as a click, and how the panel sizes its content. A small subclass fills in the geometry, has the
 * base lay itself out, and records each click it is given. The fixture hosts that panel in a touch
 * chain, so a touch travels through the host to the panel and the host notes whether its release
 * was taken. Positions are compared through the inner container's y, which grows as the finger
 * drags upwards.
 */
#include "Classes/View/Widget/ScrollLayer.h"

#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/ScrollView.h"
#include "Tests/Classes/View/ListHost.h"
#include "Tests/Support/SceneTest.h"

using engine::TouchPhase;
using engine::Vec2;

/// A panel of rows 100 points high, in a window of 600 points above a bottom border of 100.
class RowsScrollLayer : public ScrollLayer {
public:
    static constexpr float kRowHeight = 100;
    static constexpr float kWindow = 600;

    CREATE_WITH_INIT(RowsScrollLayer)
    bool init(int32_t rows) {
        // The borders and heights must be set before resize(), which derives the layout from them.
        // The content height counts both borders: 30 rows give 30 * 100 + 1 + 100 = 3101.
        topBorder = 1;
        bottomBorder = 100;
        height = kWindow;
        actualHeight = rows * kRowHeight + topBorder + bottomBorder;
        scrollView->setContentSize({width, height - topBorder - bottomBorder});
        resize();
        return true;
    }

    bool onClick(engine::Touch* touch) override {
        // The point is stored in the container's own space, so it moves with the content and tells
        // which row was under the finger.
        clicked.push_back(container->convertToNodeSpace(touch->getLocation()));
        return takesClicks;
    }

    // Takes the full content height with both borders included, unlike init(), which adds them to
    // the rows.
    void setContentHeight(float content) {
        actualHeight = content;
        resize();
    }
    engine::ScrollView* view() const { return scrollView; }
    OptimizedSprite* content() const { return container; }

    std::vector<Vec2> clicked;
    bool takesClicks = true;
};

namespace {

class ScrollLayerTest : public test::SceneTest {
protected:
    // The host keeps the panel under the number 100, which a test must give back before it hosts
    // another panel in the same place.
    RowsScrollLayer* panel(int32_t rows) { return host->host(RowsScrollLayer::create(rows), 100); }
    float scrolled(const RowsScrollLayer* layer) const { return layer->view()->getInnerContainerPosition().y; }

    test::ListHost* host = add(test::ListHost::create());
};

TEST_F(ScrollLayerTest, ADragScrollsAndIsNoClick) {
    RowsScrollLayer* layer = panel(30);
    const float before = scrolled(layer);
    touch(TouchPhase::Began, {320, 300});
    for (int step = 1; step <= 10; ++step) {
        touch(TouchPhase::Moved, {320, 300 + 20.0f * step});
    }
    // Asked while the finger is still down: the panel counts as moving during the drag itself.
    EXPECT_TRUE(layer->isMoving());
    touch(TouchPhase::Ended, {320, 500});

    // The finger travels 200 points upwards; the check asks for more than 150 of them, so it does
    // not depend on the exact distance lost at the start of the drag.
    EXPECT_GT(scrolled(layer), before + 150);
    EXPECT_TRUE(host->endedTaken);
    EXPECT_TRUE(layer->clicked.empty());

    // A drag that comes back to where it began is no click either.
    seconds(2);
    // The finger goes from 300 up to 450 and back to 300. Start and end are equal, so comparing
    // those two points alone would wrongly make this a click.
    touch(TouchPhase::Began, {320, 300});
    for (int step = 1; step <= 5; ++step) touch(TouchPhase::Moved, {320, 300 + 30.0f * step});
    for (int step = 4; step >= 0; --step) touch(TouchPhase::Moved, {320, 300 + 30.0f * step});
    touch(TouchPhase::Ended, {320, 300});
    EXPECT_TRUE(host->endedTaken);
    EXPECT_TRUE(layer->clicked.empty());
}

TEST_F(ScrollLayerTest, AShortTouchIsAClickAndOneThatWanderedIsNot) {
    RowsScrollLayer* layer = panel(30);
    struct Case {
        float travel;
        bool click;
    };
    // The travel is sideways, so nothing scrolls, and the limit is exclusive: 24.9 points still
    // click, 25 no longer do.
    for (const Case& tap : {Case{0, true}, Case{24.9f, true}, Case{25, false}, Case{60, false}}) {
        layer->clicked.clear();
        seconds(1);
        touch(TouchPhase::Began, {100, 300});
        touch(TouchPhase::Moved, {100 + tap.travel, 300});
        touch(TouchPhase::Ended, {100 + tap.travel, 300});
        EXPECT_EQ(layer->clicked.size(), tap.click ? 1u : 0u) << tap.travel;
        // Unlike the release of a vertical drag, the release of a touch that wandered sideways is
        // not taken.
        EXPECT_EQ(host->endedTaken, tap.click) << tap.travel;
    }

    // A click that the panel does not take is not taken; the row under the finger is the panel's to find.
    layer->takesClicks = false;
    layer->clicked.clear();
    seconds(1);
    tap({100, 300});
    EXPECT_FALSE(host->endedTaken);
    ASSERT_EQ(layer->clicked.size(), 1u);
    EXPECT_NEAR(layer->clicked[0].x, 100, 0.01);
}

TEST_F(ScrollLayerTest, ShortContentStaysStillAndLongContentBouncesBack) {
    struct Case {
        int32_t rows;
        bool bounces;
    };
    // 6 rows and the borders are taller than the window; 4 are shorter.
    for (const Case& list : {Case{4, false}, Case{6, true}, Case{30, true}}) {
        // With the borders, 4 rows make 501 points and 6 make 701, on either side of the window's
        // 600.
        RowsScrollLayer* layer = panel(list.rows);
        EXPECT_EQ(layer->view()->isBounceEnabled(), list.bounces) << list.rows;
        const float rest = scrolled(layer);
        // At the top, a pull downwards overshoots while the finger holds it.
        touch(TouchPhase::Began, {320, 400});
        for (int step = 1; step <= 8; ++step) touch(TouchPhase::Moved, {320, 400 - 25.0f * step});
        if (list.bounces) {
            EXPECT_LT(scrolled(layer), rest - 20) << list.rows;
        } else {
            // Exact equality is meant here: short content must not shift at all under the finger.
            EXPECT_EQ(scrolled(layer), rest) << list.rows;
        }
        touch(TouchPhase::Ended, {320, 200});
        EXPECT_TRUE(layer->clicked.empty());
        seconds(2);
        // Two seconds are enough for the bounce to finish, and the content must be back within
        // half a point of its rest.
        EXPECT_NEAR(scrolled(layer), rest, 0.5) << list.rows;
        EXPECT_FALSE(layer->isMoving());
        // Frees the number 100 and takes the panel off the scene, so the next round's touches
        // reach the new panel alone.
        host->removeTouchChainNode(100);
        layer->removeFromParent();
    }
}

TEST_F(ScrollLayerTest, ContentAsTallAsTheWindowMayBounce) {
    RowsScrollLayer* layer = panel(30);
    struct Case {
        float content;
        bool bounces;
        float contentY;
        float innerHeight;
    };
    // The window is 600 points with borders of 1 and 100, so its scrolled area is 499 points high.
    for (const Case& shape : {Case{599, false, 0, 499}, Case{600, true, 0, 499}, Case{1000, true, 400, 899}}) {
        layer->setContentHeight(shape.content);
        EXPECT_EQ(layer->view()->isBounceEnabled(), shape.bounces) << shape.content;
        EXPECT_EQ(layer->content()->getPosition(), Vec2(0, shape.contentY)) << shape.content;
        EXPECT_EQ(layer->content()->getContentSize(), engine::Size(640, shape.innerHeight)) << shape.content;
        EXPECT_EQ(layer->view()->getPosition(), Vec2(0, 100));
        EXPECT_EQ(layer->view()->getInnerContainerSize().height, shape.innerHeight) << shape.content;
    }
}

TEST_F(ScrollLayerTest, GeometryWithoutBordersIsAFault) {
    class Bare : public ScrollLayer {
    public:
        bool onClick(engine::Touch*) override { return false; }
    };
    // Made without any init, so no border was ever set. The fault is looked for after resize() has
    // returned, so it must be reported without ending the program.
    const engine::Ref<Bare> bare = engine::makeRef<Bare>();
    bare->resize();
    expectFault("ScrollLayer.cpp");
}

}  // namespace
