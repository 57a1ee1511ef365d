/*
 * Fills a scrolling list with running and coming events in groups, and keeps it current. init
 * subscribes to the event notification and then requests the events; onEventListUpdated compares
 * the rows with the stored events, rebuilds them if they differ, resizes the content and restores
 * the scroll position. A one-second timer refreshes the time labels and a per-frame update decides
 * whether scrolling is allowed. Rows carry their schedule id and titles their group index as tag,
 * and the timers, taps and comparisons all find their data through these tags.
 */
#include "Classes/View/Event/Entrance/NewEventEntranceListView.h"

#include <algorithm>
#include <map>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/Logic/Event/EventManager.h"
#include "Classes/View/Building/ProgressIncrease.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Event/EventStages.h"
#include "Classes/View/Event/NewEventLayer.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/TextColors.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kEntranceExplainLayout[] = "new/event_change_list_explain_1_1";
constexpr char kEntranceTitleLayout[] = "new/event_new_54_1";
constexpr char kEntranceRowLayout[] = "new/event_change_list_1_1";
constexpr char kEntranceMarkLayout[] = "new/event_change_list_scale_1_1";
/// The marks of a row's targets, so that a row filled again loses the old ones.
constexpr char kEntranceMarkName[] = "entranceStageMark";
/// The tutorial's name for the first running row.
constexpr char kEntranceGuideAnchor[] = "event_list";
constexpr char kEntranceGuideAlliance[] = "button_event_alliance";
constexpr char kEntranceGuideMain[] = "button_event_main";

/// The width over which a row's target marks are spread, and their height over the bar.
constexpr int64_t kEntranceMarkSpan = 615;
constexpr float kEntranceMarkY = 5;
constexpr float kEntranceBarSeconds = 0.5f;

// The states of an event that the rows tell apart.
constexpr int32_t kEntranceStarting = 2;
constexpr int32_t kEntranceRunning = 3;
constexpr int32_t kEntranceSettling = 5;
constexpr int32_t kEntranceWithoutCountdown = 6;

// These states show a ticking time. The state without a countdown is kept apart because its row
// gets a fixed text instead.
bool entranceCountsDown(int32_t status) {
    return status == kEntranceStarting || status == kEntranceRunning || status == kEntranceSettling;
}

bool entranceOpens(int32_t status) { return entranceCountsDown(status) || status == kEntranceWithoutCountdown; }

/// The targets of the first side that has any, and that side's score.
std::pair<std::vector<int64_t>, int64_t> entranceScores(const EventInfoData& event) {
    // The order of the checks decides which side drives the row: solo, alliance, kingdom, camp. An
    // event with both solo and alliance targets shows the solo ones with the player's own score.
    if (!event.getTargetSolo().empty()) return {event.getTargetSolo(), event.getMyScore()};
    if (!event.getAllianceTargetScores().empty()) return {event.getAllianceTargetScores(), event.getAllianceScore()};
    if (!event.getTargetKingdom().empty()) return {event.getTargetKingdom(), event.getKingdomScore()};
    if (!event.getTargetCamp().empty()) return {event.getTargetCamp(), event.getCampScore()};
    return {{}, 0};
}

/// Server time now, in milliseconds.
int64_t entranceNow() { return server_timestamp(); }

void setLabelColor(engine::Widget* row, const char* name, engine::Color color) {
    if (engine::Text* label = ui_get_child_text(row, name)) label->setTextColor(color);
}

/// One event of the list, running or coming.
struct EntranceEntry {
    bool running = true;
    // Must not be null: the sorting below reads it unchecked, so null events are filtered out
    // before an entry is made.
    EventInfoData::Ptr event;
};

/// The higher order first, then the higher schedule id.
bool entranceBefore(const EntranceEntry& a, const EntranceEntry& b) {
    if (a.event->getOrder() != b.event->getOrder()) return a.event->getOrder() > b.event->getOrder();
    return a.event->getScheduleId() > b.event->getScheduleId();
}

}  // namespace

NewEventEntranceListView::~NewEventEntranceListView() = default;

