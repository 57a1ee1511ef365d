/*
 * Lists the player's stock of gems, materials, cores and pieces, one tab at a time, and draws its
 * cells. The feature switches read in init() decide which tabs and filter panels exist.
 * updateInventory() asks for equipment data, and the notification that answers it rebuilds the
 * current tab. Taps set currentTab or a filter and then run updateTabButtons(), which works out
 * filterBarHeight and ends in a forced changeTab(); that creates the list once and refills it from
 * getInfos(). Selection is kept in the records, to which the cells only point.
 */
#include "Classes/View/Building/NewIronSmith/GemMaterialInventoryLayer.h"

#include <algorithm>

#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/View/Building/NewIronSmith/ForgeFilters.h"
#include "Classes/View/Building/NewIronSmith/ForgeStock.h"
#include "Classes/View/Building/NewIronSmith/GemHandbookLayer.h"
#include "Classes/View/Building/NewIronSmith/IronSimithPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UICamera.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"

namespace {

constexpr char kInventoryCoreTabs[] = "new/forge_core_17_1";
constexpr char kInventoryTabs[] = "new/forge_new_26_1";
constexpr char kInventoryFilters[] = "new/forge_core_16_1";
constexpr char kInventoryGemBar[] = "new/gem_new_1_1";
constexpr float kInventoryGemBarY = 150;
// Kept free under the list on every tab; with the gem bar showing, kInventoryGemBarRoom is added,
// so the bottom border is 150 + 100 = 250 instead of 150.
constexpr float kGemInventoryBottom = 150;
/// The gem bar's room under the gem list.
constexpr float kInventoryGemBarRoom = 100;
constexpr float kInventoryTipOffset = 200;
constexpr int32_t kInventoryMsPerSecond = 1000;

void registerGemInventoryScreens(ScreenRegistry& screens) {
    screens.add<GemMaterialInventoryLayer>(ScreenId::GemMaterialInventoryLayer,
                                           &GemMaterialInventoryLayer::updateInventory);
}
// Its initialiser registers the screen when the program loads. Nothing here reads the value, hence
// maybe_unused.
[[maybe_unused]] const bool kGemInventoryRegistered = ScreenRegistry::family(&registerGemInventoryScreens);

bool gemListOpen() { return FunctionDesc::getFunctionDesc("gem_list") != nullptr; }

/// The tip of an empty tab.
const char* emptyTip(GemMaterialInventoryLayer::InventoryTab tab) {
    // There is no default case, so a compiler can warn when a tab is added without a tip; the
    // return below serves values outside the enum.
    switch (tab) {
        case GemMaterialInventoryLayer::Gem: return "141907";
        case GemMaterialInventoryLayer::Material: return "141908";
        case GemMaterialInventoryLayer::Core: return "144010";
        case GemMaterialInventoryLayer::Piece: return "144011";
    }
    return "";
}

}  // namespace

// The cell

bool GemMaterailItemWidget::init() {
    if (!engine::Widget::init()) return false;
    addWidget(this, content, kLayout, {0, 0});
    if (!content) return false;
    setAnchorPoint({0, 0});
    setContentSize(content->getContentSize());
    return true;
}

// Keeps the pointer and not a copy, so the record has to outlive its use by the cell.
void GemMaterailItemWidget::updateItem(Info* record) {
    if (!record || !content) return;
    info = record;
    // A cell is drawn again for other records, so the pictures of the previous kind are hidden
    // before the ones this kind needs are shown.
    fill(content, {Fill::hidden("Image_icon1"), Fill::hidden("Image_lv"), Fill::hidden("Image_icon2"),
                   Fill::shown("Image_line", record->selected)});
    // Gems use Image_icon2 and get no quality background. The other kinds use Image_icon1, with a
    // background for kinds 1 to 3 but not for kOtherItem.
    if (record->kind == 0) {
        fill(content, {Fill::shown("Image_icon2")});
        ImageDownloaderNode::downloadImage(content, "Image_icon2", record->icon, picture::kIconMaterial0000);
    } else {
        fill(content, {Fill::shown("Image_icon1")});
        ImageDownloaderNode::downloadImage(content, "Image_icon1", record->icon, picture::kIconMaterial0000);
        if (record->kind != kOtherItem)
            fill(content, {Fill::image("Image_lv", ResourceController::getQualityBackground(record->color))});
    }
    LanguageDownloaderNode::setText(content, "Label_name", record->name);
    // Label_lv carries the count and Label_lv_up the grade. Colours count from 0, so a record of
    // colour 0 reads as grade 1.
    fill(content, {Fill::text("Label_lv", toThousandSeparatorString(record->count)),
                   Fill::text("Label_lv_up", tr("142207", record->color + 1))});
    if (record->kind == kOtherItem) fill(content, {Fill::hidden("Label_lv_up"), Fill::hidden("Image_dj_up")});
}

