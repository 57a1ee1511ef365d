/*
 * Shows the hemlock items as a table, or a single gift bag offer when there are none. The page
 * loads a sprite sheet, then creates the list layer and has it update; item notices lead to the
 * same update. An update reads the item ids, resets the request marks, and lets refreshTableView
 * work out the loyalty bar, the top border and the content height before the table asks for cells.
 * The id list is the shared state: whether it is empty decides the number of cells, their height
 * and what a cell contains. Using an item closes the page through the main scene.
 */
#include "Classes/View/Lord/IdioctoniaLayer.h"

#include <algorithm>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Recharge/SpecialBags.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ItemPurchase.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/TableView.h"

namespace {

constexpr char kHemlockTitle[] = "161205";
constexpr char kHemlockSheetTexture[] = "plist/item-citybuff-0.pvr.ccz";
constexpr char kHemlockSheetPlist[] = "plist/item-citybuff-0.plist";
constexpr char kHemlockOffer[] = "new/lords_new_31_1";
constexpr char kHemlockLoyalty[] = "new/lords_new_55_1";
// One key both for requesting the bag and for offering it, so the bag asked for is the one sold.
constexpr char kHemlockGiftBag[] = "buy_hemlock";
constexpr float kHemlockListGap = 32;
constexpr int32_t kHemlockListOrder = 400;
constexpr int32_t kHemlockRowOrder = 500;

// A missing record and a count below one both mean that the player holds none.
bool heldNone(int32_t itemId) {
    const auto held = GameUser::getInstance()->getItem(itemId);
    return !held || held->getCount() < 1;
}

void registerHemlockScreens(ScreenRegistry& screens) { screens.add<IdioctoniaLayer>(ScreenId::IdioctoniaLayer); }
// Exists for its initialiser, which registers the page while the program's static objects are set
// up. Nothing reads the value, hence the attribute.
[[maybe_unused]] const bool kHemlockScreensRegistered = ScreenRegistry::family(&registerHemlockScreens);

}  // namespace

// A row.

void IdioctoniaTableViewWidget::useHeld(const std::shared_ptr<ItemConfig>& item) {
    // The callback captures nothing, so it does not rely on this row when it runs. The pressed
    // widget may be null; it is disabled before the page closes, so it takes no second press.
    useThroughController(item, [](engine::Widget* pressed) {
        if (pressed) pressed->setEnabled(false);
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeIdioctoniaLayer();
    });
}

// The list.

// The offer moves between the table's cells, so the list holds it.
IdioctoniaTableViewLayer::~IdioctoniaTableViewLayer() {
    // Pairs with the one retain in makeEmptyCell. If the list never ran empty, no offer was made
    // and there is nothing to release.
    if (emptyCell) emptyCell->release();
}

// Sets only the measures; the table itself is built by the first refreshTableView, when the number
// of items is known.
bool IdioctoniaTableViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    cellWidth = width;
    cellHeight = getLordNew05Height();
    topBorder = getUIResourceMenuHeight();
    bottomBorder = kBottomBorder;
    // Must follow the measures above, since the bar is placed from height and topBorder.
    initAlliance();
    observe(this, note::kUiPushItemList, &IdioctoniaTableViewLayer::onItemListUpdated);
    return true;
}

void IdioctoniaTableViewLayer::initAlliance() {
    addPoolWidget(this, &poolWidgets_, loyaltyBar, kHemlockLoyalty);
    if (!VERIFY(loyaltyBar)) return;
    // The bar takes the strip just under the menu. With height 1920 and a menu of 100 its y is
    // 1920 - 100 - 50 = 1770, the same 50 that refreshTableView adds to the table's top border.
    loyaltyBar->setPosition({0, height - topBorder - kLoyaltyLineHeight});
    fill(loyaltyBar, {Fill::image("Image_icon", "loyalty_icon")});
    loyaltyBar->setVisible(false);
}

