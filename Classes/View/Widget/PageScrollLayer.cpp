/*
 * Runs a paged list as a loop of request and arrival. A request puts a busy mark on one of three
 * places: before the rows, after them, or on the cover of a refresh. When data arrives, the place
 * that still waits tells which request it answers, and so how the current page moves and whether
 * the view keeps its place. The subclass then builds the rows, and update() watches the ends of
 * the view for the next request.
 */
#include "Classes/View/Widget/PageScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/Constants/Guard.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

// Pages of a list, a remainder making one more.
int32_t pagesOf(const PageScrollDataSource& source) {
    // The division is done in double so that the remainder survives: 21 entries at 10 a page give
    // 2.1, which rounds up to 3.
    return static_cast<int32_t>(
        std::ceil(static_cast<double>(source.getTotalCount()) / static_cast<double>(source.getPerPageCount())));
}

/// The busy mark of a page waits under this name, which nothing posts: the page comes by onPageDataUpdated(), which
/// takes the mark off; a refusal, 30 seconds or the list's close end the wait otherwise. A wait that ended so keeps
/// its relay on its place, so that the page is still taken when it comes late.
constexpr char kPageArrival[] = "PageScrollLayerPageArrived";
const BusyNotifications kPageWait{.reply = kPageArrival, .okRelay = kPageArrival};

}  // namespace

PageScrollLayer::~PageScrollLayer() {
    // Only the pointers are forgotten here; no widget is removed from its parent.
    previousMark = nextMark = nullptr;
    dimLayer = nullptr;
    pages.clear();
}

void PageScrollLayer::onEnter() {
    // Each entry into the scene asks for page 0 again, even when rows are already loaded.
    refreshPageData(0);
    ScrollLayer::onEnter();
}

void PageScrollLayer::refreshPageData(int32_t page) {
    if (isRefreshing()) return;
    if (!dimLayer) dimLayer = game::ui::addMask(this, {width, height});
    // The mark goes up before the request is sent, because a wait counts as its own only the
    // requests asked for after it began. update() keeps the same order.
    showBusy(dimLayer, kPageWait, showDimLayer ? dimLayer : nullptr);
    requestPage(page);
}

void PageScrollLayer::takeCounts(PageScrollDataSource* dataSource) {
    pageCount = pagesOf(*dataSource);
    perPage = dataSource->getPerPageCount();
}

void PageScrollLayer::onPageDataUpdated(engine::Object*) {
    PageScrollDataSource* source = getPageDataSource();
    if (!VERIFY(source)) return;
    const int32_t page = source->getCurrentPage();
    bool keepPlace = true;
    // The page answers the request that still waits for it, or one whose wait ended before it came.
    if (RequestingSprite::awaitsReply(previousMark)) {
        RequestingSprite::removeRequestingSprite(previousMark);
        // The current page is the neighbour that the view came from: page 3 arriving before the
        // rows makes 4 current, and arriving after them makes 2 current.
        currentPage = page + 1;
    } else if (RequestingSprite::awaitsReply(nextMark)) {
        RequestingSprite::removeRequestingSprite(nextMark);
        currentPage = page - 1;
    } else if (RequestingSprite::awaitsReply(dimLayer)) {
        RequestingSprite::removeRequestingSprite(dimLayer);
        currentPage = page;
        keepPlace = false;
    } else {
        // Data that no place waits for changes neither the rows nor the counts.
        return;
    }
    previousPage = currentPage - 1;
    nextPage = currentPage + 1;
    // The counts are taken before the rows are built, so buildPageWidgets() already sees the new
    // ones.
    takeCounts(source);
    buildPageWidgets();
    // The percentage is read after the rows are built, so it is the view's place in the new
    // content height.
    if (keepPlace) jumpToCurrentPercent();
}

void PageScrollLayer::dropPage(std::map<int32_t, std::vector<engine::Widget*>>::iterator page) {
    for (engine::Widget* widget : page->second) container->removeChild(widget, true);
    pages.erase(page);
}

void PageScrollLayer::initPage(PageScrollDataSource* dataSource) {
    if (!VERIFY(dataSource)) return;
    takeCounts(dataSource);
    // Rows kept from an earlier load of this page go first; those of other pages stay and are
    // stacked again.
    if (const auto page = pages.find(dataSource->getCurrentPage()); page != pages.end()) dropPage(page);
    resizePage();
}

