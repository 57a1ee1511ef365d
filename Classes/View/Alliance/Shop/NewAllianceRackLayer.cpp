/*
 * Shows the alliance shop either for buying or for starring and stocking, as the mode decides.
 * updateRack loads the sprite sheet once; when it is there the widgets are built and startMode
 * asks the server for the stock or the favourites. The answers arrive as notifications that
 * rebuild the list's rows from the item configuration and the alliance data. A tapped good opens
 * the command bar, which shuts off the list's touches until it is hidden again. Purchases and
 * stockings mark the bar's buttons busy, and their relayed results either hide the bar or enable
 * it again.
 */
#include "Classes/View/Alliance/Shop/NewAllianceRackLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceInventory.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Alliance/AllianceStatistics.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/View/Alliance/Home/NewAlliancePopupLayer.h"
#include "Classes/View/Alliance/Shop/NewAllianceShopCommandWidget.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Layer.h"

namespace {

constexpr char kRackSheetTexture[] = "plist/league-0.pvr.ccz";
constexpr char kRackSheetPlist[] = "plist/league-0.plist";
// The list lies one step above its background at 399 and below the command bar at 500, so the bar
// covers the rows it overlaps.
constexpr int32_t kRackListZOrder = 400;
constexpr int32_t kRackListBackgroundZOrder = 399;
constexpr int32_t kRackCommandZOrder = 500;
constexpr float kRackListBottom = 150;

/// The titles of the stockable items' tabs, 1 to 5 as the bag counts them; other tabs have none.
std::string rackTabTitle(int32_t tab) {
    static constexpr const char* kTitles[] = {"200703", "200704", "200705", "200706", "200707"};
    // Tab 3 reads index 2, "200705"; the range check keeps tabs such as 0 and 6 from reading
    // outside the array.
    return tab >= 1 && tab <= static_cast<int32_t>(std::size(kTitles)) ? kTitles[tab - 1] : "";
}

AllianceDataManager& rackAlliances() { return *AllianceDataManager::getInstance(); }

}  // namespace

// The list

NewAllianceRackTabelViewLayer::~NewAllianceRackTabelViewLayer() { NewAllianceShopListItemWidget::clearPoolWidgets(); }

// The borders and sizes are set before initTableView runs. There are no rows yet, so the table
// starts empty, and updateItems sets it up again with the first goods.
bool NewAllianceRackTabelViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    topBorder = getUIResourceMenuHeight() + NewAllianceRackLayer::kHeaderRoom;
    bottomBorder = kRackListBottom;
    cellWidth = width;
    cellHeight = kItemsHeight;
    actualHeight = height;
    initTableView();
    return true;
}

// Switches the inner table view along with the layer, as the layer's own flag does not reach it
// here. The check allows a call before the table view exists.
void NewAllianceRackTabelViewLayer::setTouchChainEnabled(bool enabled) {
    TableViewLayer::setTouchChainEnabled(enabled);
    if (tableView) tableView->setTouchEnabled(enabled);
}

void NewAllianceRackTabelViewLayer::updateItems(AllianceShopMode mode, const std::vector<ItemSection>& sections,
                                                bool count, bool stars) {
    using ShowInfo = NewAllianceShopListItemWidget::ShowInfo;
    showCount = count;
    showStars = stars;
    // Clearing ends the life of the entries that tableCellAtIndex passed on by address, so both
    // ways out of this method set the table up again.
    rows.clear();
    static constexpr const char* kModeTexts[] = {"135133", "135139", "135138"};
    // The mode's numeric value is the index, so the enum's values have to stay in step with these
    // three texts.
    rows.push_back({.kind = ShowInfo::kText, .text = kModeTexts[static_cast<int32_t>(mode)]});
    for (const ItemSection& section : sections) {
        // In buy mode an empty section still goes to appendSection with its title; in the other
        // modes a tab without goods is left out.
        if (mode != AllianceShopMode::kBuy && section.ids.empty()) continue;
        NewAllianceShopListItemWidget::appendSection(rows, section.title, section.ids, "135300",
                                                     [mode](int32_t id) { return getItemInfo(mode, id); });
    }
    // The first fill sets the table up afresh. Later ones keep the scroll position, so an answer
    // about stock or stars does not move the list under the player's finger.
    if (firstFill) {
        firstFill = false;
        initTableView();
        return;
    }
    initTableViewAndHoldPosition();
}