bool NewEventEntranceListView::init() {
    // Observing starts before the request at the end of init, so that its answer finds a listener.
    observe(this, note::kUiGetEventInfoOk, &NewEventEntranceListView::onEventListUpdated);
    observe(this, note::REFRESH_ISCAN_UPDATE_SCROL, &NewEventEntranceListView::refreshSomeStatus);
    width = game::ui::visibleSize().width;
    height = game::ui::visibleSize().height;
    fitBetween(getUIResourceMenuHeight() + kTopRoom, kBottomRoom);
    actualHeight = topBorder + bottomBorder;
    addWidget(container, explanation_, kEntranceExplainLayout);
    if (VERIFY(explanation_)) {
        game::ui::setMultiLineText(explanation_, "Label_explain", "2000103");
        explanation_->setVisible(false);
    }
    collapsed_.clear();
    resize();
    scrollView->setTouchEnabled(!NewTutorialConfig::isInEnforcedTutorial());
    updateEntranceList();
    schedule(&NewEventEntranceListView::updatePerSecond, 1.0f);
    scheduleUpdate();
    return true;
}

void NewEventEntranceListView::updateEntranceList() {
    // Keeps a second request from starting while one is pending. The busy state is tied to the
    // same notification that onEventListUpdated listens to.
    if (isBusy(this)) return;
    showBusy(this, note::kUiGetEventInfoOk);
    EventManager::getInstance()->doGetEventInfo(0);
}

void NewEventEntranceListView::update(float) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    // Checked each frame, since a tutorial step or a child window can begin or end at a moment
    // this list is not told about.
    scrollView->setTouchEnabled(!NewTutorialConfig::isInEnforcedTutorial() && !scene->isChildWindowShowing());
}

// Nothing is redrawn yet; the flag makes the next event update fill the last tapped row again.
void NewEventEntranceListView::refreshSomeStatus(engine::Payload) { refreshFlag_ = true; }

float NewEventEntranceListView::getScrolledPercent() const {
    // The inner container's y runs from minus the excess at the top to 0 at the bottom. With
    // content of 1500 in a view of 1000 and y at -125, the excess is 500 and the result is 100 *
    // (1 - 0.25) = 75. Content that fits has no excess, and returning early avoids dividing by 0.
    const float excess = scrollView->getInnerContainerSize().height - scrollView->getContentSize().height;
    if (excess <= 0) return 0;
    return std::clamp(100 * (1 + scrollView->getInnerContainerPosition().y / excess), 0.0f, 100.0f);
}

void NewEventEntranceListView::setScrolledPercent(float percent) { scrollView->jumpToPercentVertical(percent); }

// Coming events are given negative ids, so that an event moving from coming to running changes the
// result even though its schedule id stays the same. This relies on positive schedule ids.
std::vector<int32_t> NewEventEntranceListView::shownEvents() const {
    std::vector<int32_t> ids;
    for (const engine::Widget* row : runningRows_) ids.push_back(row->getTag());
    for (const engine::Widget* row : comingRows_) ids.push_back(-row->getTag());
    return ids;
}

// The counterpart of shownEvents, read from the stored data. It must apply the same filters as
// initAllItems, or the two lists would differ at each update and the rows would be rebuilt every
// time.
std::vector<int32_t> NewEventEntranceListView::heldEvents() {
    const EventDataManager* store = EventDataManager::getInstance();
    std::vector<int32_t> running;
    std::vector<int32_t> coming;
    if (const auto events = store->getEventInfoDatas()) {
        for (const auto& [id, event] : *events) {
            if (event) running.push_back(event->getScheduleId());
        }
    }
    if (const auto events = store->getComingEventInfoDatas()) {
        const int64_t now = entranceNow();
        for (const auto& [id, event] : *events) {
            if (event && event->getStartTime() > now) coming.push_back(-event->getScheduleId());
        }
    }
    // Running ids come first, then the negated coming ones, each part ascending: running 7 and 3
    // with coming 9 and 5 give 3, 7, -9, -5.
    std::ranges::sort(running);
    std::ranges::sort(coming);
    running.insert(running.end(), coming.begin(), coming.end());
    return running;
}

