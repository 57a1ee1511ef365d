/*
 * Lays rows out in a scrolling stack, dims them while one action waits, and fetches the bag that
 * such rows are built from. A list calls clearRows, then adds its rows, then calls stackRows,
 * which is the step that gives the rows their places. The item rows, their usable flags and the
 * stack are filled together by addItemRow, and enableItemRows relies on the first two sharing
 * their indices. On the screen side, requestItems raises the busy mark, and the answer or a pushed
 * bag ends in onListArrived.
 */
#include "Classes/View/Item/Special/ItemRowsScrollLayer.h"

#include <algorithm>

#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ItemWidget.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Scene/Layer.h"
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

// The content height is only ever raised here, so that it covers both borders; stackRows later
// sets it from the rows themselves.
void ItemRowsScrollLayer::setTopHeight(int32_t top) {
    topBorder = static_cast<float>(top);
    const engine::Size area{width, height - topBorder - bottomBorder};
    setContentSize(area);
    setScrollArea(area, {0, bottomBorder});
    actualHeight = std::max(actualHeight, topBorder + bottomBorder);
    resize();
}

void ItemRowsScrollLayer::clearRows() {
    // Only item rows leave the container. A row passed to addRow directly loses its place in the
    // stack but remains a child, so it has to be added again on each fill.
    for (ItemWidget* row : itemRows) row->removeFromParent();
    itemRows.clear();
    usableRows.clear();
    stacked.clear();
}

void ItemRowsScrollLayer::addRow(engine::Widget* row, float rowHeight) {
    if (row) stacked.emplace_back(row, rowHeight);
}

ItemWidget* ItemRowsScrollLayer::addItemRow(const std::shared_ptr<ItemWidget::ItemInfo>& info, bool usable,
                                            bool favorite) {
    ItemWidget* row = ItemWidget::create();
    if (!VERIFY(row)) return nullptr;
    if (!favorite) row->setFavoriteEnabled(false);
    // The row is not in itemRows yet, so the size is its index: 0 gives "Row_1", 1 gives "Row_2".
    row->setName("Row_" + std::to_string(itemRows.size() + 1));
    container->addChild(row);
    // A row built while an action waits is dimmed with the others until the action is over.
    row->updateItem(info, usable && !isWaiting());
    itemRows.push_back(row);
    // The flag is stored as given, not as drawn, so a usable row built during a wait can be lit
    // once the wait ends.
    usableRows.push_back(usable);
    addRow(row, static_cast<float>(ItemWidget::getItemHeight(*info)));
    return row;
}

void ItemRowsScrollLayer::enableItemRows(bool enabled) {
    for (size_t index = 0; index < itemRows.size(); ++index) itemRows[index]->updateItem(enabled && usableRows[index]);
}

// Two passes are needed: the heights are summed and the content resized before rowsTop() is asked
// where the rows start. With rows 120 and 80 high, the first stands at rowsTop() - 120 and the
// second at rowsTop() - 200.
void ItemRowsScrollLayer::stackRows() {
    float stackedHeight = 0;
    for (const auto& [row, rowHeight] : stacked) stackedHeight += rowHeight;
    actualHeight = topBorder + bottomBorder + stackedHeight;
    resize();
    float top = rowsTop();
    for (const auto& [row, rowHeight] : stacked) {
        top -= rowHeight;
        row->setAnchorPoint(engine::anchors::kBottomLeft);
        // A row is centred by its own width: 600 in a list 640 wide starts at x 20.
        row->setPosition({(width - row->getContentSize().width) / 2, top});
    }
    scrollView->jumpToTop();
}

bool ItemRowsScrollLayer::isWaiting() const { return isBusy(const_cast<ItemRowsScrollLayer*>(this)); }

// An error and a timeout share one relay, so a screen gives its rows back in a single handler.
void ItemRowsScrollLayer::waitOn(const std::string& reply, const std::string& done, const std::string& error,
                                 const std::string& lost) {
    showBusy(this, BusyNotifications{
                       .reply = reply, .okRelay = done, .error = error, .errorRelay = lost, .timeoutRelay = lost});
}

engine::Widget* ItemRowsScrollLayer::rowButton(ItemWidget* row, const char* panel) {
    if (!row) return nullptr;
    // The panel asked for counts only while it is visible; otherwise the first visible panel of
    // the table decides.
    if (engine::Widget* own = ui_get_child_widget(ui_get_child_widget(row, panel), "Button_9");
        own && ui_is_visible(row, panel)) {
        return own;
    }
    for (const char* name : kItemRowActionPanels) {
        if (ui_is_visible(row, name)) return ui_get_child_widget(ui_get_child_widget(row, name), "Button_9");
    }
    return nullptr;
}

// The panel.

void ItemRowsScreen::initScreen(const char* titleKey, const char* arrived) {
    setContentSize(visibleSize_);
    observe(this, note::kUiPushItemList, &ItemRowsScreen::onItemListUpdated);
    observe(this, arrived, &ItemRowsScreen::onBagArrived);
    addUIMenu(titleKey);
    game::ui::addPanelFrame(this, backgroundWidget, visibleSize_);
    dimLayer = game::ui::addMask(this, {visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight()});
    arrivedNote = arrived;
}

// initScreen must have run before this, as it sets both the mask and the relay name used here.
bool ItemRowsScreen::requestItems() {
    if (isBusy(this)) return false;
    showBusy(this, {.reply = note::kUiItemListUpdated, .okRelay = arrivedNote}, dimLayer);
    UserManager::getInstance()->doGetItemList(-1);
    return true;
}

void ItemRowsScreen::onItemListUpdated(engine::Payload payload) {
    // A push that comes when nothing is awaited leaves the rows as they were built.
    if (!isBusy(this)) return;
    RequestingSprite::removeRequestingSprite(this, dimLayer);
    onListArrived(payload);
}
