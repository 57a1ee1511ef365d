/*
 * Shows the exchange offers by tab, as one table whose rows are either a title or a line of offer
 * slots. The screen loads the tabs and hands the chosen one, with a top border, to the list; the
 * list turns the tab's pages into rows, and recycled cells draw them. A tap travels the other way,
 * from the screen to the list to the visible cells, and opens BlackMarketInfoWnd for the slot hit.
 * The first tab also has a countdown tip, whose height is part of the list's border. Tab indexes
 * count from 1 throughout.
 */
#include "Classes/View/Building/BlackMarket/BlackMarketItemExchangeView.h"

#include <algorithm>
#include <new>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/BlackMarketConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Building/AuctionData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Building/BlackMarket/BlackMarketCosts.h"
#include "Classes/View/Building/BlackMarket/BlackMarketInfoWnd.h"
#include "Classes/View/Building/Layers/CatalogueTabBar.h"
#include "Classes/View/Mail/MailTipsWidget.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr float kExchangeListBottom = 150;
/// The height that stands for the rows, each of which has its own.
constexpr float kExchangeRowHeight = 100;
constexpr float kExchangeTabBarHeight = 110;
/// The list starts this far below the resource bar.
constexpr float kExchangeListGap = 64;
constexpr float kExchangeTipGap = 5;
constexpr int32_t kExchangeViewListZOrder = 400;
constexpr int32_t kExchangeTipZOrder = 501;
constexpr int32_t kFullBar = 100;

// Slot names count from 1: index 1 gives "Panel_01". The prefix holds the zero, so this fits
// single digits.
std::string exchangeSlotName(int32_t index) { return "Panel_0" + std::to_string(index); }

}  // namespace

// ---- A row ---------------------------------------------------------------------------------------------------------

bool NewBuildingBlackMarketTableCell::init() {
    // Both looks are built once, since the table reuses a cell for either kind of row. refreshView
    // then shows the one that fits.
    titlePanel = game::ui::createWidget(this, "build_monster_3_1", engine::Vec2{});
    slotsPanel = game::ui::createWidget(this, "build_miao_2_1", engine::Vec2{});
    return true;
}

engine::Widget* NewBuildingBlackMarketTableCell::getSlot(int32_t index) const {
    return ui_get_child_widget(slotsPanel, exchangeSlotName(index));
}

// Called each time the table gives the cell a row, so refreshView has to undo whatever the row
// before it left behind.
void NewBuildingBlackMarketTableCell::setData(std::shared_ptr<NewBuildingBlackMarketTableData> data) {
    row = std::move(data);
    refreshView();
}

void NewBuildingBlackMarketTableCell::refreshView() {
    if (!row) return;
    const bool title = row->RowType == NewBuildingBlackMarketTableData::kTitle;
    if (titlePanel) titlePanel->setVisible(title);
    if (slotsPanel) slotsPanel->setVisible(!title);
    if (title) {
        game::ui::fill(titlePanel, {Fill::key("Label_top", row->TitleKey)});
        return;
    }
    for (int32_t s = 1; s <= kSlots; ++s) {
        engine::Widget* slot = getSlot(s);
        if (!slot) continue;
        // Effects hang from the slot of a reused cell and would otherwise appear on the new offer.
        if (auto* effects = ui_get_child_widget(slot, "Panel_ef")) effects->removeAllChildren();
        // The last row of a page may hold fewer ids than there are slots; the slots left over are
        // hidden.
        if (s > static_cast<int32_t>(row->ExchangeIds.size())) {
            slot->setVisible(false);
            continue;
        }
        fillSlot(slot, row->ExchangeIds[static_cast<size_t>(s - 1)]);
    }
}

