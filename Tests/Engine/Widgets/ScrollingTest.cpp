/*
 * Drives the scrolling widgets with simulated touches and stepped time, then checks where their
 * content has come to rest. Each fixture builds its view as a member, and the tests change its
 * state through drags, jumps and timed moves. The pan-zoom and table fixtures are also the
 * delegates of their views and pass callbacks on to replaceable functions, so a test can count
 * them or remove the view from within one. Weak references show afterwards whether a removed view
 * is really gone.
 */
#include "Engine/Widgets/ListView.h"
#include "Engine/Widgets/PageView.h"
#include "Engine/Widgets/TableView.h"
#include "Tests/Support/SceneTest.h"

namespace test {
namespace {

using namespace engine;
using enum TouchPhase;
using testing::ElementsAre;

template <class T = Layout>
T* sized(Size size) {
    T* widget = T::create();
    widget->setContentSize(size);
    return widget;
}

class ScrollViewTest : public SceneTest {
protected:
    // The body runs after the member initialisers, so `view` exists here although it is declared
    // further down.
    ScrollViewTest() { view->setInnerContainerSize({400, 2000}); }
    // Distance scrolled from the top. The container's y runs from 400 - 2000 = -1600 at the top to
    // 0 at the bottom, so this gives 0 and 1600; a negative result means pulled past the top.
    float scrolled() const { return view->getInnerContainerPosition().y + 1600; }