// The screen

bool GemMaterialInventoryLayer::init() {
    if (!engine::Layer::init()) return false;
    setContentSize(visibleSize_);
    observe(this, note::kUiEquipmentDataUpdated, &GemMaterialInventoryLayer::onEquipmentDataUpdated);
    addUIMenu("141903");
    game::ui::addPanelFrame(this, background, visibleSize_);

    addWidget(this, gemBar, kInventoryGemBar, {0, kInventoryGemBarY});
    handbookButton = gemBar ? ui_get_child_widget(gemBar, "Button_gem") : nullptr;
    // Releases are divided by 1000 to compare with the stored gem time: 5999 becomes 5. With no
    // gems configured the maximum stays 0.
    for (const auto& [id, gem] : GemConfig::getGemConfigs())
        latestGemRelease = std::max(latestGemRelease, static_cast<int32_t>(gem->getRelease() / kInventoryMsPerSecond));
    if (gemBar) {
        // The comparison is strict: a stored time equal to the newest release hides the badge.
        fill(gemBar, {Fill::shown("Image_nb", LocalDataManager::getInstance()->getGemNewTime() < latestGemRelease),
                      Fill::key("Button_gem", "B100339")});
        // Hidden until changeTab() decides, since the bar belongs to the gem tab alone and needs
        // the gem_list switch too.
        gemBar->setVisible(false);
    }

    coreMode = FunctionDesc::getFunctionDesc("core_forge") != nullptr;
    const bool fourthSocket = FunctionDesc::getFunctionDesc("gem_4th") != nullptr;
    loadTabBar(coreMode ? kInventoryCoreTabs : kInventoryTabs);
    // The filter bar is loaded if either feature is open, because its one layout holds the panels
    // of both.
    if (coreMode || fourthSocket) {
        const float below = tabBar ? tabBar->getPositionY() : visibleSize_.height - getUIResourceMenuHeight();
        addWidget(this, filterBar, kInventoryFilters, {0, 0});
        if (filterBar) {
            // Hangs the bar directly under the tabs: with the tabs at 900 and a bar 80 high, it
            // goes to 820.
            filterBar->setPositionY(below - filterBar->getContentSize().height);
            coreFilterPanel = ui_get_child_widget(filterBar, "Panel_eq");
            pieceFilterPanel = ui_get_child_widget(filterBar, "Panel_plist");
            // Left null without the fourth socket, which is how updateTabButtons() and
            // pickFilter() know that gems have no filter.
            gemFilterPanel = fourthSocket ? ui_get_child_widget(filterBar, "Panel_gem") : nullptr;
            if (!coreMode) fill(filterBar, {Fill::hidden("Panel_eq"), Fill::hidden("Panel_plist")});
            if (!fourthSocket) fill(filterBar, {Fill::hidden("Panel_gem")});
        }
    }
    addTab(Gem, "Panel_1", "143900");
    addTab(Material, "Panel_2", "143901");
    if (coreMode) {
        addTab(Core, "Panel_4", "143902");
        addTab(Piece, "Panel_3", "143903");
    }
    currentTab = Gem;
    maskLayer = game::ui::addMask(this, visibleSize_);
    applyUICameraMask(maskLayer);
    // Has to come after the tab and filter bars are loaded, because the forced changeTab() it ends
    // in lays the list out from their heights.
    updateTabButtons();
    scheduleUpdate();
    return true;
}

void GemMaterialInventoryLayer::loadTabBar(const char* layout) {
    addWidget(this, tabBar, layout, {0, 0});
    if (!tabBar) return;
    // Stays 0 when the layout fails to load, so the list then starts right under the menu and any
    // filter panel.
    tabBarHeight = tabBar->getContentSize().height;
    tabBar->setPositionY(visibleSize_.height - getUIResourceMenuHeight() - tabBarHeight);
}

