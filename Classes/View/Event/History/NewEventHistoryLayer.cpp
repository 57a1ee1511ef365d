/*
 * Shows past events and their standings as one long table. NewEventHistoryLayer requests the
 * history through EventManager and, when the reply is announced, creates the table if needed and
 * has it rebuild. The table flattens the events held by EventDataManager into rows_, where the
 * kind of a row decides its height, its layout and what a tap does. Each cell body gets a copy of
 * one row and loads the matching layout into one of its three slots. The heights and the layouts
 * are chosen in separate methods, which have to agree.
 */
#include "Classes/View/Event/History/NewEventHistoryLayer.h"

#include "Classes/Config/Event/EventCampConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/GameEventController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/Logic/Event/EventManager.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/TableView.h"

namespace {

constexpr char kHistorySectionLayout[] = "new/font_new_02_1";
constexpr char kHistoryHeaderLayout[] = "new/event_new_20_1";
constexpr char kHistoryPlainHeaderLayout[] = "new/event_new_06_1";
constexpr char kHistoryStandingLayout[] = "new/event_new_10_1";
constexpr char kHistoryKingdomLayout[] = "new/event_new_19_1";

// The heights of the history's rows.
constexpr float kHistorySectionRow = 80;
constexpr float kHistoryHeaderRow = 90;
// Taller than the other header, as this layout carries an extra line of text in place of
// standings.
constexpr float kHistoryPlainHeaderRow = 150;
constexpr float kHistoryStandingRow = 65;
// Used for an unknown kind or an index outside the rows.
constexpr float kHistoryOtherRow = 10;

/// Ranks up to this one show a medal, the others their number.
constexpr int32_t kHistoryLastMedal = 3;

/// The kingdom of a standing: its server's name, or the kingdom by its number.
std::string historyServerName(const ValueMap& standing) {
    // A server name is passed through tr(), unlike the names of players, which are shown as they
    // are.
    const std::string name = try_get_string_value(standing, "server_name");
    if (!name.empty()) return tr(name);
    return game::ui::getText("901500", "%d", try_get_int_value(standing, "server_id"));
}

}  // namespace

// Puts the alliance's short name in brackets directly before the name, as in "(ABC)Name"; without
// a short name the name stands alone.
std::string HistoryItemInfo::displayName() const {
    const std::string shortName = try_get_string_value(standing, "a_shortname");
    const std::string name = try_get_string_value(standing, "name");
    return shortName.empty() ? name : "(" + shortName + ")" + name;
}

// The cell body.

NewEventHistoryTableViewWidget::~NewEventHistoryTableViewWidget() = default;

bool NewEventHistoryTableViewWidget::init() {
    if (!engine::Widget::init()) return false;
    setContentSize({game::ui::visibleSize().width, kBodyHeight});
    return true;
}

// Gives the loaded layouts back before the base class handles the exit, so a body that has left
// the scene does not keep them.
void NewEventHistoryTableViewWidget::onExit() {
    clearSlots();
    UIWidget::onExit();
}

void NewEventHistoryTableViewWidget::clearSlots() {
    recycleWidget(&section_);
    recycleWidget(&header_);
    recycleWidget(&standing_);
}

// The slot is a reference to one of the three members, so it is cleared along with the others.
// Clearing them all matters because a body may be filled again with another kind of row, whose
// layout would otherwise lie over the old one. When loading fails the size stays as it was, and
// callers test the slot before they use it.
void NewEventHistoryTableViewWidget::loadSlot(engine::Widget*& slot, const char* layout) {
    clearSlots();
    addWidget(this, slot, layout);
    if (!slot) return;
    slot->setVisible(true);
    setContentSize(slot->getContentSize());
}

void NewEventHistoryTableViewWidget::initDesc() {
    loadSlot(section_, kHistorySectionLayout);
    // Replaces the layout's own size, which loadSlot() has just set, so it has to come second.
    setContentSize({game::ui::visibleSize().width, kSectionHeight});
}
void NewEventHistoryTableViewWidget::initTitle() { loadSlot(header_, kHistoryHeaderLayout); }
void NewEventHistoryTableViewWidget::initTitleWithText() { loadSlot(header_, kHistoryPlainHeaderLayout); }
void NewEventHistoryTableViewWidget::initItem() { loadSlot(standing_, kHistoryStandingLayout); }
void NewEventHistoryTableViewWidget::initKingdomItem() { loadSlot(standing_, kHistoryKingdomLayout); }

