/*
 * Lists the players behind an event score, for an alliance, a kingdom or a camp. A page sends the
 * request and shows a wait; the reply notification makes it build or reload its list, which reads
 * the scores from EventDataManager. Where more players can be fetched, the list adds a marker row
 * that is drawn as a next-page button. A tap on it travels from the list to the row, which sends
 * the next request, and the page hears that reply through the same observer as the first.
 */
#include "Classes/View/Event/NewEventMemberLayers.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/Logic/Event/EventManager.h"
#include "Classes/View/Event/EventStages.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/TableView.h"

namespace {

constexpr char kMemberRowLayout[] = "new/event_new_10_1";
constexpr char kMemberNextPageLayout[] = "new/mail_main_view_04_1";
constexpr char kMemberHeaderLayout[] = "new/font_new_06_1";
/// The data id of an item: the next-page button, or a member line.
constexpr char kMemberNextPageId[] = "btn";
constexpr char kMemberInfoId[] = "info";
/// Where the name stands in a line with the alliance rank icon, and where it stands without.
constexpr float kMemberNameX = 130;
// Taken off kMemberNameX when there is no icon: 130 - 60 = 70.
constexpr float kMemberNameShift = 60;
/// The next-page button sits a little lower than its row.
constexpr float kMemberNextPageDrop = 10;

// Used both for the header's position and for the list's measure, so the two move together. With a
// page of 1000 and a menu of 80 it gives 1000 - 80 - 52 = 868.
float memberHeaderY(float pageHeight) {
    return pageHeight - getUIResourceMenuHeight() - NewEventMemberTableViewLayer::kHeaderRoom;
}

engine::Widget* memberHeader(engine::Node* page, std::vector<engine::Widget*>* pool, engine::Widget*& slot) {
    addPoolWidget(page, pool, slot, kMemberHeaderLayout, {0, memberHeaderY(page->getContentSize().height)});
    return slot;
}

// Shared by both pages for their different list types. The list is told of its showing here by
// hand, as soon as it has been added.
template <class List>
void addMemberList(TouchChainMiddleLayer* page, List*& slot) {
    const engine::Size size = page->getContentSize();
    if (List* list =
            game::ui::addListLayer(page, slot, {size.width, memberHeaderY(size.height)}, TableViewLayer::kRowZOrder)) {
        list->onShow();
    }
}

}  // namespace

// A row.

bool NewEventMemberRowWidget::init() {
    if (!engine::Widget::init()) return false;
    setContentSize({game::ui::visibleSize().width, kRowHeight});
    return true;
}

// The item goes back before the base class handles the exit, so a row off the screen holds no
// layout that another row could use.
void NewEventMemberRowWidget::onExit() {
    recycleWidget(&item_);
    UIWidget::onExit();
}

// Runs on every updateCell, since a reused row may turn from a member line into the button or
// back.
void NewEventMemberRowWidget::initItem(bool nextPage) {
    setVisible(true);
    // Undoes the size that the next-page branch takes from its item, so a reused row has the
    // height of a member line again.
    setContentSize({game::ui::visibleSize().width, kRowHeight});
    // The wait of a next-page button goes with its item.
    recycleWidget(&item_);
    if (nextPage) {
        addWidget(this, item_, kMemberNextPageLayout);
        if (!item_) return;
        item_->setEnabled(false);
        item_->setTouchEnabled(false);
        // The name records the kind of item; onNextPageClick reads it back to tell the button from
        // a member line.
        item_->setName(kMemberNextPageId);
        game::ui::fill(item_, {Fill::key("Button_5", "B100176"), Fill::bright("Button_5", true)});
        setContentSize(item_->getContentSize());
        item_->setPosition({0, -kMemberNextPageDrop});
        return;
    }
    addCacheWidget(this, item_, kMemberRowLayout);
    if (!item_) return;
    item_->setName(kMemberInfoId);
    game::ui::fill(item_, {Fill::hidden("Button_go")});
}

// Sets the icon's visibility and the name's position in both cases, because the item may come from
// the cache with another member's state. With an icon the name stands at x 130, without one at 70.
void NewEventMemberRowWidget::fillMember(const std::string& name, int64_t score, const std::string& rankIcon) {
    if (!item_) return;
    const bool withRank = !rankIcon.empty();
    game::ui::fill(item_, {Fill::text("Label_left", tr(name)),
                           Fill::text("Label_fs", toThousandSeparatorString(static_cast<long long>(score))),
                           Fill::shown("Image_lv", withRank), Fill::hidden("Label_mc")});
    // Set apart from the other fills so that an empty icon name is never loaded as an image.
    if (withRank) game::ui::fill(item_, {Fill::image("Image_lv", rankIcon)});
    if (engine::Widget* label = ui_get_child_widget(item_, "Label_left")) {
        label->setPositionX(withRank ? kMemberNameX : kMemberNameX - kMemberNameShift);
    }
}