// Gathers what a row shows of one good from the configuration, the stock and the favourites. A
// good without a configuration or a description gives no value.
std::optional<NewAllianceShopListItemWidget::ItemInfo> NewAllianceRackTabelViewLayer::getItemInfo(AllianceShopMode mode,
                                                                                                  int32_t itemId) {
    const auto config = ItemConfig::getItemConfig(itemId);
    const auto desc = ItemDesc::getItemDesc(itemId);
    if (!config || !desc) return std::nullopt;
    int32_t count = NewAllianceShopListItemWidget::kUnlimited;
    // A configured number of 0 means a good without a limit. For other goods the count is that of
    // the stock: an entry of 12 shows 12, and no entry shows 0.
    if (config->getNumAlliance() != 0) {
        const auto stock = rackAlliances().getInventoryByItemId(itemId);
        count = stock ? stock->getItemNums() : 0;
    }
    // The star count is the number of nicknames that subscribed to the good, so three names give 3
    // and a good without a favourite entry gives 0.
    const auto favourite = rackAlliances().getFavoriteItem(itemId);
    return NewAllianceShopListItemWidget::ItemInfo{
        .id = itemId,
        .icon = desc->getIconBg(),
        .name = desc->getName(),
        .count = count,
        .price = static_cast<int32_t>(config->getPriceAlliance()),
        .starCount = favourite ? static_cast<int32_t>(favourite->getSubscribeNicknames().size()) : 0,
        .buyMode = mode == AllianceShopMode::kBuy,
        .iconNum = desc->getIconNum(),
        .priceKind = 0};
}

int32_t NewAllianceRackTabelViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(rows.size());
}

engine::Size NewAllianceRackTabelViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    // Rows of goods are taller than lines of text. The bounds are tested before the row is read,
    // and an index outside them gets the height of a line.
    const bool items = index >= 0 && static_cast<size_t>(index) < rows.size() &&
                       rows[static_cast<size_t>(index)].kind == NewAllianceShopListItemWidget::ShowInfo::kItems;
    return {640, items ? kItemsHeight : kLineHeight};
}

engine::Widget* NewAllianceRackTabelViewLayer::createItem(int32_t) {
    NewAllianceShopListItemWidget* row = NewAllianceShopListItemWidget::create();
    // The row reports to this layer, which looks up itemSelected at the time of the tap, so a
    // handler set after the row was made still counts.
    if (row) row->setOnSelect([this](int32_t itemId) { itemOnClickCallFunc(itemId); });
    return row;
}

engine::TableViewCell* NewAllianceRackTabelViewLayer::tableCellAtIndex(engine::TableView* view, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* row = prepareRow<NewAllianceShopListItemWidget>(view, index, rows, &cell);
    if (!row) return cell;
    // The row takes no touches by itself; onClick of this layer passes the taps to the rows shown.
    row->setEnabled(false);
    row->setTouchEnabled(false);
    // The table reuses row widgets. One that stood at index 2 and now serves index 9 would stay
    // listed under both, so its old entry goes before the new one is written.
    std::erase_if(usedCells, [row](const auto& used) { return used.second == row; });
    usedCells[index] = row;
    row->updateUi(&rows[static_cast<size_t>(index)], showCount, showStars);
    return cell;
}

// Stops at the first row that takes the tap; false tells the caller that no shown row did.
bool NewAllianceRackTabelViewLayer::onClick(engine::Touch* touch) {
    for (NewAllianceShopListItemWidget* row : shownRows<NewAllianceShopListItemWidget>()) {
        if (row->onClick(touch)) return true;
    }
    return false;
}

void NewAllianceRackTabelViewLayer::unselectItems() {
    for (NewAllianceShopListItemWidget* row : shownRows<NewAllianceShopListItemWidget>()) row->unselectItems();
}

void NewAllianceRackTabelViewLayer::itemOnClickCallFunc(int32_t itemId) {
    if (itemSelected) itemSelected(itemId);
}

// The screen

