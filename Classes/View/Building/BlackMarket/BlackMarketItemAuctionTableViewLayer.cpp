/*
 * Lists the history of one auction type in two tabs: the player's own messages and the results of
 * past auctions. Choosing a tab empties the table and asks the server for page 0. The answer comes
 * back as a notification, is stored in the history of its tab, and is then turned into sorted rows
 * and their heights for the table. Tabs are counted from 1, while the histories and the server's
 * type count from 0, hence the SelectIndex - 1 throughout. rows and heights must stay in step,
 * since the table takes its count from one and its sizes from the other.
 */
#include "Classes/View/Building/BlackMarket/BlackMarketItemAuctionTableViewLayer.h"

#include <algorithm>
#include <ctime>
#include <new>

#include <fmt/format.h>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/MailDesc.h"
#include "Classes/Config/Shop/AuctionConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/BlackMarketNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/Widget.h"

namespace {

/// The tab of the player's own messages, and of who won what.
constexpr int32_t kMyHistory = 0;
constexpr int32_t kHistoryListGap = 305 + 64;
constexpr int32_t kHistoryRowZOrder = 500;
constexpr int32_t kMostTemplateValues = 4;

// Formats seconds since the epoch in the device's time zone. tm_mon counts from 0 and so gets 1
// added; tm_year counts from 1900, so 124 is printed as 24.
std::string historyDate(int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    return fmt::format("{:02d}/{:02d}/{:02d} {:02d}:{:02d}:{:02d}", local.tm_mon + 1, local.tm_mday,
                       local.tm_year % 100, local.tm_hour, local.tm_min, local.tm_sec);
}

/// A message's text from its template: its values in the places {0} to {3}, each a language key where its type is "1".
std::string historyMessage(const std::string& templateKey, const ValueVector& values, const ValueVector& types) {
    // A message with more than four values gives an empty text instead of a partly filled one.
    if (values.size() > kMostTemplateValues) return {};
    std::vector<std::string> filled;
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string value = values[i].asString();
        // The list of types may be shorter than the values; a value without a type is used as it
        // stands.
        const bool isKey = i < types.size() && types[i].asString() == "1";
        filled.push_back(isKey ? tr(value) : value);
    }
    std::string text = tr(templateKey);
    for (size_t i = 0; i < filled.size(); ++i) {
        const std::string place = "{" + std::to_string(i) + "}";
        // Each occurrence of a place is filled, and the search goes on behind the inserted text.
        // Starting again at the same spot would never end for a value that contains its own place,
        // such as "{0}" for {0}.
        for (size_t at = text.find(place); at != std::string::npos; at = text.find(place, at + filled[i].size())) {
            text.replace(at, place.size(), filled[i]);
        }
    }
    return text;
}

}  // namespace

// Gives null when memory or init fails, after releasing the half-built list. A list that comes
// back is already autoreleased, so the caller must add it to a parent or retain it to keep it.
BlackMarketItemAuctionTableViewLayer* BlackMarketItemAuctionTableViewLayer::create(int32_t auctionType,
                                                                                   int32_t auctionId) {
    auto* list = new (std::nothrow) BlackMarketItemAuctionTableViewLayer();
    if (!list) return nullptr;
    if (!list->init(auctionType, auctionId)) {
        list->release();
        return nullptr;
    }
    list->autorelease();
    return list;
}

BlackMarketItemAuctionTableViewLayer::~BlackMarketItemAuctionTableViewLayer() = default;

bool BlackMarketItemAuctionTableViewLayer::init(int32_t auctionType, int32_t /*auctionId*/) {
    AuctionType = auctionType;
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    actualHeight = height;
    // The sizes and borders are set before initTableView at the end, since the table is built with
    // them.
    topBorder = getUIResourceMenuHeight() + kHistoryListGap;
    bottomBorder = kBottomBorder;
    cellWidth = width;
    // Each row gives its own height; this one serves only the table's first layout.
    cellHeight = MailMessageItemWidget::kRowHeight;
    addEmptyTipWidget(this, &poolWidgets_, emptyTip, "144921");
    if (emptyTip) emptyTip->setVisible(false);
    observe(this, note::kGetBlackMarketAuctionHistoryList, &BlackMarketItemAuctionTableViewLayer::doWhenRecordDataBack);
    initHistoryInfo();
    initTableView();
    return true;
}

// These two keys are the only ones there are: for another type getHistory gives null, and
// doWhenRecordDataBack drops the answer.
void BlackMarketItemAuctionTableViewLayer::initHistoryInfo() {
    histories[kMyHistory] = std::make_shared<HistoryInfo>();
    histories[kMyHistory + 1] = std::make_shared<HistoryInfo>();
}