void IdioctoniaTableViewLayer::updateTableView() {
    ItemController::getItemByViewType(kViewType, itemIds);
    if (itemIds.empty()) {
        // Without items the table shows the bag's offer, so the bag's data is requested here.
        UserManager::getInstance()->doGetSpecialGiftbag({kHemlockGiftBag});
    } else {
        // Hiding the offer also switches off its button, as onClick tests the offer's visibility.
        // The row height is restored because tableCellAtIndex replaces it with the offer's height
        // while the list is empty.
        if (emptyCell) emptyCell->setVisible(false);
        cellHeight = getLordNew05Height();
    }
    // The list has just been read again, so no row may keep the mark of an earlier request.
    requestingItemId = -1;
    requesting = false;
    refreshTableView();
}

void IdioctoniaTableViewLayer::refreshTableView() {
    const UserDataManager* store = UserDataManager::getInstance();
    // One item is enough to show the bar: not on ordinary sale, sold by the alliance store, and
    // none of it held. Holding 2 of the only such item hides the bar. An empty list never shows
    // it, so the offer appears without a loyalty line.
    const bool loyaltyShown = std::ranges::any_of(itemIds, [store](int32_t id) {
        return !store->isOnSaleItem(id) && store->isAllianceSaleItem(id) && heldNone(id);
    });
    loyaltyShown ? showAlliance() : hideAlliance();
    const float menu = getUIResourceMenuHeight();
    const auto border = static_cast<int32_t>(loyaltyShown ? menu + kLoyaltyLineHeight : menu);
    // A new border lays the table out anew; the same one leaves it to be reloaded where it stands.
    if (!tableView) {
        topBorder = static_cast<float>(border);
        // An empty list counts as one cell, the offer's. Three rows of height 200 give 600, and
        // the floor of 1 keeps the height positive. The height is set before the table is built.
        actualHeight = std::max(cellHeight * static_cast<float>(std::max<size_t>(itemIds.size(), 1)), 1.0f);
        initTableView();
        return;
    }
    setTopBorder(border);
    actualHeight = std::max(cellHeight * static_cast<float>(std::max<size_t>(itemIds.size(), 1)), 1.0f);
    // The rows stay where they were on the screen across the reload.
    const engine::Vec2 offset = getLastScrollOffset();
    // Offset and size are both read before the reset, since they describe the old content that the
    // view has to return to.
    const engine::Size size = getLastScrollContentSize();
    resetTableView();
    resetTableViewLocateToPosition(offset, size);
}

void IdioctoniaTableViewLayer::showAlliance() {
    if (!loyaltyBar) return;
    loyaltyBar->setVisible(true);
    // Filled at each refresh and not just once, so the line follows changes to the loyalty.
    game::ui::fillLoyaltyLine(loyaltyBar);
}

void IdioctoniaTableViewLayer::hideAlliance() {
    if (loyaltyBar) loyaltyBar->setVisible(false);
}

int32_t IdioctoniaTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    // The offer needs a cell of its own, so an empty list still reports one.
    return itemIds.empty() ? 1 : static_cast<int32_t>(itemIds.size());
}

engine::Size IdioctoniaTableViewLayer::tableCellSizeForIndex(engine::TableView* table, int32_t) {
    // With items, each cell has the row height. With none, cellHeight applies once the offer
    // exists, because tableCellAtIndex has by then set it from the offer.
    return {table ? table->getViewSize().width : width,
            itemIds.empty() && emptyCell ? cellHeight : getLordNew05Height()};
}

engine::Widget* IdioctoniaTableViewLayer::createItem(int32_t) { return IdioctoniaTableViewWidget::create(); }

engine::Widget* IdioctoniaTableViewLayer::makeEmptyCell() {
    if (emptyCell) return emptyCell;
    createWidget(emptyCell, kHemlockOffer);
    if (!VERIFY(emptyCell)) return nullptr;
    // The list's own reference keeps the offer alive while it is taken out of one cell and put
    // into another; the destructor gives it back.
    emptyCell->retain();
    fill(emptyCell,
         {Fill::hidden("Button_blue"), Fill::hidden("Button_red"), Fill::hidden("Button_green"),
          Fill::shown("Button_yellow"), Fill::image("Image_icon", "hemlock_icon"), Fill::key("Label_name", "S101700"),
          Fill::key("Label_text", "S101701"), Fill::key("Label_bt", "B100189")});
    // A child of the offer, so the pointer stays good as long as the offer is held.
    buyButton = ui_get_child_widget(emptyCell, "Button_yellow");
    emptyCell->setAnchorPoint({0, 0});
    emptyCell->setLocalZOrder(kHemlockRowOrder);
    return emptyCell;
}