bool NewAllianceRackLayer::init() {
    setContentSize(visibleSize_);
    observe(this, note::kUiAllianceShopInventoryUpdated, &NewAllianceRackLayer::onInventoriesUpdated);
    observe(this, note::kUiFavoriteAllianceItemListUpdated, &NewAllianceRackLayer::onFavoriteItemsUpdated);
    observe(this, note::kUiSubscribeAllianceItemOk, &NewAllianceRackLayer::onSubscribeItemSuccess);
    observe(this, note::kUiUnsubscribeAllianceItemOk, &NewAllianceRackLayer::onUnsubscribeItemSuccess);
    observe(this, note::kUiAllianceMemberInfoUpdated, &NewAllianceRackLayer::onMemberInfoUpdated);
    observe(this, note::kUiAllianceInfoUpdated, &NewAllianceRackLayer::onAllianceDataUpdated);
    // These four notifications are relayed by the waits that purchase() and onStockItemsClicked()
    // start, so the bar answers to the rack's own requests.
    observe(this, note::kUiAllianceRackPurchaseDone, &NewAllianceRackLayer::onPurchaseSuccess);
    observe(this, note::kUiAllianceRackStockDone, &NewAllianceRackLayer::onStockSuccess);
    observe(this, note::kUiAllianceRackPurchaseFailed, &NewAllianceRackLayer::onCommandFailed);
    observe(this, note::kUiAllianceRackStockFailed, &NewAllianceRackLayer::onCommandFailed);
    addUIMenu("");
    game::ui::addPanelFrame(this, root, visibleSize_);
    // One mask serves both the list's waits and the members window, which is why hideMembersWindow
    // has to hide it as well.
    dimLayer = game::ui::addMask(this, visibleSize_);
    return true;
}

engine::Node* NewAllianceRackLayer::getDimLayer() const { return dimLayer; }

// A rack that is opened again in another mode starts that mode at once.
void NewAllianceRackLayer::updateRack(AllianceShopMode shownMode) {
    // Compared before the mode is overwritten, or the change could not be seen.
    const bool changed = shownMode != mode;
    mode = shownMode;
    // The sheet is loaded once for each rack. A call that comes while it still loads just records
    // the mode, and loadingResourceFinished starts whichever mode stands by then.
    if (!loader) {
        loader = std::make_shared<AsyncImageLoader>(
            kRackSheetTexture, kRackSheetPlist, [this](engine::Texture* texture) { loadingResourceFinished(texture); });
        return;
    }
    // Opening the rack again in the same mode sends no new request and keeps the list as it is.
    if (widgetsBuilt && changed) startMode();
}

void NewAllianceRackLayer::loadingResourceFinished(engine::Texture*) {
    // The widgets come first, because startMode returns at once when there is no header.
    initWidgets();
    startMode();
}

void NewAllianceRackLayer::initWidgets() {
    if (widgetsBuilt) return;
    // The flag also tells the notification handlers that the list may be drawn, and it keeps the
    // widgets from being added twice.
    widgetsBuilt = true;
    const float top = visibleSize_.height - getUIResourceMenuHeight() - kHeaderRoom;
    addPoolWidget(this, &poolWidgets_, header, kHeaderLayout, {0, top});
    if (header) {
        fill(header, {Fill::key("Label_4", "135129"), Fill::text("Label_5", "0")});
        infoButton = ui_get_child_widget(header, "Button_8");
    }
    addPoolWidget(this, &poolWidgets_, listBackground, kListBackgroundLayout, {0, 0});
    if (listBackground) {
        listBackground->setLocalZOrder(kRackListBackgroundZOrder);
        if (engine::Widget* image = ui_get_child_widget(listBackground, "Image_2")) {
            // With a width of 640 and top at 900, the image measures 640 by 900 and its position
            // is (320, 450), half of each.
            image->setContentSize({visibleSize_.width, top});
            image->setPosition({visibleSize_.width / 2, top / 2});
        }
    }
    commandBar = NewAllianceShopCommandWidget::create();
    if (!VERIFY(commandBar)) return;
    // The bar is built once and stays hidden until a good is tapped; showShopCommand and
    // hideShopCommand then switch it on and off instead of creating it anew.
    commandBar->setVisible(false);
    commandBar->setBuyCallback(
        [this](engine::Widget* button, int32_t itemId, int32_t count) { onBuyItemsClicked(button, itemId, count); });
    commandBar->setStockCallback(
        [this](engine::Widget* button, int32_t itemId, int32_t count) { onStockItemsClicked(button, itemId, count); });
    commandBar->setStarCallback(
        [this](engine::Widget* button, int32_t itemId, bool starred) { onStarItemClicked(button, itemId, starred); });
    commandBar->setStarringMembersCallback([this](int32_t itemId) { onStarClicked(itemId); });
    commandBar->setPositionY(kCommandY);
    addChild(commandBar, kRackCommandZOrder);
}

