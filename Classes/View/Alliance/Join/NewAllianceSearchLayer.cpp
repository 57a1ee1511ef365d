/*
 * Runs the alliance search page: a search box, a page bar, and two lists that take turns on show,
 * one for the player's language and one for a keyword. A list sends a request and waits; the reply
 * arrives as a notification, on which the list redraws from the shared page data of
 * AllianceDataManager and updates the bar. Both lists reach the box and the bar through their
 * parent, so they work only as direct children of the page. The keyword list is made at the first
 * search, and its data is dropped when the page is destroyed.
 */
#include "Classes/View/Alliance/Join/NewAllianceSearchLayer.h"

#include <algorithm>
#include <utility>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AlliancePages.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Alliance/Join/NewAllianceDownPageWidget.h"
#include "Classes/View/Alliance/Join/NewJoinAllianceWindow.h"
#include "Classes/View/Building/Layers/BuildingWarHallLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Switches.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/TableView.h"

namespace {

constexpr int32_t kSearchBoxZOrder = 500;
constexpr int32_t kPageBarPriority = 100;
constexpr int32_t kPageBarZOrder = 9999;
constexpr int32_t kAllianceListPriority = 500;
constexpr int32_t kKeywordListPriority = 400;
constexpr int32_t kJoinWindowZOrder = 9999;
// Used only to centre the join window vertically.
constexpr float kJoinWindowHeight = 355;

AllianceDataManager& joinPages() { return *AllianceDataManager::getInstance(); }

/// Where the lists begin under the menus: the tab bar of the hub and the search box.
float listsTop() { return getUIResourceMenuHeight() + NewAllianceListBaseLayer::kTabRoom; }

void registerAllianceSearchScreens(ScreenRegistry& screens) {
    screens.add<NewAllianceSearchLayer>(ScreenId::NewAllianceSearchLayer);
}
// Nothing reads this variable; its initialiser is what hands the function above to the registry.
[[maybe_unused]] const bool kAllianceSearchScreensRegistered = ScreenRegistry::family(&registerAllianceSearchScreens);

}  // namespace

// What the lists share

template <class Pages>
NewAllianceSearchLayer* NewAllianceJoinPagesLayer<Pages>::getSearchLayer() {
    // Null while the list has no parent or hangs under another kind of node, so callers check the
    // result.
    return dynamic_cast<NewAllianceSearchLayer*>(getParent());
}

// 0 of 0 while the data holds none.
template <class Pages>
void NewAllianceJoinPagesLayer<Pages>::refreshShowPageNum() {
    NewAllianceSearchLayer* page = getSearchLayer();
    NewAllianceDownPageWidget* bar = page ? page->getPageBar() : nullptr;
    if (!bar) return;
    if (pages().getTotalCount() == 0) return bar->setPageNum(0, 0);
    const int32_t current = pages().getCurrentPage() + 1;
    // The data counts pages from 0 and the bar from 1. With 45 records at 20 a page, page 0 shows
    // as 1 of 3. The larger of the two numbers is taken so that the bar cannot show a page beyond
    // its own total, such as 4 of 3.
    bar->setPageNum(current, std::max(current, getMaxPage(pages().getTotalCount(), pages().getPerPageCount())));
}

// True means that nothing is left to ask for: the page was shown from the data, or it lies past
// the end. With 45 records at 20 a page there are 3 pages, so page 3 returns true and changes
// nothing. False means that the page exists but is not held, and the caller must request it.
template <class Pages>
bool NewAllianceJoinPagesLayer<Pages>::showHeldPage(int32_t page) {
    if (page >= getMaxPage(pages().getTotalCount(), pages().getPerPageCount())) return true;
    if (pages().getPage(page).empty()) return false;
    pages().setCurrentPage(page);
    resetTableView();
    refreshShowPageNum();
    return true;
}

// The member templates are defined in this source file, so the two versions in use are
// instantiated here for other sources to link against.
template class NewAllianceJoinPagesLayer<AlliancePageData>;
template class NewAllianceJoinPagesLayer<AllianceSearchPageData>;

// The list of the player's language