void PageScrollLayer::resetPages() {
    while (!pages.empty()) dropPage(pages.begin());
    resizePage();
}

void PageScrollLayer::contractToPages(int32_t distance) {
    for (auto page = pages.begin(); page != pages.end();) {
        // The next position is taken first, since dropPage() erases the entry and its iterator
        // with it. With page 5 current and a distance of 1, pages 4 to 6 stay.
        const auto next = std::next(page);
        if (page->first < currentPage - distance || page->first > currentPage + distance) dropPage(page);
        page = next;
    }
}

void PageScrollLayer::resizePage() {
    VERIFY(topBorder + bottomBorder > 0);
    float stacked = 0;
    for (const auto& [number, widgets] : pages) {
        for (engine::Widget* widget : widgets) {
            stacked += widget->getContentSize().height;
            widget->setAnchorPoint(engine::anchors::kBottomLeft);
            // Rows are placed by their lower edge, so a row's own height is added before it is
            // placed. With a height of 500, borders of 20 and 30 and rows of 100, they stand at
            // 350, 250 and so on.
            widget->setPosition({0, height - topBorder - bottomBorder - stacked});
        }
    }
    actualHeight = stacked + topBorder + bottomBorder;
    resize();
    scrollView->setBounceEnabled(true);
}

float PageScrollLayer::getCurrentScrollPercent() const {
    const float y = scrollView->getInnerContainerPosition().y;
    const float scrollable = scrollView->getInnerContainerSize().height - scrollView->getContentSize().height;
    // Content no taller than the window has nowhere to scroll: it is at its top.
    if (scrollable <= 0) return 0;
    // The container's y runs from minus the scrollable height at the top to 0 at the bottom.
    // Content of 1000 in a window of 400 scrolls 600, so y at -150 gives 75; the clamp holds a
    // bounce past either end.
    return std::clamp((y / scrollable + 1) * 100, 0.0f, 100.0f);
}

void PageScrollLayer::jumpToCurrentPercent() { scrollView->jumpToPercentVertical(getCurrentScrollPercent()); }

bool PageScrollLayer::isLastPageNeedRefresh() const {
    if (pages.empty() || currentPage < 1 || isLoadingPrevious() || isLoadingNext() || !scrollView->isAtTop()) {
        return false;
    }
    const int32_t smallest = smallestLoadedPage();
    return smallest > 0 && !pages.contains(smallest - 1);
}

bool PageScrollLayer::isNextPageNeedRefresh() const {
    if (isLoadingPrevious() || isLoadingNext() || !scrollView->isAtBottom()) return false;
    // The source's getter is not const, so the cast is needed to read the counts from this const
    // check.
    PageScrollDataSource* source = const_cast<PageScrollLayer*>(this)->getPageDataSource();
    if (!source) return false;
    const auto total = static_cast<int32_t>(
        std::ceil(static_cast<float>(source->getTotalCount()) / static_cast<float>(source->getPerPageCount())));
    if (total <= 1 || total <= currentPage) return false;
    const int32_t next = largestLoadedPage() + 1;
    // The page must also lie within the count taken at the last arrival: with 3 pages and 0 to 2
    // loaded, nothing is asked for.
    return next < pageCount && !pages.contains(next);
}

engine::Node* PageScrollLayer::pageMarkHolder(engine::Node*& slot, engine::Vec2 position) {
    if (!slot) {
        slot = engine::Node::create();
        addChild(slot, kPageSpinnerZOrder);
    }
    slot->setPosition(position);
    return slot;
}

bool PageScrollLayer::isLoadingPrevious() const { return isBusy(previousMark); }
bool PageScrollLayer::isLoadingNext() const { return isBusy(nextMark); }
bool PageScrollLayer::isRefreshing() const { return isBusy(dimLayer); }

void PageScrollLayer::update(float) {
    // One request at most goes out per frame, and the previous page comes first when a short list
    // is at both ends at once. While either mark is busy, both checks fail, so a view resting at
    // an end does not ask again every frame.
    if (isLastPageNeedRefresh()) {
        showBusy(pageMarkHolder(previousMark, previousSpinnerPosition), kPageWait);
        requestPage(smallestLoadedPage() - 1);
    } else if (isNextPageNeedRefresh()) {
        showBusy(pageMarkHolder(nextMark, nextSpinnerPosition), kPageWait);
        requestPage(largestLoadedPage() + 1);
    }
}