void NewAllianceRackLayer::startMode() {
    if (!header) return;
    // An open bar still shows a good under the previous mode, so it is closed before the new
    // mode's goods are asked for.
    if (commandBar && commandBar->isVisible()) hideShopCommand();
    if (mode == AllianceShopMode::kBuy) {
        setUIMenu("135130");
        fill(header, {Fill::image("Image_3", "loyalty_icon"), Fill::key("Label_4", "135129")});
        updateInventories();
    } else {
        setUIMenu("135131");
        fill(header, {Fill::image("Image_3", "glory_icon"), Fill::key("Label_4", "135137")});
        updateFavoriteItems();
        // The bar of these modes tells what stands in stock: the shop's stock as it is now, not as an earlier visit
        // left it. The list waits for the stars alone; the stock's answer redraws it and the bar as it comes.
        AllianceManager::getInstance()->doGetShopInventory();
    }
}

engine::Widget* NewAllianceRackLayer::commandButtonPanel() const {
    return commandBar ? ui_get_child_widget(commandBar, "Panel_button1") : nullptr;
}

// The stock's wait marks root and the favourites' wait marks listBackground; the last test looks
// at the command bar's own button panel. While one of them is busy, onClick swallows the taps.
bool NewAllianceRackLayer::isSelfRequesting() {
    return isBusy(root) || isBusy(listBackground) || isBusy(commandButtonPanel());
}

void NewAllianceRackLayer::updateInventories() {
    // A wait in progress is left to finish, so a second call sends no second request.
    if (isBusy(root)) return;
    showBusy(root, {.reply = note::kUiAllianceShopInventoryUpdated}, dimLayer);
    updateTopInfo();
    AllianceManager::getInstance()->doGetShopInventory();
}

void NewAllianceRackLayer::updateFavoriteItems() {
    // This wait has a mark of its own, apart from that of the stock. A change of mode can
    // therefore ask for the favourites while the stock's answer is still due.
    if (isBusy(listBackground)) return;
    showBusy(listBackground, {.reply = note::kUiFavoriteAllianceItemListUpdated}, dimLayer);
    updateTopInfo();
    AllianceManager::getInstance()->doGetFavoriteItemList();
}

// Whoever asked for them, new stock and new stars redraw the list.
void NewAllianceRackLayer::onInventoriesUpdated(engine::Payload) {
    // The stock can be announced before the sheet has loaded, when there is nothing yet to draw
    // the list on; startMode asks for the data again once the widgets stand.
    if (!widgetsBuilt) return;
    updateItems();
    // An open bar is refreshed without arguments, so it keeps its good and its mode.
    if (commandBar && commandBar->isVisible()) commandBar->updateCommand();
}

void NewAllianceRackLayer::onFavoriteItemsUpdated(engine::Payload) {
    if (!widgetsBuilt) return;
    updateItems();
    if (commandBar && commandBar->isVisible()) commandBar->updateCommand();
}

// Just reports the result. The stars in the list change when the list of favourites or the stock
// is announced next, as those two handlers are what redraws it.
void NewAllianceRackLayer::onSubscribeItemSuccess(engine::Payload) {
    NewAlliancePopupLayer::showShopFavorite("W10012", "W30033");
}

void NewAllianceRackLayer::onUnsubscribeItemSuccess(engine::Payload) {
    NewAlliancePopupLayer::showShopFavorite("W10012", "W30034");
}

void NewAllianceRackLayer::onMemberInfoUpdated(engine::Payload) { updateTopInfo(); }

void NewAllianceRackLayer::onAllianceDataUpdated(engine::Payload) { updateTopInfo(); }

// Without the alliance's record its points show as none.
void NewAllianceRackLayer::updateTopInfo() {
    // Member and alliance updates can arrive before the header is built.
    if (!header) return;
    int64_t shown = 0;
    // Buying shows the member's own contribution; the other modes show the loyalty points of the
    // whole alliance.
    if (mode == AllianceShopMode::kBuy) {
        const auto member = rackAlliances().getMemberInfo();
        shown = member ? member->getContribution() : 0;
    } else if (const auto alliance = rackAlliances().getAllianceData()) {
        shown = alliance->getLoyaltyPoints();
    }
    fill(header, {Fill::text("Label_5", toThousandSeparatorString(static_cast<long long>(shown)))});
}