bool NewAllianceJoinListLayer::init() {
    if (!NewAllianceListBaseLayer::init()) return false;
    observe(this, note::kUiGetAllianceListOk, &NewAllianceJoinListLayer::onListUpdated);
    return true;
}

AlliancePageData& NewAllianceJoinListLayer::pages() { return *joinPages().getPageData(); }

// Page 0 is always asked for again; any other page held already shows at once.
void NewAllianceJoinListLayer::refreshPageData(int32_t page) {
    // A request made while another page is awaited is dropped, not queued.
    if (page < 0 || isWaiting() || (page > 0 && showHeldPage(page))) return;
    waitForPage(note::kUiGetAllianceListOk);
    AllianceManager::getInstance()->doGetAllianceList(LanguageConfig::getUserLanguage(), page);
}

// The reply's payload is not read; the rows and the page number come from the shared page data.
void NewAllianceJoinListLayer::onListUpdated(engine::Payload) {
    resetTableView();
    refreshShowPageNum();
}

// The list found by a keyword

bool NewAllianceJoinSearchListLayer::init() {
    if (!NewAllianceListBaseLayer::init()) return false;
    observe(this, note::kUiGetAllianceSearchListOk, &NewAllianceJoinSearchListLayer::onSearchListUpdated);
    refreshPageData(0);
    addEmptyTipWidget(this, &poolWidgets_, emptyTip, "135113");
    if (emptyTip) emptyTip->setVisible(false);
    return true;
}

AllianceSearchPageData& NewAllianceJoinSearchListLayer::pages() { return *joinPages().getSearchPageData(); }

// The text in the box without spaces around it, or an empty string when the page or its box is not
// there. Callers take empty as no search.
std::string NewAllianceJoinSearchListLayer::typedText() {
    NewAllianceSearchLayer* page = getSearchLayer();
    if (!page || !page->getSearchBox()) return "";
    std::string text = page->getSearchBox()->getCurrentText();
    string_trim(&text);
    return text;
}

// The first page shows what is held, or asks for the text in the box; later pages ask with the keyword of the results.
void NewAllianceJoinSearchListLayer::refreshPageData(int32_t page) {
    if (page < 0 || isWaiting()) return;
    // Later pages use the keyword of the results because the box may have been edited since. If
    // the results are for "wolf" and the box now says "bear", page 2 still asks for "wolf", so
    // pages of two searches do not mix.
    std::string keyword = pages().getKeyword();
    if (page == 0) {
        if (!pages().getPage(0).empty()) {
            showHeldPage(0);
            return;
        }
        keyword = typedText();
        if (keyword.empty()) return;
    } else if (showHeldPage(page)) {
        return;
    }
    waitForPage(note::kUiGetAllianceSearchListOk);
    AllianceManager::getInstance()->doGetAllianceList(LanguageConfig::getUserLanguage(), page, keyword);
}

// Runs for the first page of a search and for later pages alike. The tip needs both a text in the
// box and an empty page, so clearing the box before the reply comes leaves the tip hidden.
void NewAllianceJoinSearchListLayer::onSearchListUpdated(engine::Payload) {
    if (NewAllianceSearchLayer* page = getSearchLayer()) page->finishSearch(pages().getTotalCount());
    const std::string text = typedText();
    if (emptyTip) {
        emptyTip->setVisible(!text.empty() && currentPage().empty());
        if (!text.empty()) setEmptyTipText(emptyTip, tr("135113", text));
    }
    // Found rows start right under the search box, while an empty result leaves the larger place
    // for the tip. The border is set before the table is reset, so that the reset works with the
    // new one.
    if (NewAllianceSearchLayer* page = getSearchLayer())
        setTopBorder(static_cast<int32_t>(page->listTop(pages().getTotalCount() > 0 ? kSearchRoom : kTipRoom)));
    resetTableView();
    refreshShowPageNum();
}

// The page

NewAllianceSearchLayer::~NewAllianceSearchLayer() {
    // findInstance() may give null, so the page can be destroyed after the manager is gone.
    // Without this reset the results would outlive the page, and a new keyword list would show
    // them as its held first page.
    if (AllianceDataManager* data = AllianceDataManager::findInstance()) data->resetSearchPageData();
}

