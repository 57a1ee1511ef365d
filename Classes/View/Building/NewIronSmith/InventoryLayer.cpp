/*
 * Shows the equipment the player holds, either as the whole bag with its locked rows or as one
 * type's items. updateInventory() requests the data, and its notification leads to changeTab(),
 * which creates each of the two lists on first use, refills the one wanted and disables the other.
 * Bag rows point into the equipments vector, so the two are rebuilt together. Taps travel from the
 * lists through callbacks to the screen. Every update, updateTimers() refreshes the expiry texts,
 * partly from expiryCountdownCells, a list shared through EquipmentDataManager that is emptied on
 * each tab change and when the screen is destroyed.
 */
#include "Classes/View/Building/NewIronSmith/InventoryLayer.h"

#include <algorithm>
#include <array>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/View/Building/NewIronSmith/EquipmentLayer.h"
#include "Classes/View/Building/NewIronSmith/IronSimithPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/TableView.h"

namespace {

using game::ui::Fill;

constexpr char kInventoryTitle[] = "141902";
constexpr char kLockedRowText[] = "141904";
constexpr char kEmptyTypeTip[] = "141906";
constexpr float kEmptyTypeTipOffset = 200;
// Each order serves as both the z-order and the touch priority of its list.
constexpr int32_t kBagListOrder = 400;
constexpr int32_t kTypeListOrder = 401;
constexpr float kInventoryRowHeight = 160;

/// Each tab's widget and the places whose equipment it lists.
struct InventoryTabRow {
    InventoryLayer::InventoryTab tab;
    const char* widget;
    std::vector<EquipmentPos> places;
};
// Each of the seven places is in the all tab and in exactly one type tab; kType4 gathers three of
// them. A new place has to be added to both, and to the separate list in updateEquipments(). The
// table is built on the first call and lives on, so the returned reference stays valid.
const std::array<InventoryTabRow, 6>& inventoryTabs() {
    static const std::array<InventoryTabRow, 6> tabs{{
        {InventoryLayer::kAllTab,
         "Panel_1",
         {kEquipmentPos1, kEquipmentPos2, kEquipmentPos3, kEquipmentPos4, kEquipmentPos5, kEquipmentPos6,
          kEquipmentPos7}},
        {InventoryLayer::kType0, "Panel_2", {kEquipmentPos5}},
        {InventoryLayer::kType1, "Panel_3", {kEquipmentPos1}},
        {InventoryLayer::kType2, "Panel_4", {kEquipmentPos3}},
        {InventoryLayer::kType3, "Panel_5", {kEquipmentPos6}},
        {InventoryLayer::kType4, "Panel_6", {kEquipmentPos2, kEquipmentPos4, kEquipmentPos7}},
    }};
    return tabs;
}

MainScene* inventoryScene() { return UIManager::getInstance()->getMainScene(); }

}  // namespace

// A row of the bag.

const InventoryItemWidget::ItemInfo InventoryItemWidget::LOCKED_ITEM_INFO{kLocked, {}};

InventoryItemWidget::~InventoryItemWidget() = default;

// Gives the table the height of each row, as the two kinds differ; an unknown type takes no room.
float InventoryItemWidget::getHeight(const ItemInfo& row) {
    switch (row.type) {
        case kCells: return kCellsHeight;
        case kLocked: return kLockedHeight;
        default: return 0;
    }
}

bool InventoryItemWidget::init() {
    if (!engine::Widget::init()) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    return true;
}

void InventoryItemWidget::onExit() {
    // The locked panel comes from a cache and is handed back before the row leaves the scene.
    recycleLockedItem();
    UIWidget::onExit();
}

void InventoryItemWidget::recycleLockedItem() { recycleWidget(&lockedPanel); }

