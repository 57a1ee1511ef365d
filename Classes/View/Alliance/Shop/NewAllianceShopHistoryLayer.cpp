/*
 * Shows the alliance shop's history as one table behind two tabs, with a caption header above it.
 * Choosing a tab recolours the tab pictures, swaps the captions and tells the list to load. The
 * list then empties itself, remembers which kind it waits for and sends the request. The reply
 * comes back as a notification, after which the row count is read from AllianceDataManager and the
 * table is rebuilt. Rows hold no records of their own; they are filled from the manager's current
 * records whenever the table asks for a cell.
 */
#include "Classes/View/Alliance/Shop/NewAllianceShopHistoryLayer.h"

#include <utility>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Alliance/AllianceStatistics.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"

namespace {

constexpr int32_t kHistoryListZOrder = 400;
// Higher than the list's order, so the header is drawn over rows that scroll up to it.
constexpr int32_t kHistoryHeaderZOrder = 499;

struct HistoryTab {
    // Text keys rather than finished text: showTab hands them to Fill::key, and the tab number is
    // the index into kHistoryTabs.
    const char* columns[4];
};
/// The header's captions over "Label_4" to "Label_7", by tab.
constexpr HistoryTab kHistoryTabs[] = {{{"135402", "135403", "135404", "135405"}},
                                       {{"135400", "135403", "135406", "135407"}}};

AllianceDataManager& historyAlliances() { return *AllianceDataManager::getInstance(); }

}  // namespace

// A line

bool NewAllianceShopHistoryWidget::init() {
    if (!engine::Widget::init()) return false;
    addPoolWidget(this, &poolWidgets_, ui_, kLayout, {0, 0});
    if (!VERIFY(ui_)) return false;
    setAnchorPoint({0, 0});
    // The row takes its size from the loaded layout, so the layout has to be in place first.
    setContentSize(ui_->getContentSize());
    return true;
}

// Writes the same three labels as updatePurchaseHistory, so a row can serve either tab once it is
// filled again. A null record leaves the row untouched.
void NewAllianceShopHistoryWidget::updateMemberContribution(const std::shared_ptr<AllianceMemberContribution>& record) {
    if (!record) return;
    fill({Fill::text("Label_5", record->getNickname()),
          Fill::text("Label_6", toThousandSeparatorString(record->getContribution())),
          Fill::text("Label_7", toThousandSeparatorString(record->getConsumedContribution()))});
}

// An item without its description leaves the item's column as it was.
void NewAllianceShopHistoryWidget::updatePurchaseHistory(const std::shared_ptr<AllianceShopPurchaseHistory>& record) {
    if (!record) return;
    fill({Fill::text("Label_5", record->getNickname())});
    if (const auto desc = ItemDesc::getItemDesc(record->getItemId())) {
        const std::string& nameKey = std::as_const(*desc).getName();
        LanguageDownloaderNode::setText(ui_, "Label_6",
                                        {.templateKey = "900305",
                                         .packKey = nameKey,
                                         .arguments = {nameKey, toThousandSeparatorString(record->getItemNums())}});
    }
    // The record's time is multiplied by 1000 before it is formatted, so 90 is passed on as 90000.
    fill({Fill::text("Label_7", tr("135408", getTimestampDeviationString(record->getUpdateTime() * 1000, false)))});
}

// The list

bool NewAllianceShopHistoryTableViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    // Menu, tabs and header room together, the same sum showTab arrives at from the other side.
    // With a screen 1136 high, a menu of 80 and tabs of 60, the border is 80 + 60 + 85 = 225 and
    // the header sits at 1136 - 225 = 911.
    topBorder = getUIResourceMenuHeight() + getLeagueMain01Shop09Height() + NewAllianceShopHistoryLayer::kHeaderRoom;
    bottomBorder = kBottomBorder;
    cellWidth = width;
    cellHeight = kRowHeight;
    actualHeight = height;
    // The borders and cell sizes above are set before the table is built.
    initTableView();
    addEmptyTipWidget(this, &poolWidgets_, emptyTip, "135409");
    // Hidden at first: whether the list is empty is not known until a reply arrives or
    // startLoading finds no alliance.
    if (emptyTip) emptyTip->setVisible(false);
    observe(this, note::kUiGetAllianceMemberPointsSummaryOk,
            &NewAllianceShopHistoryTableViewLayer::onMemberContributionDataUpdated);
    observe(this, note::kUiGetAllianceShopPurchaseHistoryOk,
            &NewAllianceShopHistoryTableViewLayer::onPurchaseHistoryDataUpdated);
    return true;
}