// The search box has to exist before initAllianceList(), because listTop() measures it to place
// the first row.
bool NewAllianceSearchLayer::init() {
    setContentSize(visibleSize_);
    game::ui::addPanelFrame(this, background, visibleSize_);
    searchBox = SearchWidget::create(this, "", kSearchMaxLength, kSearchMinLength);
    if (VERIFY(searchBox)) {
        addChild(searchBox, kSearchBoxZOrder);
        // Heights count from the bottom. On a screen 960 high with a menu of 60, listsTop() is 60
        // + 86 = 146, so a box 45 high stands at 960 - 146 - 45 = 769, less the gap.
        searchBox->setPositionY(visibleSize_.height - listsTop() - searchBox->getHeight() - kSearchGap);
    }
    pageBar = NewAllianceDownPageWidget::create();
    if (VERIFY(pageBar)) {
        pageBar->setTouchChainPriority(kPageBarPriority);
        pageBar->setPosition({0, kPageBarY});
        pageBar->restingY = kPageBarY;
        pageBar->setPageCallFunc([this](int32_t operation, int32_t page) { downBarClickFunc(operation, page); });
        addChild(pageBar, kPageBarZOrder);
        addTouchChainNode(pageBar);
    }
    initAllianceList();
    dimLayer = game::ui::addMask(this, visibleSize_);
    // Every reply with a list page comes here, but showJoinAllianceBenifitWindow() lets only its
    // first call through.
    observe(this, note::kUiGetAllianceListOk, [this](engine::Payload) {
        if (showJoinWindow) showJoinAllianceBenifitWindow();
    });
    observe(this, note::kUiAllianceMainUiReopen, [](engine::Payload) { game::alliance::enterJoinedAlliance(); });
    return true;
}

// Hiding the page also hides the box's editor; showing the page again does not bring it back here.
void NewAllianceSearchLayer::setVisible(bool visible) {
    TouchChainMiddleLayer::setVisible(visible);
    if (!visible && searchBox) searchBox->hideEditorBox();
}

// Safe to call again: a list already made is kept, with its page and its rows. The first page is
// asked for only when the list is new.
void NewAllianceSearchLayer::initAllianceList() {
    if (allianceList) return;
    const float listHeight = visibleSize_.height - listsTop() - NewAllianceListBaseLayer::kSearchRoom;
    game::ui::addListLayer(this, allianceList, {visibleSize_.width, listHeight}, kAllianceListPriority);
    if (!allianceList) return;
    allianceList->setTopBorder(static_cast<int32_t>(listTop(NewAllianceListBaseLayer::kSearchRoom)));
    allianceList->refreshPageData(0);
}

// Asks for no page after making the list, as doWhenEditBoxReturn() sends the request itself.
void NewAllianceSearchLayer::initKeywordList() {
    if (keywordList) return;
    const float listHeight = visibleSize_.height - listsTop() - NewAllianceJoinSearchListLayer::kTipRoom;
    game::ui::addListLayer(this, keywordList, {visibleSize_.width, listHeight}, kKeywordListPriority);
    if (keywordList) keywordList->setTopBorder(static_cast<int32_t>(listTop(NewAllianceJoinSearchListLayer::kTipRoom)));
}

// The room above the rows holds at least the search box, however high it is drawn.
float NewAllianceSearchLayer::listTop(float room) const {
    // The box counts with a gap above and below it. With a box of 50 and gaps of 5 it needs 60,
    // which wins over a room of 45.
    const float box = searchBox ? searchBox->getHeight() + 2 * kSearchGap : 0;
    return listsTop() + std::max(room, box);
}

// The two lists share one page bar, so the list that comes on show writes its own numbers there.
// Either pointer may be null.
void NewAllianceSearchLayer::showList(NewAllianceListBaseLayer* shown, NewAllianceListBaseLayer* hidden) {
    if (shown) {
        game::ui::setChainLayerShown(shown, true);
        shown->refreshShowPageNum();
    }
    if (hidden) {
        game::ui::setChainLayerShown(hidden, false);
    }
}

