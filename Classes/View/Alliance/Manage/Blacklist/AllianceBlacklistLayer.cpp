/*
 * Shows the alliance's blacklist in two tabs, users and alliances, and removes entries from it.
 * Each tab has a list object of its own, which asks the server for its page and then acts only on
 * replies that fit its mode. The entries stay in the shared alliance data: a list keeps a row
 * count and reads the page again for each row it draws. A removal starts at a row's button, and
 * its reply brings an alert and a redraw.
 */
#include "Classes/View/Alliance/Manage/Blacklist/AllianceBlacklistLayer.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AlliancePages.h"
#include "Classes/Data/Alliance/AllianceRecords.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Alliance/Manage/Blacklist/AllianceBlacklistItemWidget.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Widget.h"

namespace {

// Refers to the page inside the shared data, so callers use it at once and do not keep it across a
// reply.
const std::vector<std::shared_ptr<AllianceUserBlackList>>& blackUsers() {
    return AllianceDataManager::getInstance()->getUserBlackListPageData()->getPage(0);
}

const std::vector<std::shared_ptr<AllianceBlackList>>& blackAlliances() {
    return AllianceDataManager::getInstance()->getAllianceBlackListPageData()->getPage(0);
}

constexpr int32_t kBlacklistUsersPriority = 102;
constexpr int32_t kBlacklistAlliancesPriority = 101;

}  // namespace

// The list

bool AllianceBlacklistTableViewLayer::init() {
    initBlacklistTable(kTabRoom, kBottomBorder);
    // Both lists observe all four replies, whichever tab they serve; the handlers compare with
    // mode and drop the rest.
    observe(this, note::kUiGetAllianceBlackListByUserOk, &AllianceBlacklistTableViewLayer::onUserBlacklistUpdated);
    observe(this, note::kUiGetAllianceBlackListByAllianceOk,
            &AllianceBlacklistTableViewLayer::onAllianceBlacklistUpdated);
    observe(this, note::kUiRemoveAllianceBlackListByUserOk, &AllianceBlacklistTableViewLayer::onUserBlacklistRemoved);
    observe(this, note::kUiRemoveAllianceBlackListByAllianceOk,
            &AllianceBlacklistTableViewLayer::onAllianceBlacklistRemoved);
    return true;
}

void AllianceBlacklistTableViewLayer::showUserBlacklist() { showBlacklist(kUsers); }

void AllianceBlacklistTableViewLayer::showAllianceBlacklist() { showBlacklist(kAlliances); }

// A list asks for its page once: one that has its mode or waits for its page asks for nothing, nor does a lord without
// an alliance, whose lists the server would refuse.
void AllianceBlacklistTableViewLayer::showBlacklist(Mode list) {
    // Nothing is stored before this check, so a list turned away here can still ask on a later
    // call.
    if (mode == list || isBusy(this) || !AllianceDataManager::getInstance()->hasAlliance()) return;
    // Set before the request, because the reply handlers drop whatever does not match the mode.
    mode = list;
    // Empties the table at once, so that it does not draw rows of the new mode with the row count
    // of the old one.
    initTableViewLayer();
    if (list == kUsers) {
        // The wait comes before the request, so that the reply finds it in place.
        showBusy(this, note::kUiGetAllianceBlackListByUserOk);
        AllianceManager::getInstance()->doGetUserBlackList(0);
    } else {
        showBusy(this, note::kUiGetAllianceBlackListByAllianceOk);
        AllianceManager::getInstance()->doGetAllianceBlackList(0);
    }
}

void AllianceBlacklistTableViewLayer::initTableViewLayer() {
    // Leaves the empty tip alone, unlike resetTableViewLayer(): before the reply it is not known
    // whether there are entries.
    rowCount = 0;
    resetTableView();
}

void AllianceBlacklistTableViewLayer::resetTableViewLayer(int32_t count) {
    // Stored before the reset, so the table is rebuilt with the new number of rows. A count of 0
    // shows the tip, 1 hides it.
    rowCount = count;
    if (emptyTip) emptyTip->setVisible(count < 1);
    resetTableView();
}

void AllianceBlacklistTableViewLayer::resetUserBlacklist() {
    // Rows are later read from this same page by index, so the count must be taken again whenever
    // the page changes, or an index could run past its end.
    resetTableViewLayer(static_cast<int32_t>(blackUsers().size()));
}

void AllianceBlacklistTableViewLayer::resetAllianceBlacklist() {
    resetTableViewLayer(static_cast<int32_t>(blackAlliances().size()));
}

void AllianceBlacklistTableViewLayer::onUserBlacklistUpdated(engine::Payload) {
    if (mode == kUsers) resetUserBlacklist();
}

void AllianceBlacklistTableViewLayer::onAllianceBlacklistUpdated(engine::Payload) {
    if (mode == kAlliances) resetAllianceBlacklist();
}

