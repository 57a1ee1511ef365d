#include "Classes/View/Widget/MarqueeWidget.h"
#include "Tests/Classes/View/ViewTest.h"

namespace {

class MarqueeWidgetTest : public test::ViewTest {
protected:
    MarqueeWidget* strip(int32_t width, int32_t gap, int32_t speed, bool forceMove, std::vector<int32_t> cells) {
        MarqueeWidget* marquee = MarqueeWidget::create(width, 32, gap, speed, forceMove);
        for (const int32_t cellW : cells) marquee->addCell(engine::Node::create(), cellW);
        return add(marquee);
    }

    static std::vector<float> xs(const MarqueeWidget* marquee) {
        std::vector<float> positions;
        for (const MarqueeWidgetCell* cell : marquee->getCells()) positions.push_back(cell->getPosition().x);
        return positions;
    }
};

TEST_F(MarqueeWidgetTest, CellsThatFitStandStill) {
    MarqueeWidget* marquee = strip(300, 10, 1, false, {100, 100});
    EXPECT_EQ(xs(marquee), (std::vector<float>{0, 110}));
    EXPECT_FALSE(marquee->isOverflowing());
    frames(20);
    EXPECT_EQ(xs(marquee), (std::vector<float>{0, 110}));

    // A right end on the width fits; one point more overflows.
    EXPECT_FALSE(strip(210, 10, 1, false, {100, 100})->isOverflowing());
    EXPECT_TRUE(strip(209, 10, 1, false, {100, 100})->isOverflowing());
    EXPECT_EQ(marquee->getHeight(), 32);
}

TEST_F(MarqueeWidgetTest, TheFirstCellWrapsBehindTheLastButNotLeftOfTheRightEdge) {
    MarqueeWidget* marquee = strip(150, 10, 1, false, {100, 100});
    ASSERT_TRUE(marquee->isOverflowing());
    const MarqueeWidgetCell* first = marquee->getCells().front();
    frames(110);
    EXPECT_EQ(xs(marquee), (std::vector<float>{-110, 0}));
    frames(1);
    // At -111 the first has left with its gap; behind the second (-1 + 110 = 109) is left of the edge at 150.
    EXPECT_EQ(xs(marquee), (std::vector<float>{-1, 150}));
    EXPECT_EQ(marquee->getCells().back(), first);
    EXPECT_EQ(first->getChildren().size(), 1U);

    // Taken off the screen it stops, and goes on from there.
    engine::Ref<MarqueeWidget> kept = marquee;
    marquee->removeFromParent();
    frames(10);
    EXPECT_EQ(xs(marquee), (std::vector<float>{-1, 150}));
    scene->addChild(marquee);
    frames(10);
    EXPECT_EQ(xs(marquee), (std::vector<float>{-11, 140}));
}

TEST_F(MarqueeWidgetTest, ALineLongerThanTheStripCirculatesWithItsGaps) {
    MarqueeWidget* marquee = strip(100, 5, 5, false, {60, 60, 60});
    EXPECT_EQ(xs(marquee), (std::vector<float>{0, 65, 130}));
    // At -65 the first cell and its gap have not yet left; at -70 it goes behind the last, which is at 60.
    frames(13);
    EXPECT_EQ(xs(marquee), (std::vector<float>{-65, 0, 65}));
    frames(1);
    EXPECT_EQ(xs(marquee), (std::vector<float>{-5, 60, 125}));
    frames(1);
    EXPECT_EQ(xs(marquee), (std::vector<float>{-10, 55, 120}));
}

TEST_F(MarqueeWidgetTest, AForcedSingleCellRestartsFromTheRightEdge) {
    MarqueeWidget* marquee = strip(200, 10, 2, true, {50});
    EXPECT_FALSE(marquee->isOverflowing());
    frames(30);
    EXPECT_EQ(xs(marquee), std::vector<float>{-60});
    frames(1);
    EXPECT_EQ(xs(marquee), std::vector<float>{200});

    // Setters change the value alone.
    marquee->setWidth(10);
    EXPECT_FALSE(marquee->isOverflowing());
    marquee->setForceMove(false);
    frames(5);
    EXPECT_EQ(xs(marquee), std::vector<float>{200});
    EXPECT_EQ(marquee->getWidth(), 10);
}

}  // namespace