std::shared_ptr<HistoryInfo> BlackMarketItemAuctionTableViewLayer::getHistory(int32_t key) const {
    const auto found = histories.find(key);
    return found == histories.end() ? nullptr : found->second;
}

void BlackMarketItemAuctionTableViewLayer::setCurrentSelectIndex(int32_t index) {
    // Choosing the shown tab again does nothing, so it neither empties the list nor sends a
    // request.
    if (index == SelectIndex) return;
    SelectIndex = index;
    // Rows and heights go together before the table is reset, so it shows no lines of the other
    // tab while the answer is out.
    rows.clear();
    heights.clear();
    resetTableView();
    getRecordDataFromServer(index, 0);
}

void BlackMarketItemAuctionTableViewLayer::getRecordDataFromServer(int32_t index, int32_t page) {
    // The tab becomes the server's type: tab 1 asks for type 0, the player's own messages, and tab
    // 2 for type 1.
    UserManager::getInstance()->doGetBlackMarketAuctionHistory(index - 1, page, AuctionType);
}

// Turns the server's lines on past auctions into history entries. A line whose auction is not in
// the config is left out, since the item's name and the price type come from there.
void BlackMarketItemAuctionTableViewLayer::addAuctionHistory(HistoryInfo& history, const ValueVector& lines) const {
    forEachValueMapVector(lines, [&](const ValueMap& line) {
        const auto row = AuctionConfig::getAuctionConfig(try_get_int_value(line, "auction_id"), false);
        if (!row) return;
        const std::string winner = try_get_string_value(line, "winner");
        std::string text = tr("144918");
        if (!winner.empty()) {
            // A winner who chose to be anonymous is shown by a fixed text, and the nickname in the
            // line is not read.
            const std::string name = try_get_int_value(line, "anonymous") == 1
                                         ? tr("144920")
                                         : try_get_string_value(line, "winner_nickname");
            text = tr("144919", name,
                      toThousandSeparatorString(static_cast<long long>(try_get_longlong_value(line, "chip"))),
                      AuctionConfig::getAuctionName(row->getAuctionType(), row->getTypeId()));
        }
        // This time comes in milliseconds and is brought to seconds, the unit historyDate and the
        // sort work with. The player's own messages below bring theirs without a division.
        history.addHistoryListInfo(try_get_int_value(line, "id"), ItemController::getItemName(row->getTargetId(), true),
                                   text, try_get_longlong_value(line, "timestamp") / kMsPerSecond);
    });
}

void BlackMarketItemAuctionTableViewLayer::addMyHistory(HistoryInfo& history, const ValueVector& lines) const {
    forEachValueMapVector(lines, [&](const ValueMap& line) {
        // The message is a JSON text inside the line and has to be parsed on its own. A text that
        // does not give a map, or a mail id without a config entry, drops just this line.
        const Value params = RapidJSONUtil::getValueFromJsonString(try_get_string_value(line, "params"));
        if (params.getType() != Value::Type::Map) return;
        const ValueMap& message = params.asValueMap();
        const auto mail = ConfigManager::getInstance()->getMailDesc(try_get_int_value(message, "mailid"));
        if (!mail) return;
        const std::string text = historyMessage(mail->getContent(), try_get_value_vector(message, "str_params"),
                                                try_get_value_vector(message, "str_params_type"));
        history.addHistoryListInfo(try_get_int_value(line, "id"), tr(mail->getTitle()), text,
                                   try_get_longlong_value(line, "datatime"));
    });
}

// Stores one page and rebuilds what the table shows. The order matters: counts and lines go into
// the history first, then resetData makes the rows from it, and the heights are measured from
// those rows.
void BlackMarketItemAuctionTableViewLayer::doWhenRecordDataBack(engine::Payload payload) {
    const ValueMap* data = payload.as<ValueMap>();
    // The notification reaches each list that observes it, so an answer for another auction type
    // is left alone here.
    if (!data || !containsKey(*data, "type1") || try_get_int_value(*data, "type1") != AuctionType) return;
    const int32_t type = try_get_int_value(*data, "type");
    const auto history = getHistory(type);
    if (!history) return;
    history->setItemCount(try_get_int_value(*data, "item_count"));
    history->setPerPageLimit(try_get_int_value(*data, "per_page_limit"));
    history->setPage(try_get_int_value(*data, "page"));
    if (type != kMyHistory) {
        addAuctionHistory(*history, try_get_value_vector(*data, "auction_history"));
    } else {
        addMyHistory(*history, try_get_value_vector(*data, "my_history"));
    }
    resetData();
    if (emptyTip) {
        // The row that asks for more counts as a row too, so the tip shows only when there is
        // nothing to list and nothing more to fetch.
        emptyTip->setVisible(rows.empty());
        if (rows.empty()) setEmptyTipText(emptyTip, type != kMyHistory ? "144922" : "144921");
        // In the middle of the list's view, below the panel and the tabs over it, whose height the view took.
        if (tableView) {
            const engine::Size view = tableView->getViewSize();
            emptyTip->setPosition(tableView->getPosition() + engine::Vec2(view.width / 2, view.height / 2));
        }
    }
    heights.clear();
    for (const auto& row : rows) heights.push_back(MailMessageItemWidget::getItemHeight(row));
    // Holds the position so that a further page does not throw the player back to the top of the
    // list.
    resetTableViewAndHoldPosition();
}