// Entry point for filling a body. The row is taken by value and kept in row_, because the update
// methods and later onClick() read it from there. An unknown kind leaves the body without a
// layout.
void NewEventHistoryTableViewWidget::updateCell(HistoryItemInfo row) {
    row_ = std::move(row);
    switch (row_.kind) {
        case HistoryItemInfo::kSectionTitle: return updateDesc();
        // A header without a standing uses the layout with the extra text. tableCellSizeForIndex()
        // makes the same test for the height, so a change to one needs the same change in the
        // other.
        case HistoryItemInfo::kEventHeader: return row_.standing.empty() ? updateTitleWithText() : updateTitle();
        case HistoryItemInfo::kKingdomStanding:
        case HistoryItemInfo::kCampStanding: return updateKingdomItem();
        case HistoryItemInfo::kAllianceStanding:
        case HistoryItemInfo::kPlayerStanding: return updateItem();
        default: clearSlots(); return;
    }
}

// Like the other update methods, it checks the kind again, so a direct call with the wrong row in
// row_ changes nothing.
void NewEventHistoryTableViewWidget::updateDesc() {
    if (row_.kind != HistoryItemInfo::kSectionTitle) return;
    initDesc();
    if (!section_) return;
    fill(section_, {Fill::shown("Panel_2"), Fill::hidden("Image_bg")});
    if (engine::Widget* panel = ui_get_child_widget(section_, "Panel_2"); VERIFY(panel))
        game::ui::setMultiLineText(panel, "Label_2", row_.titleKey);
    section_->setPositionY(kSectionY);
}

void NewEventHistoryTableViewWidget::updateTitle() {
    if (row_.kind != HistoryItemInfo::kEventHeader) return;
    initTitle();
    doUpdateTitle(header_);
}

void NewEventHistoryTableViewWidget::updateTitleWithText() {
    if (row_.kind != HistoryItemInfo::kEventHeader) return;
    initTitleWithText();
    if (!header_) return;
    fill(header_, {Fill::shown("Panel_2"), Fill::key("Label_5", "2000706")});
    // In this layout the name and time labels are looked up inside Panel_2, while updateTitle()
    // looks them up from the root of its layout.
    doUpdateTitle(ui_get_child_widget(header_, "Panel_2"));
}

// Shared by both headers. The null check covers a layout that did not load as well as a missing
// Panel_2.
void NewEventHistoryTableViewWidget::doUpdateTitle(engine::Widget* panel) {
    if (!panel) return;
    fill(panel, {Fill::key("Label_3", row_.eventName)});
    // Both times travel as one argument string, parted by a bar.
    game::ui::setText(panel, "Label_4", "2000703", "%s|%s", getTimeDateString_seconds(row_.startTime).c_str(),
                      getTimeDateString_seconds(row_.endTime).c_str());
}

void NewEventHistoryTableViewWidget::updateItem() {
    if (row_.kind != HistoryItemInfo::kAllianceStanding && row_.kind != HistoryItemInfo::kPlayerStanding) return;
    initItem();
    if (!standing_) return;
    // Names are the players' own and go on as they stand, never through the texts.
    fill(standing_, {Fill::text("Label_1", row_.displayName()), Fill::text("Label_2", historyServerName(row_.standing)),
                     Fill::key("Label_3", "2000704"), Fill::hidden("Label_left"), Fill::hidden("Button_go"),
                     Fill::hidden("Label_fs")});
    doUpdateKingdomRank(standing_, try_get_int_value(row_.standing, "rank"));
}

// Kingdoms and camps share a layout and differ in where the name comes from: a kingdom's is read
// from the standing itself, a camp's from the config entry for its camp_id. The rank is written in
// both cases.
void NewEventHistoryTableViewWidget::updateKingdomItem() {
    if (row_.kind != HistoryItemInfo::kKingdomStanding && row_.kind != HistoryItemInfo::kCampStanding) return;
    initKingdomItem();
    if (!standing_) return;
    if (row_.kind == HistoryItemInfo::kKingdomStanding) {
        fill(standing_, {Fill::text("Label_1", historyServerName(row_.standing))});
    } else if (const auto camp = EventCampConfig::getEventCampConfig(try_get_int_value(row_.standing, "camp_id"))) {
        fill(standing_, {Fill::key("Label_1", camp->getName())});
    }
    doUpdateKingdomRank(standing_, try_get_int_value(row_.standing, "rank"));
}

