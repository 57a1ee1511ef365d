/*
 * Searches players by name or alliances by text, with one result list for each and a search box
 * shared by both. The box's text comes to doWhenEditBoxReturn(), which passes it to the shown
 * list; the list sends the request and redraws when its notification arrives. Results live in the
 * mail and alliance data managers, not in the lists, so refreshView() clears them there on every
 * change of tab and the destructor clears them at the end.
 */
#include "Classes/View/Setting/SettingSearchLayer.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AlliancePages.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Alliance/Invitation/NewAllianceInvitationItemWidget.h"
#include "Classes/View/Alliance/Join/NewAllianceListBaseLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr char kSheetTexture[] = "plist/league-0.pvr.ccz";
constexpr char kSheetPlist[] = "plist/league-0.plist";
/// The alliances are searched in every language under this one code, on their first page.
constexpr char kSearchLanguage[] = "en";
// Keeps the search box drawn above the result lists.
constexpr int32_t kSettingSearchBoxZOrder = 500;
constexpr float kSettingSearchBoxGap = 5;
/// The tip's top stands this far under the search box, where it is seen (over it the box and the tabs would hide it).
constexpr float kTipGap = 20;
/// Two nodes of one chain never share a priority: the alliances' list stands one above the players'.
constexpr int32_t kPlayerListPriority = 100;
constexpr int32_t kSettingSearchAllianceListPriority = 101;

void registerSearchScreens(ScreenRegistry& screens) { screens.add<SettingSearchLayer>(ScreenId::SettingSearchLayer); }
[[maybe_unused]] const bool kSearchScreensRegistered = ScreenRegistry::family(&registerSearchScreens);

// Returns the data manager's own vector, so the row count and the rows come from the same results.
// It has to be read again after each answer instead of being copied.
const std::vector<std::shared_ptr<UserSearchResult>>& settingSearchFoundPlayers() {
    return MailDataManager::getInstance()->getUserSearchResults();
}

const std::vector<std::shared_ptr<AllianceData>>& settingSearchFoundAlliances() {
    // Page 0 is the page that showAllianceList() asks for.
    return AllianceDataManager::getInstance()->getSearchPageData()->getPage(0);
}

void forgetResults() {
    // Uses findInstance() and tests for null because this also runs from the screen's destructor,
    // where a manager may be gone and should not be created just to be cleared.
    if (AllianceDataManager* alliances = AllianceDataManager::findInstance()) alliances->resetSearchPageData();
    if (MailDataManager* mails = MailDataManager::findInstance()) mails->resetUserSearchResults();
}

}  // namespace

// The result lists

float SettingSearchResultList::searchRoom() { return SearchWidget::layoutHeight() + kSettingSearchBoxGap; }

void SettingSearchResultList::initResultList(float rowHeight) {
    // The rows start under the header and the room of the search box: the list is as high as the screen and its top
    // border holds them, once.
    fitVisibleScreen(rowHeight, getUIResourceMenuHeight() + getLeagueMain01Shop09Height() + searchRoom(), kBottomRoom);
    // Starts from the borders alone, before the table is set up. The tip stays hidden until a
    // search has come back without results.
    actualHeight = topBorder + bottomBorder;
    initTableView();
    addEmptyTipWidget(this, &poolWidgets_, emptyTip, "131501");
    if (emptyTip) emptyTip->setVisible(false);
}

void SettingSearchResultList::resetTableViewLayer(int32_t count) {
    resultCount = count;
    if (emptyTip) {
        // An empty keyword means that no search was made, so an empty list then shows no message.
        // With the keyword "abc" and a count of 0 the tip names "abc"; with a count of 3 it is
        // hidden.
        const bool nothingFound = !keyword.empty() && count < 1;
        emptyTip->setVisible(nothingFound);
        if (nothingFound) setEmptyTipText(emptyTip, tr("135113", keyword));
    }
    resetTableView();
}

// Serves both lists: each row is tried as a player row and then as an alliance row, and the cast
// that does not fit gives null. Only the cells in use are asked, and a hidden row takes no tap.
bool SettingSearchResultList::onClick(engine::Touch* touch) {
    for (engine::TableViewCell* cell : getUsedCells()) {
        auto* row = game::ui::tableRowOf<engine::Widget>(cell);
        if (!row || !row->isVisible()) continue;
        if (auto* player = dynamic_cast<NewAllianceInvitationItemWidget*>(row); player && player->onClick(touch))
            return true;
        if (auto* alliance = dynamic_cast<NewAllianceListItemWidget*>(row); alliance && alliance->onClick(touch))
            return true;
    }
    return false;
}

bool SettingSearchUserTableViewLayer::init() {
    initResultList(NewAllianceInvitationItemWidget::kRowHeight);
    observe(this, note::kUiSearchUserByNicknameOk, &SettingSearchUserTableViewLayer::onUserListUpdate);
    return true;
}

