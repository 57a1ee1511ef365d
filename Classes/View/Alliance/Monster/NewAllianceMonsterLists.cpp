/*
 * Fills two lists of the alliance monster screen from server replies that come back as
 * notifications. The soul log copies its lines from the alliance data once a notification says
 * they are there. The call history merges each reply into one paging record, rebuilds its rows and
 * their heights from that record, and resets the table. A last row asks for the next page while
 * the record holds fewer entries than the server counts. Both lists build their cells through
 * prepareRow, so a cell is filled again whenever the table asks for it.
 */
#include "Classes/View/Alliance/Monster/NewAllianceMonsterLists.h"

#include <algorithm>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/MailDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/AllianceBoardNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMonsterData.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/TableView.h"

namespace {

/// The history's paging record.
constexpr int32_t kMonsterHistoryKey = 0;
/// The arguments that a notice's text has room for.
constexpr size_t kMonsterHistoryArguments = 4;

// Puts a row into its cell's bottom left corner, above the cell's other content at lower z orders.
// Both lists call it each time a cell is prepared.
void placeMonsterRow(engine::Widget* row) {
    row->setAnchorPoint(engine::anchors::kBottomLeft);
    row->setPosition({0, 0});
    row->setLocalZOrder(TableViewLayer::kRowZOrder);
    row->setVisible(true);
}

/// A notice's text from its parameters: a text key's own text for kind "1", the parameter itself otherwise; none
/// for more parameters than the text has room for.
std::string monsterHistoryText(const std::string& key, const ValueVector& params, const ValueVector& kinds) {
    if (params.size() > kMonsterHistoryArguments) return "";
    std::vector<std::string> arguments;
    for (size_t i = 0; i < params.size(); ++i) {
        // A parameter without a matching kind counts as "0", so its own text is used and a short
        // kinds list is never read past its end.
        const std::string kind = i < kinds.size() ? kinds[i].asString() : "0";
        arguments.push_back(kind == "1" ? tr(params[i].asString()) : params[i].asString());
    }
    // Must come before the padding below, which would make the list non-empty and so hide that the
    // notice has no parameters.
    if (arguments.empty()) return tr(key);
    // Pads with empty strings so that the four reads below stay in range: two parameters "a" and
    // "b" become "a", "b", "", "".
    arguments.resize(kMonsterHistoryArguments);
    return tr(key, arguments[0], arguments[1], arguments[2], arguments[3]);
}

}  // namespace

// A line of the soul log.

bool NewAllianceMonsterLogWidget::init() {
    if (!engine::Widget::init()) return false;
    addPoolWidget(this, &poolWidgets_, ui_, kLayout);
    // The row takes the size of its layout, since it draws nothing of its own.
    if (ui_) setContentSize(ui_->getContentSize());
    return true;
}

void NewAllianceMonsterLogWidget::updateMemberInfo(const std::shared_ptr<AllianceMonsterSoulLogData>& member) {
    // Without a member or a layout the row keeps whatever text it had.
    if (!member || !ui_) return;
    fill({Fill::text("Label_5", tr(member->getNickname())),
          Fill::text("Label_6", tr(toThousandSeparatorString(member->getSoulTimes()))),
          Fill::text("Label_7", tr(toThousandSeparatorString(member->getSoul())))});
}

// The soul log.

NewAllianceMonsterLogTableViewLayer::~NewAllianceMonsterLogTableViewLayer() = default;

bool NewAllianceMonsterLogTableViewLayer::init() {
    fitVisibleScreen(35, getUIResourceMenuHeight(), kBottomBorder);
    actualHeight = topBorder + bottomBorder;
    initTableView();
    addEmptyTipWidget(this, &poolWidgets_, emptyTip, "137815");
    // Hidden until a reply has come, so that an unanswered request does not look like an empty
    // log.
    if (emptyTip) emptyTip->setVisible(false);
    observe(this, note::kUiAllianceMonsterSoulLogUpdated,
            &NewAllianceMonsterLogTableViewLayer::onAllianceMonsterLogRefresh);
    return true;
}

// Only sends the request; the lines arrive through onAllianceMonsterLogRefresh.
void NewAllianceMonsterLogTableViewLayer::updateInfo() {
    AllianceManager::getInstance()->doGetAllianceMonsterSoulLog();
}

