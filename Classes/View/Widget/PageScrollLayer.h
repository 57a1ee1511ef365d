#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Classes/Data/PageScrollDataSource.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Forward.h"

/// A vertical list whose rows the server sends a page at a time. It stacks the rows of the loaded pages from the top,
/// asks for the page before the first loaded one at the top and the one after the last at the bottom, and shows the
/// busy mark while a page is on its way. A subclass sends the requests, builds the rows of a page that arrived into
/// `pages`, calls onPageDataUpdated() and schedules the frame updates.
class PageScrollLayer : public ScrollLayer {
public:
    /// The busy marks of the pages before and after the loaded ones stand above the rows.
    static constexpr int32_t kPageSpinnerZOrder = 9999;

    ~PageScrollLayer() override;

    /// A requested page has arrived in the data source.
    virtual void onPageDataUpdated(engine::Object* sender);
    /// Sends the request for a page; pages count from 0.
    virtual void requestPage(int32_t page) = 0;
    /// Makes the rows of the page that arrived, stores them in `pages` and lays the list out.
    virtual void buildPageWidgets() = 0;
    /// Stacks the rows of every page from the top.
    virtual void resizePage();
    virtual PageScrollDataSource* getPageDataSource() = 0;
    /// Asks for a page under a dark cover, unless a refresh is on its way.
    virtual void refreshPageData(int32_t page);
    /// Drops the pages further than `distance` from the current one.
    virtual void contractToPages(int32_t distance);
    /// Takes the counts of a list and forgets its current page's rows.
    virtual void initPage(PageScrollDataSource* dataSource);
    virtual void resetPages();

    void onEnter() override;
    /// Asks for a neighbouring page when the view has reached an end.
    void update(float seconds) override;

    /// The view's vertical place, 0 at the top and 100 at the bottom.
    float getCurrentScrollPercent() const;
    void jumpToCurrentPercent();
    bool isLastPageNeedRefresh() const;
    bool isNextPageNeedRefresh() const;

protected:
    std::map<int32_t, std::vector<engine::Widget*>> pages;
    int32_t currentPage = 0;
    int32_t previousPage = -1;
    int32_t nextPage = 1;
    int32_t pageCount = 1;
    int32_t perPage = 0;
    /// Whether a page is on its way, under the busy mark of its place.
    bool isLoadingPrevious() const;
    bool isLoadingNext() const;
    bool isRefreshing() const;
    /// The places of the busy marks of the previous and next pages; the refresh's is the dark cover.
    engine::Node* previousMark = nullptr;
    engine::Node* nextMark = nullptr;
    /// Where the marks of the previous and next pages go, in the layer's space.
    engine::Vec2 previousSpinnerPosition;
    engine::Vec2 nextSpinnerPosition;
    engine::ColorLayer* dimLayer = nullptr;
    bool showDimLayer = true;

private:
    void takeCounts(PageScrollDataSource* dataSource);
    void dropPage(std::map<int32_t, std::vector<engine::Widget*>>::iterator page);
    /// The place of the mark of the previous or next page, made once and moved to the position.
    engine::Node* pageMarkHolder(engine::Node*& slot, engine::Vec2 position);
    int32_t smallestLoadedPage() const { return pages.empty() ? 0 : pages.begin()->first; }
    int32_t largestLoadedPage() const { return pages.empty() ? 0 : pages.rbegin()->first; }
};