void NewBuildingBlackMarketTableCell::fillSlot(engine::Widget* slot, int32_t exchangeId) {
    const auto offer = BlackMarketConfig::getBlackMarketConfig(exchangeId);
    if (!offer) return;
    // The tag carries the offer's id to onClick, which opens the window with it.
    slot->setTag(exchangeId);
    slot->setVisible(true);
    ImageDownloaderNode::downloadImage(slot, "Image_icon", offer->getIcon(), "icon_material_0000");
    const auto costs = black_market::exchangeCosts(*offer);
    const auto entries = static_cast<int32_t>(costs.size());
    const int32_t paid = black_market::paidCosts(costs);
    // Also true for an offer without costs, which spares the percentage below a division by zero.
    // With 2 of 3 costs paid the text gets 2 and 3, the lock shows, and the bar stands at 2 * 100
    // / 3 = 66.
    const bool allPaid = paid >= entries;
    game::ui::fill(slot, {Fill::text("Label_name", tr("900300", paid, entries)), Fill::shown("Image_lock", !allPaid),
                          Fill::percent("ProgressBar_1", allPaid ? kFullBar : paid * kFullBar / entries),
                          Fill::hidden("Image_38"), Fill::hidden("Label_39")});
    slot->setDataId("lock");
    const auto record = GameUser::getInstance()->getExchangeItemData(exchangeId);
    // The count is hidden by the fill above and comes back just for an offer that has a limit and
    // a record with the player.
    if (offer->getLimit() > 0 && record) {
        game::ui::fill(slot, {Fill::text("Label_39", tr("144927", toThousandSeparatorString(record->getCount()))),
                              Fill::shown("Image_38")});
    }
}

// Opens the window of the first slot hit and stops there. It returns false even then, so the tap
// is not reported as taken.
bool NewBuildingBlackMarketTableCell::onClick(engine::Touch* touch) {
    if (!row) return false;
    for (int32_t s = 1; s <= static_cast<int32_t>(row->ExchangeIds.size()) && s <= kSlots; ++s) {
        engine::Widget* slot = getSlot(s);
        if (slot && ui_is_clicked(slot, touch)) {
            BlackMarketInfoWnd::showWindow(slot->getTag());
            break;
        }
    }
    return false;
}

// ---- The list ------------------------------------------------------------------------------------------------------

BlackMarketItemExchangeTableViewLayer* BlackMarketItemExchangeTableViewLayer::create(int32_t topBorder) {
    return createNoThrow<BlackMarketItemExchangeTableViewLayer>(topBorder);
}

BlackMarketItemExchangeTableViewLayer::~BlackMarketItemExchangeTableViewLayer() = default;

// The screen is measured first, because the content size is worked out from the resulting height
// and borders. No rows are built here; that waits for selectIndex.
bool BlackMarketItemExchangeTableViewLayer::init(int32_t border) {
    fitVisibleScreen(kExchangeRowHeight, static_cast<float>(border), kExchangeListBottom);
    actualHeight = height;
    setContentSize({width, height - topBorder - bottomBorder});
    BlackMarketConfig::getTableConfigs(tabs);
    observe(this, note::kUiImageResourcePushed, &BlackMarketItemExchangeTableViewLayer::onImageResourceChanged);
    // Both item notifications lead to the same redraw, since a change in the player's items can
    // change which costs count as paid.
    observe(this, note::kUiItemListUpdated, &BlackMarketItemExchangeTableViewLayer::onItemListUpdated);
    observe(this, note::kUiPushItemList, &BlackMarketItemExchangeTableViewLayer::onItemListUpdated);
    initTableView();
    return true;
}

// A call with the current index does nothing, not even set the border. For a new tab the border is
// set before the rows, so that the table is rebuilt with the space it will have.
void BlackMarketItemExchangeTableViewLayer::selectIndex(int32_t index, int32_t border) {
    if (index == SelectIndex) return;
    setTopBorder(border);
    SelectIndex = index;
    refreshView(false);
}

// Flattens a tab into rows: for each page a title, then its ids cut into groups of kSlots. A page
// without ids gets no title either.
BlackMarketRows BlackMarketItemExchangeTableViewLayer::buildRows(const BlackMarketTab1Config& tab) {
    BlackMarketRows built;
    std::vector<std::shared_ptr<BlackMarketTab2Config>> pages;
    tab.getAllTable2(pages);
    for (const auto& page : pages) {
        if (!page) continue;
        std::vector<int32_t> ids;
        page->getAllBlackMarketId(ids);
        if (ids.empty()) continue;
        auto title = std::make_shared<NewBuildingBlackMarketTableData>();
        title->TitleKey = page->getName();
        built.push_back(std::move(title));
        for (size_t i = 0; i < ids.size(); ++i) {
            // A new slot row begins at every multiple of kSlots, so kSlots + 1 ids make one full
            // row and one with a single id. Index 0 always starts one, which keeps the ids out of
            // the title row that was added just before.
            if (i % NewBuildingBlackMarketTableCell::kSlots == 0) {
                auto slots = std::make_shared<NewBuildingBlackMarketTableData>();
                slots->RowType = NewBuildingBlackMarketTableData::kExchanges;
                built.push_back(std::move(slots));
            }
            built.back()->ExchangeIds.push_back(ids[i]);
        }
    }
    return built;
}