// Sorts by a pair: first whether the good has a description, then its place in the bag. Goods 7
// with place 30, 8 without a description and 9 with place 10 get the keys (0, 30), (1, 0) and (0,
// 10), and come out as 9, 7, 8. The stable sort keeps the incoming order of goods with equal keys.
std::vector<int32_t> NewAllianceRackLayer::sortedItems(std::vector<int32_t> ids) {
    auto order = [](int32_t id) {
        const auto desc = ItemDesc::getItemDesc(id);
        return std::pair{desc ? 0 : 1, desc ? desc->getOrderBag() : 0};
    };
    std::ranges::stable_sort(ids, [&order](int32_t a, int32_t b) { return order(a) < order(b); });
    return ids;
}

void NewAllianceRackLayer::updateItems() {
    // The list is made with the first answer and kept for the later ones, which just replace its
    // rows.
    if (!table) {
        table = NewAllianceRackTabelViewLayer::create();
        if (!VERIFY(table)) return;
        table->setAnchorPoint({0, 0});
        table->setPosition({0, 0});
        table->setContentSize(
            {visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight() - kHeaderRoom - kTabRoom});
        game::ui::hangInChain(this, table, kRackListZOrder);
    }
    std::vector<NewAllianceRackTabelViewLayer::ItemSection> sections;
    if (mode == AllianceShopMode::kBuy) {
        std::vector<int32_t> onSale;
        for (const auto& [id, config] : ItemConfig::getItemConfigs()) {
            // Goods with a price and without a limit are on sale at all times: a price of 50 with
            // a number of 0 is listed here, while a number of 1 is not.
            if (config && config->getPriceAlliance() > 0 && config->getNumAlliance() == 0) onSale.push_back(id);
        }
        std::vector<int32_t> stocked;
        // The second section follows the alliance's stock, not the configuration. Without a stock
        // record it stays empty and still shows its title.
        if (const auto stock = rackAlliances().getInventories()) {
            for (const auto& [id, entry] : *stock) {
                if (entry) stocked.push_back(entry->getItemId());
            }
        }
        sections.push_back({"135134", sortedItems(std::move(onSale))});
        sections.push_back({"135135", sortedItems(std::move(stocked))});
        table->updateItems(mode, sections, true, false);
    } else {
        // The map keeps the tabs in ascending order, so the sections come out the same way each
        // time.
        std::map<int32_t, std::vector<int32_t>> byTab;
        for (const auto& [id, config] : ItemConfig::getItemConfigs()) {
            const auto desc = ItemDesc::getItemDesc(id);
            if (!config || !desc) continue;
            // The tab's entry is made before the good is tested, so a tab may end up without
            // goods; the list drops such sections in these modes.
            std::vector<int32_t>& tab = byTab[desc->getTab()];
            // The counterpart of the goods on sale: a configured number of 1 marks those that the
            // alliance has to stock.
            if (config->getPriceAlliance() > 0 && config->getNumAlliance() == 1) tab.push_back(id);
        }
        for (auto& [tab, ids] : byTab) sections.push_back({rackTabTitle(tab), sortedItems(std::move(ids))});
        table->updateItems(mode, sections, false, true);
    }
    // Safe to set after the rows are filled, since itemOnClickCallFunc reads the handler at each
    // tap.
    table->setItemSelected([this](int32_t itemId) { itemOnClick(itemId); });
}

void NewAllianceRackLayer::itemOnClick(int32_t itemId) { showShopCommand(itemId); }

void NewAllianceRackLayer::showShopCommand(int32_t itemId) {
    if (!commandBar) return;
    commandBar->setVisible(true);
    commandBar->setCommandEnabled(true);
    commandBar->updateCommand(itemId, mode);
    // The list stops taking touches while the bar is open, so that neither a scroll nor a tap
    // reaches the goods behind it. hideShopCommand has to turn them on again.
    if (table) table->setTouchChainEnabled(false);
}

// The back key closes the bar first and reports the key as used; with no bar open, false leaves it
// to the caller.
bool NewAllianceRackLayer::closeOnBackKey() {
    if (!commandBar || !commandBar->isVisible()) return false;
    hideShopCommand();
    return true;
}