// A row widget can be given a row of the other kind, so each branch first drops what the other one
// built. Cells that are already there are kept and only refilled.
void InventoryItemWidget::updateItem(const ItemInfo& row) {
    if (row.type == kCells) {
        recycleLockedItem();
        if (!cells) {
            cells = ItemsContainerWidget<EquipmentItemWidget>::create();
            if (!cells) return;
            cells->setLocalZOrder(500);
            // Goes through onItemClicked(), which reads itemClickCallback at the time of the tap.
            // The table can therefore set that callback after this call.
            cells->clickCallback = [this](EquipmentItemWidget* cell) { onItemClicked(cell); };
            addChild(cells);
        }
        cells->updateItems(row.infos);
    } else if (row.type == kLocked) {
        if (cells) {
            cells->removeFromParent();
            cells = nullptr;
        }
        if (!lockedPanel) addCacheWidget(this, lockedPanel, kLockedLayout, {0, 0});
        if (lockedPanel) game::ui::fill(lockedPanel, {Fill::key("Label_4", kLockedRowText)});
    }
}

bool InventoryItemWidget::onClick(engine::Touch* touch) {
    // The cells get the tap first; the locked panel is tried only if none of them takes it.
    if (cells && cells->onClick(touch)) return true;
    if (lockedPanel && ui_is_clicked(lockedPanel, touch)) {
        unlockCallback();
        return true;
    }
    return false;
}

void InventoryItemWidget::onItemClicked(EquipmentItemWidget* cell) { itemClickCallback(cell); }

// The bag.

bool InventoryItemTableViewLayer::init() {
    if (!engine::Layer::init()) return false;
    actualHeight = height;
    topBorder = getUIResourceMenuHeight() + kTabBarHeight;
    bottomBorder = kListBottomBorder;
    cellWidth = width;
    // Only a nominal value: the height of each row comes from tableCellSizeForIndex().
    cellHeight = 1;
    initTableView();
    return true;
}

void InventoryItemTableViewLayer::updateEquipments() {
    // The rows hold pointers into this vector, so replacing it makes the old rows stale; they are
    // cleared and rebuilt straight after.
    equipments = EquipmentItemWidget::getInfos({kEquipmentPos1, kEquipmentPos2, kEquipmentPos3, kEquipmentPos4,
                                                kEquipmentPos5, kEquipmentPos6, kEquipmentPos7});
    rows.clear();
    // A negative limit is raised to 0 first, since as a size_t it would become a huge number of
    // rows.
    const auto limit = static_cast<size_t>(std::max(0, GameUser::getInstance()->getEquipmentBagLimit()));
    // The number of rows is rounded up: with 4 cells to a row and a limit of 10, rows start at 0,
    // 4 and 8.
    for (size_t first = 0; first < limit; first += kCellsPerRow) {
        InventoryItemWidget::ItemInfo row{InventoryItemWidget::kCells, {}};
        // Slots past the last item point to the shared EMPTY_INFO, so every row has its full
        // number of cells.
        for (size_t index = first; index < first + kCellsPerRow; ++index)
            row.infos.push_back(index < equipments.size() ? &equipments[index] : &EquipmentItemWidget::EMPTY_INFO);
        rows.push_back(std::move(row));
    }
    // The locked rows follow the open ones whatever the limit, even when it is 0.
    for (int32_t locked = 0; locked < kLockedRows; ++locked) rows.push_back(InventoryItemWidget::LOCKED_ITEM_INFO);
    resetTableViewAndHoldPosition();
}

engine::Size InventoryItemTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    // An index outside the rows gets a height of 0 instead of reading past the end.
    if (!VERIFY(index >= 0 && static_cast<size_t>(index) < rows.size())) return {width, 0};
    return {width, InventoryItemWidget::getHeight(rows[static_cast<size_t>(index)])};
}

int32_t InventoryItemTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(rows.size());
}

engine::Widget* InventoryItemTableViewLayer::createItem(int32_t) { return InventoryItemWidget::create(); }

engine::TableViewCell* InventoryItemTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::Widget* content = nullptr;
    engine::TableViewCell* cell = prepareCell(table, index, &content);
    updateItem(dynamic_cast<InventoryItemWidget*>(content), index);
    return cell;
}

