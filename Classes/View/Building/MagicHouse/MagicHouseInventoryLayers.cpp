/*
 * Runs three screens: the equipment list with the time left on its formulas, the catalogue of
 * formulas, and the list of formula materials. A tap on an equipment hands its id to the formula
 * view and then shows that view. The catalogue and the material list send a request through
 * EquipmentManager and draw when the matching notification arrives, with a busy state that holds
 * back a second request. The catalogue shares its table class with the formula view, and passes -1
 * as the equipment.
 */
#include "Classes/View/Building/MagicHouse/MagicHouseInventoryLayers.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/MagicHouseNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Lord/HeroBuild.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/View/Building/MagicHouse/MagicHouseFormulaView.h"
#include "Classes/View/Building/NewIronSmith/EquipmentItemWidget.h"
#include "Classes/View/Building/NewIronSmith/IronSimithPopupLayer.h"
#include "Classes/View/Building/NewIronSmith/ItemContainerTableViewLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

// Counted when the material list gets its size and again as its bottom border.
constexpr float kInventoryBottom = 150;
constexpr int32_t kMaterialListZOrder = 400;
/// How far below the list's top an empty list's tip stands.
constexpr float kTipOffset = 200;
constexpr float kCatalogueTabBarHeight = 110;
constexpr float kCatalogueTableGap = 64;
constexpr int32_t kCatalogueZOrder = 400;
/// The catalogue lists every released formula of its tab, locked or not.
constexpr int32_t kShowAllFormulas = 2;
/// The items that formulas are made from.
constexpr int32_t kFormulaMaterialType = 12;

/// Adds a list of the screen below its tabs, taking the screen's touches before its own widgets.
template <class List>
void placeInventoryList(TouchChainMiddleLayer* screen, List* list, engine::Size size, int32_t zOrder) {
    list->setAnchorPoint({0, 0});
    list->setPosition({0, 0});
    list->setContentSize(size);
    game::ui::hangInChain(screen, list, zOrder);
}

}  // namespace

// ---- The equipment list --------------------------------------------------------------------------------------------

bool MagicHouseInventoryLayer::init() {
    initGrid();
    // Needed for update to run, which shows and renews the countdowns on the cells.
    scheduleUpdate();
    return true;
}

void MagicHouseInventoryLayer::requestInventory() {
    // The owned formula ids are fetched along with the equipment, because the formula view filters
    // by them.
    EquipmentManager::getInstance()->doGetMagicFormulaIds();
    EquipmentTabGrid::requestInventory();
}

bool MagicHouseInventoryLayer::lists(int32_t equipmentId) const {
    const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(equipmentId);
    const auto config = equipment ? EquipmentConfig::getEquipmentConfig(equipment->getEquipmentId()) : nullptr;
    // Leaves out equipment whose configuration is found with core type 1. When the equipment or
    // its configuration is missing the answer is true, so unknown ids stay in the list.
    return !(config && config->getTypeCore() == 1);
}

void MagicHouseInventoryLayer::onEquipmentItemClicked(EquipmentItemWidget* cell) {
    const EquipmentItemWidget::Info* record = cell ? cell->getInfo() : nullptr;
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!record || record->id == 0 || !scene) return;
    // The view gets its equipment before it is shown, so it doesn't appear with the previous one.
    if (auto* view = scene->getMagicHouseFormulaView()) view->setShowEquipment(record->id);
    addUIMenu(menuTitle);
    scene->showMagicHouseFormulaView();
}

void MagicHouseInventoryLayer::update(float /*seconds*/) {
    if (!itemList) return;
    for (auto* row : itemList->shownRows<ItemContainerTableViewLayer<EquipmentItemWidget>::Row>()) {
        for (EquipmentItemWidget* cell : row->items) {
            // A hidden cell counts as having no record and is skipped.
            const EquipmentItemWidget::Info* record = cell->isVisible() ? cell->getInfo() : nullptr;
            engine::Widget* layout = cell->getEquipmentLayout();
            if (!record || !layout) continue;
            const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(record->id);
            // A record whose equipment went ends this frame's pass.
            if (!equipment) return;
            // Worked out again on every pass, so the picture and the label disappear by themselves
            // once the formula expires, without a notification.
            const bool running = magic_house::formulaActive(*equipment);
            game::ui::fill(layout, {Fill::shown("Image_time", running), Fill::shown("Label_time", running)});
            if (running) {
                game::ui::fill(
                    layout, {Fill::key("Label_time", getTimestampDeviationString(equipment->getExpirydate(), true))});
            }
        }
    }
}

// ---- The formula catalogue -----------------------------------------------------------------------------------------