// Rebuilds the rows of the chosen tab. An index outside 1 to the number of tabs leaves the table
// untouched, which also covers notifications that come before a tab is chosen.
void BlackMarketItemExchangeTableViewLayer::refreshView(bool holdPosition) {
    if (SelectIndex < 1 || SelectIndex > static_cast<int32_t>(tabs.size())) return;
    const auto& tab = tabs[static_cast<size_t>(SelectIndex - 1)];
    if (!tab) return;
    groups.clear();
    tab->getAllTable2(groups);
    rows = buildRows(*tab);
    // A redraw after a notification keeps the player's scroll position; a change of tab starts the
    // table anew.
    if (holdPosition) {
        resetTableViewAndHoldPosition();
    } else {
        resetTableView();
    }
    // The tip is created when a tab first turns out empty, and afterwards is just shown or hidden.
    if (rows.empty()) {
        if (!emptyTip) addEmptyTipWidget(this, &poolWidgets_, emptyTip, "144906");
        if (emptyTip) emptyTip->setVisible(true);
    } else if (emptyTip) {
        emptyTip->setVisible(false);
    }
}

void BlackMarketItemExchangeTableViewLayer::onImageResourceChanged(engine::Payload /*payload*/) { refreshView(true); }

void BlackMarketItemExchangeTableViewLayer::onItemListUpdated(engine::Payload /*payload*/) { refreshView(true); }

int32_t BlackMarketItemExchangeTableViewLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<int32_t>(rows.size());
}

engine::Size BlackMarketItemExchangeTableViewLayer::tableCellSizeForIndex(engine::TableView* /*table*/, int32_t index) {
    // An index outside the rows gets no height instead of reading past the vector.
    if (index < 0 || index >= static_cast<int32_t>(rows.size())) return {width, 0};
    switch (rows[static_cast<size_t>(index)]->RowType) {
        case NewBuildingBlackMarketTableData::kTitle: return {width, kTitleHeight};
        case NewBuildingBlackMarketTableData::kExchanges: return {width, kSlotsHeight};
        default: return {width, 0};
    }
}

// One kind of cell serves for each row; its data decides whether it looks like a title or a line
// of slots.
engine::Widget* BlackMarketItemExchangeTableViewLayer::createItem(int32_t /*index*/) {
    return NewBuildingBlackMarketTableCell::create();
}

engine::TableViewCell* BlackMarketItemExchangeTableViewLayer::tableCellAtIndex(engine::TableView* table,
                                                                               int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(rows.size())) return nullptr;
    engine::TableViewCell* cell = nullptr;
    // The cell is filled here every time, as it may have held another row before. If no row widget
    // comes back, the filling is skipped and cell is returned as it stands.
    if (auto* row = prepareRow<NewBuildingBlackMarketTableCell>(table, index, rows, &cell)) {
        row->setData(rows[static_cast<size_t>(index)]);
    }
    return cell;
}

bool BlackMarketItemExchangeTableViewLayer::onClick(engine::Touch* touch) {
    if (!tableView || !tableView->getParent()) return false;
    // A tap beside the rows is taken, and does nothing.
    const engine::Rect shown({0, 0}, tableView->getViewSize());
    if (!shown.contains(tableView->convertToNodeSpace(touch->getLocation()))) return true;
    clickShownRows<NewBuildingBlackMarketTableCell>(touch);
    return false;
}

// ---- The screen ----------------------------------------------------------------------------------------------------

bool BlackMarketItemExchangeView::init() {
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    game::ui::addPanelFrame(this, background, visible);
    initTabBtns();
    initTableView(static_cast<int32_t>(getUIResourceMenuHeight() + kExchangeListGap));
    initTip();
    selectIndex(1);
    scheduleUpdate();
    return true;
}

