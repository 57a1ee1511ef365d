/*
 * Shows one equipment with its formula, and the formulas of the chosen tab in a table with five
 * slots to a row. The view hands its equipment id and tab to the table, which builds the rows from
 * the tab's configuration and the list of owned formula ids, and the cells draw them. A tap on a
 * slot opens that formula's window with the equipment id kept in the row. After a rebuild the
 * table tells the view whether it is empty, and the view then offers the catalogue. The catalogue
 * screen uses the same table class with other arguments, so changes to the table reach both
 * screens.
 */
#include "Classes/View/Building/MagicHouse/MagicHouseFormulaView.h"

#include <algorithm>
#include <new>

#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/MagicFormulaConfig.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/MagicHouseNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/View/Building/MagicHouse/MagicFormulaInfoWnd.h"
#include "Classes/View/Building/MagicHouse/MagicHouseInventoryLayers.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

// Serves both as the table's bottom border and as the y of the bottom panel; change it with both
// in mind.
constexpr float kFormulaListBottom = 150;
/// The height that stands for the rows, each of which has its own.
constexpr float kFormulaListCellHeight = 100;
// Needed as a number because the bar's y is worked out before the bar is loaded and can be
// measured.
constexpr float kFormulaTabBarHeight = 110;
/// The view's table starts this far below the resource bar and the equipment panel.
constexpr float kFormulaTableGap = 64;
constexpr int32_t kFormulaTableZOrder = 400;
constexpr int32_t kBottomCaptionSize = 21;

// Reads the manager's list at the time of the call, so a rebuild or redraw after an unlock sees
// the new formula. The search is linear and runs once for an id being filtered and once for a slot
// being drawn.
bool ownsFormula(int32_t formulaId) {
    const auto& owned = EquipmentDataManager::getInstance()->ownedMagicFormulaIds;
    return std::ranges::find(owned, formulaId) != owned.end();
}

// The zero is part of the fixed text, so this fits indexes of one digit: 5 gives "Panel_05", but
// 10 would give "Panel_010".
std::string formulaSlotName(int32_t index) { return "Panel_0" + std::to_string(index); }

}  // namespace

// ---- A row of formulas ---------------------------------------------------------------------------------------------

bool MagicHouseFormulaTableCell::init() {
    headingPanel = game::ui::createWidget(this, "build_monster_3_1", engine::Vec2{});
    formulaPanel = game::ui::createWidget(this, "build_monster_4_1", engine::Vec2{});
    return true;
}

// Slots count from 1, while the row's formula ids count from 0; callers subtract 1 when they go
// from a slot to its id. The answer can be null, which both callers check.
engine::Widget* MagicHouseFormulaTableCell::getSlot(int32_t index) const {
    return ui_get_child_widget(formulaPanel, formulaSlotName(index));
}

void MagicHouseFormulaTableCell::setData(std::shared_ptr<NewBuildingMagicHouseTableData> data) {
    row = std::move(data);
    refreshView();
}

void MagicHouseFormulaTableCell::refreshView() {
    if (headingPanel) headingPanel->setVisible(false);
    if (formulaPanel) formulaPanel->setVisible(true);
    for (int32_t i = 1; i <= kSlots; ++i) {
        engine::Widget* slot = getSlot(i);
        if (!slot) continue;
        // A short row hides its remaining slots: with two formulas, slots 3 to 5 are hidden. A
        // cell without a row hides all five.
        if (!row || static_cast<int32_t>(row->formulaIds.size()) < i) {
            slot->setVisible(false);
            continue;
        }
        const int32_t formulaId = row->formulaIds[static_cast<size_t>(i - 1)];
        const auto formula = MagicFormulaConfig::getMagicFormulaConfig(formulaId);
        // A formula without its row leaves the slot as it stands.
        if (!formula) continue;
        // The tag carries the formula id to onClick, which reads it from there and not from the
        // row.
        slot->setTag(formulaId);
        slot->setVisible(true);
        ImageDownloaderNode::downloadImage(slot, "Image_icon", formula->getIcon(), "icon_magic_0000");
        game::ui::fill(slot, {Fill::shown("Image_lock", !ownsFormula(formulaId)),
                              Fill::key("Label_name", formula->getName()), Fill::hidden("Panel_39")});
    }
}

// Opens the window for the first slot hit and stops there. The answer is false with or without a
// hit, so a caller can't learn from it whether a slot was tapped. The loop ends at the row's own
// length, which keeps hidden slots out of the test.
bool MagicHouseFormulaTableCell::onClick(engine::Touch* touch) {
    if (!row) return false;
    for (int32_t i = 1; i <= static_cast<int32_t>(row->formulaIds.size()) && i <= kSlots; ++i) {
        engine::Widget* slot = getSlot(i);
        if (slot && ui_is_clicked(slot, touch)) {
            MagicFormulaInfoWnd::showWindow(slot->getTag(), row->equipmentId);
            break;
        }
    }
    return false;
}