void NewEventEntranceListView::onEventListUpdated(engine::Payload) {
    // The offset is kept in points of the content, so that the rows in view stay in view when rows come and go.
    float offset = -1;
    const float innerHeight = scrollView->getInnerContainerSize().height;
    // The percentage times the height stands for the distance scrolled. At 40 percent of 2000 this
    // is 80000, and with a new height of 2500 the division below gives 32 percent. Without rows it
    // stays at -1 and nothing is restored.
    if (!groups_.empty() && innerHeight > 0) offset = getScrolledPercent() * innerHeight;
    // Rows are built again when the events have changed, so that an event that begins or is announced shows.
    std::vector<int32_t> shown = shownEvents();
    // Brings the display order into the order of heldEvents, so that a different sorting on screen
    // does not count as a change.
    std::ranges::sort(shown, [](int32_t a, int32_t b) { return (a > 0) != (b > 0) ? a > 0 : a < b; });
    // Clearing the groups is what lets initAllItems build again; with groups present it returns at
    // once.
    if (!groups_.empty() && shown != heldEvents()) clearRows();
    initAllItems();
    // After a rebuild rememberedRow_ is null, so this is skipped; the new rows have just been
    // filled anyway.
    if (refreshFlag_ && rememberedRow_) {
        const auto event = EventDataManager::getInstance()->getEventInfoData(rememberedRow_->getTag());
        if (!event) return;
        // The row is filled again if it still stands for the event that was tapped, which takes
        // both the schedule id and the event id to match.
        if (event->getScheduleId() == rememberedScheduleId_ && event->getEventId() == rememberedEventId_)
            initItem(rememberedRow_, event);
    }
    // The content must have its new height before the percentage is worked out from it.
    adjustSize();
    const float newHeight = scrollView->getInnerContainerSize().height;
    if (offset >= 0 && newHeight > 0) setScrolledPercent(offset / newHeight);
    // Fills the time labels at once instead of leaving new rows without one until the next tick.
    updatePerSecond(0);
}

// The groups hold titles as well as rows, so this loop removes them all. Every other list that
// points at these widgets, the remembered row and the tutorial anchor must be emptied with them,
// or they would keep pointers to removed widgets.
void NewEventEntranceListView::clearRows() {
    for (const auto& group : groups_) {
        for (engine::Widget* widget : group) widget->removeFromParent();
    }
    groups_.clear();
    runningRows_.clear();
    comingRows_.clear();
    titleRows_.clear();
    collapsed_.clear();
    rememberedRow_ = nullptr;
    tutorialAnchors_.erase(kEntranceGuideAnchor);
}

void NewEventEntranceListView::initAllItems() {
    // Existing groups mean the list is already built. The explanation is needed because the rows
    // are stacked below it.
    if (!groups_.empty() || !explanation_) return;
    collapsed_.clear();
    explanationHeight_ = explanation_->getContentSize().height;
    // The cursor is the y of the widget placed last, and each further one lowers it by its own
    // height: from 600, a title of 100 goes to 500 and a row of 150 to 350.
    float cursor = height - topBorder - bottomBorder - explanationHeight_;
    explanation_->setPosition({0, cursor});
    explanation_->setVisible(true);

    // Each group order is listed once here and sorted from high to low, while the map, which
    // iterates upwards, serves for lookup.
    std::vector<int32_t> keys;
    std::map<int32_t, std::vector<EntranceEntry>> entries;
    auto addEntry = [&](bool running, const EventInfoData::Ptr& event) {
        const int32_t key = event->getGroupOrder();
        if (!entries.contains(key)) keys.push_back(key);
        entries[key].push_back({running, event});
    };
    const EventDataManager* store = EventDataManager::getInstance();
    if (const auto events = store->getEventInfoDatas()) {
        for (const auto& [id, event] : *events) {
            if (event) addEntry(true, event);
        }
    }
    const auto coming = store->getComingEventInfoDatas();
    if (coming && !coming->empty()) {
        const int64_t now = entranceNow();
        for (const auto& [id, event] : *coming) {
            // An event whose start has passed is no longer announced as coming.
            if (event && event->getStartTime() > now) addEntry(false, event);
        }
    }
    // Running and coming events of one group are sorted together, so a coming event can stand
    // above a running one.
    for (auto& [key, group] : entries) std::ranges::sort(group, entranceBefore);
    std::ranges::sort(keys, std::greater());

    for (const int32_t key : keys) {
        const int32_t index = static_cast<int32_t>(groups_.size());
        std::vector<engine::Widget*>& group = groups_.emplace_back();
        // Grows in step with groups_, since toggleGroup uses one index for both.
        collapsed_.push_back(0);
        const EventInfoData::Ptr& first = entries[key].front().event;
        // A group with order 0 or without a name gets no title and therefore cannot be collapsed.
        if (first->getGroupOrder() != 0 && !first->getGroupName().empty()) {
            engine::Widget* title = nullptr;
            addWidget(container, title, kEntranceTitleLayout);
            if (title) {
                titleHeight_ = title->getContentSize().height;
                cursor -= titleHeight_;
                title->setPosition({0, cursor});
                title->setVisible(true);
                titleRows_.push_back(title);
                initGroupTitleItem(title, first, index);
                // The title has to be the first widget of its group: toggleGroup takes index 0 as
                // the title and the rest as rows.
                group.push_back(title);
            }
        }
        for (const EntranceEntry& entry : entries[key]) {
            engine::Widget* row = nullptr;
            addWidget(container, row, kEntranceRowLayout);
            if (!row) continue;
            rowHeight_ = row->getContentSize().height;
            cursor -= rowHeight_;
            row->setPosition({0, cursor});
            if (entry.running) {
                // The tutorial points at the topmost running row, which is the first one built.
                if (runningRows_.empty()) tutorialAnchors_[kEntranceGuideAnchor] = row;
                row->setVisible(true);
                runningRows_.push_back(row);
                initItem(row, entry.event);
            } else {
                comingRows_.push_back(row);
                initComingItem(row, entry.event);
            }
            group.push_back(row);
        }
    }
}