// Returns false for a member line, for a button still waiting and for a tap beside the button, so
// the list goes on to the next row. The wait starts before the request runs, and from then on
// isBusy refuses a second tap.
bool NewEventMemberRowWidget::onNextPageClick(engine::Touch* touch, const char* reply,
                                              const std::function<void()>& request) {
    if (!item_ || item_->getName() != kMemberNextPageId) return false;
    engine::Widget* button = ui_get_child_widget(item_, "Button_5");
    if (!button || isBusy(button) || !ui_child_is_clicked(item_, "Button_5", touch)) return false;
    logClick("nextPageBtn_click");
    showBusy(button, reply);
    request();
    return true;
}

// The alliance's members come in one reply, so a row here is never the button.
void NewEventAllianceMemberTableWidget::updateCell(const EventMemberScore& member) {
    member_ = member;
    nextPage_ = false;
    initItem(false);
    fillMember(member.getNickname(), member.getScore(),
               ResourceController::getAlliancePrivilegeIcon(member.getPrivilege()));
}

void NewEventAllianceMemberTableWidget::updateCell(const KingdomMemberScore& member, int32_t scheduleId) {
    scheduleId_ = scheduleId;
    // The marker that kingdomRows appends is known by its nickname alone.
    nextPage_ = member.getNickname() == kNextPageName;
    initItem(nextPage_);
    if (!nextPage_) fillMember(member.getNickname(), member.getScore(), "");
}

// The position to continue from is read from the data manager when the request runs, so it follows
// the latest page received.
bool NewEventAllianceMemberTableWidget::onClick(engine::Touch* touch) {
    const int32_t scheduleId = scheduleId_;
    return onNextPageClick(touch, note::kUiGetKingdomMemberOk, [scheduleId] {
        EventManager::getInstance()->doGetKingdomMemberInfo(scheduleId,
                                                            EventDataManager::getInstance()->getKingdomMemberLastone());
    });
}

// All three fields must hold the marker text, as campRows sets them. A player nicknamed "nextpage"
// on a server with another name is still drawn as a member.
bool NewEventCampMemberTableWidget::isNextPage(const EventCampMemberScore& member) {
    return member.getNickname() == kNextPageName && member.getAllianceShortName() == kNextPageName &&
           member.getServerName() == kNextPageName;
}

std::string NewEventCampMemberTableWidget::memberLine(const EventCampMemberScore& member) {
    return game::event::memberLine(member.getServerName(), member.getServerId(), member.getAllianceShortName(),
                                   member.getNickname());
}

void NewEventCampMemberTableWidget::updateCell(const EventCampMemberScore& member) {
    member_ = member;
    const bool nextPage = isNextPage(member);
    initItem(nextPage);
    if (!nextPage) fillMember(memberLine(member), member.getScore(), "");
}

// In a marker row the server id holds the camp id and the index holds the schedule id. For camp 3
// and schedule 120 the request is therefore made with 3, 120 and the last member known. On a
// member's row onNextPageClick returns before the request, so a real server id is never sent as a
// camp.
bool NewEventCampMemberTableWidget::onClick(engine::Touch* touch) {
    const EventCampMemberScore marker = member_;
    return onNextPageClick(touch, note::kUiGetCampMemberOk, [marker] {
        EventManager::getInstance()->doGetEventCampMemberInfo(
            marker.getServerId(), marker.getIndex(), EventDataManager::getInstance()->getEventCampMemberLastone());
    });
}

// The lists.

bool NewEventMemberTableViewLayer::init() {
    // The base must come first, because the geometry below is taken from the content size. With a
    // menu of 80 the top border is 80 + 52 = 132.
    if (!TableViewLayer::init()) return false;
    width = getContentSize().width;
    height = getContentSize().height;
    actualHeight = height;
    topBorder = getUIResourceMenuHeight() + kHeaderRoom;
    bottomBorder = kBottomBorder;
    cellWidth = width;
    cellHeight = NewEventMemberRowWidget::kRowHeight;
    return true;
}

engine::Size NewEventMemberTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t) {
    return {cellWidth, cellHeight};
}

// The two row classes have no common onClick, so each content is tried as both; the cast gives
// null for the wrong one. The first row that takes the tap ends the search.
bool NewEventMemberTableViewLayer::onClick(engine::Touch* touch) {
    for (const auto& [index, content] : itemWidgets) {
        if (auto* row = dynamic_cast<NewEventAllianceMemberTableWidget*>(content); row && row->onClick(touch))
            return true;
        if (auto* row = dynamic_cast<NewEventCampMemberTableWidget*>(content); row && row->onClick(touch)) return true;
    }
    return false;
}

