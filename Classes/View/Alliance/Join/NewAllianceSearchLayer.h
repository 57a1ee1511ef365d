#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Data/Alliance/AlliancePages.h"
#include "Classes/View/Alliance/Join/NewAllianceListBaseLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/SearchWidget.h"

class AllianceData;
class JoinAllianceWindowWidget;
class NewAllianceDownPageWidget;
class NewAllianceSearchLayer;

namespace engine {
class ColorLayer;
}

/// What the two lists of the search page share over their own pages: the page steps, the page numbers in the page
/// bar, and the cells of the page shown.
template <class Pages>
class NewAllianceJoinPagesLayer : public NewAllianceListBaseLayer {
public:
    void refreshFirstPage() override { refreshPageData(0); }
    void refreshBeforePage() override { refreshPageData(pages().getCurrentPage() - 1); }
    void refreshAfterPage() override { refreshPageData(pages().getCurrentPage() + 1); }
    /// The page before the page count, or 0 when a page holds none.
    void refreshEndPage() override {
        refreshPageData(
            pages().getPerPageCount() == 0 ? 0 : getMaxPage(pages().getTotalCount(), pages().getPerPageCount()) - 1);
    }
    void refreshShowPageNum() override;
    NewAllianceSearchLayer* getSearchLayer();

    int32_t numberOfCellsInTableView(engine::TableView*) override { return static_cast<int32_t>(currentPage().size()); }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override {
        return allianceCell(table, index, currentPage());
    }

protected:
    virtual Pages& pages() = 0;
    const std::vector<std::shared_ptr<AllianceData>>& currentPage() {
        return pages().getPage(pages().getCurrentPage());
    }
    /// A page that is held already shows at once, and one beyond the last shows nothing; false for a page to ask for.
    bool showHeldPage(int32_t page);
};

/// The alliances of the player's language, a page at a time, in the order the server gives.
class NewAllianceJoinListLayer : public NewAllianceJoinPagesLayer<AlliancePageData> {
public:
    static NewAllianceJoinListLayer* create() { return createScreen<NewAllianceJoinListLayer>(); }
    bool init();
    void refreshPageData(int32_t page) override;

private:
    AlliancePageData& pages() override;
    void onListUpdated(engine::Payload payload);
};

/// The alliances found by a keyword, a page at a time; a tip says when none matches.
class NewAllianceJoinSearchListLayer : public NewAllianceJoinPagesLayer<AllianceSearchPageData> {
public:
    static constexpr float kTipRoom = 120;

    static NewAllianceJoinSearchListLayer* create() { return createScreen<NewAllianceJoinSearchListLayer>(); }
    bool init();
    void refreshPageData(int32_t page) override;

    engine::Widget* getEmptyTip() const { return emptyTip; }

private:
    AllianceSearchPageData& pages() override;
    void onSearchListUpdated(engine::Payload payload);
    /// The text in the search box of the page, trimmed.
    std::string typedText();

    engine::Widget* emptyTip = nullptr;
};

/// The join hub's page for finding an alliance: a search box, the list of the player's language or the list found by
/// a keyword, the page bar under them, and once in the page's life the offer of what joining brings.
class NewAllianceSearchLayer : public TouchChainMiddleLayer, public SearchDelegate {
public:
    static constexpr int32_t kSearchMaxLength = 20;
    static constexpr int32_t kSearchMinLength = 3;
    static constexpr float kSearchGap = 5;
    static constexpr float kPageBarY = 150;

    static NewAllianceSearchLayer* create() { return createScreen<NewAllianceSearchLayer>(); }
    ~NewAllianceSearchLayer() override;

    bool init();
    void setVisible(bool visible) override;
    void doWhenEditBoxReturn(const std::string& text) override;
    void doWhenClickCancel() override;
    bool onClick(engine::Touch* touch) override;
    bool isSelfWindowShowing() override;
    bool closeOnBackKey() override;

    /// The page bar's request, for the list on show.
    void downBarClickFunc(int32_t operation, int32_t page);
    /// The keyword search has its answer.
    void finishSearch(int32_t count);
    /// Where the rows of a list begin, from the top of the screen, with `room` for the search box and a tip.
    float listTop(float room) const;
    /// Whether the hub lets the page offer the join benefits; set before the page is made.
    void setShowJoinWindow(bool show) { showJoinWindow = show; }

    SearchWidget* getSearchBox() const { return searchBox; }
    NewAllianceDownPageWidget* getPageBar() const { return pageBar; }
    NewAllianceJoinListLayer* getAllianceList() const { return allianceList; }
    NewAllianceJoinSearchListLayer* getKeywordList() const { return keywordList; }
    JoinAllianceWindowWidget* getJoinWindow() const { return joinWindow; }

private:
    void initAllianceList();
    void initKeywordList();
    void showList(NewAllianceListBaseLayer* shown, NewAllianceListBaseLayer* hidden);
    void showJoinAllianceBenifitWindow();
    void hideJoinWindow();

    engine::Widget* background = nullptr;
    SearchWidget* searchBox = nullptr;
    NewAllianceJoinListLayer* allianceList = nullptr;
    NewAllianceJoinSearchListLayer* keywordList = nullptr;
    NewAllianceDownPageWidget* pageBar = nullptr;
    JoinAllianceWindowWidget* joinWindow = nullptr;
    engine::ColorLayer* dimLayer = nullptr;
    bool showJoinWindow = true;
    bool joinWindowShown = false;
};
