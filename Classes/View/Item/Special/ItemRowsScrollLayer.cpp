#include "Classes/View/Item/Special/ItemRowsScrollLayer.h"

#include <algorithm>

#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ItemWidget.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Widget.h"

namespace {

/// The panels of a row's actions, in the order they are looked for.
constexpr const char* kItemRowActionPanels[] = {"Panel_12", "Panel_10", "Panel_blue1", "Panel_11", "Panel_blue"};

}  // namespace

void ItemRowsScrollLayer::initRowsGeometry(float bottom) {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = getContentSize().height > 0 ? getContentSize().height : visible.height;
    topBorder = getUIResourceMenuHeight();
    bottomBorder = bottom;
    setTopHeight(static_cast<int32_t>(topBorder));
}

void ItemRowsScrollLayer::setTopHeight(int32_t top) {
    topBorder = static_cast<float>(top);
    const engine::Size area{width, height - topBorder - bottomBorder};
    setContentSize(area);
    setScrollArea(area, {0, bottomBorder});
    actualHeight = std::max(actualHeight, topBorder + bottomBorder);
    resize();
}

void ItemRowsScrollLayer::stackRows(const std::vector<std::pair<engine::Widget*, float>>& rows) {
    float stacked = 0;
    for (const auto& [row, rowHeight] : rows) stacked += rowHeight;
    actualHeight = topBorder + bottomBorder + stacked;
    resize();
    float top = rowsTop();
    for (const auto& [row, rowHeight] : rows) {
        top -= rowHeight;
        row->setAnchorPoint(engine::anchors::kBottomLeft);
        row->setPosition({(width - row->getContentSize().width) / 2, top});
    }
    scrollView->jumpToTop();
}

bool ItemRowsScrollLayer::isWaiting() const {
    engine::Widget* button = pressedButton.get();
    return button && isBusy(button);
}

void ItemRowsScrollLayer::waitOn(engine::Widget* button, const std::string& reply, const std::string& done,
                                 const std::string& error, const std::string& lost) {
    if (!button) return;
    pressedButton = engine::Weak<engine::Widget>(button);
    showBusy(button, BusyNotifications{
                         .reply = reply, .afterReply = done, .error = error, .afterError = lost, .afterTimeout = lost});
}

engine::Widget* ItemRowsScrollLayer::rowButton(ItemWidget* row, const char* panel) {
    if (!row) return nullptr;
    if (engine::Widget* own = ui_get_child_widget(ui_get_child_widget(row, panel), "Button_9");
        own && ui_is_visible(row, panel)) {
        return own;
    }
    for (const char* name : kItemRowActionPanels) {
        if (ui_is_visible(row, name)) return ui_get_child_widget(ui_get_child_widget(row, name), "Button_9");
    }
    return nullptr;
}