engine::TableViewCell* IdioctoniaTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    if (itemIds.empty()) {
        // The offer's cell holds a hidden row too, so that the cell serves a row again once items come.
        engine::Widget* row = nullptr;
        engine::TableViewCell* cell = prepareCell(table, index, &row);
        if (row) row->setVisible(false);
        engine::Widget* offer = makeEmptyCell();
        if (!offer) return cell;
        // The table may hand out a different cell after a reload. The offer can have only one
        // parent, so it leaves the old cell first; if the cell is the same, nothing moves.
        if (offer->getParent() != cell) {
            offer->removeFromParent();
            cell->addChild(offer);
        }
        offer->setPosition({0, 0});
        offer->setVisible(true);
        // Recorded for tableCellSizeForIndex, which cannot know the offer's height before it has
        // been made.
        cellHeight = offer->getContentSize().height;
        cell->setDataIndex(index);
        return cell;
    }
    engine::TableViewCell* cell = nullptr;
    auto* row = prepareRow<IdioctoniaTableViewWidget>(table, index, itemIds, &cell);
    if (!VERIFY(row)) return cell;
    row->setLocalZOrder(kHemlockRowOrder);
    // The request marks go along with the item id, so a row can tell whether it is the one being
    // requested.
    row->updateCell(itemIds[static_cast<size_t>(index)], requesting, requestingItemId);
    if (cell) cell->setDataIndex(index);
    return cell;
}

void IdioctoniaTableViewLayer::buyHemlock() { game::store::offerSpecialBag(kHemlockGiftBag); }

bool IdioctoniaTableViewLayer::onClick(engine::Touch* touch) {
    // Rows get the touch first, then the offer's button, then the loyalty bar. The last two count
    // only while visible, because both widgets stay in memory when hidden.
    if (clickShownRows<IdioctoniaTableViewWidget>(touch)) return true;
    if (buyButton && emptyCell && emptyCell->isVisible() && ui_is_clicked(buyButton, touch)) {
        buyHemlock();
        return true;
    }
    return loyaltyBar && loyaltyBar->isVisible() && game::ui::clickLoyaltyLine(loyaltyBar, touch);
}

// The page.

bool IdioctoniaLayer::init() {
    setContentSize(visibleSize_);
    observe(this, note::kUiMoveCityItemListUpdated, &IdioctoniaLayer::onItemListUpdated);
    observe(this, note::kUiPushItemList, &IdioctoniaLayer::onItemListPushed);
    addUIMenu(kHemlockTitle);
    if (engine::Widget* page = game::ui::addPanelFrame(this, backgroundPanel, visibleSize_)) page->setVisible(true);
    tryLoadingPlist();
    return true;
}

void IdioctoniaLayer::tryLoadingPlist() {
    // One loader serves the page for its whole life; later calls return here.
    if (imageLoader) return;
    loading = true;
    const engine::Weak<IdioctoniaLayer> self(this);
    imageLoader =
        std::make_shared<AsyncImageLoader>(kHemlockSheetTexture, kHemlockSheetPlist, [self](engine::Texture* texture) {
            // The page may be gone by the time the sheet arrives. The weak reference then yields
            // null and the callback does nothing.
            if (self.get()) self->loadingResourceFinished(texture);
        });
}

void IdioctoniaLayer::loadingResourceFinished(engine::Texture*) {
    loading = false;
    doUpdateMoveCityLayer();
}

void IdioctoniaLayer::initTableView() {
    // Makes the list at most once, which lets every update call this first. After a failed
    // creation the pointer is still null, so the next update tries again.
    if (listLayer) return;
    listLayer = IdioctoniaTableViewLayer::create();
    if (!VERIFY(listLayer)) return;
    game::ui::hangListLayer(this, listLayer, kHemlockListOrder);
    listLayer->onShow();
}

void IdioctoniaLayer::doUpdateMoveCityLayer() {
    initTableView();
    if (listLayer) listLayer->updateTableView();
}