void NewAllianceRackLayer::hideShopCommand() {
    if (!commandBar) return;
    commandBar->setVisible(false);
    commandBar->setCommandEnabled(false);
    if (table) {
        // The row's selection goes with the bar, so no good stays marked without its commands.
        table->unselectItems();
        table->setTouchChainEnabled(true);
    }
}

void NewAllianceRackLayer::showMembersWindow(int32_t itemId) {
    // Made at the first use and kept; later calls fill the same window for another good.
    if (!membersWindow) {
        membersWindow = NewAllianceShopStaredMembersWindowWidget::create();
        if (!VERIFY(membersWindow)) return;
        membersWindow->setAnchorPoint({0.5f, 0.5f});
        membersWindow->setPosition({visibleSize_.width / 2, visibleSize_.height / 2});
        // Cancels the layer's own scale: at 0.8 the window gets 1.25, and 0.8 * 1.25 = 1. A scale
        // of 0 is passed over, as it cannot be divided by.
        if (getScale() != 0) membersWindow->setScale(1 / getScale());
        addChild(membersWindow, game::ui::kWindowZOrder);
    }
    membersWindow->updateStaredMembers(itemId);
    membersWindow->setVisible(true);
    if (dimLayer) dimLayer->setVisible(true);
}

void NewAllianceRackLayer::hideMembersWindow() {
    if (membersWindow) membersWindow->setVisible(false);
    if (dimLayer) dimLayer->setVisible(false);
}

bool NewAllianceRackLayer::touchesBegan(const engine::Touches& touches, engine::Event* event) {
    // The bar gets the start of the first touch directly, besides the usual way through the chain,
    // but not while a request runs. The test for an empty list guards touches[0].
    if (commandBar && commandBar->isVisible() && !touches.empty() && !isSelfRequesting())
        commandBar->onTouchBegan(touches[0], event);
    return TouchChainMiddleLayer::touchesBegan(touches, event);
}

// Asks from the top layer down: a running request, the members window, the command bar, then the
// header. Each of the first three keeps the tap from whatever lies beneath it.
bool NewAllianceRackLayer::onClick(engine::Touch* touch) {
    if (isSelfRequesting()) return true;
    if (membersWindow && membersWindow->isVisible()) {
        // A tap that may not close the window is still swallowed.
        if (membersWindow->isCanBeClosed(touch)) hideMembersWindow();
        return true;
    }
    if (commandBar && commandBar->isVisible()) {
        // A tap that the bar does not take counts as one beside it and closes it.
        if (!commandBar->onClick(touch)) hideShopCommand();
        return true;
    }
    if (infoButton && ui_button_is_clicked(infoButton, touch)) {
        if (mode == AllianceShopMode::kBuy) {
            NewAlliancePopupLayer::showShopContribution();
        } else {
            NewAlliancePopupLayer::showShopLoyalty();
        }
    }
    return false;
}

// Buying, stocking and starring

void NewAllianceRackLayer::onBuyItemsClicked(engine::Widget* button, int32_t itemId, int32_t count) {
    // The button's parent carries the busy mark, so without a parent there is nothing to hang the
    // wait on.
    if (!button || !button->getParent() || isBusy(button->getParent())) return;
    const auto config = ItemConfig::getItemConfig(itemId);
    if (!config) return;
    // Goods that are not the alliance store's own are bought at once; the others ask first.
    if (!ItemController::isAllianceStoreItem(config)) return purchase(button, itemId, count);
    UIManager::getInstance()->showConfirm(getBuyItemConfirmString(itemId, 0), config->getPriceAlliance(),
                                          engine::call([this, button, itemId, count] {
                                              // The bar may have been closed while the question
                                              // stood open; the confirmation then buys nothing.
                                              if (commandBar && commandBar->isVisible())
                                                  purchase(button, itemId, count);
                                          }),
                                          nullptr, true);
}

void NewAllianceRackLayer::purchase(engine::Widget* button, int32_t itemId, int32_t count) {
    engine::Node* parent = button->getParent();
    // Tested again, because a confirmed purchase comes here some time after the checks in
    // onBuyItemsClicked.
    if (!parent || isBusy(parent)) return;
    // An error and a timeout are relayed under the same name, so onCommandFailed gives the bar
    // back in either case.
    showBusy(parent, BusyNotifications{.reply = note::kUiPurchaseAllianceItemOk,
                                       .okRelay = note::kUiAllianceRackPurchaseDone,
                                       .errorRelay = note::kUiAllianceRackPurchaseFailed,
                                       .timeoutRelay = note::kUiAllianceRackPurchaseFailed});
    AllianceManager::getInstance()->doPurchaseItem(itemId, count, false);
    // The bar stays disabled until the answer: success hides it, failure enables it again.
    commandBar->setCommandEnabled(false);
}