// ---- The table -----------------------------------------------------------------------------------------------------

MagicHouseFormulaTableViewLayer* MagicHouseFormulaTableViewLayer::create(int32_t topBorder) {
    return createNoThrow<MagicHouseFormulaTableViewLayer>(topBorder);
}

bool MagicHouseFormulaTableViewLayer::init(int32_t border) {
    fitVisibleScreen(kFormulaListCellHeight, static_cast<float>(border), kFormulaListBottom);
    actualHeight = height;
    setContentSize({width, height - topBorder - bottomBorder});
    // Loaded once here; refreshView checks the chosen tab against the size of this list.
    MagicFormulaConfig::getTableConfigs(tabConfigs);
    observe(this, note::kSetScrollviewTrue, [](engine::Payload) {});
    // These three notifications rebuild the rows but keep the scroll position, since they can come
    // while the player is reading the list. Before a tab is chosen currentTab is 0 and refreshView
    // returns without doing anything.
    observe(this, note::kUiImageResourcePushed, [this](engine::Payload) { refreshView(true); });
    observe(this, note::kUiItemListUpdated, [this](engine::Payload) { refreshView(true); });
    observe(this, note::kUiPushItemList, [this](engine::Payload) { refreshView(true); });
    initTableView();
    return true;
}

// Choosing the current tab again returns before any argument is stored, so a new border or filter
// doesn't arrive that way. A caller that needs the same tab rebuilt, as after an unlock or a
// change of equipment, calls refreshView itself. For a new tab the fields are set first because
// refreshView reads them.
void MagicHouseFormulaTableViewLayer::selectIndex(int32_t tab, int32_t border, int32_t showAll, bool ownerControls) {
    if (tab == currentTab) return;
    ownerControlsBottom = ownerControls;
    showAllFormulas = showAll;
    setTopBorder(border);
    currentTab = tab;
    refreshView(false);
}

// Cuts the ids of each second-level tab into rows of five, starting afresh for the next one. Seven
// formulas in the first and two in the second give rows of 5, 2 and 2. A second-level tab with no
// ids left adds no row, so an empty result means that nothing in the whole tab can be shown.
std::vector<std::shared_ptr<NewBuildingMagicHouseTableData>> MagicHouseFormulaTableViewLayer::buildRows(
    const MagicFormulaTab1Config& tab, int32_t showAll, int32_t equipment) {
    std::vector<std::shared_ptr<NewBuildingMagicHouseTableData>> built;
    std::vector<std::shared_ptr<MagicFormulaTab2Config>> pages;
    tab.getAllTable2(pages);
    for (const auto& page : pages) {
        if (!page) continue;
        std::vector<int32_t> ids;
        page->getAllMagicFormulaId(ids);
        // Filtered before the ids are cut into rows, so locked formulas leave no gaps. A value of
        // showAll other than 0 skips the filter.
        if (showAll == 0) std::erase_if(ids, [](int32_t id) { return !ownsFormula(id); });
        for (size_t i = 0; i < ids.size(); ++i) {
            // The index restarts at 0 for each second-level tab, so its first id opens a row and
            // built.back() below is there to take it.
            if (i % kFormulasPerRow == 0) {
                auto row = std::make_shared<NewBuildingMagicHouseTableData>();
                row->kind = NewBuildingMagicHouseTableData::kFormulas;
                row->equipmentId = equipment;
                built.push_back(std::move(row));
            }
            built.back()->formulaIds.push_back(ids[i]);
        }
    }
    return built;
}

void MagicHouseFormulaTableViewLayer::refreshView(bool holdPosition) {
    // Tabs count from 1, and 0 stands for none chosen yet. With three tabs, 1 to 3 pass and are
    // read at indexes 0 to 2.
    if (currentTab < 1 || currentTab > static_cast<int32_t>(tabConfigs.size())) return;
    const auto& tab = tabConfigs[static_cast<size_t>(currentTab - 1)];
    if (!tab) return;
    tab2Configs.clear();
    tab->getAllTable2(tab2Configs);
    rows = buildRows(*tab, showAllFormulas, equipmentId);
    if (holdPosition) {
        resetTableViewAndHoldPosition();
    } else {
        resetTableView();
    }
    // The catalogue sets this flag, which keeps its rebuilds from switching the bottom panel of
    // the formula view. Otherwise the view is looked up by its screen id, and nothing happens when
    // the scene doesn't have it.
    if (ownerControlsBottom) return;
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
        if (auto* view = dynamic_cast<MagicHouseFormulaView*>(scene->find(ScreenId::MagicHouseFormulaView))) {
            view->setBottomShow(rows.empty());
        }
    }
}

int32_t MagicHouseFormulaTableViewLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<int32_t>(rows.size());
}

// The height follows the kind of the row, which is 180 for the rows that buildRows makes. An index
// outside the rows gets no height.
engine::Size MagicHouseFormulaTableViewLayer::tableCellSizeForIndex(engine::TableView* /*table*/, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(rows.size())) return {width, 0};
    switch (rows[static_cast<size_t>(index)]->kind) {
        case NewBuildingMagicHouseTableData::kHeading: return {width, kHeadingHeight};
        case NewBuildingMagicHouseTableData::kFormulas: return {width, kFormulaRowHeight};
        default: return {width, 0};
    }
}

engine::Widget* MagicHouseFormulaTableViewLayer::createItem(int32_t) { return MagicHouseFormulaTableCell::create(); }

engine::TableViewCell* MagicHouseFormulaTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(rows.size())) return nullptr;
    engine::TableViewCell* cell = nullptr;
    // The row widget is the result, and the table's own cell comes back through the last argument.
    // The cell is returned even when there is no row widget to fill.
    if (auto* row = prepareRow<MagicHouseFormulaTableCell>(table, index, rows, &cell)) {
        row->setData(rows[static_cast<size_t>(index)]);
    }
    return cell;
}

bool MagicHouseFormulaTableViewLayer::onClick(engine::Touch* touch) {
    if (!tableView || !tableView->getParent()) return false;
    // A tap beside the rows that show is taken, and does nothing.
    const engine::Rect shown({0, 0}, tableView->getViewSize());
    // The touch is converted to the table's own coordinates, because the rectangle starts at 0, 0
    // with the size of the visible part.
    if (!shown.contains(tableView->convertToNodeSpace(touch->getLocation()))) return true;
    clickShownRows<MagicHouseFormulaTableCell>(touch);
    // False lets MagicHouseFormulaView::onClick go on to its bottom panel after the rows have had
    // the touch.
    return false;
}

// ---- The view ------------------------------------------------------------------------------------------------------

bool MagicHouseFormulaView::init() {
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    game::ui::addPanelFrame(this, background, visible);
    // The order matters: the tab bar is placed by the height of the top panel, and the table's
    // border adds up the heights of both. A panel that failed to load counts as 0. The border
    // given here lasts until a tab is chosen, when refreshView passes its own.
    initTop();
    initTabBtns();
    const float topHeight = topPanel ? topPanel->getContentSize().height : 0;
    const float barHeight = tabBar ? tabBar->getContentSize().height : 0;
    initTableView(static_cast<int32_t>(getUIResourceMenuHeight() + topHeight + barHeight));
    observe(this, note::kUiCloseFormulaWindow, &MagicHouseFormulaView::onSetScrollviewTrue);
    observe(this, note::kUiUnlockMagicFormulaOk, &MagicHouseFormulaView::onUnlockOK);
    return true;
}

void MagicHouseFormulaView::initTop() {
    const engine::Size visible = game::ui::visibleSize();
    if (!topPanel) {
        addPoolWidget(this, &poolWidgets_, topPanel, "new/forge_new_52_1");
        if (topPanel) {
            // The panel's top edge touches the resource bar: with a screen height of 1136, a bar
            // of 90 and a panel of 200, y is 846.
            topPanel->setPosition({0, visible.height - getUIResourceMenuHeight() - topPanel->getContentSize().height});
            game::ui::setImage(topPanel, "Image_bg", "combine_table_bg02");
        }
    }
    if (!bottomPanel) {
        addPoolWidget(this, &poolWidgets_, bottomPanel, "new/build_show_3_1", {0, kFormulaListBottom});
        bottomButton = ui_get_child_widget(bottomPanel, "Button_1");
        if (auto* button = dynamic_cast<engine::Button*>(bottomButton)) {
            button->setTitleFontSize(kBottomCaptionSize);
            game::ui::fill(bottomPanel, {Fill::key("Button_1", "B100377")});
        }
        // The panel's picture belongs to the soldier buildings that share it.
        game::ui::fill(bottomPanel, {Fill::hidden("Image_barracks")});
        // Stays hidden until the table reports an empty tab through setBottomShow.
        if (bottomPanel) bottomPanel->setVisible(false);
    }
}

void MagicHouseFormulaView::initTabBtns() {
    const float topHeight = topPanel ? topPanel->getContentSize().height : 0;
    // Puts the bar right under the top panel: 1136 - 90 - 200 - 110 gives 736 for its lower edge.
    const float y = game::ui::visibleSize().height - getUIResourceMenuHeight() - topHeight - kFormulaTabBarHeight;
    tabPanel = magic_house::loadFormulaTabBar(this, &poolWidgets_, tabBar, y, tabConfigs);
}

