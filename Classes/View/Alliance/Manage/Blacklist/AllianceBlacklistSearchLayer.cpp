#include "Classes/View/Alliance/Manage/Blacklist/AllianceBlacklistSearchLayer.h"

#include <algorithm>
#include <utility>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AlliancePages.h"
#include "Classes/Data/Chat/ContactData.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Alliance/Manage/Blacklist/AllianceBlacklistItemWidget.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Widget.h"

namespace {

/// The alliances are searched in every language under this one code.
constexpr char kBlacklistSearchLanguage[] = "en";
constexpr int32_t kBlacklistSearchZOrder = 500;
constexpr float kBlacklistSearchGap = 5;

/// Two nodes of one chain never share a priority: the alliances' list stands one above the users'.
constexpr int32_t kBlacklistSearchUsersPriority = 100;
constexpr int32_t kBlacklistSearchAlliancesPriority = 101;

/// What a list's addition wait posts at its ends, one table of names per kind of entry, so that one list's end is
/// never taken for the other's.
struct AddWaitNames {
    /// The answer, in time or after the 30 seconds.
    const char* answered;
    /// The refusal.
    const char* refused;
    /// The 30 seconds, after which the answer may still come.
    const char* lapsed;
};
constexpr AddWaitNames kUserAddWait{"alliance_blacklist_user_added", "alliance_blacklist_user_add_refused",
                                    "alliance_blacklist_user_add_lapsed"};
constexpr AddWaitNames kAllianceAddWait{"alliance_blacklist_alliance_added", "alliance_blacklist_alliance_add_refused",
                                        "alliance_blacklist_alliance_add_lapsed"};
/// What a found entry's blacklist id becomes once the server has put it on the list, whose own id it does not say.
constexpr int32_t kListedBlackId = 1;

const std::vector<std::shared_ptr<UserSearchResult>>& foundPlayers() {
    return MailDataManager::getInstance()->getUserSearchResults();
}

const std::vector<std::shared_ptr<AllianceData>>& foundAlliances() {
    return AllianceDataManager::getInstance()->getSearchPageData()->getPage(0);
}

}  // namespace

// The results

bool AllianceBlacklistSearchTableViewLayer::init() {
    initBlacklistTable(kTabRoom + kSearchRoom, kBottomBorder);
    observe(this, note::kUiSearchUserByNicknameOk, &AllianceBlacklistSearchTableViewLayer::onUserListUpdate);
    observe(this, note::kUiGetAllianceSearchListOk, &AllianceBlacklistSearchTableViewLayer::onAllianceListUpdate);
    // The additions' answers come through their waits, which relay one that comes after the 30 seconds.
    observe(this, kUserAddWait.answered, &AllianceBlacklistSearchTableViewLayer::onBlockUserUpdate);
    observe(this, kAllianceAddWait.answered, &AllianceBlacklistSearchTableViewLayer::onBlockAllianceUpdate);
    for (const AddWaitNames& wait : {kUserAddWait, kAllianceAddWait}) {
        observe(this, wait.refused, &AllianceBlacklistSearchTableViewLayer::onAddEnded);
        observe(this, wait.lapsed, &AllianceBlacklistSearchTableViewLayer::onAddLapsed);
    }
    return true;
}

AllianceBlacklistSearchLayer* AllianceBlacklistSearchTableViewLayer::getSearchLayer() {
    return dynamic_cast<AllianceBlacklistSearchLayer*>(getParent());
}

engine::Widget* AllianceBlacklistSearchTableViewLayer::searchButton() {
    AllianceBlacklistSearchLayer* screen = getSearchLayer();
    SearchWidget* box = screen ? screen->getSearchWidget() : nullptr;
    return box ? ui_get_child_widget(box, "Button_3") : nullptr;
}

void AllianceBlacklistSearchTableViewLayer::showUserList() {
    if (mode == kUsers) return;
    mode = kUsers;
    keyword.clear();
    resetUserList();
}

void AllianceBlacklistSearchTableViewLayer::showAllianceList() {
    if (mode == kAlliances) return;
    mode = kAlliances;
    keyword.clear();
    resetAllianceList();
}

void AllianceBlacklistSearchTableViewLayer::showUserList(const std::string& text) { search(kUsers, text); }

void AllianceBlacklistSearchTableViewLayer::showAllianceList(const std::string& text) { search(kAlliances, text); }

// The search button waits for the answer, a refusal or 30 seconds, and takes no second search meanwhile.
void AllianceBlacklistSearchTableViewLayer::search(Mode list, const std::string& text) {
    engine::Widget* button = searchButton();
    if (mode != list || !button || isBusy(button)) return;
    keyword = text;
    if (list == kUsers) {
        showBusy(button, note::kUiSearchUserByNicknameOk);
        AllianceManager::getInstance()->doSearchUserForBlacklist(keyword);
    } else {
        showBusy(button, note::kUiGetAllianceSearchListOk);
        AllianceManager::getInstance()->doGetAllianceListForBlacklist(kBlacklistSearchLanguage, 0, keyword);
    }
}