void GemMaterialInventoryLayer::addTab(InventoryTab tab, const char* panel, const char* key) {
    engine::Widget* widget = tabBar ? ui_get_child_widget(tabBar, panel) : nullptr;
    // A tab whose panel is missing is left out of tabButtons, so it is neither highlighted nor
    // tappable.
    if (!VERIFY(widget)) return;
    tabButtons[tab] = widget;
    fill(widget, {Fill::key("Label_1", key)});
}

void GemMaterialInventoryLayer::updateTabButtons() {
    for (const auto& [tab, widget] : tabButtons)
        fill(widget, {Fill::shown("Image_1", tab != currentTab), Fill::shown("Image_2", tab == currentTab)});
    // All panels are hidden first, so that at most the one chosen in the switch is visible
    // afterwards.
    for (engine::Widget* panel : {coreFilterPanel, pieceFilterPanel, gemFilterPanel}) {
        if (panel) panel->setVisible(false);
    }
    const float barHeight = filterBar ? filterBar->getContentSize().height : 0;
    // Zero unless a panel is shown, so tabs without a filter give that room to the list.
    filterBarHeight = 0;
    engine::Widget* shown = nullptr;
    switch (currentTab) {
        case Gem:
            if (gemFilterPanel) game::forge::markFilter(shown = gemFilterPanel, game::forge::kGemFilterLast, gemFilter);
            break;
        case Material: break;
        case Core:
            if (coreMode) game::forge::markFilter(shown = coreFilterPanel, game::forge::kCoreFilterLast, coreFilter);
            break;
        case Piece:
            if (coreMode) game::forge::markFilter(shown = pieceFilterPanel, game::forge::kPieceFilterLast, pieceFilter);
            break;
    }
    if (shown) {
        shown->setVisible(true);
        filterBarHeight = barHeight;
    }
    // Forced, because currentTab is already the wanted tab and an unforced call would return
    // without refilling the list. changeTab() does not call back here, so there is no loop.
    changeTab(currentTab, true);
}

void GemMaterialInventoryLayer::changeTab(InventoryTab tab, bool force) {
    if (!force && tab == currentTab) return;
    const bool gemList = gemListOpen();
    currentTab = tab;
    const bool gemBarShown = tab == Gem && gemList;
    if (gemBar) gemBar->setVisible(gemBarShown);
    const float menuHeight = getUIResourceMenuHeight();
    // The list is created on the first call and reused by every tab; later calls change its
    // borders, cells and tip.
    if (!itemList) {
        itemList = ItemList::create();
        if (!itemList) return;
        itemList->clickCallback = [this](GemMaterailItemWidget* cell) { onItemClicked(cell); };
        itemList->setAnchorPoint({0, 0});
        itemList->setPosition({0, 0});
        itemList->setContentSize({visibleSize_.width, visibleSize_.height - menuHeight - tabBarHeight -
                                                          kGemInventoryBottom -
                                                          (gemBarShown ? kInventoryGemBarRoom : 0)});
        game::ui::hangInChain(this, itemList, kListOrder);
    }
    itemList->setCellHeight(getForgeNew25Height());
    // The room covered at the top adds up: a filter bar of 80, a menu of 100 and tabs of 90 give a
    // border of 270.
    itemList->setTopBorder(static_cast<int32_t>(filterBarHeight + menuHeight + tabBarHeight));
    itemList->setBottomBorder(
        static_cast<int32_t>(gemBarShown ? kGemInventoryBottom + kInventoryGemBarRoom : kGemInventoryBottom));
    const std::vector<GemMaterailItemWidget::Info> infos = getInfos();
    itemList->updateItems(infos, false);
    if (infos.empty()) {
        itemList->setTip(emptyTip(tab), kInventoryTipOffset);
    } else {
        itemList->clearTip();
    }
}

std::vector<GemMaterailItemWidget::Info> GemMaterialInventoryLayer::getInfos() const {
    return game::forge::stockInfos<GemMaterailItemWidget::Info>(
        currentTab, {.gem = gemFilter, .core = coreFilter, .piece = pieceFilter});
}