// The table is created on first use and must exist before either reset. Holding the position suits
// a further page, where the player should stay at the rows being read.
void NewEventMemberTableViewLayer::reload(bool keepPosition) {
    if (!tableView) initTableView();
    if (keepPosition) {
        resetTableViewAndHoldPosition();
    } else {
        resetTableView();
    }
}

// Works on a copy, so the marker never enters the data manager's scores. With 20 scores and more
// to come it returns 21 rows, and index 20 is the button.
std::vector<KingdomMemberScore> NewEventAllianceMemberTableViewLayer::kingdomRows() {
    auto* events = EventDataManager::getInstance();
    std::vector<KingdomMemberScore> rows = events->getKingdomEventMemberScores();
    if (events->hasNextKingdomMembers) {
        KingdomMemberScore marker;
        marker.setNickname(NewEventMemberRowWidget::kNextPageName);
        rows.push_back(marker);
    }
    return rows;
}

void NewEventAllianceMemberTableViewLayer::updateTableView(int32_t mode, bool keepPosition, int32_t scheduleId) {
    // Mode and schedule must be set before the reload, because the table's callbacks read them.
    mode_ = mode;
    scheduleId_ = scheduleId;
    reload(keepPosition);
}

int32_t NewEventAllianceMemberTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    // Every mode other than kEventAlliance is counted as the kingdom list. tableCellAtIndex makes
    // the same choice, and the two must agree or an index could run past the rows.
    if (mode_ == kEventAlliance)
        return static_cast<int32_t>(EventDataManager::getInstance()->getEventMemberScores().size());
    return static_cast<int32_t>(kingdomRows().size());
}

engine::Widget* NewEventAllianceMemberTableViewLayer::createItem(int32_t) {
    auto* row = NewEventAllianceMemberTableWidget::create();
    return row;
}

engine::TableViewCell* NewEventAllianceMemberTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    const auto place = [](engine::Widget* row) {
        row->setAnchorPoint(engine::anchors::kBottomLeft);
        row->setPosition({0, 0});
        row->setLocalZOrder(kRowZOrder);
        row->setVisible(true);
    };
    if (mode_ == kEventAlliance) {
        const auto& members = EventDataManager::getInstance()->getEventMemberScores();
        auto* row = prepareRow<NewEventAllianceMemberTableWidget>(table, index, members, &cell);
        // Without a row there is nothing to fill, and the cell is returned as prepareRow left it.
        if (!VERIFY(row)) return cell;
        place(row);
        row->updateCell(members[static_cast<size_t>(index)]);
        return cell;
    }
    // Built afresh for each cell by the function that also gives the count, so the marker has the
    // same index in both.
    const std::vector<KingdomMemberScore> rows = kingdomRows();
    auto* row = prepareRow<NewEventAllianceMemberTableWidget>(table, index, rows, &cell);
    if (!VERIFY(row)) return cell;
    place(row);
    row->updateCell(rows[static_cast<size_t>(index)], scheduleId_);
    return cell;
}

// The marker carries the camp id as its server id and the schedule id as its index, so the row can
// ask for the next page without knowing its list. Both fields are read back in the row's onClick.
std::vector<EventCampMemberScore> NewEventCampMemberTableViewLayer::campRows(int32_t campId, int32_t scheduleId) {
    auto* events = EventDataManager::getInstance();
    std::vector<EventCampMemberScore> rows = events->getEventCampMemberScores();
    if (events->hasNextCampMembers) {
        EventCampMemberScore marker;
        marker.setNickname(NewEventMemberRowWidget::kNextPageName);
        marker.setAllianceShortName(NewEventMemberRowWidget::kNextPageName);
        marker.setServerName(NewEventMemberRowWidget::kNextPageName);
        marker.setServerId(campId);
        marker.setIndex(scheduleId);
        rows.push_back(marker);
    }
    return rows;
}

// Takes the schedule before the camp, while updateCampMember and the request take the camp first.
// Both are int32_t, so swapped arguments would compile without a word.
void NewEventCampMemberTableViewLayer::updateTableView(int32_t scheduleId, int32_t campId, bool keepPosition) {
    scheduleId_ = scheduleId;
    campId_ = campId;
    reload(keepPosition);
}

int32_t NewEventCampMemberTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(campRows(campId_, scheduleId_).size());
}

engine::Widget* NewEventCampMemberTableViewLayer::createItem(int32_t) {
    auto* row = NewEventCampMemberTableWidget::create();
    return row;
}