void AllianceBlacklistSearchTableViewLayer::onUserListUpdate(engine::Payload) {
    if (mode == kUsers && searchButton()) resetUserList();
}

void AllianceBlacklistSearchTableViewLayer::onAllianceListUpdate(engine::Payload) {
    if (mode == kAlliances && searchButton()) resetAllianceList();
}

// The rows start below the search box however high it is.
int32_t AllianceBlacklistSearchTableViewLayer::topFor(int32_t count) {
    AllianceBlacklistSearchLayer* screen = getSearchLayer();
    const float box = screen && screen->getSearchWidget() ? screen->getSearchWidget()->getHeight() + 2 * kSearchGap : 0;
    return static_cast<int32_t>(getUIResourceMenuHeight() + kTabRoom +
                                std::max(box, count == 0 ? kSearchRoom : kResultsRoom));
}

void AllianceBlacklistSearchTableViewLayer::resetUserList() {
    const auto count = static_cast<int32_t>(foundPlayers().size());
    resetTableViewLayer(count, topFor(count));
}

void AllianceBlacklistSearchTableViewLayer::resetAllianceList() {
    const auto count = static_cast<int32_t>(foundAlliances().size());
    resetTableViewLayer(count, topFor(count));
}

void AllianceBlacklistSearchTableViewLayer::resetTableViewLayer(int32_t count, int32_t top) {
    rowCount = count;
    if (emptyTip) {
        const bool nothingFound = !keyword.empty() && count == 0;
        emptyTip->setVisible(nothingFound);
        if (nothingFound) setEmptyTipText(emptyTip, tr("135113", keyword));
    }
    setTopBorder(top);
    resetTableView();
}

void AllianceBlacklistSearchTableViewLayer::blockUser(AllianceBlacklistItemWidget* row) { block(row, kUsers); }

void AllianceBlacklistSearchTableViewLayer::blockAlliance(AllianceBlacklistItemWidget* row) { block(row, kAlliances); }

// One addition at a time, for the list, whatever its rows do meanwhile. The button darkens with the tap; an entry that
// the reply put on the blacklist, in time or late, is drawn dark by its record from then on, and a refused one or one
// still unanswered after the 30 seconds lit again.
void AllianceBlacklistSearchTableViewLayer::block(AllianceBlacklistItemWidget* row, Mode list) {
    if (mode != list || !row || !row->getButton() || isRowBusy()) return;
    addingId = row->getDataId();
    row->setButtonBright(false);
    const char* reply =
        list == kUsers ? note::kUiAddAllianceBlackListByUserOk : note::kUiAddAllianceBlackListByAllianceOk;
    const AddWaitNames& names = list == kUsers ? kUserAddWait : kAllianceAddWait;
    waitOnRow(row,
              {.reply = reply, .okRelay = names.answered, .errorRelay = names.refused, .timeoutRelay = names.lapsed});
    if (list == kUsers) {
        AllianceManager::getInstance()->doAddUserBlackList(addingId);
    } else {
        AllianceManager::getInstance()->doAddAllianceBlackList(addingId);
    }
}

void AllianceBlacklistSearchTableViewLayer::onBlockUserUpdate(engine::Payload payload) {
    onBlocked(payload, kUsers, "black_nickname", "W30027");
}

void AllianceBlacklistSearchTableViewLayer::onBlockAllianceUpdate(engine::Payload payload) {
    onBlocked(payload, kAlliances, "black_alliance_name", "W30028");
}

void AllianceBlacklistSearchTableViewLayer::onBlocked(engine::Payload payload, Mode list, const char* nameKey,
                                                      const char* textKey) {
    const ValueMap& reply = paramsOf(payload);
    if (mode != list) return;
    const std::string added = std::exchange(addingId, "");
    if (!try_get_bool_value(reply, "success")) return redrawRows();
    markBlocked(added);
    redrawRows();
    if (containsKey(reply, nameKey))
        WindowController::getInstance()->showAlertWindow("W10012", tr(textKey, try_get_string_value(reply, nameKey)));
}

// The addition was refused: the entry is not on the blacklist.
void AllianceBlacklistSearchTableViewLayer::onAddEnded(engine::Payload) {
    if (isRowBusy() || addingId.empty()) return;
    addingId.clear();
    redrawRows();
}

// The addition's 30 seconds are over: the entry is not known to be on the blacklist yet, and may be tapped again. Its
// id stays for the answer that the wait still relays; a new addition's wait drops that relay and names its own.
void AllianceBlacklistSearchTableViewLayer::onAddLapsed(engine::Payload) {
    if (!isRowBusy()) redrawRows();
}

