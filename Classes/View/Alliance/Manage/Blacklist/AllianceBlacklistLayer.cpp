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
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Widget.h"

namespace {

const std::vector<std::shared_ptr<AllianceUserBlackList>>& blackUsers() {
    return AllianceDataManager::getInstance()->getUserBlackListPageData()->getPage(0);
}

const std::vector<std::shared_ptr<AllianceBlackList>>& blackAlliances() {
    return AllianceDataManager::getInstance()->getAllianceBlackListPageData()->getPage(0);
}

struct BlacklistTab {
    AllianceBlacklistLayer::Tab tab;
    int32_t priority;
};
constexpr BlacklistTab kBlacklistTabs[] = {{AllianceBlacklistLayer::kUsers, 102},
                                           {AllianceBlacklistLayer::kAlliances, 101}};

}  // namespace

// The list

bool AllianceBlacklistTableViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    cellWidth = width;
    cellHeight = AllianceBlacklistItemWidget::kRowHeight;
    topBorder = getUIResourceMenuHeight() + kTabRoom;
    bottomBorder = kBottomBorder;
    actualHeight = topBorder + bottomBorder;
    initTableView();
    addEmptyTipWidget(this, &poolWidgets_, emptyTip, "131501");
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
    if (mode == list || isBusy(this) || !AllianceDataManager::getInstance()->hasAlliance()) return;
    mode = list;
    initTableViewLayer();
    if (list == kUsers) {
        showBusy(this, note::kUiGetAllianceBlackListByUserOk);
        AllianceManager::getInstance()->doGetUserBlackList(0);
    } else {
        showBusy(this, note::kUiGetAllianceBlackListByAllianceOk);
        AllianceManager::getInstance()->doGetAllianceBlackList(0);
    }
}

void AllianceBlacklistTableViewLayer::initTableViewLayer() {
    rowCount = 0;
    resetTableView();
}

void AllianceBlacklistTableViewLayer::resetTableViewLayer(int32_t count) {
    rowCount = count;
    if (emptyTip) emptyTip->setVisible(count < 1);
    resetTableView();
}

void AllianceBlacklistTableViewLayer::resetUserBlacklist() {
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

bool AllianceBlacklistTableViewLayer::isRemoving() {
    for (AllianceBlacklistItemWidget* row : shownRows<AllianceBlacklistItemWidget>()) {
        if (isBusy(row->getButton())) return true;
    }
    return false;
}

void AllianceBlacklistTableViewLayer::removeUserBlacklist(AllianceBlacklistItemWidget* row) { remove(row, kUsers); }

void AllianceBlacklistTableViewLayer::removeAllianceBlacklist(AllianceBlacklistItemWidget* row) {
    remove(row, kAlliances);
}

// One removal at a time: the row's button waits for the answer, a refusal or 30 seconds.
void AllianceBlacklistTableViewLayer::remove(AllianceBlacklistItemWidget* row, Mode list) {
    if (mode != list || !row || !row->getButton() || isRemoving()) return;
    const auto entryId = static_cast<int32_t>(row->getDataIndex());
    if (list == kUsers) {
        showBusy(row->getButton(), note::kUiRemoveAllianceBlackListByUserOk);
        AllianceManager::getInstance()->doRemoveUserBlackList(entryId, 0);
    } else {
        showBusy(row->getButton(), note::kUiRemoveAllianceBlackListByAllianceOk);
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
    if (mode != list || !containsKey(reply, nameKey)) return;
    WindowController::getInstance()->showAlertWindow("W10012", tr(textKey, try_get_string_value(reply, nameKey)));
    list == kUsers ? resetUserBlacklist() : resetAllianceBlacklist();
}

int32_t AllianceBlacklistTableViewLayer::numberOfCellsInTableView(engine::TableView*) { return rowCount; }

engine::Widget* AllianceBlacklistTableViewLayer::createItem(int32_t) { return AllianceBlacklistItemWidget::create(); }

engine::TableViewCell* AllianceBlacklistTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::Widget* content = nullptr;
    engine::TableViewCell* cell = prepareCell(table, index, &content);
    auto* row = dynamic_cast<AllianceBlacklistItemWidget*>(content);
    if (!row) return cell;
    row->clickAction = nullptr;
    const auto i = static_cast<size_t>(index);
    if (mode == kUsers) {
        if (!VERIFY(index >= 0 && i < blackUsers().size() && blackUsers()[i])) return cell;
        row->updateBlacklist(*blackUsers()[i]);
        row->clickAction = [this](AllianceBlacklistItemWidget* r) { removeUserBlacklist(r); };
    } else if (mode == kAlliances) {
        if (!VERIFY(index >= 0 && i < blackAlliances().size() && blackAlliances()[i])) return cell;
        row->updateBlacklist(*blackAlliances()[i]);
        row->clickAction = [this](AllianceBlacklistItemWidget* r) { removeAllianceBlacklist(r); };
    }
    return cell;
}

bool AllianceBlacklistTableViewLayer::onClick(engine::Touch* touch) {
    return clickShownRows<AllianceBlacklistItemWidget>(touch);
}

// The screen

bool AllianceBlacklistLayer::init() {
    setContentSize(visibleSize_);
    addBlacklistTabBar(this, &poolWidgets_, background, tabBar);
    if (tabBar) buttonWidgets_.push_back(tabBar);
    return true;
}

bool AllianceBlacklistLayer::onClick(engine::Touch* touch) {
    if (!tabBar) return false;
    if (ui_child_is_clicked(tabBar, "Panel_10", touch)) {
        showUserBlacklist();
        return true;
    }
    if (ui_child_is_clicked(tabBar, "Panel_11", touch)) {
        showAllianceBlacklist();
        return true;
    }
    return false;
}

void AllianceBlacklistLayer::showTab(Tab tab) {
    currentTab = tab;
    markBlacklistTab(tabBar, tab == kUsers);
    const engine::Size size{visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight() -
                                                    AllianceBlacklistTableViewLayer::kTabRoom};
    for (const BlacklistTab& each : kBlacklistTabs) {
        AllianceBlacklistTableViewLayer*& slot = each.tab == kUsers ? userList : allianceList;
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
}

void AllianceBlacklistLayer::showUserBlacklist() {
    if (currentTab == kUsers) return;
    showTab(kUsers);
    if (userList) userList->showUserBlacklist();
}

void AllianceBlacklistLayer::showAllianceBlacklist() {
    if (currentTab == kAlliances) return;
    showTab(kAlliances);
    if (allianceList) allianceList->showAllianceBlacklist();
}