engine::TableViewCell* NewEventCampMemberTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    // The same rows that numberOfCellsInTableView counts, so the last index reaches the marker
    // when there is one.
    const std::vector<EventCampMemberScore> rows = campRows(campId_, scheduleId_);
    auto* row = prepareRow<NewEventCampMemberTableWidget>(table, index, rows, &cell);
    if (!VERIFY(row)) return cell;
    row->updateCell(rows[static_cast<size_t>(index)]);
    return cell;
}

// The pages.

NewEventAllianceMemberLayer::~NewEventAllianceMemberLayer() = default;

bool NewEventAllianceMemberLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    setContentSize(visibleSize_);
    // Both replies lead to one handler, which tells them apart by mode_.
    observe(this, note::kUiGetAllianceActivityEventDetailOk, &NewEventAllianceMemberLayer::onAllianceMemberDataUpdated);
    observe(this, note::kUiGetKingdomMemberOk, &NewEventAllianceMemberLayer::onAllianceMemberDataUpdated);
    addUIMenu("2000403");
    game::ui::addPanelFrame(this, background_, visibleSize_);
    return memberHeader(this, &poolWidgets_, header_) != nullptr;
}

void NewEventAllianceMemberLayer::updateAllianceMember(EventType mode, int32_t scheduleId) {
    // Checked before the fields are stored: a call during a wait changes nothing, so mode_ and
    // scheduleId_ still belong to the reply that is awaited.
    if (isBusy(this)) return;
    mode_ = mode;
    scheduleId_ = scheduleId;
    if (mode == kEventAlliance) {
        showBusy(this, note::kUiGetAllianceActivityEventDetailOk);
        EventManager::getInstance()->doGetMemberScores(AllianceDataManager::getInstance()->getMyAllianceId(),
                                                       scheduleId);
    } else {
        showBusy(this, note::kUiGetKingdomMemberOk);
        EventManager::getInstance()->doGetKingdomMemberInfo(scheduleId, "");
    }
}

// The first kingdom reply finds no list and goes through refreshUI, which builds it and starts at
// the top. A later one reloads the existing list and holds the position, so the new rows appear
// below those being read. Alliance replies go through refreshUI each time.
void NewEventAllianceMemberLayer::onAllianceMemberDataUpdated(engine::Payload) {
    if (mode_ == kEventKingdom) {
        game::ui::fill(header_, {Fill::lines("Label_name", "2000513")});
        UIMenuTopLayer::setUIMenu("2000512");
    } else {
        game::ui::fill(header_, {Fill::lines("Label_name", "2000404")});
    }
    if (list_ && mode_ == kEventKingdom) {
        list_->updateTableView(kEventKingdom, true, scheduleId_);
    } else {
        refreshUI();
    }
}

void NewEventAllianceMemberLayer::initTableView() { addMemberList(this, list_); }

void NewEventAllianceMemberLayer::refreshUI() {
    initTableView();
    // The list may still be null here if it could not be added.
    if (list_) list_->updateTableView(mode_, false, scheduleId_);
}

NewEventCampMemberLayer::~NewEventCampMemberLayer() = default;

bool NewEventCampMemberLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    setContentSize(visibleSize_);
    observe(this, note::kUiGetCampMemberOk, &NewEventCampMemberLayer::onCampMemberDataUpdated);
    addUIMenu("2001002");
    game::ui::addPanelFrame(this, background_, visibleSize_);
    if (!memberHeader(this, &poolWidgets_, header_)) return false;
    // This page has one kind of content, so its header is filled once here and not with each
    // reply.
    game::ui::fill(header_, {Fill::lines("Label_name", "W60114")});
    return true;
}

void NewEventCampMemberLayer::updateCampMember(int32_t campId, int32_t scheduleId) {
    // A second call during the wait is ignored, so the stored camp and schedule stay those of the
    // running request.
    if (isBusy(this)) return;
    scheduleId_ = scheduleId;
    campId_ = campId;
    showBusy(this, note::kUiGetCampMemberOk);
    EventManager::getInstance()->doGetEventCampMemberInfo(campId, scheduleId, "");
}

// An existing list means a further page, so the position is held; the first reply builds the list
// through refreshUI.
void NewEventCampMemberLayer::onCampMemberDataUpdated(engine::Payload) {
    if (list_) {
        list_->updateTableView(scheduleId_, campId_, true);
    } else {
        refreshUI();
    }
}

void NewEventCampMemberLayer::initTableView() { addMemberList(this, list_); }

void NewEventCampMemberLayer::refreshUI() {
    initTableView();
    if (list_) list_->updateTableView(scheduleId_, campId_, false);
}
