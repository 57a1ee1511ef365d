#include "Classes/View/Alliance/Manage/Blacklist/AllianceBlacklistSearchLayer.h"

#include <algorithm>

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
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Widget.h"

namespace {

/// The alliances are searched in every language under this one code.
constexpr char kBlacklistSearchLanguage[] = "en";
constexpr int32_t kBlacklistSearchZOrder = 500;
constexpr float kBlacklistSearchGap = 5;

struct BlacklistSearchTab {
    AllianceBlacklistSearchLayer::Tab tab;
    int32_t priority;
};
/// Two nodes of one chain never share a priority: the alliances' list stands one above the users'.
constexpr BlacklistSearchTab kBlacklistSearchTabs[] = {{AllianceBlacklistSearchLayer::kUsers, 100},
                                                       {AllianceBlacklistSearchLayer::kAlliances, 101}};

const std::vector<std::shared_ptr<UserSearchResult>>& foundPlayers() {
    return MailDataManager::getInstance()->getUserSearchResults();
}

const std::vector<std::shared_ptr<AllianceData>>& foundAlliances() {
    return AllianceDataManager::getInstance()->getSearchPageData()->getPage(0);
}

}  // namespace

// The results

bool AllianceBlacklistSearchTableViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    cellWidth = width;
    cellHeight = AllianceBlacklistItemWidget::kRowHeight;
    topBorder = getUIResourceMenuHeight() + kTabRoom + kSearchRoom;
    bottomBorder = kBottomBorder;
    actualHeight = topBorder + bottomBorder;
    initTableView();
    addEmptyTipWidget(this, &poolWidgets_, emptyTip, "131501");
    observe(this, note::kUiSearchUserByNicknameOk, &AllianceBlacklistSearchTableViewLayer::onUserListUpdate);
    observe(this, note::kUiAddAllianceBlackListByUserOk, &AllianceBlacklistSearchTableViewLayer::onBlockUserUpdate);
    observe(this, note::kUiGetAllianceSearchListOk, &AllianceBlacklistSearchTableViewLayer::onAllianceListUpdate);
    observe(this, note::kUiAddAllianceBlackListByAllianceOk,
            &AllianceBlacklistSearchTableViewLayer::onBlockAllianceUpdate);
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

bool AllianceBlacklistSearchTableViewLayer::isAdding() {
    for (AllianceBlacklistItemWidget* row : shownRows<AllianceBlacklistItemWidget>()) {
        if (isBusy(row->getButton())) return true;
    }
    return false;
}

void AllianceBlacklistSearchTableViewLayer::blockUser(AllianceBlacklistItemWidget* row) { block(row, kUsers); }

void AllianceBlacklistSearchTableViewLayer::blockAlliance(AllianceBlacklistItemWidget* row) { block(row, kAlliances); }

// One addition at a time; the button stays dark once its entry is on the blacklist.
void AllianceBlacklistSearchTableViewLayer::block(AllianceBlacklistItemWidget* row, Mode list) {
    if (mode != list || !row || !row->getButton() || isAdding()) return;
    if (list == kUsers) {
        showBusy(row->getButton(),
                 BusyNotifications{.reply = note::kUiAddAllianceBlackListByUserOk, .dimAfterReply = true});
        AllianceManager::getInstance()->doAddUserBlackList(row->getDataId());
    } else {
        showBusy(row->getButton(),
                 BusyNotifications{.reply = note::kUiAddAllianceBlackListByAllianceOk, .dimAfterReply = true});
        AllianceManager::getInstance()->doAddAllianceBlackList(row->getDataId());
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
    if (mode != list || !try_get_bool_value(reply, "success") || !containsKey(reply, nameKey)) return;
    WindowController::getInstance()->showAlertWindow("W10012", tr(textKey, try_get_string_value(reply, nameKey)));
}

int32_t AllianceBlacklistSearchTableViewLayer::numberOfCellsInTableView(engine::TableView*) { return rowCount; }

engine::Widget* AllianceBlacklistSearchTableViewLayer::createItem(int32_t) {
    return AllianceBlacklistItemWidget::create();
}

engine::TableViewCell* AllianceBlacklistSearchTableViewLayer::tableCellAtIndex(engine::TableView* table,
                                                                               int32_t index) {
    engine::Widget* content = nullptr;
    engine::TableViewCell* cell = prepareCell(table, index, &content);
    auto* row = dynamic_cast<AllianceBlacklistItemWidget*>(content);
    if (!row) return cell;
    row->clickAction = nullptr;
    const auto i = static_cast<size_t>(index);
    if (mode == kUsers) {
        const auto players = foundPlayers();
        if (!VERIFY(index >= 0 && i < players.size() && players[i])) return cell;
        row->updateBlacklist(*players[i]);
        row->clickAction = [this](AllianceBlacklistItemWidget* r) { blockUser(r); };
    } else if (mode == kAlliances) {
        if (!VERIFY(index >= 0 && i < foundAlliances().size() && foundAlliances()[i])) return cell;
        row->updateBlacklist(*foundAlliances()[i]);
        row->clickAction = [this](AllianceBlacklistItemWidget* r) { blockAlliance(r); };
    }
    return cell;
}

bool AllianceBlacklistSearchTableViewLayer::onClick(engine::Touch* touch) {
    return clickShownRows<AllianceBlacklistItemWidget>(touch);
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
    markBlacklistTab(tabBar, tab == kUsers);
    const engine::Size size{visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight() - kListsRoom};
    for (const BlacklistSearchTab& each : kBlacklistSearchTabs) {
        AllianceBlacklistSearchTableViewLayer*& slot = each.tab == kUsers ? userList : allianceList;
        if (each.tab == tab) {
            game::ui::addListLayer(this, slot, size, each.priority);
            if (!slot) continue;
            slot->setVisible(true);
            slot->setTouchChainEnabled(true);
            slot->onShow();
        } else if (slot) {
            slot->setVisible(false);
            slot->setTouchChainEnabled(false);
            slot->onHide();
        }
    }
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
    if (!tabBar) return false;
    if (ui_child_is_clicked(tabBar, "Panel_10", touch)) {
        showUserList();
        return true;
    }
    if (ui_child_is_clicked(tabBar, "Panel_11", touch)) {
        showAllianceList();
        return true;
    }
    return false;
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