void BlackMarketItemAuctionTableViewLayer::resetData() {
    rows.clear();
    // Rows come from the chosen tab, not from the tab of the answer; a late answer for the other
    // tab is stored without showing its lines here.
    const auto history = getHistory(SelectIndex - 1);
    if (!history) return;
    for (const auto& [id, line] : history->getHistoryListInfos()) {
        rows.push_back({.type = MailMessageItemWidget::kMessage,
                        .title = {.text = line.title, .timeText = historyDate(line.time), .time = line.time},
                        .content = line.content});
    }
    // Newest first; lines of the same second keep the order they have in the history.
    std::ranges::stable_sort(rows, std::ranges::greater{}, [](const auto& row) { return row.title.time; });
    // Added after the sort so that it stays last. With 20 lines held of an item_count of 45 the
    // row is there; with 45 held it is gone.
    if (static_cast<int32_t>(history->getHistoryListInfos().size()) < history->getItemCount()) {
        rows.push_back({.type = MailMessageItemWidget::kMore});
    }
}

void BlackMarketItemAuctionTableViewLayer::onMoreClicked() {
    const auto history = getHistory(SelectIndex - 1);
    // Checks the count again, so a tap when all lines are already held sends no request.
    if (!history || static_cast<int32_t>(history->getHistoryListInfos().size()) >= history->getItemCount()) return;
    // Asks for the page after the last one answered: with page 0 stored, page 1 goes out. The
    // stored page moves on only with the answer.
    UserManager::getInstance()->doGetBlackMarketAuctionHistory(SelectIndex - 1, history->getPage() + 1, AuctionType);
}

int32_t BlackMarketItemAuctionTableViewLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<int32_t>(rows.size());
}

engine::Size BlackMarketItemAuctionTableViewLayer::tableCellSizeForIndex(engine::TableView* /*table*/, int32_t index) {
    // An index without a measured height gives a row of height 0 instead of a read past the end of
    // heights.
    if (index < 0 || index >= static_cast<int32_t>(heights.size())) return {cellWidth, 0};
    return {cellWidth, heights[static_cast<size_t>(index)]};
}

engine::Widget* BlackMarketItemAuctionTableViewLayer::createItem(int32_t /*index*/) {
    MailMessageItemWidget* row = MailMessageItemWidget::create();
    if (row) {
        // The callback reads the tab and page at the time of the tap, so a row widget does not
        // have to be set up again when the tab changes.
        row->onMore = [this] { onMoreClicked(); };
        row->moreReply = note::kGetBlackMarketAuctionHistoryList;
    }
    return row;
}

engine::TableViewCell* BlackMarketItemAuctionTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(rows.size())) return nullptr;
    engine::TableViewCell* cell = nullptr;
    // prepareRow sets cell through the pointer; without a row widget the cell is returned as it
    // was left, which can be null.
    if (auto* row = prepareRow<MailMessageItemWidget>(table, index, rows, &cell)) {
        row->setLocalZOrder(kHistoryRowZOrder);
        rowWidgets[index] = row;
        updateItem(row, index);
    }
    return cell;
}

void BlackMarketItemAuctionTableViewLayer::updateItem(engine::Widget* widget, int32_t index) {
    auto* row = dynamic_cast<MailMessageItemWidget*>(widget);
    // A widget of another class or an index out of range is not filled, which keeps the access to
    // rows below within bounds.
    if (!VERIFY(row && index >= 0 && index < static_cast<int32_t>(rows.size()))) return;
    row->updateItem(rows[static_cast<size_t>(index)]);
}

bool BlackMarketItemAuctionTableViewLayer::onClick(engine::Touch* touch) {
    return clickShownRows<MailMessageItemWidget>(touch);
}