void NewAllianceShopHistoryTableViewLayer::initMemberContributionData() { startLoading(kMemberContributions); }

void NewAllianceShopHistoryTableViewLayer::initPurchaseHistoryData() { startLoading(kPurchaseHistory); }

// Only a member has a history to see: a lord without an alliance would only be refused.
void NewAllianceShopHistoryTableViewLayer::startLoading(Kind loaded) {
    // Emptied before the kind changes, so the old row count is not paired with the other kind's
    // records. The list stays blank until the reply.
    resetTableViewLayer(0);
    kind = loaded;
    const bool member = historyAlliances().hasAlliance();
    // Without an alliance no reply will come to decide about the tip, so it is shown at once. A
    // member sees it only if showLoaded finds no records.
    if (emptyTip) emptyTip->setVisible(!member);
    // The other tab's wait is over: its list is no longer shown, and this one waits for its own.
    RequestingSprite::removeRequestingSprite(this);
    if (!member) return;
    if (loaded == kMemberContributions) {
        // The wait is tied to the same notification that init observes for this kind; the two have
        // to stay in step.
        showBusy(this, note::kUiGetAllianceMemberPointsSummaryOk);
        AllianceManager::getInstance()->doGetMemberPoints();
    } else {
        showBusy(this, note::kUiGetAllianceShopPurchaseHistoryOk);
        AllianceManager::getInstance()->doGetShopPurchaseHistory();
    }
}

void NewAllianceShopHistoryTableViewLayer::resetTableViewLayer(int32_t count) {
    // Set before the table is rebuilt, because numberOfCellsInTableView answers with this count.
    rowCount = count;
    resetTableView();
}

// A reply of the other tab's list is not this list's.
void NewAllianceShopHistoryTableViewLayer::onMemberContributionDataUpdated(engine::Payload) {
    if (kind == kMemberContributions) showLoaded(kMemberContributions);
}

// If the player goes back to the first tab before the purchases arrive, kind is already
// kMemberContributions and the late reply changes nothing here.
void NewAllianceShopHistoryTableViewLayer::onPurchaseHistoryDataUpdated(engine::Payload) {
    if (kind == kPurchaseHistory) showLoaded(kPurchaseHistory);
}

// The notification's payload is not used: the count comes from the data manager. Missing records
// count as zero, so they give an empty table with the tip, just as an empty list does.
void NewAllianceShopHistoryTableViewLayer::showLoaded(Kind loaded) {
    size_t size = 0;
    if (loaded == kMemberContributions) {
        if (const auto records = historyAlliances().getMemberContributions()) size = records->size();
    } else if (const auto records = historyAlliances().getPurchaseHistories()) {
        size = records->size();
    }
    resetTableViewLayer(static_cast<int32_t>(size));
    if (emptyTip) emptyTip->setVisible(size == 0);
}

int32_t NewAllianceShopHistoryTableViewLayer::numberOfCellsInTableView(engine::TableView*) { return rowCount; }

// Both kinds use the same row widget, so neither the index nor the kind matters here.
engine::Widget* NewAllianceShopHistoryTableViewLayer::createItem(int32_t) {
    return NewAllianceShopHistoryWidget::create();
}

// Fetches the records afresh for each cell and picks them by kind, so kind and rowCount must
// describe the same list. The cell comes back through prepareRow's last argument, and the row is
// filled on each call because its text depends on the index. Without records there is no cell.
engine::TableViewCell* NewAllianceShopHistoryTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    if (kind == kPurchaseHistory) {
        const auto records = historyAlliances().getPurchaseHistories();
        if (!records) return nullptr;
        if (auto* row = prepareRow<NewAllianceShopHistoryWidget>(table, index, *records, &cell))
            row->updatePurchaseHistory((*records)[static_cast<size_t>(index)]);
        return cell;
    }
    const auto records = historyAlliances().getMemberContributions();
    if (!records) return nullptr;
    if (auto* row = prepareRow<NewAllianceShopHistoryWidget>(table, index, *records, &cell))
        row->updateMemberContribution((*records)[static_cast<size_t>(index)]);
    return cell;
}