// True when alliance targets are the event's sole targets and the player has no alliance. An event
// that also has solo, camp or kingdom targets can be scored without one.
bool NewEventEntranceListView::needsAlliance(const EventInfoData& event) {
    return !event.getAllianceTargetScores().empty() && !AllianceDataManager::getInstance()->hasAlliance() &&
           event.getTargetSolo().empty() && event.getTargetCamp().empty() && event.getTargetKingdom().empty();
}

void NewEventEntranceListView::initItem(engine::Widget* row, const std::shared_ptr<EventInfoData>& event) {
    if (!row || !event) return;
    setNameText(row, event->getName());
    ImageDownloaderNode::downloadImage(row, "Image_pic", event->getIconBig(), "img_event_list_pic_1", false);
    row->setTag(event->getScheduleId());
    // The bar restarts from zero, so that a row filled again runs its animation from the
    // beginning.
    fill(row, {Fill::percent("ProgressBar_1", 0)});
    if (needsAlliance(*event)) {
        fill(row, {Fill::shown("Panel_20"), Fill::key("Label_red", "2000105"), Fill::text("Label_point", "")});
        // Without an alliance there is no score to show, so the marks and the bar's animation are
        // skipped.
        return;
    }
    fill(row, {Fill::hidden("Panel_20")});
    const auto [targets, score] = entranceScores(*event);
    game::ui::setText(row, "Label_point", "2000104", "%s", num_to_text(score).c_str());
    fill(row, {Fill::shown("Panel_Progress")});
    const float percent = game::event::stagePercent(targets, score);

    engine::Widget* marks = ui_get_child_widget(row, "Panel_Progress");
    if (!VERIFY(marks)) return;
    while (engine::Node* old = marks->getChildByName(kEntranceMarkName)) old->removeFromParent();
    const auto count = static_cast<int64_t>(targets.size());
    // The last target is the end of the bar and gets no mark, so a single target needs none.
    if (count >= 2) {
        // Whole-number division: four targets give a step of 153 and marks at 153, 306 and 459.
        const int64_t step = kEntranceMarkSpan / count;
        for (int64_t k = 1; k < count; ++k) {
            engine::Widget* mark = nullptr;
            createWidget(mark, kEntranceMarkLayout);
            if (!mark) continue;
            mark->setName(kEntranceMarkName);
            marks->addChild(mark);
            mark->setPosition({static_cast<float>(step * k), kEntranceMarkY});
            // Mark k belongs to target k - 1. With targets 100, 200, 300 and 400 and a score of
            // 250, the first two marks turn red and the third does not.
            fill(mark, {Fill::shown("Image_red", score >= targets[static_cast<size_t>(k - 1)])});
        }
    }
    if (engine::Widget* bar = ui_get_child_widget(row, "ProgressBar_1"))
        bar->runAction(ProgressIncrease::create(kEntranceBarSeconds, percent));
}

// A coming event has no score yet, so everything about progress is hidden. Its time label is
// filled by updatePerSecond.
void NewEventEntranceListView::initComingItem(engine::Widget* row, const std::shared_ptr<EventInfoData>& event) {
    if (!row || !event) return;
    setNameText(row, event->getName());
    ImageDownloaderNode::downloadImage(row, "Image_pic", event->getIconBig(), "img_event_list_pic_1", false);
    row->setTag(event->getScheduleId());
    fill(row, {Fill::hidden("ProgressBar_1"), Fill::hidden("Panel_20"), Fill::hidden("Panel_Progress"),
               Fill::text("Label_point", "")});
}

