/*
 * Drives a paged list through its requests and answers without a real server. The sample layer
 * writes down each page it asks for; arrive plays the answer by setting the page in the shared
 * rows and calling the layer's update handler, which leads to buildPageWidgets filling that page.
 * The tests step frames or seconds so that the layer can react to its scroll position or to the
 * end of a wait, then compare the pages asked for with the pages loaded.
 */
#include "Classes/View/Widget/PageScrollLayer.h"

#include <cmath>

#include "Classes/Constants/Notify.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/ScrollView.h"
#include "Tests/Classes/View/ListHost.h"
#include "Tests/Classes/View/ViewTest.h"

namespace {

/// A list that the server sends in pages.
class SampleRows : public PageScrollDataSource {
public:
    int32_t getPerPageCount() const override { return perPage; }
    int32_t getTotalCount() const override { return total; }
    int32_t getCurrentPage() const override { return page; }
    void setPerPageCount(int32_t count) override { perPage = count; }
    void setTotalCount(int32_t count) override { total = count; }
    void setCurrentPage(int32_t number) override { page = number; }

    // With 45 rows in pages of 20 there are three pages, holding 20, 20 and 5 rows.
    int32_t perPage = 20;
    int32_t total = 45;
    int32_t page = 0;
};

}  // namespace

/// Rows of 640 x 50 in a window of 600 points with borders of 1, asking a pretend server for its pages.
class SamplePagedList : public PageScrollLayer {
public:
    static constexpr float kRowHeight = 50;

    CREATE_WITH_INIT(SamplePagedList)
    bool init(int32_t total) {
        rows.total = total;
        topBorder = 1;
        bottomBorder = 1;
        height = 600;
        // The borders come off the window, which leaves 600 - 1 - 1 = 598 points for the rows. The
        // scroll view comes from the base class and must exist before init runs.
        scrollView->setContentSize({width, height - topBorder - bottomBorder});
        scheduleUpdate();
        return true;
    }

    void requestPage(int32_t page) override {
        requested.push_back(page);
        sendRequest("gpl", {{"page", page}});
    }
    void buildPageWidgets() override {
        const int32_t page = rows.page;
        // The last page is cut to the rows that remain: page 2 of 45 rows gets min(20, 45 - 40) =
        // 5. For a page past the end the count drops below zero and the loop adds nothing.
        const int32_t count = std::min(rows.perPage, rows.total - page * rows.perPage);
        // The lookup makes the page's entry even when no row follows, so an empty page still shows
        // up in loadedPages.
        std::vector<engine::Widget*>& widgets = pages[page];
        for (int32_t row = 0; row < count; ++row) {
            auto* widget = engine::Widget::create();
            widget->setContentSize({width, kRowHeight});
            widget->setName(std::to_string(page * rows.perPage + row));
            // The container keeps the widget alive; pages holds plain pointers, which are good
            // only as long as the row exists.
            container->addChild(widget);
            widgets.push_back(widget);
        }
        resizePage();
    }
    PageScrollDataSource* getPageDataSource() override { return &rows; }
    bool onClick(engine::Touch*) override { return false; }

    /// The server's answer to a request.
    void arrive(int32_t page) {
        // The page number has to be in place before the call, because buildPageWidgets reads it.
        rows.page = page;
        onPageDataUpdated(nullptr);
    }
    // The tests expect ascending numbers even where pages came in as 3, 2, 1, 0, so this relies on
    // pages being ordered by its key.
    std::vector<int32_t> loadedPages() const {
        std::vector<int32_t> numbers;
        for (const auto& [number, widgets] : pages) numbers.push_back(number);
        return numbers;
    }
    // Needs a loaded page with at least one row: at throws for a missing page, and front on an
    // empty vector is undefined.
    engine::Widget* firstRow(int32_t page) { return pages.at(page).front(); }
    /// The top of the scrolled content, and where a row lies in it.
    float contentTop() const { return scrollView->getInnerContainerSize().height; }
    float placeOf(const engine::Widget* row) const { return row->getPosition().y + container->getPosition().y; }
    float scrollHeight() const { return actualHeight; }
    int32_t current() const { return currentPage; }
    int32_t pagesInAll() const { return pageCount; }
    bool dimmed() const { return dimLayer && dimLayer->isVisible(); }
    engine::ScrollView* view() const { return scrollView; }
    bool waitsForNextPage() const { return isLoadingNext(); }

