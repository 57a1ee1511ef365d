/*
 * Holds the table behaviour that the blacklists and the search share: setting up an empty table,
 * creating blank rows, passing taps to the rows on show and guarding their single request. A
 * subclass checks isRowBusy before it calls waitOnRow, then sends its request.
 */
#include "Classes/View/Alliance/Manage/Blacklist/AllianceBlacklistLists.h"

#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr float kRowMarkScale = 0.5f;

}  // namespace

void AllianceBlacklistListLayer::initBlacklistTable(float topRoom, float bottomRoom) {
    fitVisibleScreen(AllianceBlacklistItemWidget::kRowHeight, getUIResourceMenuHeight() + topRoom, bottomRoom);
    // No rows are counted yet, so the height is that of the two borders alone.
    actualHeight = topBorder + bottomBorder;
    initTableView();
    addEmptyTipWidget(this, &poolWidgets_, emptyTip, "131501");
    rowWait = engine::Node::create();
    addChild(rowWait);
}

bool AllianceBlacklistListLayer::isRowBusy() const { return isBusy(rowWait); }

void AllianceBlacklistListLayer::waitOnRow(AllianceBlacklistItemWidget* row, const BusyNotifications& wait) {
    showBusy(rowWait, wait);
    // Hidden after showBusy, so that the waiting mark is seen on the button and not on the list
    // too.
    RequestingSprite::hideRequestingSprite(rowWait);
    engine::Widget* button = row->getButton();
    // The relays are left out here: the list's wait alone posts them, so one answer is not handled
    // twice.
    showBusy(button, BusyNotifications{.reply = wait.reply, .error = wait.error});
    RequestingSprite::scaleRequestingSprite(button, kRowMarkScale);
}

int32_t AllianceBlacklistListLayer::numberOfCellsInTableView(engine::TableView*) { return rowCount; }

engine::Widget* AllianceBlacklistListLayer::createItem(int32_t) { return AllianceBlacklistItemWidget::create(); }

bool AllianceBlacklistListLayer::onClick(engine::Touch* touch) {
    return clickShownRows<AllianceBlacklistItemWidget>(touch);
}

// The callback runs even when its tab is already open, and the tap still counts as taken.
bool clickBlacklistTab(engine::Widget* tabBar, engine::Touch* touch, const std::function<void()>& users,
                       const std::function<void()>& alliances) {
    if (!tabBar) return false;
    if (ui_child_is_clicked(tabBar, "Panel_10", touch)) {
        users();
        return true;
    }
    if (ui_child_is_clicked(tabBar, "Panel_11", touch)) {
        alliances();
        return true;
    }
    return false;
}