void NewEventEntranceListView::initGroupTitleItem(engine::Widget* title,
                                                  const std::shared_ptr<EventInfoData>& firstEvent,
                                                  const int32_t& groupIndex) {
    if (!title || !firstEvent) return;
    const std::string name = firstEvent->getGroupName();
    LanguageDownloaderNode::setText(title, "Label_10", name, name, false);
    // onClick reads this tag to find the group that the title belongs to.
    title->setTag(groupIndex);
    // A new group starts expanded, and toggleGroup swaps these two images to match its state.
    fill(title, {Fill::hidden("Image_10"), Fill::shown("Image_10_0")});
}

void NewEventEntranceListView::setNameText(engine::Widget* row, const std::string& name) {
    engine::Widget* label = ui_get_child_widget(row, "Label_name");
    engine::Widget* backdrop = ui_get_child_widget(row, "Image_black");
    if (!VERIFY(label && backdrop)) return;
    const engine::Size labelSize = label->getContentSize();
    const engine::Size backdropSize = backdrop->getContentSize();
    // The sizes are captured before the text is set, so the callback can tell how much the label
    // grew. If it goes from 30 to 54, a backdrop of 40 becomes 64 high while its width stays the
    // same.
    LanguageDownloaderNode::setTextWithCallback(row, "Label_name", name, name, true, [row, labelSize, backdropSize] {
        engine::Widget* grown = ui_get_child_widget(row, "Label_name");
        engine::Widget* back = ui_get_child_widget(row, "Image_black");
        if (!grown || !back) return;
        back->setContentSize(
            {backdropSize.width, backdropSize.height + grown->getContentSize().height - labelSize.height});
    });
}

void NewEventEntranceListView::updatePerSecond(float) {
    for (engine::Widget* row : runningRows_) updateItem(row, row->getTag());
    const int64_t now = entranceNow();
    const EventDataManager* store = EventDataManager::getInstance();
    for (engine::Widget* row : comingRows_) {
        const auto event = store->getComingEventInfoData(row->getTag());
        if (!event || event->getStartTime() < now) break;
        // The settling state is passed for its text color, not because the event is in it. Times
        // are in milliseconds, so 90500 left shows as 90 seconds.
        updateCountdownDiff(row, kEntranceSettling, (event->getStartTime() - now) / 1000);
    }
}

void NewEventEntranceListView::updateItem(engine::Widget* row, int32_t scheduleId) {
    if (!row) return;
    const auto event = EventDataManager::getInstance()->getEventInfoData(scheduleId);
    if (!event) return;
    const int32_t status = event->getStatus();
    if (entranceCountsDown(status)) {
        const int64_t seconds = event->getCountdownTime();
        // With less than a second left the label keeps its last text until the state or the list
        // changes.
        if (seconds >= 1) updateCountdownDiff(row, status, seconds);
    } else if (status == kEntranceWithoutCountdown) {
        fill(row, {Fill::key("Label_time", "204830")});
        setLabelColor(row, "Label_time", game::ui::kGoodText);
    }
}

// A running event has no color of its own here, so its label keeps the one it has.
void updateCountdownDiff(engine::Widget* row, int32_t status, long long seconds) {
    if (!row || !entranceCountsDown(status)) return;
    game::ui::setText(row, "Label_time", getTimeDiffDeviationString(seconds));
    if (status == kEntranceSettling) setLabelColor(row, "Label_time", game::ui::kGoodText);
    if (status == kEntranceStarting) setLabelColor(row, "Label_time", engine::colors::kWhite);
}