    SampleRows rows;
    std::vector<int32_t> requested;
};

namespace {

using ::testing::ElementsAre;

class PageScrollLayerTest : public test::ViewTest {
protected:
    // The layer that comes back has already asked for page 0, so the requests in each test begin
    // with 0.
    SamplePagedList* list(int32_t total) { return host->host(SamplePagedList::create(total), 100); }

    test::ListHost* host = add(test::ListHost::create());
};

TEST_F(PageScrollLayerTest, TheFirstPageIsAskedForOnceUnderACover) {
    SamplePagedList* layer = list(45);
    EXPECT_THAT(layer->requested, ElementsAre(0));
    EXPECT_TRUE(layer->dimmed());
    // A refresh on its way is not asked for again.
    layer->refreshPageData(0);
    frames(3);
    EXPECT_THAT(layer->requested, ElementsAre(0));

    layer->arrive(0);
    EXPECT_FALSE(layer->dimmed());
    EXPECT_EQ(layer->current(), 0);
    EXPECT_EQ(layer->pagesInAll(), 3);
    EXPECT_THAT(layer->loadedPages(), ElementsAre(0));
    // An answer that nobody waits for changes nothing.
    layer->arrive(1);
    EXPECT_THAT(layer->loadedPages(), ElementsAre(0));
}

TEST_F(PageScrollLayerTest, APageThatDoesNotComeFreesTheListAndIsAskedForAgain) {
    SamplePagedList* layer = list(45);
    EXPECT_TRUE(layer->dimmed());
    seconds(30.1f);
    EXPECT_FALSE(layer->dimmed());
    layer->refreshPageData(0);
    EXPECT_THAT(layer->requested, ElementsAre(0, 0));
    // A refused request frees it at once, and the next refresh asks again.
    notify("logic_error_message", {{"cmd", "egpl"}});
    EXPECT_FALSE(layer->dimmed());
    layer->refreshPageData(0);
    // One request from the start, one after the wait ran out and one after the refusal.
    EXPECT_THAT(layer->requested, ElementsAre(0, 0, 0));
    layer->arrive(0);
    EXPECT_FALSE(layer->dimmed());
    EXPECT_THAT(layer->loadedPages(), ElementsAre(0));
}

TEST_F(PageScrollLayerTest, APageThatComesAfterItsWaitEndedIsShown) {
    SamplePagedList* layer = list(45);
    seconds(30.1f);
    EXPECT_FALSE(layer->dimmed());
    layer->arrive(0);
    EXPECT_THAT(layer->loadedPages(), ElementsAre(0));
    EXPECT_EQ(layer->pagesInAll(), 3);

    layer->view()->jumpToBottom();
    frames(5);
    EXPECT_THAT(layer->requested, ElementsAre(0, 1));
    // Scrolled back up, the list does not ask again when the wait ends.
    layer->view()->jumpToTop();
    seconds(30.1f);
    EXPECT_FALSE(layer->waitsForNextPage());
    EXPECT_THAT(layer->requested, ElementsAre(0, 1));
    layer->arrive(1);
    EXPECT_THAT(layer->loadedPages(), ElementsAre(0, 1));
    // Page 1 arrived while the view was at the top, so the current page is still 0.
    EXPECT_EQ(layer->current(), 0);
    // Once there, it is not taken again.
    layer->arrive(2);
    EXPECT_THAT(layer->loadedPages(), ElementsAre(0, 1));
}

TEST_F(PageScrollLayerTest, TheNextPageIsAskedForAtTheBottomUntilTheLastIsLoaded) {
    SamplePagedList* layer = list(45);
    layer->arrive(0);
    frames(2);
    // At the top of page 0, nothing is due: there is no page before it.
    EXPECT_THAT(layer->requested, ElementsAre(0));

    for (const int32_t page : {1, 2}) {
        layer->view()->jumpToBottom();
        frames(5);
        EXPECT_EQ(layer->requested.back(), page);
        EXPECT_EQ(std::ranges::count(layer->requested, page), 1) << "no second request while one is on its way";
        // The busy mark under the rows stays until the page is there.
        EXPECT_TRUE(layer->waitsForNextPage());
        layer->arrive(page);
        frames(1);
        EXPECT_FALSE(layer->waitsForNextPage());
    }
    EXPECT_THAT(layer->loadedPages(), ElementsAre(0, 1, 2));
    layer->view()->jumpToBottom();
    frames(5);
    EXPECT_THAT(layer->requested, ElementsAre(0, 1, 2));
}

TEST_F(PageScrollLayerTest, ThePreviousPageIsAskedForAtTheTop) {
    SamplePagedList* layer = list(200);
    layer->resetPages();
    layer->arrive(0);
    layer->resetPages();
    layer->refreshPageData(3);
    layer->arrive(3);
    EXPECT_EQ(layer->current(), 3);
    for (const int32_t page : {2, 1, 0}) {
        layer->view()->jumpToTop();
        frames(5);
        EXPECT_EQ(layer->requested.back(), page);
        // Page 0 was also asked for when the list was hosted, hence two requests for it and one
        // for each of the others.
        EXPECT_EQ(std::ranges::count(layer->requested, page), page == 0 ? 2 : 1);
        layer->arrive(page);
        // The new page goes in above the one on view, which stays current: when page 2 arrives,
        // the current page is still 3.
        EXPECT_EQ(layer->current(), page + 1);
    }
    layer->view()->jumpToTop();
    frames(5);
    EXPECT_THAT(layer->requested, ElementsAre(0, 3, 2, 1, 0));
    EXPECT_THAT(layer->loadedPages(), ElementsAre(0, 1, 2, 3));
}

TEST_F(PageScrollLayerTest, RowsStackFromTheTopInPageOrder) {
    SamplePagedList* layer = list(40);
    layer->arrive(0);
    // Page 1 has to be asked for first, since an answer that nobody waits for is dropped.
    layer->view()->jumpToBottom();
    frames(2);
    layer->arrive(1);
    // Two pages of 20 rows, 50 points high, with borders of 1.
    EXPECT_EQ(layer->scrollHeight(), 2002);
    const engine::Widget* first = layer->firstRow(0);
    // A row's position is its lower edge, so its height is added to reach its top.
    EXPECT_EQ(layer->placeOf(first) + first->getContentSize().height, layer->contentTop());
    // The first row of page 1 is the 21st in all, so its lower edge lies 21 x 50 = 1050 points
    // below the top.
    EXPECT_EQ(layer->placeOf(layer->firstRow(1)), layer->contentTop() - 21 * SamplePagedList::kRowHeight);
}

TEST_F(PageScrollLayerTest, FarPagesAreDropped) {
    SamplePagedList* layer = list(200);
    layer->resetPages();
    for (const int32_t page : {2, 3, 4}) {
        layer->refreshPageData(page);
        layer->arrive(page);
    }
    // Loading page 3 again makes it the current one, so the contraction to 0 pages around it keeps
    // 3 and drops its neighbours 2 and 4.
    layer->refreshPageData(3);
    layer->arrive(3);
    EXPECT_THAT(layer->loadedPages(), ElementsAre(2, 3, 4));
    layer->contractToPages(0);
    EXPECT_THAT(layer->loadedPages(), ElementsAre(3));
    layer->resetPages();
    EXPECT_TRUE(layer->loadedPages().empty());
}

TEST_F(PageScrollLayerTest, TheScrollPercentStaysWithinItsRange) {
    SamplePagedList* layer = list(45);
    // An empty list is as tall as its window: it has nowhere to scroll, and is at its top.
    const float empty = layer->getCurrentScrollPercent();
    // A percent taken over a scroll range of zero would be 0 / 0, which is NaN for floats, so that
    // case is ruled out by name before the value is compared.
    EXPECT_FALSE(std::isnan(empty));
    EXPECT_EQ(empty, 0);

    layer->arrive(0);
    // Twenty rows of 50 make 1000 points in a window of 598, so the percent has about 400 points
    // to run over.
    for (const float percent : {0.0f, 50.0f, 100.0f}) {
        layer->view()->jumpToPercentVertical(percent);
        EXPECT_NEAR(layer->getCurrentScrollPercent(), percent, 0.5f);
    }
    // Pulled beyond its ends, it still gives 0 to 100.
    layer->view()->getInnerContainer()->setPositionY(200);
    // The inner container's y is 0 at the bottom end and negative above it. So 200 is past the
    // bottom and is held at 100, while -5000 is past the top and is held at 0.
    EXPECT_EQ(layer->getCurrentScrollPercent(), 100);
    layer->view()->getInnerContainer()->setPositionY(-5000);
    EXPECT_EQ(layer->getCurrentScrollPercent(), 0);
}

}  // namespace