void AllianceBlacklistTableViewLayer::removeUserBlacklist(AllianceBlacklistItemWidget* row) { remove(row, kUsers); }

void AllianceBlacklistTableViewLayer::removeAllianceBlacklist(AllianceBlacklistItemWidget* row) {
    remove(row, kAlliances);
}

// One removal at a time: the row's button waits for the answer, a refusal or 30 seconds.
void AllianceBlacklistTableViewLayer::remove(AllianceBlacklistItemWidget* row, Mode list) {
    // An entry id has a meaning only within its own list, so a row of the other kind must not be
    // sent. A row without a button could not show the wait.
    if (mode != list || !row || !row->getButton() || isRowBusy()) return;
    // This is the id stored by updateBlacklist() and not the row's position: entry 57 in the third
    // row sends 57.
    const auto entryId = static_cast<int32_t>(row->getDataIndex());
    if (list == kUsers) {
        waitOnRow(row, {.reply = note::kUiRemoveAllianceBlackListByUserOk});
        AllianceManager::getInstance()->doRemoveUserBlackList(entryId, 0);
    } else {
        waitOnRow(row, {.reply = note::kUiRemoveAllianceBlackListByAllianceOk});
        AllianceManager::getInstance()->doRemoveAllianceBlackList(entryId, 0);
    }
}

void AllianceBlacklistTableViewLayer::onUserBlacklistRemoved(engine::Payload payload) {
    onRemoved(payload, kUsers, "black_nickname", "W30029");
}

void AllianceBlacklistTableViewLayer::onAllianceBlacklistRemoved(engine::Payload payload) {
    onRemoved(payload, kAlliances, "black_alliance_name", "W30030");
}

// The answer carries the page as it stands now; without the name it only ends the wait.
void AllianceBlacklistTableViewLayer::onRemoved(engine::Payload payload, Mode list, const char* nameKey,
                                                const char* textKey) {
    const ValueMap& reply = paramsOf(payload);
    // A reply for the other list or without the name brings neither an alert nor a redraw, and the
    // rows stay as they are.
    if (mode != list || !containsKey(reply, nameKey)) return;
    // The name goes into its own text first, and that text into the alert: for a user, the value
    // under black_nickname fills W30029, which is then passed along with W10012.
    WindowController::getInstance()->showAlertWindow("W10012", tr(textKey, try_get_string_value(reply, nameKey)));
    list == kUsers ? resetUserBlacklist() : resetAllianceBlacklist();
}

engine::TableViewCell* AllianceBlacklistTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    // The mode picks the page and the removal together, so a row's entry and its button's action
    // are of the same kind.
    if (mode == kUsers) {
        return fillRow(table, index, kUsers, blackUsers(),
                       [this](AllianceBlacklistItemWidget* r) { removeUserBlacklist(r); });
    }
    return fillRow(table, index, kAlliances, blackAlliances(),
                   [this](AllianceBlacklistItemWidget* r) { removeAllianceBlacklist(r); });
}

// The screen

bool AllianceBlacklistLayer::init() {
    // No tab is chosen here; a list appears once showUserBlacklist() or showAllianceBlacklist() is
    // called.
    setContentSize(visibleSize_);
    addBlacklistTabBar(this, &poolWidgets_, background, tabBar);
    if (tabBar) buttonWidgets_.push_back(tabBar);
    return true;
}

bool AllianceBlacklistLayer::onClick(engine::Touch* touch) {
    // A tap on the tab that is already open ends in the currentTab check of the method called
    // here.
    return clickBlacklistTab(
        tabBar, touch, [this] { showUserBlacklist(); }, [this] { showAllianceBlacklist(); });
}

void AllianceBlacklistLayer::showTab(Tab tab) {
    currentTab = tab;
    // The list gets the height left under the resource menu and the tab bar. Its own init() uses
    // the same kTabRoom, so the two agree.
    const engine::Size size{visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight() -
                                                    AllianceBlacklistTableViewLayer::kTabRoom};
    showBlacklistTab(this, tabBar, tab == kUsers, userList, allianceList, size, kBlacklistUsersPriority,
                     kBlacklistAlliancesPriority);
}

void AllianceBlacklistLayer::showUserBlacklist() {
    // Going back to a tab passes this check, but the list's own mode check stops a second request:
    // users, alliances and users again load two pages, not three.
    if (currentTab == kUsers) return;
    showTab(kUsers);
    // Comes after showTab(), so that the list is in place before it asks for its page; a list that
    // could not be made is skipped.
    if (userList) userList->showUserBlacklist();
}

void AllianceBlacklistLayer::showAllianceBlacklist() {
    if (currentTab == kAlliances) return;
    showTab(kAlliances);
    // The user list is a separate object and keeps its mode and row count while this tab is open.
    if (allianceList) allianceList->showAllianceBlacklist();
}