void InventoryItemTableViewLayer::updateItem(InventoryItemWidget* row, int32_t index) {
    // The null test also covers tableCellAtIndex(), whose cast gives null when the content is not
    // a bag row.
    if (!row || index < 0 || static_cast<size_t>(index) >= rows.size()) return;
    row->updateItem(rows[static_cast<size_t>(index)]);
    // Set again on every draw, so that new and reused rows alike report to the table's current
    // callbacks.
    row->itemClickCallback = itemClickCallback;
    row->unlockCallback = unlockCallback;
}

bool InventoryItemTableViewLayer::onClick(engine::Touch* touch) {
    // Asks the row widgets in turn and stops at the first that takes the tap.
    for (const auto& entry : itemWidgets) {
        auto* row = dynamic_cast<InventoryItemWidget*>(entry.second);
        if (row && row->onClick(touch)) return true;
    }
    return false;
}

void InventoryItemTableViewLayer::setScrollEnabled(bool enabled) {
    if (tableView) tableView->setTouchEnabled(enabled);
}

// The screen.

InventoryLayer::~InventoryLayer() { EquipmentDataManager::getInstance()->expiryCountdownCells.clear(); }

// Builds the frame, the tabs and the mask but no list; the lists wait for the first equipment
// data.
bool InventoryLayer::init() {
    setContentSize(visibleSize_);
    observe(this, note::kUiEquipmentDataUpdated, &InventoryLayer::onEquipmentDataUpdated);
    observe(this, note::kUiEquipmentDecomposedOk, &InventoryLayer::onEquipmentDecomposed);
    addUIMenu(kInventoryTitle);
    game::ui::addPanelFrame(this, background, visibleSize_);
    addWidget(this, tabBar, kTabBarLayout,
              {0, visibleSize_.height - getUIResourceMenuHeight() - InventoryItemTableViewLayer::kTabBarHeight});
    if (tabBar) {
        for (const InventoryTabRow& row : inventoryTabs()) {
            // A tab whose widget is missing from the layout gets no entry, so it cannot be tapped
            // or highlighted.
            if (engine::Widget* widget = ui_get_child_widget(tabBar, row.widget)) tabButtons[row.tab] = widget;
        }
    }
    updateTabButtons();
    mask = game::ui::addMask(this, visibleSize_);
    scheduleUpdate();
    return true;
}

float InventoryLayer::listHeight() const {
    // What is left between the tab bar and the bottom border: a screen of 1000 with a menu of 100,
    // tabs of 80 and a border of 50 leaves 770.
    return visibleSize_.height - getUIResourceMenuHeight() - InventoryItemTableViewLayer::kTabBarHeight -
           InventoryItemTableViewLayer::kListBottomBorder;
}

void InventoryLayer::updateInventory() {
    // A request already under way is not sent twice; its reply refreshes the list anyway.
    if (isBusy(this)) return;
    showBusy(this, {.reply = note::kUiEquipmentDataUpdated}, mask);
    EquipmentManager::getInstance()->doGetEquipmentData();
}

void InventoryLayer::onEquipmentDataUpdated(engine::Payload) {
    // The first data always opens the all tab. Later updates refill whichever tab is current, so
    // the player is not moved away from it.
    if (firstUpdate) {
        firstUpdate = false;
        changeTab(kAllTab, true);
        return;
    }
    // Forced, because the tab is unchanged and only its contents are new.
    changeTab(currentTab, true);
}

bool InventoryLayer::onClick(engine::Touch* touch) {
    for (const auto& [tab, widget] : tabButtons) {
        if (!ui_is_clicked(widget, touch)) continue;
        changeTab(tab, false);
        // Comes after changeTab(), as the highlight is drawn from currentTab.
        updateTabButtons();
        return true;
    }
    return false;
}

void InventoryLayer::updateTabButtons() {
    for (const auto& [tab, widget] : tabButtons) game::ui::fill(widget, {Fill::shown("Image_bt", tab == currentTab)});
}