void BlackMarketItemExchangeView::initTabBtns() {
    const float y = game::ui::visibleSize().height - getUIResourceMenuHeight() - kExchangeTabBarHeight;
    BlackMarketConfig::getTableConfigs(tabs);
    tabPanel = game::building::loadCatalogueTabBar(this, &poolWidgets_, tabBar, y, tabs.size());
}

void BlackMarketItemExchangeView::initTableView(int32_t border) {
    list = BlackMarketItemExchangeTableViewLayer::create(border);
    if (list) addChild(list, kExchangeViewListZOrder);
}

void BlackMarketItemExchangeView::initTip() {
    // Stays 0 if the tip cannot be created, so the list then leaves no gap for it.
    tipHeight = 0;
    if (!tip) {
        // The end time is worked out further down, so this first text is provisional. The update
        // that follows the choice of tab 1 rewrites it.
        tip = MailTipsWidget::create(getTipStr());
        if (tip) {
            addChild(tip, kExchangeTipZOrder);
            tipHeight = tip->getContentSize().height + kExchangeTipGap;
            tip->setPosition({0, game::ui::visibleSize().height - getUIResourceMenuHeight() - kExchangeListGap - 2});
        }
    }
    if (tabs.empty() || !tabs.front()) return;
    std::vector<std::shared_ptr<BlackMarketTab2Config>> groups;
    tabs.front()->getAllTable2(groups);
    for (const auto& group : groups) {
        if (!group) continue;
        std::vector<int32_t> ids;
        group->getAllBlackMarketId(ids);
        for (const int32_t id : ids) {
            // The tip counts down to the latest end time among the first tab's offers; the other
            // tabs have no say in it. Ids without a config are passed over.
            if (const auto offer = BlackMarketConfig::getBlackMarketConfig(id))
                TipEndTime = std::max(TipEndTime, offer->getEndTime());
        }
    }
}

void BlackMarketItemExchangeView::selectIndex(int32_t index) {
    if (index == SelectIndex) return;
    SelectIndex = index;
    refreshView(false);
}

void BlackMarketItemExchangeView::refreshView(bool /*flag*/) {
    // Without a row of tab buttons (one tab, or more than the bar holds) the list still shows its tab.
    game::building::refreshCatalogueTabButtons(tabPanel, game::building::catalogueTabNames(tabs), SelectIndex);
    // The tip belongs to the first tab, and so does the room for it. If the tip is 40 high,
    // tipHeight is 45 and tab 1 starts its list 45 lower than the other tabs.
    const bool first = SelectIndex == 1;
    if (tip) tip->setVisible(first);
    if (list) {
        list->selectIndex(SelectIndex,
                          static_cast<int32_t>(getUIResourceMenuHeight() + kExchangeListGap + (first ? tipHeight : 0)));
    }
    // Comes after the tip is made visible, so that one whose time is over is hidden again at once,
    // and otherwise its text is current.
    update(0);
}

bool BlackMarketItemExchangeView::onClick(engine::Touch* touch) {
    // Zero means that no tab was hit, and the touch goes on to the list.
    if (const int32_t tab = game::building::clickedCatalogueTab(tabPanel, tabs.size(), touch)) {
        selectIndex(tab);
        return true;
    }
    return list && list->onClick(touch);
}

void BlackMarketItemExchangeView::update(float /*seconds*/) {
    const int64_t left = TipEndTime - (client_timestamp() + GameUser::getInstance()->getTimeDiff());
    // The tip stays for one second after the end, reading zero, before it goes: at -400 ms it
    // still shows, at -1000 ms it is hidden.
    if (left <= -kMsPerSecond) {
        if (tip) tip->setVisible(false);
    } else if (SelectIndex == 1 && tip) {
        tip->setTip(getTipStr());
    }
}

std::string BlackMarketItemExchangeView::getTipStr() const {
    const int64_t left = TipEndTime - (client_timestamp() + GameUser::getInstance()->getTimeDiff());
    // Whole seconds, rounded down: 90500 ms gives 90. The lower limit matters when the end lies a
    // second or more back, which update filters out but the first call from initTip does not.
    return tr("144926", getTimeDiffDeviationString(std::max<int64_t>(0, left / kMsPerSecond)));
}
