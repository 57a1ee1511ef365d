#include "Classes/View/Alliance/Manage/Blacklist/AllianceBlacklistLists.h"

#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Widget.h"

void AllianceBlacklistListLayer::initBlacklistTable(float topRoom, float bottomRoom) {
    fitVisibleScreen(AllianceBlacklistItemWidget::kRowHeight, getUIResourceMenuHeight() + topRoom, bottomRoom);
    actualHeight = topBorder + bottomBorder;
    initTableView();
    addEmptyTipWidget(this, &poolWidgets_, emptyTip, "131501");
}

bool AllianceBlacklistListLayer::isRowBusy() {
    for (AllianceBlacklistItemWidget* row : shownRows<AllianceBlacklistItemWidget>()) {
        if (isBusy(row->getButton())) return true;
    }
    return false;
}

int32_t AllianceBlacklistListLayer::numberOfCellsInTableView(engine::TableView*) { return rowCount; }

engine::Widget* AllianceBlacklistListLayer::createItem(int32_t) { return AllianceBlacklistItemWidget::create(); }

bool AllianceBlacklistListLayer::onClick(engine::Touch* touch) {
    return clickShownRows<AllianceBlacklistItemWidget>(touch);
}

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