// Shows what is stored without sending anything. Clearing the keyword first keeps the "nothing
// found" tip away.
void SettingSearchUserTableViewLayer::showUserList() {
    keyword.clear();
    resetUserList();
}

// Only sends the request; the rows change in onUserListUpdate(). The keyword is kept until then
// because the tip quotes it if nothing is found.
void SettingSearchUserTableViewLayer::showUserList(const std::string& text) {
    keyword = text;
    MailManager::getInstance()->doSearchUserByNickName(keyword);
}

void SettingSearchUserTableViewLayer::resetUserList() {
    resetTableViewLayer(static_cast<int32_t>(settingSearchFoundPlayers().size()));
}

void SettingSearchUserTableViewLayer::onUserListUpdate(engine::Payload /*payload*/) { resetUserList(); }

engine::TableViewCell* SettingSearchUserTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    // tableRow() gives the row and sets the cell. The row is filled at every call, since a cell
    // may have shown another player before, and without a row the cell is returned as it is.
    if (auto* row =
            game::ui::tableRow<NewAllianceInvitationItemWidget>(table, index, settingSearchFoundPlayers(), &cell))
        row->updateSettingSearchItem(*settingSearchFoundPlayers()[static_cast<size_t>(index)]);
    return cell;
}

bool SettingSearchAllianceTableViewLayer::init() {
    initResultList(NewAllianceListItemWidget::kCellHeight);
    observe(this, note::kUiGetAllianceSearchListOk, &SettingSearchAllianceTableViewLayer::onAllianceListUpdate);
    return true;
}

void SettingSearchAllianceTableViewLayer::showAllianceList() {
    keyword.clear();
    resetAllianceList();
}

// Works as the player search does, with the language and page fixed; the answer comes through the
// notification observed in init().
void SettingSearchAllianceTableViewLayer::showAllianceList(const std::string& text) {
    keyword = text;
    AllianceManager::getInstance()->doGetAllianceListForBlacklist(kSearchLanguage, 0, keyword);
}

void SettingSearchAllianceTableViewLayer::resetAllianceList() {
    resetTableViewLayer(static_cast<int32_t>(settingSearchFoundAlliances().size()));
}

void SettingSearchAllianceTableViewLayer::onAllianceListUpdate(engine::Payload /*payload*/) { resetAllianceList(); }

engine::TableViewCell* SettingSearchAllianceTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    if (auto* row = game::ui::tableRow<NewAllianceListItemWidget>(table, index, settingSearchFoundAlliances(), &cell))
        row->updateSearchedAlliance(settingSearchFoundAlliances()[static_cast<size_t>(index)]);
    return cell;
}

// The screen

SettingSearchLayer::~SettingSearchLayer() { forgetResults(); }

bool SettingSearchLayer::init() {
    const engine::Size size = game::ui::visibleSize();
    setContentSize(size);
    // The callback holds a plain pointer to this screen, and the screen keeps the loader as a
    // member.
    sheetLoader = std::make_shared<AsyncImageLoader>(kSheetTexture, kSheetPlist,
                                                     [this](engine::Texture* texture) { onResourceLoaded(texture); });
    addUIMenu(kTitleKey);
    game::ui::addPanelFrame(this, background, size);
    addWidget(this, searchHeader, kHeaderLayout,
              {0, size.height - getUIResourceMenuHeight() - getLeagueMain01Shop09Height()});
    game::ui::fill(searchHeader, {Fill::key("Label_17", "203700"), Fill::key("Label_18", "203701")});
    // The box and its tip have to exist before refreshView(), which returns at once without them,
    // and the mode has to be set because it picks the list to open.
    initSearchWidget();
    searchMode = kPlayers;
    refreshView();
    return true;
}

void SettingSearchLayer::initSearchWidget() {
    if (searchWidget) return;
    searchWidget = SearchWidget::create(this, "", kMaxLength, kMinLength);
    if (!VERIFY(searchWidget)) return;
    addChild(searchWidget, kSettingSearchBoxZOrder);
    // Without a header the box hangs from the top of the visible screen instead. With the header
    // at 900 and a box 60 high, the box stands at 900 - 60 - 5 = 835.
    const float headerY = searchHeader ? searchHeader->getPositionY() : game::ui::visibleSize().height;
    searchWidget->setPositionY(headerY - searchWidget->getHeight() - kSettingSearchBoxGap);
    // This is the screen's own hint about what to type, separate from the "nothing found" tip of
    // each list. It is positioned by its middle, hence the half height: under a box at 835, a tip
    // 100 high goes to 765 and its top to 815.
    addEmptyTipWidget(this, &poolWidgets_, emptyTip, "");
    if (emptyTip)
        emptyTip->setPositionY(searchWidget->getPositionY() - emptyTip->getContentSize().height / 2 - kTipGap);
}