bool FormulaInventoryLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    game::ui::addPanelFrame(this, background, visible);
    initTabBtns();
    // The border takes in the height of the tab bar, so the bar has to be loaded first.
    initTableView(static_cast<int32_t>(getUIResourceMenuHeight() + (tabBar ? tabBar->getContentSize().height : 0)));
    observe(this, note::kUiCloseFormulaWindow, &FormulaInventoryLayer::onSetScrollviewTrue);
    observe(this, note::kUiUnlockMagicFormulaOk, &FormulaInventoryLayer::onUnlockOK);
    observe(this, note::kUiFormulaUpdated, &FormulaInventoryLayer::onFormulaUpdated);
    return true;
}

void FormulaInventoryLayer::initTabBtns() {
    // There is no equipment panel here, so the bar sits right under the resource bar: 1136 - 90 -
    // 110 gives 936.
    const float y = game::ui::visibleSize().height - getUIResourceMenuHeight() - kCatalogueTabBarHeight;
    tabPanel = magic_house::loadFormulaTabBar(this, &poolWidgets_, tabBar, y, tabConfigs);
    // The bar shows with the first formulas that come.
    if (tabPanel && tabBar) tabBar->setVisible(false);
}

void FormulaInventoryLayer::initTableView(int32_t border) {
    formulaTable = MagicHouseFormulaTableViewLayer::create(border);
    if (formulaTable) addChild(formulaTable, kCatalogueZOrder);
}

// The tab is stored before the busy check, so the latest wish wins. If tab 2 is asked for and then
// tab 3 before the reply, one request is sent and the catalogue opens on tab 3.
void FormulaInventoryLayer::updateInventory(int32_t tab) {
    requestedTab = tab;
    if (isBusy(this)) return;
    showBusy(this, note::kUiFormulaUpdated);
    EquipmentManager::getInstance()->doGetMagicFormulaIds();
}

void FormulaInventoryLayer::onFormulaUpdated(engine::Payload /*payload*/) {
    // 0 means that no particular tab was asked for, and the first one is taken. If the tab is
    // already the current one, selectIndex changes nothing.
    selectIndex(requestedTab == 0 ? 1 : requestedTab);
    if (tabBar) tabBar->setVisible(true);
}

void FormulaInventoryLayer::selectIndex(int32_t tab) {
    if (tab == currentTab) return;
    currentTab = tab;
    refreshView(false);
}

void FormulaInventoryLayer::refreshView(bool /*holdPosition*/) {
    if (!tabPanel) return;
    magic_house::refreshFormulaTabButtons(tabPanel, tabConfigs, currentTab);
    if (!formulaTable) return;
    // -1 stands for no equipment and must be set before selectIndex, which copies it into the
    // rows. The true in the call keeps the table away from the formula view's bottom panel.
    formulaTable->equipmentId = -1;
    formulaTable->selectIndex(currentTab, static_cast<int32_t>(getUIResourceMenuHeight() + kCatalogueTableGap),
                              kShowAllFormulas, true);
}

void FormulaInventoryLayer::onUnlockOK(engine::Payload /*payload*/) {
    if (!formulaTable) return;
    refreshView(false);
    // The tab stays, so its rows are drawn again here: the formula just unlocked loses its lock.
    formulaTable->refreshView(true);
}

void FormulaInventoryLayer::onSetScrollviewTrue(engine::Payload /*payload*/) {
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeMagicHouseFormulaView();
}

bool FormulaInventoryLayer::onClick(engine::Touch* touch) {
    if (const int32_t tab = magic_house::clickedFormulaTab(tabPanel, tabConfigs, touch)) {
        selectIndex(tab);
        return true;
    }
    // A tap on a row gives false even when it opened a window; true means that the touch fell
    // outside the visible part of the table.
    return formulaTable && formulaTable->onClick(touch);
}

// ---- The formula materials -----------------------------------------------------------------------------------------

bool FormulaMaterialInventoryLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    observe(this, note::kUiEquipmentDataUpdated, &FormulaMaterialInventoryLayer::onEquipmentDataUpdated);
    game::ui::addPanelFrame(this, background, visible);
    // Creates the list and fills it with the items already at hand, before any reply has come.
    updateTabButtons();
    maskLayer = game::ui::addMask(this, visible);
    return true;
}

void FormulaMaterialInventoryLayer::updateInventory() {
    // A call during a running request is dropped, since its reply will refresh the list anyway.
    if (isBusy(this)) return;
    showBusy(this, {.reply = note::kUiEquipmentDataUpdated}, maskLayer);
    EquipmentManager::getInstance()->doGetEquipmentData();
}

void FormulaMaterialInventoryLayer::onEquipmentDataUpdated(engine::Payload /*payload*/) { changeTab(0, false); }