void GemMaterialInventoryLayer::onItemClicked(GemMaterailItemWidget* cell) {
    if (!cell || !cell->getInfo() || !itemList) return;
    // Clears the mark on every record before setting the tapped one, so that one record at most is
    // selected.
    for (GemMaterailItemWidget::Info* info : itemList->getInfos()) info->selected = false;
    GemMaterailItemWidget::Info* tapped = cell->getInfo();
    tapped->selected = true;
    itemList->reloadAfterClick = true;
    // Copied out of the record because the queued action may run after a refresh has replaced the
    // list's records.
    const int32_t kind = tapped->kind;
    const int32_t id = tapped->id;
    // Only the four stock kinds, 0 to 3, have a dialog here; kOtherItem is marked as selected but
    // opens nothing.
    if (kind < 0 || kind > Piece) return;
    // The screen is looked up again by its id instead of being captured, since it may have closed
    // before the action runs. The callback below does the same.
    queueMainSceneAction([kind, id](MainScene& scene) {
        auto* inventory = dynamic_cast<GemMaterialInventoryLayer*>(scene.find(ScreenId::GemMaterialInventoryLayer));
        if (!inventory || !inventory->itemList) return;
        // The list stays still behind the popup until the callback passed to it turns scrolling on
        // again.
        inventory->itemList->setScrollEnabled(false);
        IronSimithPopupLayer::showCorePiece(
            id,
            [] {
                MainScene* main = UIManager::getInstance()->getMainScene();
                auto* open =
                    main ? dynamic_cast<GemMaterialInventoryLayer*>(main->find(ScreenId::GemMaterialInventoryLayer))
                         : nullptr;
                if (open && open->itemList) open->itemList->setScrollEnabled(true);
            },
            kind);
    });
}

void GemMaterialInventoryLayer::updateInventory() {
    // While a reply is awaited, a second call sends nothing.
    if (isBusy(this)) return;
    showBusy(this, {.reply = note::kUiEquipmentDataUpdated}, maskLayer);
    EquipmentManager::getInstance()->doGetEquipmentData();
}

void GemMaterialInventoryLayer::onEquipmentDataUpdated(engine::Payload /*payload*/) { changeTab(currentTab, true); }

void GemMaterialInventoryLayer::update(float /*seconds*/) {
    // Repeated on each update, so the badge goes once the stored gem time catches up with the
    // newest release.
    if (gemBar)
        fill(gemBar, {Fill::shown("Image_nb", LocalDataManager::getInstance()->getGemNewTime() < latestGemRelease)});
}

bool GemMaterialInventoryLayer::pickFilter(engine::Widget* panel, int32_t last, int32_t& filter, InventoryTab tab,
                                           const engine::Touch* touch) {
    // A hidden panel belongs to another tab or a closed feature and must not take the tap.
    if (!panel || !panel->isVisible()) return false;
    const std::optional<int32_t> picked = game::forge::filterAt(panel, last, touch);
    if (!picked) return false;
    // Writes through to the caller's filter member. It has to be set before updateTabButtons(),
    // which marks the filter and refills the list from it.
    filter = *picked;
    currentTab = tab;
    updateTabButtons();
    return true;
}

bool GemMaterialInventoryLayer::onClick(engine::Touch* touch) {
    for (const auto& [tab, widget] : tabButtons) {
        if (!ui_is_clicked(widget, touch)) continue;
        changeTab(tab, false);
        // Needed even after changeTab(), which leaves the highlights, the filter panel and
        // filterBarHeight as they were.
        updateTabButtons();
        return true;
    }
    // The chain stops at the first panel that takes the tap, so one tap changes one filter.
    if (pickFilter(coreFilterPanel, game::forge::kCoreFilterLast, coreFilter, Core, touch) ||
        pickFilter(pieceFilterPanel, game::forge::kPieceFilterLast, pieceFilter, Piece, touch) ||
        pickFilter(gemFilterPanel, game::forge::kGemFilterLast, gemFilter, Gem, touch))
        return true;
    if (handbookButton && gemBar && gemBar->isVisible() && ui_button_is_clicked(handbookButton, touch)) {
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
            scene->showGemHandbookLayer();
            if (auto* handbook = scene->getGemHandbookLayer<GemHandbookLayer>()) handbook->refreshview();
        }
        return true;
    }
    return false;
}
