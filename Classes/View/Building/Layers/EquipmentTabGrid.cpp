/*
 * Builds the tabbed equipment screen and refills its grid when equipment data arrives or another
 * tab is tapped. updateInventory only asks; the reply reaches onEquipmentDataUpdated, which forces
 * changeTab to read the records anew. There the tab becomes places, the places become records, and
 * those that the subclass's lists() refuses are dropped. initGrid comes first, since it registers
 * the observer and makes the mask that the wait uses.
 */
#include "Classes/View/Building/Layers/EquipmentTabGrid.h"

#include <algorithm>
#include <cmath>

#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/View/Building/NewIronSmith/EquipmentItemWidget.h"
#include "Classes/View/Building/NewIronSmith/ItemContainerTableViewLayer.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr float kGridBottom = 150;
constexpr int32_t kGridZOrder = 401;
/// How far below the grid's top an empty grid's tip stands.
constexpr float kGridTipOffset = 200;
constexpr char kGridTabBarLayout[] = "new/forge_new_15_1";

/// The tab widgets and the tab each stands for.
constexpr std::pair<const char*, int32_t> kGridTabs[] = {{"Panel_1", -1}, {"Panel_2", 0}, {"Panel_3", 1},
                                                         {"Panel_4", 2},  {"Panel_5", 3}, {"Panel_6", 4}};

}  // namespace

// Tabs 0 to 4 together cover the seven places once each, tab 4 gathering three of them. An unknown
// tab falls back to place 1.
std::vector<int32_t> EquipmentTabGrid::placesOf(InventoryTab tab) {
    switch (tab) {
        case -1: return {1, 2, 3, 4, 5, 6, 7};
        case 0: return {5};
        case 1: return {1};
        case 2: return {3};
        case 3: return {6};
        case 4: return {2, 4, 7};
        default: return {1};
    }
}

void EquipmentTabGrid::initGrid() {
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    observe(this, note::kUiEquipmentDataUpdated, &EquipmentTabGrid::onEquipmentDataUpdated);
    game::ui::addPanelFrame(this, background, visible);
    addPoolWidget(this, &poolWidgets_, tabBar, kGridTabBarLayout,
                  {0, visible.height - getUIResourceMenuHeight() - kTabBarHeight});
    for (const auto& [name, tab] : kGridTabs) {
        // Only widgets that were found enter the map, so the loops over it need no null check.
        if (engine::Widget* widget = ui_get_child_widget(tabBar, name)) tabs[tab] = widget;
    }
    updateTabButtons();
    maskLayer = game::ui::addMask(this, visible);
}

void EquipmentTabGrid::updateInventory() {
    // A call during a wait is dropped, so it sends no second request.
    if (isBusy(this)) return;
    // The wait is set up before the request goes out, so that even an immediate reply finds it in
    // place.
    showBusy(this, {.reply = note::kUiEquipmentDataUpdated}, maskLayer);
    requestInventory();
}

void EquipmentTabGrid::requestInventory() { EquipmentManager::getInstance()->doGetEquipmentData(); }

void EquipmentTabGrid::onEquipmentDataUpdated(engine::Payload /*payload*/) {
    if (firstData) {
        firstData = false;
        changeTab(-1, true);
    } else {
        // Force is needed because the tab is already the current one, and changeTab would
        // otherwise return without showing the new data.
        changeTab(currentTab, true);
    }
}

void EquipmentTabGrid::updateTabButtons() {
    for (const auto& [tab, widget] : tabs) game::ui::fill(widget, {Fill::shown("Image_bt", tab == currentTab)});
}

void EquipmentTabGrid::changeTab(InventoryTab tab, bool force) {
    if (!force && tab == currentTab) return;
    // Runs before currentTab changes, so an override still sees the old tab through getCurrentTab.
    onRefill();
    currentTab = tab;
    const engine::Size visible = game::ui::visibleSize();
    // The list is made on the first fill and reused later; if creation fails, the next fill tries
    // again.
    if (!itemList) {
        itemList = ItemContainerTableViewLayer<EquipmentItemWidget>::create();
        if (!itemList) return;
        itemList->clickCallback = [this](EquipmentItemWidget* cell) { onEquipmentItemClicked(cell); };
        itemList->setAnchorPoint({0, 0});
        itemList->setPosition({0, 0});
        // With 1000 points visible and a resource menu of 60, the grid is 1000 - 60 - 46 - 150 =
        // 744 high.
        itemList->setContentSize(
            {visible.width, std::trunc(visible.height - getUIResourceMenuHeight() - kTabBarHeight - kGridBottom)});
        game::ui::hangInChain(this, itemList, kGridZOrder);
    }
    itemList->setCellHeight(kCellHeight);
    itemList->setTopBorder(static_cast<int32_t>(getUIResourceMenuHeight() + kTabBarHeight));
    std::vector<EquipmentPos> places;
    for (const int32_t place : getPlaces()) places.push_back(static_cast<EquipmentPos>(place));
    std::vector<EquipmentItemWidget::Info> records = EquipmentItemWidget::getInfos(places);
    std::erase_if(records, [this](const EquipmentItemWidget::Info& record) { return !lists(record.id); });
    itemList->updateItems(records, false);
    if (records.empty()) {
        itemList->setTip("141906", kGridTipOffset);
    } else {
        itemList->clearTip();
    }
}

bool EquipmentTabGrid::onClick(engine::Touch* touch) {
    for (const auto& [tab, widget] : tabs) {
        if (!ui_is_clicked(widget, touch)) continue;
        changeTab(tab, false);
        // Follows changeTab because the marks are drawn from currentTab. Tapping the current tab
        // refills nothing but still takes the touch.
        updateTabButtons();
        return true;
    }
    return false;
}