// Only a rank that stocks the shop stocks it, though the rack opened for it before the rank was lost.
void NewAllianceRackLayer::onStockItemsClicked(engine::Widget* button, int32_t itemId, int32_t count) {
    engine::Node* parent = button ? button->getParent() : nullptr;
    const auto member = rackAlliances().getMemberInfo();
    // The privilege is read from the member record at the moment of the tap.
    if (!parent || isBusy(parent) || !member || !member->hasPrivilege(AllianceAction::kManageShop)) return;
    showBusy(parent, BusyNotifications{.reply = note::kUiAddAllianceShopInventoryOk,
                                       .okRelay = note::kUiAllianceRackStockDone,
                                       .errorRelay = note::kUiAllianceRackStockFailed,
                                       .timeoutRelay = note::kUiAllianceRackStockFailed});
    AllianceManager::getInstance()->doAddShopInventory(itemId, count);
    commandBar->setCommandEnabled(false);
}

void NewAllianceRackLayer::onStarItemClicked(engine::Widget*, int32_t itemId, bool starred) {
    // The flag tells how the good stands now, so a starred one is unsubscribed. No busy mark is
    // set, and the bar stays usable meanwhile.
    if (starred) {
        AllianceManager::getInstance()->doUnsubscribeFavoriteItem(itemId);
    } else {
        AllianceManager::getInstance()->doSubscribeFavoriteItem(itemId);
    }
}

void NewAllianceRackLayer::onStarClicked(int32_t itemId) { showMembersWindow(itemId); }

namespace {

/// The result notice of a purchase or a stocking, for the main scene's facade; nothing for an item that the reply
/// does not name or that has no description.
void postRackResult(const engine::Payload& payload, const char* name, bool withCount) {
    const ValueMap* reply = payload.as<ValueMap>();
    // Both keys are needed even for a stocking, whose notice leaves the number out.
    if (!reply || !containsKey(*reply, "item_id") || !containsKey(*reply, "item_nums")) return;
    const auto desc = ItemDesc::getItemDesc(try_get_int_value(*reply, "item_id"));
    if (!desc) return;
    ValueMap data{{"item_icon", Value(desc->getIconBg())},
                  {"item_name", Value(desc->getName())},
                  {"item_icon_num", Value(desc->getIconNum())}};
    if (withCount) data["item_nums"] = Value(try_get_int_value(*reply, "item_nums"));
    const ValueMap event{{"name", Value(name)}, {"data", Value(data)}};
    MTNotificationQueue::getInstance()->postUINotification(note::kUiInfoEvent, &event);
}

}  // namespace

// Closes the bar before the notice is posted, and redraws the points in the header from the
// records at hand. The notice of a purchase carries the number bought.
void NewAllianceRackLayer::onPurchaseSuccess(engine::Payload payload) {
    hideCommandOf(payload);
    updateTopInfo();
    postRackResult(payload, note::kUiAlliancePurchaseOk, true);
}

void NewAllianceRackLayer::onStockSuccess(engine::Payload payload) {
    hideCommandOf(payload);
    updateTopInfo();
    postRackResult(payload, note::kUiAllianceStockSuccess, false);
}

// An answer that comes after its wait may find the bar open for another good, which it leaves open.
void NewAllianceRackLayer::hideCommandOf(const engine::Payload& payload) {
    const ValueMap* reply = payload.as<ValueMap>();
    const bool named = reply && containsKey(*reply, "item_id");
    // With the bar open for good 1002, an answer that names 1001 changes nothing. An answer that
    // names no good closes the bar whatever it shows.
    if (named && commandBar && commandBar->isVisible() &&
        try_get_int_value(*reply, "item_id") != commandBar->getItemId())
        return;
    hideShopCommand();
}

// A refused or lost purchase or stocking gives the bar back.
void NewAllianceRackLayer::onCommandFailed(engine::Payload) {
    // If the bar was closed during the wait there is nothing to give back; showShopCommand enables
    // it at the next opening.
    if (!commandBar || !commandBar->isVisible()) return;
    commandBar->setCommandEnabled(true);
    commandBar->updateCommand();
}