// The payload is ignored because the log is read from the alliance data. The vector is copied, so
// row indexes stay valid if the manager's own list changes before the next notification.
void NewAllianceMonsterLogTableViewLayer::onAllianceMonsterLogRefresh(engine::Payload) {
    logs = AllianceDataManager::getInstance()->allianceMonsterSoulLogs;
    if (emptyTip) emptyTip->setVisible(logs.empty());
    resetTableView();
}

int32_t NewAllianceMonsterLogTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(logs.size());
}

engine::Size NewAllianceMonsterLogTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t) {
    return {cellWidth, kRowHeight};
}

engine::Widget* NewAllianceMonsterLogTableViewLayer::createItem(int32_t) {
    auto* row = NewAllianceMonsterLogWidget::create();
    return row;
}

engine::TableViewCell* NewAllianceMonsterLogTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* row = prepareRow<NewAllianceMonsterLogWidget>(table, index, logs, &cell);
    if (!VERIFY(row)) return cell;
    placeMonsterRow(row);
    // The index is in range here, as numberOfCellsInTableView reports exactly the size of logs.
    row->updateMemberInfo(logs[static_cast<size_t>(index)]);
    return cell;
}

// The call history.

NewAllianceMonsterTableViewLayer::~NewAllianceMonsterTableViewLayer() = default;

bool NewAllianceMonsterTableViewLayer::init() {
    fitVisibleScreen(1, getUIResourceMenuHeight() + kTopRoom, kBottomBorder);
    actualHeight = topBorder + bottomBorder;
    addEmptyTipWidget(this, &poolWidgets_, emptyTip, "137816");
    if (emptyTip) emptyTip->setVisible(false);
    observe(this, note::kUiAllianceMonsterCallHistoryList, &NewAllianceMonsterTableViewLayer::doWhenRecordDataBack);
    // Starts the record empty, so that onMoreClicked and addRecords find one before the first
    // reply.
    records[kMonsterHistoryKey] = HistoryInfo();
    initTableView();
    pageWait = engine::Node::create();
    addChild(pageWait);
    return true;
}

// Drops rows, heights and the paging record together, since old entries would otherwise be merged
// with the new first page. Pages count from 0 here. The empty tip is left as it is until the reply
// comes.
void NewAllianceMonsterTableViewLayer::setCurrentSelectIndex() {
    rows.clear();
    heights.clear();
    records[kMonsterHistoryKey] = HistoryInfo();
    resetTableView();
    getRecordDataFromServer(0);
}

void NewAllianceMonsterTableViewLayer::getRecordDataFromServer(int32_t page) {
    AllianceManager::getInstance()->doGetAllianceMonsterHistory(page);
}

// Runs for the first page and for later ones alike. Rows must be rebuilt before the tip and the
// heights, which are both derived from them, and the heights must be complete before the table is
// reset, because the table reads them by index.
void NewAllianceMonsterTableViewLayer::doWhenRecordDataBack(engine::Payload payload) {
    const ValueMap* reply = payload.as<ValueMap>();
    if (!reply) return;
    addRecords(*reply);
    resetData();
    // The load-more row counts as a row too, so the tip stays hidden while the server still has
    // entries to give.
    if (emptyTip) emptyTip->setVisible(rows.empty());
    heights.clear();
    for (const auto& row : rows) heights.push_back(MailMessageItemWidget::getItemHeight(row));
    // Holding the position keeps the reader's place when a further page is added below.
    resetTableViewAndHoldPosition();
}

// Adds to the entries of earlier pages instead of replacing them, while the limit, the total and
// the page number take the values of the latest reply.
void NewAllianceMonsterTableViewLayer::addRecords(const ValueMap& reply) {
    HistoryInfo& info = records[kMonsterHistoryKey];
    info.setPerPageLimit(try_get_int_value(reply, "per_page_limit"));
    info.setItemCount(try_get_int_value(reply, "item_count"));
    info.setPage(try_get_int_value(reply, "page"));
    forEachValueMapVector(reply, "my_history", [&](const ValueMap& element) {
        if (!containsKey(element, "params")) return;
        // The parameters are a JSON text inside the entry, so they are parsed on their own. An
        // entry whose text is not a map, or whose mail id has no configuration, is left out, and
        // the loop goes on with the next one.
        const Value parsed = RapidJSONUtil::getValueFromJsonString(try_get_string_value(element, "params"));
        if (!parsed.isMap()) return;
        const ValueMap& params = parsed.asValueMap();
        const auto desc = ConfigManager::getInstance()->getMailDesc(try_get_int_value(params, "mailid"));
        if (!desc) return;
        const std::string text = monsterHistoryText(desc->getContent(), try_get_value_vector(params, "str_params"),
                                                    try_get_value_vector(params, "str_params_type"));
        info.addHistoryListInfo(try_get_longlong_value(element, "id"), tr(desc->getTitle()), text,
                                try_get_longlong_value(element, "datatime"));
    });
}