std::vector<EquipmentPos> InventoryLayer::getPlaces() const {
    for (const InventoryTabRow& row : inventoryTabs()) {
        if (row.tab == currentTab) return row.places;
    }
    return {};
}

// Scrolling, visibility and the touch chain are switched together, so that the list of the other
// tab is neither seen nor takes taps. A list that has not been created yet is ignored.
void InventoryLayer::enableLayer(InventoryItemTableViewLayer* list, bool enabled) {
    if (!list) return;
    list->setScrollEnabled(enabled);
    list->setVisible(enabled);
    list->setTouchChainEnabled(enabled);
}

void InventoryLayer::enableLayer(TypeList* list, bool enabled) {
    if (!list) return;
    list->setScrollEnabled(enabled);
    list->setVisible(enabled);
    list->setTouchChainEnabled(enabled);
}

void InventoryLayer::changeTab(InventoryTab tab, bool force) {
    if (!force && tab == currentTab) return;
    // Emptied before either list is refilled, so that no countdown of the previous contents
    // carries over into updateTimers().
    EquipmentDataManager::getInstance()->expiryCountdownCells.clear();
    // Set before getPlaces() is called below, which picks the places by currentTab.
    currentTab = tab;
    const engine::Size size{visibleSize_.width, listHeight()};
    const auto onItem = [this](EquipmentItemWidget* cell) { onEquipmentItemClicked(cell); };
    if (tab == kAllTab) {
        enableLayer(typeList, false);
        // Created once and then only hidden or shown; its callbacks, size and place in the touch
        // chain are set up this one time.
        if (!bagList) {
            bagList = InventoryItemTableViewLayer::create();
            if (!bagList) return;
            bagList->itemClickCallback = onItem;
            bagList->unlockCallback = [this] { onUnlockSlotsClicked(); };
            bagList->setAnchorPoint(engine::anchors::kBottomLeft);
            bagList->setPosition({0, 0});
            bagList->setContentSize(size);
            bagList->setLocalZOrder(kBagListOrder);
            bagList->setTouchChainPriority(kBagListOrder);
            addChild(bagList);
            addTouchChainNode(bagList);
        }
        // The bag is filled before it is shown again, so it does not appear with its old rows.
        bagList->updateEquipments();
        enableLayer(bagList, true);
        return;
    }
    enableLayer(bagList, false);
    if (!typeList) {
        typeList = TypeList::create();
        if (!typeList) return;
        typeList->clickCallback = onItem;
        typeList->setAnchorPoint(engine::anchors::kBottomLeft);
        typeList->setPosition({0, 0});
        typeList->setContentSize(size);
        typeList->setLocalZOrder(kTypeListOrder);
        typeList->setTouchChainPriority(kTypeListOrder);
        addChild(typeList);
        addTouchChainNode(typeList);
    }
    typeList->setCellHeight(kInventoryRowHeight);
    typeList->setTopBorder(
        static_cast<int32_t>(getUIResourceMenuHeight() + InventoryItemTableViewLayer::kTabBarHeight));
    // Only the records of this tab's places are fetched; an empty result shows the tip instead of
    // cells.
    const std::vector<EquipmentItemWidget::Info> records = EquipmentItemWidget::getInfos(getPlaces());
    typeList->updateItems(records, false);
    if (records.empty()) {
        typeList->setTip(kEmptyTypeTip, kEmptyTypeTipOffset);
    } else {
        typeList->clearTip();
    }
    enableLayer(typeList, true);
}

void InventoryLayer::onEquipmentItemClicked(EquipmentItemWidget* cell) {
    // A record with id 0 stands for no equipment, so tapping such a cell opens nothing.
    if (!cell || !cell->getInfo() || cell->getInfo()->id == 0) return;
    MainScene* scene = inventoryScene();
    if (!scene) return;
    // The detail screen gets its equipment before it is shown.
    if (EquipmentLayer* detail = scene->getEquipmentLayer()) detail->updateEquipment(cell->getInfo()->id);
    scene->showEquipmentLayer();
}