// Adds up the resource bar, the tab header, the room of the search box and the hint, which counts
// even while it is hidden.
float SettingSearchLayer::getSearchWidgetHeight() const {
    return getUIResourceMenuHeight() + getLeagueMain01Shop09Height() + SettingSearchResultList::searchRoom() +
           (emptyTip ? emptyTip->getContentSize().height : 0);
}

// Does not compare the modes, so tapping the current tab again also clears the search and starts
// afresh.
void SettingSearchLayer::setLayerMode(int32_t mode) {
    searchMode = mode;
    refreshView();
}

void SettingSearchLayer::refreshView() {
    if (!searchWidget || !emptyTip) return;
    const std::string key = searchMode == kAlliances ? "203703" : "203702";
    // The hint's text is set only when the mode has changed it; showing it again is needed each
    // time, because a search hides it.
    if (key != emptyTipKey) {
        setEmptyTipText(emptyTip, tr(key));
        emptyTipKey = key;
    }
    emptyTip->setVisible(true);
    searchWidget->reset();
    // Must come before the list is shown: the list draws from the stored results and would
    // otherwise bring back the rows of the last search.
    forgetResults();
    searchMode == kAlliances ? showAllianceList() : showUserList();
}

// Panel_4 is the players' tab and Panel_5 the alliances'. Image_5 marks the chosen tab in both
// panels, while the picture of the tab not chosen is Image_6 in the first and Image_10 in the
// second.
void SettingSearchLayer::markTab(bool players) {
    game::ui::fill(ui_get_child_widget(searchHeader, "Panel_4"),
                   {Fill::shown("Image_6", !players), Fill::shown("Image_5", players)});
    game::ui::fill(ui_get_child_widget(searchHeader, "Panel_5"),
                   {Fill::shown("Image_5", !players), Fill::shown("Image_10", players)});
}

void SettingSearchLayer::showUserList() {
    markTab(true);
    game::ui::addListLayer(this, playerList, kPlayerListPriority);
    game::ui::setChainLayerShown(playerList, true);
    // The other list is hidden, not removed, so its place in the touch chain has to be switched
    // off with it.
    game::ui::setChainLayerShown(allianceList, false);
    // Called without text, so it sends nothing and draws the results that refreshView() has just
    // cleared.
    if (playerList) playerList->showUserList();
}

void SettingSearchLayer::showAllianceList() {
    markTab(false);
    game::ui::addListLayer(this, allianceList, kSettingSearchAllianceListPriority);
    game::ui::setChainLayerShown(allianceList, true);
    game::ui::setChainLayerShown(playerList, false);
    if (allianceList) allianceList->showAllianceList();
}

void SettingSearchLayer::doWhenEditBoxReturn(const std::string& text) {
    if (emptyTip) emptyTip->setVisible(false);
    // While an answer is awaited a new search is dropped, so two requests do not overlap. The hint
    // above is hidden even then.
    if (isBusy(this)) return;
    if (searchMode == kAlliances && allianceList && allianceList->isVisible()) {
        // The wait names the same notification that the list observes for its answer, and it
        // begins before the request is sent.
        showBusy(this, note::kUiGetAllianceSearchListOk);
        allianceList->showAllianceList(text);
    } else if (searchMode == kPlayers && playerList && playerList->isVisible()) {
        showBusy(this, note::kUiSearchUserByNicknameOk);
        playerList->showUserList(text);
    }
}

void SettingSearchLayer::doWhenClickCancel() {
    // refreshView() resets the box as well, but returns early if the hint is missing; this call
    // clears the box in that case too.
    if (searchWidget) searchWidget->reset();
    refreshView();
}

// Redraws the current list once the sheet is loaded. The call without text sends no request but
// clears the list's keyword.
void SettingSearchLayer::onResourceLoaded(engine::Texture* /*texture*/) {
    if (searchMode == kAlliances && allianceList) {
        allianceList->showAllianceList();
    } else if (playerList) {
        playerList->showUserList();
    }
}

// The tabs are asked before the search box. Taps on result rows are not handled here: the lists
// are layers of their own with their own onClick().
bool SettingSearchLayer::onClick(engine::Touch* touch) {
    if (searchHeader && searchHeader->isVisible()) {
        if (ui_child_is_clicked(searchHeader, "Panel_4", touch)) {
            setLayerMode(kPlayers);
            return true;
        }
        if (ui_child_is_clicked(searchHeader, "Panel_5", touch)) {
            setLayerMode(kAlliances);
            return true;
        }
    }
    return searchWidget && searchWidget->isVisible() && searchWidget->onClick(touch);
}