// Builds the rows afresh from the whole record, not just from the last reply, so entries of
// different pages are sorted together.
void NewAllianceMonsterTableViewLayer::resetData() {
    rows.clear();
    const auto found = records.find(kMonsterHistoryKey);
    if (found == records.end()) return;
    const HistoryInfo& info = found->second;
    for (const auto& [id, record] : info.getHistoryListInfos()) {
        rows.push_back({MailMessageItemWidget::kMessage,
                        {record.title, local_date_time_text(record.time), record.time},
                        record.content});
    }
    // Sorting comes before the load-more row is added: that row has no time of its own and has to
    // stay last. Entries with equal times may come in either order.
    std::ranges::sort(rows, [](const auto& a, const auto& b) { return a.title.time > b.title.time; });
    // With 20 entries held of 45 the row is added; with 45 of 45 it is not.
    if (static_cast<int64_t>(info.getHistoryListInfos().size()) < info.getItemCount())
        rows.push_back({MailMessageItemWidget::kMore, {}, {}});
}

// One next page at a time, whatever the load-more row does meanwhile.
void NewAllianceMonsterTableViewLayer::onMoreClicked() {
    const HistoryInfo& info = records[kMonsterHistoryKey];
    // Stops a second request while one is under way, and a request past the end. After page 0 with
    // 20 of 45 entries, a tap asks for page 1.
    if (isBusy(pageWait) || static_cast<int64_t>(info.getHistoryListInfos().size()) >= info.getItemCount()) return;
    showBusy(pageWait, note::kUiAllianceMonsterCallHistoryList);
    RequestingSprite::hideRequestingSprite(pageWait);
    getRecordDataFromServer(info.getPage() + 1);
}

MailMessageItemWidget* NewAllianceMonsterTableViewLayer::createItem(int32_t) {
    auto* row = MailMessageItemWidget::create();
    if (!row) return nullptr;
    // The row calls back into this layer, so it must not outlive the layer. The reply's name is
    // handed over as well, for the row's own waiting state.
    row->onMore = [this] { onMoreClicked(); };
    row->moreReply = note::kUiAllianceMonsterCallHistoryList;
    return row;
}

void NewAllianceMonsterTableViewLayer::updateItem(MailMessageItemWidget* item, int32_t index) {
    if (!item || !VERIFY(index >= 0 && static_cast<size_t>(index) < rows.size())) return;
    item->updateItem(rows[static_cast<size_t>(index)]);
}

int32_t NewAllianceMonsterTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(rows.size());
}

engine::Size NewAllianceMonsterTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    // An index without a measured height gets the default cell height instead of reading past the
    // end.
    const bool known = index >= 0 && static_cast<size_t>(index) < heights.size();
    return {cellWidth, known ? heights[static_cast<size_t>(index)] : cellHeight};
}

engine::TableViewCell* NewAllianceMonsterTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* row = prepareRow<MailMessageItemWidget>(table, index, rows, &cell);
    if (!row) return cell;
    placeMonsterRow(row);
    // The row takes no touches by itself; taps reach it through this layer's onClick.
    row->setEnabled(false);
    row->setTouchEnabled(false);
    updateItem(row, index);
    return cell;
}

// Offers the touch to the rows in itemWidgets one by one and stops at the first that takes it.
// Content of another type is passed over.
bool NewAllianceMonsterTableViewLayer::onClick(engine::Touch* touch) {
    for (const auto& [index, content] : itemWidgets) {
        auto* row = dynamic_cast<MailMessageItemWidget*>(content);
        if (row && row->onClick(touch)) return true;
    }
    return false;
}