// The bar does not know which list it serves, so the operation goes to the visible one. The page
// number matters only for a typed page.
void NewAllianceSearchLayer::downBarClickFunc(int32_t operation, int32_t page) {
    for (NewAllianceListBaseLayer* list :
         {static_cast<NewAllianceListBaseLayer*>(allianceList), static_cast<NewAllianceListBaseLayer*>(keywordList)}) {
        if (!list || !list->isVisible()) continue;
        switch (operation) {
            case NewAllianceDownPageWidget::kFirst: list->refreshFirstPage(); break;
            case NewAllianceDownPageWidget::kPrevious: list->refreshBeforePage(); break;
            case NewAllianceDownPageWidget::kNext: list->refreshAfterPage(); break;
            case NewAllianceDownPageWidget::kLast: list->refreshEndPage(); break;
            case NewAllianceDownPageWidget::kTyped: list->refreshPageData(page); break;
            default: break;
        }
    }
}

// The busy mark on the box is also the gate: until it goes, another search is ignored. The old
// results are dropped before showList(), which writes the bar's numbers from the held data. The
// request is sent from here with the text just typed, so it does not pass through the list's own
// wait.
void NewAllianceSearchLayer::doWhenEditBoxReturn(const std::string& typed) {
    std::string text = typed;
    string_trim(&text);
    if (text.empty() || !searchBox || isBusy(searchBox)) return;
    showBusy(searchBox, BusyNotifications{.reply = note::kUiGetAllianceSearchListOk});
    initKeywordList();
    joinPages().resetSearchPageData();
    showList(keywordList, allianceList);
    AllianceManager::getInstance()->doGetAllianceList(LanguageConfig::getUserLanguage(), 0, text);
}

// The count plays no part: the mark goes whether or not anything was found, and the box then takes
// a new search.
void NewAllianceSearchLayer::finishSearch(int32_t) {
    if (searchBox) RequestingSprite::removeRequestingSprite(searchBox);
}

// The keyword list is hidden, not destroyed, and the next search uses it again. The language list
// returns with the page that it had.
void NewAllianceSearchLayer::doWhenClickCancel() {
    if (searchBox) searchBox->reset();
    initAllianceList();
    showList(allianceList, keywordList);
}

void NewAllianceSearchLayer::showJoinAllianceBenifitWindow() {
    // Sets the flag and reads its old value in one step, so the window opens at most once for each
    // page object, however many list replies arrive.
    if (std::exchange(joinWindowShown, true)) return;
    if (isNewJoinAlliance()) {
        NewJoinAllianceWindowHelper::start(this, false, true);
        return;
    }
    if (!joinWindow) {
        joinWindow = JoinAllianceWindowWidget::create();
        if (!VERIFY(joinWindow)) return;
        // Centres the window: on a screen 960 high it stands at (960 - 355) * 0.5 = 302.5.
        joinWindow->setPosition({0, (visibleSize_.height - kJoinWindowHeight) * 0.5f});
        joinWindow->updateWindow([this] { hideJoinWindow(); });
        addChild(joinWindow, kJoinWindowZOrder);
    }
    joinWindow->setVisible(true);
    if (dimLayer) dimLayer->setVisible(true);
}

void NewAllianceSearchLayer::hideJoinWindow() {
    if (joinWindow) joinWindow->setVisible(false);
    if (dimLayer) dimLayer->setVisible(false);
}

bool NewAllianceSearchLayer::isSelfWindowShowing() { return joinWindow && joinWindow->isVisible(); }

// The first press of the back key closes the join window and is used up by it; the next one goes
// to the base class. With the new join flow this page owns no such window, so the key goes
// straight to the base.
bool NewAllianceSearchLayer::closeOnBackKey() {
    if (isNewJoinAlliance() || !isSelfWindowShowing()) return TouchChainMiddleLayer::closeOnBackKey();
    hideJoinWindow();
    return true;
}

// The order matters: the search box has the first say, and then an open join window takes the tap
// whether or not it hit a button. The last test takes a tap on the box that the box itself did not
// use.
bool NewAllianceSearchLayer::onClick(engine::Touch* touch) {
    if (searchBox && searchBox->onClick(touch)) return true;
    if (!isNewJoinAlliance() && isSelfWindowShowing()) {
        joinWindow->onClick(touch);
        return true;
    }
    return searchBox && ui_is_clicked(searchBox, touch);
}