    ScrollView* view = add(sized<ScrollView>({400, 400}));
};

TEST_F(ScrollViewTest, HoldsStillThenScrollsUntilLaterListenersHaveHeardTheEnd) {
    bool scrollingAtEnd = false;
    auto* listener = MultiTouchListener::create();
    // Notes whether the view still counts as scrolling at the moment this listener hears of the
    // touch's end.
    listener->onEnded = [&](const Touches&, Event*) { scrollingAtEnd = view->isScrolling(); };
    EventDispatcher::getInstance()->addListener(listener, scene);

    // A movement of 24.9 is still taken for a finger at rest.
    drag({100, 100}, {100, 124.9});
    EXPECT_FALSE(scrollingAtEnd);
    EXPECT_TRUE(view->isAtTop());

    touch(Began, {100, 100});
    touch(Moved, {100, 200});
    // The pause lets the finger's speed die away. Without it the release would start a fling and
    // the distance would not be exactly 100.
    seconds(0.5);
    touch(Ended, {100, 200});
    EXPECT_TRUE(scrollingAtEnd);
    EXPECT_FALSE(view->isScrolling());
    EXPECT_EQ(scrolled(), 100);
}

TEST_F(ScrollViewTest, FlingsBouncesAndJumps) {
    drag({100, 100}, {100, 300});
    const float released = scrolled();
    seconds(3);
    EXPECT_GT(scrolled(), released + 100);
    EXPECT_FALSE(view->isScrolling());

    for (const bool bounces : {false, true}) {
        view->setBounceEnabled(bounces);
        view->jumpToTop();
        drag({100, 300}, {100, 100});
        // The drag pulls the content down at its top: only with bouncing may it go more than 30
        // past the edge, and either way it must be back at 0 later.
        EXPECT_EQ(scrolled() < -30, bounces);
        seconds(3);
        EXPECT_EQ(scrolled(), 0);
    }
    view->scrollToPercentVertical(50, 0.3f);
    seconds(0.5);
    view->setInnerContainerSize({400, 3000});
    // Growing the container keeps the distance from the top. Half of the 1600 range is 800, and
    // the new range is 3000 - 400 = 2600, which gives -1800.
    EXPECT_EQ(view->getInnerContainerPosition().y, 800 - 2600);
    view->jumpToBottom();
    EXPECT_TRUE(view->isAtBottom());
}

TEST_F(ScrollViewTest, GoesNoFurtherPastItsBottomThanItsLimitAndSpringsBack) {
    view->setBounceEnabled(true);
    view->setBottomBounceLimit(20);
    view->jumpToBottom();
    drag({100, 100}, {100, 350});
    // A y above 0 lies past the bottom. The finger travels 250, yet the content may follow by no
    // more than the limit of 20.
    EXPECT_GT(view->getInnerContainerPosition().y, 0);
    EXPECT_LE(view->getInnerContainerPosition().y, 20);
    seconds(3);
    EXPECT_EQ(view->getInnerContainerPosition().y, 0);
    // A fling that ends there keeps to the limit as well.
    view->jumpToPercentVertical(90);
    // At 90 percent there are 160 left to the bottom and the finger covers 150, so it is the fling
    // after the release that crosses the edge.
    touch(Began, {100, 100});
    touch(Moved, {100, 130});
    touch(Moved, {100, 250});
    touch(Ended, {100, 250});
    // Looked at frame by frame, since an overshoot would have sprung back by the time the view
    // rests.
    for (int frame = 0; frame < 60; ++frame) {
        seconds(1.0 / 60);
        EXPECT_LE(view->getInnerContainerPosition().y, 20);
    }
    // The top end keeps its bounce.
    view->jumpToTop();
    drag({100, 300}, {100, 100});
    EXPECT_LT(scrolled(), -30);
}

TEST_F(ScrollViewTest, IsDraggedByAChildThatThenDoesNotClick) {
    auto* child = sized({400, 2000});
    view->addChild(child);
    int32_t clicks = 0;
    // The child fills the container, so the touches land on it and have to reach the view from
    // there.
    child->setTouchEnabled(true);
    child->setClickCallback([&](Widget*) { ++clicks; });
    tap({100, 100});
    drag({100, 100}, {100, 300});
    EXPECT_GT(scrolled(), 150);
    tap({100, 100});  // only stops the fling
    // Only the first tap counts as a click; the drag has turned into a scroll.
    EXPECT_EQ(clicks, 1);
}

using PagesTest = SceneTest;

TEST_F(PagesTest, AListGrowsWithItsItems) {
    ListView* list = add(sized<ListView>({100, 100}));
    list->setItemModel(sized({100, 40}));
    list->setItemsMargin(10);
    for (int32_t row = 0; row < 4; ++row) list->pushBackDefaultItem();
    // The list arranges its items during a frame, so its size is read only after one has passed.
    frames();
    // Four items of 40 and three margins of 10 make 190; with one item fewer it is 120 + 20 = 140.
    EXPECT_EQ(list->getInnerContainerSize(), Size(100, 190));
    list->getItem(0)->removeFromParent();
    frames();
    EXPECT_EQ(list->getInnerContainerSize(), Size(100, 140));
    // The item that has moved up to be first touches the top of the list, which puts its lower
    // edge at 100 - 40 = 60.
    EXPECT_EQ(list->getItem(0)->getWorldBoundingBox(), Rect(0, 60, 100, 40));
}

TEST_F(PagesTest, APagerWithoutHeightSharesDragsWithTheListsOnItsPages) {
    PageView* pager = add(PageView::create());
    // The pager and its pages have no height, so clipping would hide the lists, which are 400
    // high.
    pager->setClippingEnabled(false);
    std::vector<ScrollView*> lists;
    for (int32_t index = 0; index < 3; ++index) {
        lists.push_back(sized<ScrollView>({500, 400}));
        lists.back()->setInnerContainerSize({500, 2000});
        // The lists let touches through, so the pager can follow the same drag and the direction
        // decides which of them moves.
        lists.back()->setSwallowTouches(false);
        pager->addPage(sized({640, 0}));
        pager->getPage(index)->addChild(lists.back());
    }
    std::vector<int32_t> turns;
    pager->setEventCallback([&](PageView*, PageView::EventType) { turns.push_back(pager->getCurrentPageIndex()); });
    pager->scrollToPage(1);
    // The width changes after the move to page 1 has been asked for, and that page must still come
    // to rest at the origin.
    pager->setContentSize({512, 0});
    seconds(1);
    EXPECT_EQ(lists[1]->convertToWorldSpace({}), Vec2());

    // 300 up against 100 across: this drag belongs to the list.
    drag({300, 50}, {200, 350});
    seconds(3);
    EXPECT_FALSE(lists[1]->isAtTop());
    drag({300, 50}, {260, 50});
    seconds(1);
    drag({400, 50}, {100, 150});
    seconds(1);
    drag({400, 50}, {100, 150});
    seconds(1);
    EXPECT_THAT(turns, ElementsAre(1, 1, 2, 2));
    // The long sideways drags also rise by 100, but that must not scroll the list on the last
    // page.
    EXPECT_TRUE(lists[2]->isAtTop());

    const Weak<PageView> watch = pager;
    // The pager is removed by its own callback in the middle of a page turn; the weak reference
    // then has to be empty.
    pager->setEventCallback([](PageView* sender, PageView::EventType) { sender->removeFromParent(); });
    pager->scrollToPage(0);
    seconds(1);
    EXPECT_EQ(watch.get(), nullptr);
}

class PanZoomViewTest : public SceneTest, public PanZoomViewDelegate {
protected:
    PanZoomViewTest() {
        view->setContentSize({4000, 4000});
        view->setBounceable(false);
        view->setMinScale(0.5);
        view->setMaxScale(2);
        view->setDelegate(this);
        // The offset may run from 600 - 4000 = -3400 to 0 at scale 1, so this start leaves room in
        // every direction.
        view->setContentOffset({-1000, -1000});
    }
    void scrollViewDidScroll(PanZoomView*) override { onScroll(); }
    void scrollViewDidZoom(PanZoomView*) override { onZoom(); }