void InventoryLayer::onUnlockSlotsClicked() {
    ItemController::getInstance()->showBuyItemConfigWnd(kBagSlotsItem, nullptr, 1, "");
}

void InventoryLayer::onEquipmentDecomposed(engine::Payload payload) {
    const ValueMap& reply = paramsOf(payload);
    const auto found = reply.find("decompose_reward");
    // A reply without a reward map is ignored and opens no popup.
    if (found == reply.end() || !found->second.isMap()) return;
    decomposeReward = RewardContent::getRewardContent(found->second.asValueMap());
    if (decomposeReward) IronSimithPopupLayer::showDecomposedMaterial(decomposeReward->getRewardInfos());
}

void InventoryLayer::update(float) { updateTimers(); }

void InventoryLayer::updateTimers() {
    // One reading of the server's time serves both passes, so all timers in an update are judged
    // by the same moment.
    const int64_t now = server_timestamp();
    auto& timed = EquipmentDataManager::getInstance()->expiryCountdownCells;
    // A countdown whose equipment has gone, or whose time is up, is dropped; the others go on.
    std::erase_if(timed, [&](engine::Node* node) {
        auto* layout = dynamic_cast<engine::Widget*>(node);
        // The layout's data index carries the id of the equipment that the countdown belongs to.
        const auto equipment =
            layout ? EquipmentDataManager::getInstance()->getEquipmentData(static_cast<int32_t>(layout->getDataIndex()))
                   : nullptr;
        if (!equipment) return true;
        // Time is up at the expiry itself: with an expiry of 100, the text still shows at 99,
        // while at 100 it is hidden and the entry dropped.
        if (now < equipment->getExpirydate()) {
            game::ui::fill(
                layout, {Fill::text("Label_time", tr(getTimestampDeviationString(equipment->getExpirydate(), true)))});
            return false;
        }
        game::ui::fill(layout, {Fill::hidden("Label_time"), Fill::hidden("Image_time")});
        return true;
    });

    // The second pass collects the visible cells of both kinds of list as the same row type, so
    // that one loop can serve them.
    std::vector<ItemsContainerWidget<EquipmentItemWidget>*> rows;
    if (typeList && typeList->isVisible()) rows = typeList->shownRows<ItemsContainerWidget<EquipmentItemWidget>>();
    if (bagList && bagList->isVisible()) {
        for (InventoryItemWidget* row : bagList->shownRows<InventoryItemWidget>()) {
            // Locked rows have no cells and are left out.
            if (row->getCells()) rows.push_back(row->getCells());
        }
    }
    for (auto* row : rows) {
        for (EquipmentItemWidget* cell : row->items) {
            const EquipmentItemWidget::Info* record = cell->getInfo();
            engine::Widget* layout = cell->getEquipmentLayout();
            if (!cell->isVisible() || !record || !layout) continue;
            const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(record->id);
            if (!equipment) return;
            const auto config = EquipmentConfig::getEquipmentConfig(equipment->getEquipmentId());
            // A core piece's timer is the countdown's above.
            if (!config || config->getTypeCore() != 0) continue;
            // Both conditions are needed: an item with time left but a formula id below 1 shows no
            // timer.
            const bool timed = now < equipment->getExpirydate() && equipment->getMagicFormulaId() >= 1;
            if (timed) {
                game::ui::fill(layout, {Fill::text("Label_time",
                                                   tr(getTimestampDeviationString(equipment->getExpirydate(), true))),
                                        Fill::shown("Image_time")});
            } else {
                // Cells are reused, so the timer of an item shown here earlier has to be hidden
                // explicitly.
                game::ui::fill(layout, {Fill::hidden("Label_time"), Fill::hidden("Image_time")});
            }
        }
    }
}

namespace {

void registerInventoryScreens(ScreenRegistry& screens) { screens.add<InventoryLayer>(ScreenId::InventoryLayer); }
// Registers the screen during static initialisation; the value itself is not read here.
[[maybe_unused]] const bool kInventoryScreensRegistered = ScreenRegistry::family(&registerInventoryScreens);

}  // namespace