void NewEventHistoryTableViewWidget::doUpdateKingdomRank(engine::Widget* standing, int32_t rank) {
    if (!standing) return;
    const bool medal = rank <= kHistoryLastMedal;
    // Both parts are set on each call, since only one of them may be seen: rank 3 shows the medal
    // and hides the number, rank 4 hides the medal and writes "4".
    fill(standing, {Fill::shown("Label_mc", !medal), Fill::shown("Image_lv", medal)});
    if (medal) {
        fill(standing, {Fill::image("Image_lv", ResourceController::getEventRankIcon(rank))});
    } else {
        fill(standing, {Fill::text("Label_mc", num_to_int_string(rank))});
    }
}

// Titles and headers take the touch without doing anything. A tap on a standing opens the reward
// window for its rank, except for kingdoms and camps, where the touch is only taken. False means
// that the touch hit none of the loaded layouts.
bool NewEventHistoryTableViewWidget::onClick(engine::Touch* touch) {
    if ((section_ && ui_is_clicked(section_, touch)) || (header_ && ui_is_clicked(header_, touch))) return true;
    if (!standing_ || !ui_is_clicked(standing_, touch)) return false;
    const int32_t rank = try_get_int_value(row_.standing, "rank");
    GameEventController* events = GameEventController::getInstance();
    switch (row_.kind) {
        case HistoryItemInfo::kAllianceStanding:
            logClick("allianceRank_click");
            events->showAllianceRankRewardInfoWindow(row_.eventId, HistoryItemInfo::kAllianceStanding, rank,
                                                     row_.displayName());
            break;
        case HistoryItemInfo::kKingdomStanding:
        case HistoryItemInfo::kCampStanding: break;
        // updateCell() loads standing_ for four kinds only, and three are handled above, so this
        // is the case of a player's standing.
        default:
            logClick("playerRank_click");
            events->showRankRewardInfoWindow(row_.eventId, rank, row_.displayName(), row_.kind);
            break;
    }
    return true;
}

// The table.

NewEventHistoryTableViewLayer::~NewEventHistoryTableViewLayer() = default;

bool NewEventHistoryTableViewLayer::init() {
    if (!TableViewLayer::init()) return false;
    width = game::ui::visibleSize().width;
    height = game::ui::visibleSize().height;
    actualHeight = height;
    // The borders and the cell size are in place before initTableView() is called. The top one
    // leaves room for the resource menu as well as kTopRoom.
    topBorder = getUIResourceMenuHeight() + kTopRoom;
    bottomBorder = kBottomRoom;
    cellWidth = width;
    cellHeight = kDefaultCellHeight;
    initTableView();
    return true;
}

// The rows come first, because the table's callbacks take the number of cells and their heights
// from rows_.
void NewEventHistoryTableViewLayer::updateTableView() {
    initHistoryDatas();
    resetTableView();
}

// Turns each event into a header followed by its sections, in the order kingdoms, camps,
// alliances, players. An event with two kingdoms and three players becomes eight rows: the header,
// a title with two standings, and a title with three.
void NewEventHistoryTableViewLayer::initHistoryDatas() {
    rows_.clear();
    for (const auto& event : EventDataManager::getInstance()->getEventHistoryDatas()) {
        if (!event) continue;
        HistoryItemInfo header{.kind = HistoryItemInfo::kEventHeader,
                               .startTime = event->getStartTime(),
                               .endTime = event->getEndTime(),
                               .eventId = event->getId(),
                               .eventName = event->getName()};
        // The first list that is not empty lends the header its top standing. The cell and its
        // height only ask whether there is one, which selects the header layout.
        for (const std::vector<ValueMap>* first :
             {&event->getRankDatas(), &event->getAllianceDatas(), &event->getKingdomDatas()}) {
            if (first->empty()) continue;
            header.standing = first->front();
            break;
        }
        rows_.push_back(header);
        const std::pair<const std::vector<ValueMap>*, std::pair<const char*, int32_t>> sections[] = {
            {&event->getKingdomDatas(), {"2000707", HistoryItemInfo::kKingdomStanding}},
            {&event->campRows, {"2000710", HistoryItemInfo::kCampStanding}},
            {&event->getAllianceDatas(), {"2000708", HistoryItemInfo::kAllianceStanding}},
            {&event->getRankDatas(), {"2000709", HistoryItemInfo::kPlayerStanding}},
        };
        for (const auto& [standings, section] : sections) {
            // A section without standings gets no title either.
            if (standings->empty()) continue;
            // A title carries no event id, as a tap on it opens nothing.
            rows_.push_back({.kind = HistoryItemInfo::kSectionTitle, .titleKey = section.first});
            for (const ValueMap& standing : *standings) {
                // The standing is copied into the row, so the table can go on showing it without
                // reaching back into the event's lists.
                rows_.push_back({.kind = section.second,
                                 .standing = standing,
                                 .eventId = event->getId(),
                                 .eventName = event->getName()});
            }
        }
    }
}