// Rows do nothing when tapped, so the touch is reported as not handled.
bool NewAllianceShopHistoryTableViewLayer::onClick(engine::Touch*) { return false; }

// The screen

bool NewAllianceShopHistoryLayer::init() {
    setContentSize(visibleSize_);
    addUIMenu("135132");
    game::ui::addPanelFrame(this, root, visibleSize_);
    const float tabsTop = visibleSize_.height - getUIResourceMenuHeight() - getLeagueMain01Shop09Height();
    addPoolWidget(this, &poolWidgets_, tabs, kTabsLayout, {0, tabsTop});
    if (tabs) fill(tabs, {Fill::key("Label_17", "135400"), Fill::key("Label_18", "135401")});
    addPoolWidget(this, &poolWidgets_, header, kHeaderLayout, {0, tabsTop - kHeaderRoom});
    if (header) header->setLocalZOrder(kHistoryHeaderZOrder);
    // Comes last because showTab fills the tabs and the header made above and places the list
    // below them.
    showMemberContributionList();
    return true;
}

void NewAllianceShopHistoryLayer::showMemberContributionList() { showTab(0); }

void NewAllianceShopHistoryLayer::showPurchaseHistoryList() { showTab(1); }

// Expects 0 for contributions or 1 for purchases, since the number indexes kHistoryTabs unchecked.
// Tabs or header that failed to load are skipped, and the list still works without them.
void NewAllianceShopHistoryLayer::showTab(int32_t tab) {
    if (tabs) {
        const bool first = tab == 0;
        // Image_5 is the picture of the chosen tab in both panels. Its counterpart for the tab not
        // chosen is Image_6 in the first panel but Image_10 in the second.
        fill(ui_get_child_widget(tabs, "Panel_4"), {Fill::shown("Image_6", !first), Fill::shown("Image_5", first)});
        fill(ui_get_child_widget(tabs, "Panel_5"), {Fill::shown("Image_5", !first), Fill::shown("Image_10", first)});
    }
    const float headerY = visibleSize_.height - getUIResourceMenuHeight() - getLeagueMain01Shop09Height() - kHeaderRoom;
    if (header) {
        const HistoryTab& captions = kHistoryTabs[tab];
        fill(header, {Fill::key("Label_4", captions.columns[0]), Fill::key("Label_5", captions.columns[1]),
                      Fill::key("Label_6", captions.columns[2]), Fill::key("Label_7", captions.columns[3])});
        header->setPosition({0, headerY});
    }
    // currentTab starts at 0, so the first call, for tab 0, would look like a repeat and load
    // nothing. This flag lets a newly made list load regardless.
    bool created = false;
    if (!list) {
        list = NewAllianceShopHistoryTableViewLayer::create();
        // currentTab is not changed on this path, and list is still null, so the next call tries
        // to make it again.
        if (!VERIFY(list)) return;
        list->setAnchorPoint({0, 0});
        list->setPosition({0, 0});
        list->setContentSize({visibleSize_.width, headerY});
        game::ui::hangInChain(this, list, kHistoryListZOrder);
        created = true;
    }
    // Tapping the tab already shown sends no new request; switching away and back does.
    if (!created && tab == currentTab) return;
    list->setTopBorder(static_cast<int32_t>(visibleSize_.height - headerY));
    if (tab == 0) {
        list->initMemberContributionData();
    } else {
        list->initPurchaseHistoryData();
    }
    currentTab = tab;
}

bool NewAllianceShopHistoryLayer::onClick(engine::Touch* touch) {
    if (!tabs) return false;
    return onClicks(tabs, touch,
                    {{"Panel_4", "", [this] { showMemberContributionList(); }},
                     {"Panel_5", "", [this] { showPurchaseHistoryList(); }}});
}