void FormulaMaterialInventoryLayer::updateTabButtons() {
    // This screen has no tabs, so the list's top border is the resource bar alone. Set first
    // because changeTab reads it.
    tabBarHeight = 0;
    changeTab(0, false);
}

// Both parameters are ignored. The first call creates the list with its click callback; later
// calls keep it and renew the cell height, the borders and the records, so this also serves as the
// refresh after new data.
void FormulaMaterialInventoryLayer::changeTab(int32_t /*tab*/, bool /*force*/) {
    const engine::Size visible = game::ui::visibleSize();
    if (!itemList) {
        itemList = ItemContainerTableViewLayer<GemMaterailItemWidget>::create();
        if (!itemList) return;
        itemList->clickCallback = [this](GemMaterailItemWidget* cell) { onItemClicked(cell); };
        placeInventoryList(this, itemList,
                           {visible.width, visible.height - getUIResourceMenuHeight() - kInventoryBottom},
                           kMaterialListZOrder);
    }
    itemList->setCellHeight(getForgeNew25Height());
    itemList->setTopBorder(static_cast<int32_t>(getUIResourceMenuHeight()) + tabBarHeight);
    itemList->setBottomBorder(static_cast<int32_t>(kInventoryBottom));
    const std::vector<GemMaterailItemWidget::Info> records = getInfos();
    itemList->updateItems(records, false);
    if (records.empty()) {
        itemList->setTip("145110", kTipOffset);
    } else {
        // The tip belongs to the list, which is kept between calls, so it must be taken away once
        // there are records.
        itemList->clearTip();
    }
}

void FormulaMaterialInventoryLayer::onItemClicked(GemMaterailItemWidget* cell) {
    GemMaterailItemWidget::Info* record = cell ? cell->getInfo() : nullptr;
    if (!record || !itemList) return;
    // All marks are cleared before the tapped record gets its own, so one record at a time is
    // selected. In the other order the loop would wipe the new mark.
    for (GemMaterailItemWidget::Info* info : itemList->getInfos()) info->selected = false;
    record->selected = true;
    itemList->reloadAfterClick = true;
    // Copied out of the record, because the queued action runs later, when the list may have
    // replaced its records.
    const int32_t id = record->id;
    const int32_t kind = record->kind;
    if (kind < 0 || kind > GemMaterailItemWidget::kOtherItem) return;
    // The window opens on the next turn, once the list has redrawn the choice.
    queueMainSceneAction([id, kind](MainScene& scene) {
        auto* screen =
            dynamic_cast<FormulaMaterialInventoryLayer*>(scene.find(ScreenId::FormulaMaterialInventoryLayer));
        // The screen is looked up again instead of being captured, since it may have closed before
        // the queued action runs; then no window opens.
        if (!screen || !screen->itemList) return;
        // The list must not scroll under the open window. The callback below turns scrolling on
        // again, and also looks the screen up afresh because it may be gone by then.
        screen->itemList->setScrollEnabled(false);
        IronSimithPopupLayer::showCorePiece(
            id,
            [] {
                MainScene* shown = UIManager::getInstance()->getMainScene();
                auto* inventory = shown ? dynamic_cast<FormulaMaterialInventoryLayer*>(
                                              shown->find(ScreenId::FormulaMaterialInventoryLayer))
                                        : nullptr;
                if (inventory && inventory->itemList) inventory->itemList->setScrollEnabled(true);
            },
            kind);
    });
}

// Builds the records from the player's items, keeping those with a count above zero, a description
// and the formula material type. An item without a description or configuration is left out
// without notice.
std::vector<GemMaterailItemWidget::Info> FormulaMaterialInventoryLayer::getInfos() {
    std::vector<GemMaterailItemWidget::Info> records;
    const auto items = GameUser::getInstance()->getItems();
    for (const auto& [key, item] : items) {
        if (!item || item->getCount() <= 0) continue;
        auto desc = ItemDesc::getItemDesc(item->getItemId());
        const auto config = ItemConfig::getItemConfig(item->getItemId());
        if (!desc || !config || config->getType() != kFormulaMaterialType) continue;
        records.push_back({.kind = 4,
                           .order = desc->getOrderBag(),
                           .name = std::as_const(*desc).getName(),
                           .icon = desc->getIconBg(),
                           .color = 0,
                           .count = item->getCount(),
                           .id = item->getItemId()});
    }
    // Highest order first. The sort is stable, so equal orders keep the sequence of the item
    // collection: orders 3, 7, 3 become 7, then the two 3s as they came.
    std::ranges::stable_sort(records, std::greater{}, &GemMaterailItemWidget::Info::order);
    return records;
}