    // Lambdas that do nothing rather than empty functions, since calling an empty `std::function`
    // throws. They are in place before the constructor's body moves the view.
    std::function<void()> onScroll = [] {};
    std::function<void()> onZoom = [] {};
    PanZoomView* view = add(PanZoomView::create(Size(600, 600)));
};

TEST_F(PanZoomViewTest, IgnoresAWobbleAndFlingsUpToTheEdge) {
    drag({300, 300}, {305, 305});
    EXPECT_FALSE(view->isMoving());
    EXPECT_EQ(view->getContentOffset(), Vec2(-1000, -1000));

    drag({100, 300}, {500, 260}, 4);
    EXPECT_TRUE(view->isMoving());
    seconds(3);
    EXPECT_FALSE(view->isMoving());
    // Without bouncing, the fling to the right stops exactly at the edge.
    EXPECT_EQ(view->getContentOffset().x, 0);
    // The finger itself brings y to about -1040, so the rest comes from the fling.
    EXPECT_LT(view->getContentOffset().y, -1150);
}

TEST_F(PanZoomViewTest, PinchesAboutTheFingersAndSpringsBack) {
    // While fingers are down, the scale may pass the maximum of 2 by 0.2.
    view->setScaleOffsets(0.1f, 0.2f);
    touch(Began, {150, 200}, 0);
    touch(Began, {250, 200}, 1);
    EXPECT_FALSE(view->isZooming());
    // The fingers go from 100 apart to 150, hence a scale of 1.5. At 400 apart it would be 4, but
    // it is held at 2.2.
    touch(Moved, {300, 200}, 1);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1.5f);
    touch(Moved, {550, 200}, 1);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2.2f);
    // One finger is still down, so the pinch is not over and the scale does not spring back yet.
    touch(Ended, {550, 200}, 1);
    EXPECT_TRUE(view->isZooming());
    touch(Ended, {150, 200}, 0);
    seconds(1);
    EXPECT_FALSE(view->isZooming());
    EXPECT_EQ(view->getZoomScale(), 2);
    // The pinch began around (200, 200), which at an offset of -1000 lay over the content's (1200,
    // 1200). That point must still be there after the spring back.
    EXPECT_LT(view->getContainer()->convertToNodeSpace({200, 200}).distance({1200, 1200}), 0.01f);
}