int32_t NewEventHistoryTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(rows_.size());
}

engine::Size NewEventHistoryTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    // The negative case is tested before the cast, which would turn it into a huge unsigned
    // number.
    if (index < 0 || static_cast<size_t>(index) >= rows_.size()) return {width, kHistoryOtherRow};
    const HistoryItemInfo& row = rows_[static_cast<size_t>(index)];
    // These heights have to fit the layouts that updateCell() picks for the same kinds.
    switch (row.kind) {
        case HistoryItemInfo::kSectionTitle: return {width, kHistorySectionRow};
        case HistoryItemInfo::kEventHeader:
            return {width, row.standing.empty() ? kHistoryPlainHeaderRow : kHistoryHeaderRow};
        case HistoryItemInfo::kKingdomStanding:
        case HistoryItemInfo::kAllianceStanding:
        case HistoryItemInfo::kPlayerStanding:
        case HistoryItemInfo::kCampStanding: return {width, kHistoryStandingRow};
        default: return {width, kHistoryOtherRow};
    }
}

engine::Widget* NewEventHistoryTableViewLayer::createItem(int32_t) { return NewEventHistoryTableViewWidget::create(); }

engine::TableViewCell* NewEventHistoryTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    // Passes back the cell through its last argument and returns the body inside it, which is then
    // filled from the row of the same index.
    auto* body = prepareRow<NewEventHistoryTableViewWidget>(table, index, rows_, &cell);
    // An index past the rows (which the table never asks for) gets an empty body.
    if (VERIFY(body)) body->updateCell(rows_[static_cast<size_t>(index)]);
    return cell;
}

bool NewEventHistoryTableViewLayer::onClick(engine::Touch* touch) {
    return clickShownRows<NewEventHistoryTableViewWidget>(touch);
}

// The tab.

NewEventHistoryLayer::~NewEventHistoryLayer() = default;

bool NewEventHistoryLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    setContentSize(visibleSize_);
    // Listens from the start, so the handler is in place before updateHistoryLayer() can send a
    // request. Nothing is loaded here.
    observe(this, note::kUiGetEventHistoryOk, &NewEventHistoryLayer::onEventHistoryUpdated);
    return true;
}

// Reads the same mark that updateHistoryLayer() sets, so it is true while a request is under way.
bool NewEventHistoryLayer::isWaiting() { return isBusy(this); }

void NewEventHistoryLayer::updateHistoryLayer() {
    // The mark ends on the reply, an error or 30 seconds, so that a lost reply never blocks the next load.
    if (isBusy(this)) return;
    // The mark is set before the request goes out and is tied to the notification observed in
    // init(). Until it ends, further calls return early, so repeated opening of the tab does not
    // send a second request.
    showBusy(this, note::kUiGetEventHistoryOk);
    EventManager::getInstance()->doGetEventHistory();
}

// The payload is not needed: the table reads the events from EventDataManager, which must hold the
// new history by the time this notification arrives.
void NewEventHistoryLayer::onEventHistoryUpdated(engine::Payload) { refreshView(); }

// Creates the table on the first refresh and keeps it for later ones. If creation fails table_
// stays null, and the next refresh tries again.
void NewEventHistoryLayer::initTableView() {
    if (table_) return;
    table_ = NewEventHistoryTableViewLayer::create();
    if (!table_) return;
    table_->setAnchorPoint(engine::anchors::kBottomLeft);
    table_->setPosition({0, 0});
    // The height leaves out the resource menu at the top; with the lower left anchor at the
    // origin, the table fills the space below it.
    table_->setContentSize({visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight()});
    game::ui::hangInChain(this, table_, kTablePriority);
    table_->onShow();
}

// May be called repeatedly: the table is made once, while its rows are rebuilt each time.
void NewEventHistoryLayer::refreshView() {
    initTableView();
    if (table_) table_->updateTableView();
}