void MagicHouseFormulaView::initTableView(int32_t border) {
    formulaTable = MagicHouseFormulaTableViewLayer::create(border);
    if (formulaTable) addChild(formulaTable, kFormulaTableZOrder);
}

// Fills the top panel for the equipment and goes to the first tab. The id is stored before the
// lookup; when the equipment or its configuration isn't found, the panel and the table stay as
// they were.
void MagicHouseFormulaView::setShowEquipment(int32_t id) {
    equipmentId = id;
    const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(id);
    const auto config = equipment ? EquipmentConfig::getEquipmentConfig(equipment->getEquipmentId()) : nullptr;
    if (!config) return;
    const int32_t quality = equipment->getEquipmentQuality();
    game::ui::fill(topPanel,
                   {Fill::text("Label_top1", tr(HeroController::getInstance()->getEquipmentQualityName(quality)) + " " +
                                                 tr(config->getName())),
                    Fill::image("Image_3", ResourceController::getQualityBackground(quality))});
    ImageDownloaderNode::downloadImage(topPanel, "Image_4", config->getIcon(), "icon_equipment_0000");
    if (magic_house::formulaActive(*equipment)) {
        if (const auto formula = MagicFormulaConfig::getMagicFormulaConfig(equipment->getMagicFormulaId())) {
            game::ui::fill(topPanel,
                           {Fill::text("Label_10", tr("145111", tr(formula->getName()))), Fill::shown("Image_11")});
        }
    } else {
        // The panel is reused from one equipment to the next, so the formula's label and picture
        // must be hidden again for one without a running formula.
        game::ui::fill(topPanel, {Fill::hidden("Image_11"), Fill::hidden("Label_10")});
    }
    // selectIndex(1) would return at once when tab 1 is already chosen, so the table is refreshed
    // directly. The table's own tab is compared too, because it can lag behind when the view had
    // no tab panel to refresh.
    if (currentTab == 1 && formulaTable && formulaTable->getCurrentTab() == currentTab) {
        // The first tab stays chosen: its rows are built again for the new equipment, whose id a tap sends.
        formulaTable->equipmentId = equipmentId;
        formulaTable->refreshView(false);
        return;
    }
    selectIndex(1);
}

void MagicHouseFormulaView::selectIndex(int32_t tab) {
    if (tab == currentTab) return;
    currentTab = tab;
    refreshView(false);
}

// Redraws the tab buttons and passes the equipment, tab and border to the table. When the tab
// hasn't changed the table keeps its rows, and callers that need new ones must also call the
// table's refreshView.
void MagicHouseFormulaView::refreshView(bool /*holdPosition*/) {
    if (!tabPanel) return;
    magic_house::refreshFormulaTabButtons(tabPanel, tabConfigs, currentTab);
    if (!formulaTable) return;
    // Set before selectIndex, because the rows built there copy the id.
    formulaTable->equipmentId = equipmentId;
    const float topHeight = topPanel ? topPanel->getContentSize().height : 0;
    // The 0 limits the rows to unlocked formulas, and the false lets the table show or hide the
    // bottom panel.
    formulaTable->selectIndex(currentTab,
                              static_cast<int32_t>(getUIResourceMenuHeight() + kFormulaTableGap + topHeight), 0, false);
}

void MagicHouseFormulaView::setBottomShow(bool shown) {
    if (bottomPanel) bottomPanel->setVisible(shown);
}

bool MagicHouseFormulaView::onClick(engine::Touch* touch) {
    // Tabs count from 1, so 0 means no button was hit and the touch goes on to the table.
    if (const int32_t tab = magic_house::clickedFormulaTab(tabPanel, tabConfigs, touch)) {
        selectIndex(tab);
        return true;
    }
    if (formulaTable && formulaTable->onClick(touch)) return true;
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!bottomPanel || !bottomPanel->isVisible() || !scene) return false;
    // The catalogue gets the current tab before it is shown, so that it opens on the tab that the
    // player found empty.
    if (auto* catalogue = scene->getFormulaInventoryLayer()) catalogue->updateInventory(currentTab);
    scene->showFormulaInventoryLayer();
    addUIMenu("N92072");
    return true;
}

void MagicHouseFormulaView::onSetScrollviewTrue(engine::Payload /*payload*/) {
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeMagicHouseFormulaView();
}

void MagicHouseFormulaView::onUnlockOK(engine::Payload /*payload*/) {
    if (!formulaTable) return;
    refreshView(false);
    // The tab stays, so its rows are built again here: the formula just unlocked joins them.
    formulaTable->refreshView(true);
}