bool NewEventEntranceListView::onClick(engine::Touch* touch) {
    const EventDataManager* store = EventDataManager::getInstance();
    for (engine::Widget* row : runningRows_) {
        // Rows of a collapsed group keep their position while later groups move up over them.
        // Without the visibility check a hidden row could take the tap meant for the row now drawn
        // there.
        if (!row->isVisible() || !ui_is_clicked(row, touch)) continue;
        const auto event = store->getEventInfoData(row->getTag());
        // A tap on an event that cannot be opened is consumed without doing anything.
        if (!event || !entranceOpens(event->getStatus())) return true;
        // Remembered before the alliance check, so that the row can also be filled again after
        // that branch.
        rememberedRow_ = row;
        rememberedEventId_ = event->getEventId();
        rememberedScheduleId_ = event->getScheduleId();
        if (needsAlliance(*event)) {
            queueMainSceneAction([](MainScene&) { CommonPopupLayer::showJoinAllianceBenefit(); });
            return true;
        }
        const int32_t scheduleId = event->getScheduleId();
        logClick("eventEntry_click", std::to_string(scheduleId));
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
            // A layer that already exists is pointed at the tapped event before it is shown.
            if (auto* newEventLayer = scene->getNewEventLayer()) newEventLayer->updateView4Type(scheduleId, false);
            scene->showNewEventLayer();
        }
        return true;
    }
    for (engine::Widget* row : comingRows_) {
        if (!row->isVisible() || !ui_is_clicked(row, touch)) continue;
        if (const auto event = store->getComingEventInfoData(row->getTag())) {
            WindowController::getInstance()->showAlertWindow(
                "W10000", tr("W60118", getTimestampDeviationString(event->getStartTime(), true)));
        }
        return true;
    }
    for (engine::Widget* title : titleRows_) {
        if (!ui_is_clicked(title, touch)) continue;
        const auto group = static_cast<size_t>(title->getTag());
        // A valid group with nothing but its title has no rows to toggle, and toggleGroup reads
        // index 1, so at least two widgets are required.
        if (title->getTag() < 0 || group >= groups_.size() || groups_[group].size() < 2) return false;
        toggleGroup(group);
        return true;
    }
    return false;
}

void NewEventEntranceListView::toggleGroup(size_t group) {
    const float percent = getScrolledPercent();
    const float before = scrollView->getInnerContainerSize().height;
    std::vector<engine::Widget*>& widgets = groups_[group];
    // The first row's visibility tells the state of the whole group, because its rows are switched
    // together.
    const bool collapse = widgets[1]->isVisible();
    engine::Widget* title = widgets[0];
    fill(title, {Fill::shown("Image_10_0", !collapse), Fill::shown("Image_10", collapse)});
    float shift = 0;
    for (size_t i = 1; i < widgets.size(); ++i) {
        widgets[i]->setVisible(!collapse);
        // Cut to whole points after each row: three rows of 120.5 give 120, 240 and 360.
        // Collapsing and expanding add up the same shift, so the later groups return to where they
        // were.
        shift = static_cast<float>(static_cast<int64_t>(shift + rowHeight_));
    }
    // The count of hidden rows, which adjustSize takes off the content height.
    collapsed_[group] = collapse ? static_cast<uint32_t>(widgets.size() - 1) : 0;
    for (size_t later = group + 1; later < groups_.size(); ++later) {
        // The y axis points up, so collapsing raises the later groups and expanding lowers them.
        // The group's own rows stay in place.
        for (engine::Widget* widget : groups_[later])
            widget->setPositionY(widget->getPositionY() + (collapse ? shift : -shift));
    }
    adjustSize();
    const float after = scrollView->getInnerContainerSize().height;
    // Keeps the distance scrolled rather than the percentage: 30 percent of 2000 becomes 40
    // percent when the content shrinks to 1500.
    if (after > 0) setScrolledPercent(before * percent / after);
}

uint32_t NewEventEntranceListView::getCollapsedRowCount() const {
    uint32_t count = 0;
    for (const uint32_t rows : collapsed_) count += rows;
    return count;
}

void NewEventEntranceListView::adjustSize() {
    // One row more than is visible is counted as extra room. Five running and two coming rows with
    // three collapsed give 8 - 3 = 5 row heights.
    const auto rows =
        static_cast<float>(runningRows_.size() + comingRows_.size() + 1) - static_cast<float>(getCollapsedRowCount());
    actualHeight =
        std::max(height, topBorder + bottomBorder + explanationHeight_ +
                             titleHeight_ * static_cast<float>(titleRows_.size()) + rowHeight_ * rows + kContentFoot);
    resize();
}

engine::Widget* NewEventEntranceListView::getUIButton(int32_t* found) {
    const NewTutorialConfig::Ptr step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    if (step && step->isUILimit()) {
        const std::vector<std::string> area = getStringVectorFromRegex(step->getArea());
        const NewTutorialConfig::TutorialUIButtonInfo* info = area.size() >= 2 ? step->getUIButtonInfo() : nullptr;
        if (info && info->screenClass == runtimeClassName(typeid(*this))) {
            // Set even when no row is returned, so the caller can tell that this screen was the
            // one asked for. Steps meant for another screen go on to the base class.
            if (found) *found = 1;
            if (area[1] == kEntranceGuideAlliance || area[1] == kEntranceGuideMain)
                return runningRows_.empty() ? nullptr : runningRows_.front();
            return nullptr;
        }
    }
    return ScrollLayer::getUIButton(found);
}