void AllianceBlacklistSearchTableViewLayer::markBlocked(const std::string& id) {
    if (id.empty()) return;
    if (mode == kUsers) {
        for (const auto& player : foundPlayers()) {
            if (player && player->getUserId() == id) player->setBlackId(kListedBlackId);
        }
    } else {
        for (const auto& alliance : foundAlliances()) {
            if (alliance && alliance->getId() == id) alliance->setBlackId(kListedBlackId);
        }
    }
}

void AllianceBlacklistSearchTableViewLayer::redrawRows() {
    for (AllianceBlacklistItemWidget* row : shownRows<AllianceBlacklistItemWidget>()) {
        if (!row->isVisible()) continue;
        if (mode == kUsers) {
            for (const auto& player : foundPlayers()) {
                if (player && player->getUserId() == row->getDataId()) row->updateBlacklist(*player);
            }
        } else {
            for (const auto& alliance : foundAlliances()) {
                if (alliance && alliance->getId() == row->getDataId()) row->updateBlacklist(*alliance);
            }
        }
    }
}

engine::TableViewCell* AllianceBlacklistSearchTableViewLayer::tableCellAtIndex(engine::TableView* table,
                                                                               int32_t index) {
    if (mode == kUsers) {
        return fillRow(table, index, kUsers, foundPlayers(), [this](AllianceBlacklistItemWidget* r) { blockUser(r); });
    }
    return fillRow(table, index, kAlliances, foundAlliances(),
                   [this](AllianceBlacklistItemWidget* r) { blockAlliance(r); });
}

// The screen

AllianceBlacklistSearchLayer::~AllianceBlacklistSearchLayer() {
    if (AllianceDataManager* alliances = AllianceDataManager::findInstance()) alliances->resetSearchPageData();
    if (MailDataManager* mails = MailDataManager::findInstance()) mails->resetUserSearchResults();
}

bool AllianceBlacklistSearchLayer::init() {
    setContentSize(visibleSize_);
    addBlacklistTabBar(this, &poolWidgets_, background, tabBar);
    if (tabBar) buttonWidgets_.push_back(tabBar);
    return true;
}

void AllianceBlacklistSearchLayer::initSearchWidget() {
    if (searchWidget) return;
    searchWidget = SearchWidget::create(this, "", kSearchMaxLength, kSearchMinLength);
    if (!VERIFY(searchWidget)) return;
    addChild(searchWidget, kBlacklistSearchZOrder);
    const float barY = tabBar ? tabBar->getPositionY() : visibleSize_.height - getUIResourceMenuHeight();
    searchWidget->setPositionY(barY - searchWidget->getHeight() - kBlacklistSearchGap);
}

void AllianceBlacklistSearchLayer::showTab(Tab tab) {
    currentTab = tab;
    const engine::Size size{visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight() - kListsRoom};
    showBlacklistTab(this, tabBar, tab == kUsers, userList, allianceList, size, kBlacklistSearchUsersPriority,
                     kBlacklistSearchAlliancesPriority);
    initSearchWidget();
    if (searchWidget) searchWidget->setVisible(true);
}

void AllianceBlacklistSearchLayer::showUserList() {
    if (currentTab == kUsers) return;
    showTab(kUsers);
    if (userList) userList->showUserList();
}

void AllianceBlacklistSearchLayer::showAllianceList() {
    if (currentTab == kAlliances) return;
    showTab(kAlliances);
    if (allianceList) allianceList->showAllianceList();
}

bool AllianceBlacklistSearchLayer::onClick(engine::Touch* touch) {
    if (searchWidget && searchWidget->isVisible() && searchWidget->onClick(touch)) return true;
    return clickBlacklistTab(
        tabBar, touch, [this] { showUserList(); }, [this] { showAllianceList(); });
}

void AllianceBlacklistSearchLayer::doWhenEditBoxReturn(const std::string& text) {
    std::string keyword = text;
    string_trim(&keyword);
    if (userList && userList->isVisible()) {
        userList->showUserList(keyword);
    } else if (allianceList && allianceList->isVisible()) {
        allianceList->showAllianceList(keyword);
    }
}

void AllianceBlacklistSearchLayer::doWhenClickCancel() {
    MailDataManager::getInstance()->resetUserSearchResults();
    AllianceDataManager::getInstance()->resetSearchPageData();
    if (searchWidget) searchWidget->reset();
    for (AllianceBlacklistSearchTableViewLayer* list : {userList, allianceList}) {
        if (list) list->resetKeyword("");
    }
    notify(note::kUiSearchUserByNicknameOk);
    notify(note::kUiGetAllianceSearchListOk);
}