TEST_F(PanZoomViewTest, AnAwaitedMoveArrivesDespiteATouch) {
    int32_t completions = 0, scrolls = 0;
    onScroll = [&] { ++scrolls; };
    view->setContentOffsetAndZoomScaleInDuration({-200, -400}, 0.5, 1, [&] { ++completions; });
    seconds(0.5);
    // Halfway from 1 to 0.5.
    EXPECT_NEAR(view->getZoomScale(), 0.75, 0.02);
    EXPECT_EQ(scrolls, 20);
    // This finger stays down and moves during the animation, which must neither stop nor shift it.
    touch(Began, {100, 100});
    touch(Moved, {200, 200});
    seconds(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(view->getContentOffset(), Vec2(-200, -400));
}

TEST_F(PanZoomViewTest, SurvivesRemovalByItsDelegateOrCompletion) {
    // `fatal` picks the callback that removes the view: 0 the scroll, 1 the zoom, 2 the
    // completion.
    for (int32_t fatal = 0; fatal < 3; ++fatal) {
        const Weak<PanZoomView> doomed = add(PanZoomView::create());
        const auto removeAt = [&](int32_t step) {
            // `step` is captured by value because the returned function outlives the parameter.
            return [&, step] { step == fatal ? doomed->removeFromParent() : void(); };
        };
        onScroll = removeAt(0);
        onZoom = removeAt(1);
        doomed->setDelegate(this);
        doomed->setContentOffsetAndZoomScaleInDuration({-5, -5}, 1, 0.1f, removeAt(2));
        seconds(0.5);
        EXPECT_EQ(doomed.get(), nullptr);
    }
}

class TableViewTest : public SceneTest, public TableViewDataSource, public TableViewDelegate {
protected:
    TableViewTest() {
        table->setDelegate(this);
        scene->addChild(table);
    }

    int32_t numberOfCellsInTableView(TableView*) override { return rows; }
    Size tableCellSizeForIndex(TableView*, int32_t) override {
        ++sizesAsked;
        return {300, 100};
    }
    // Takes a recycled cell first and counts only those it has to make, so `cellsMade` shows how
    // well cells are reused.
    TableViewCell* tableCellAtIndex(TableView* view, int32_t) override {
        hook("cell");
        if (TableViewCell* cell = view->dequeueCell()) return cell;
        ++cellsMade;
        return TableViewCell::create();
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        touched.push_back(cell->getIndex());
        hook("touched");
    }
    void tableCellHighlight(TableView*, TableViewCell*) override { hook("highlight"); }
    void tableCellUnhighlight(TableView*, TableViewCell*) override { hook("unhighlight"); }
    void tableCellWillRecycle(TableView*, TableViewCell*) override { hook("recycle"); }
    void scrollViewDidScroll(PanZoomView*) override { hook("scroll"); }

    std::vector<int32_t> shown() const {
        std::vector<int32_t> indices;
        for (const TableViewCell* cell : table->getUsedCells()) indices.push_back(cell->getIndex());
        return indices;
    }
    float bottomOf(int32_t row) const { return table->cellAtIndex(row)->convertToWorldSpace({}).y; }

    int32_t rows = 50'000, sizesAsked = 0, cellsMade = 0;
    std::vector<int32_t> touched;
    std::function<void(std::string_view)> hook = [](std::string_view) {};
    // Declared last because members are initialised in order: the table is handed this fixture as
    // its data source, whose answers read `rows`, the counters and `hook`.
    TableView* table = TableView::create(this, Size(300, 300));
};

TEST_F(TableViewTest, ScrollingReusesCellsAndLooksAtNoOtherRow) {
    EXPECT_THAT(shown(), ElementsAre(0, 1, 2));
    sizesAsked = 0;
    tap({50, 150});
    drag({50, 20}, {50, 280});
    seconds(3);
    EXPECT_GT(shown().front(), 4);
    table->setContentOffset({0, -50});
    // The view is three rows high, and an offset of -50 shows half a row at either end, hence four
    // rows and at most four cells ever made.
    EXPECT_THAT(shown(), ElementsAre(49'996, 49'997, 49'998, 49'999));
    EXPECT_EQ(cellsMade, 4);
    EXPECT_EQ(sizesAsked, 0);
    EXPECT_THAT(touched, ElementsAre(1));
}

TEST_F(TableViewTest, AReloadShowsRowZeroAtItsEdge) {
    table->setContentOffset({});
    // 20 rows are more than the view can hold, 2 rows are fewer; row 0 must keep to its edge in
    // both cases.
    for (const int32_t count : {20, 2}) {
        rows = count;
        table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
        table->reloadData();
        // Filled from the top, row 0 spans 200 to 300.
        EXPECT_EQ(bottomOf(0), 200);
        drag({50, 280}, {50, 20});
        EXPECT_TRUE(table->isPulledBeyondTop());
        seconds(2);
        EXPECT_EQ(bottomOf(0), 200);
        table->setVerticalFillOrder(TableView::VerticalFillOrder::BottomUp);
        // The new order takes effect without a reload: row 0 now lies at the bottom and row 1
        // above it at 100.
        EXPECT_EQ(bottomOf(1), 100);
    }
    rows = 0;
    table->reloadData();
    tap({50, 50});
    EXPECT_THAT(shown(), testing::IsEmpty());
}

TEST_F(TableViewTest, SurvivesReloadAndRemovalInsideEveryCallback) {
    rows = 50;
    for (const std::string_view name : {"cell", "touched", "highlight", "unhighlight", "recycle", "scroll"}) {
        for (const bool removes : {false, true}) {
            scene->removeAllChildren();
            // Created while `hook` does nothing, so the first filling of the table does not set
            // off the "cell" case.
            table = add(TableView::create(this, Size(300, 300)));
            table->setDelegate(this);
            const Weak<TableView> watch = table;
            bool fired = false;
            hook = [&](std::string_view called) {
                // Acts on the first matching call only. A reload asks for cells again, so without
                // the flag the "cell" case would go on reloading from inside itself.
                if (called != name || std::exchange(fired, true)) return;
                removes ? table->removeFromParent() : table->reloadData();
            };
            tap({50, 50});
            drag({50, 20}, {50, 280});
            frames();
            EXPECT_TRUE(fired) << name;
            EXPECT_EQ(watch.get() == nullptr, removes) << name;
            // The function refers to variables of this round, so it is replaced before they go out
            // of scope.
            hook = [](std::string_view) {};
        }
    }
}

}  // namespace
}  // namespace test
