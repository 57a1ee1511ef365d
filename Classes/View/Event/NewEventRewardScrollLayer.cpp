/*
 * Builds the scrolling lists of event rewards and the window that shows the two rank lists. The
 * window has createRewardLayer make a list for a mode, puts it into one of its panels, passes in
 * the schedule and event kind, and then calls updateScrollLayer. That resets the shared height and
 * cursor, lets the list's own updateContent lay its rows from the top down, and sizes the scroll
 * area to the sum. The setters must come before that call, because updateContent looks the event
 * up by their values. Widgets that a list adds are recorded in copied_, which onExit empties.
 */
#include "Classes/View/Event/NewEventRewardScrollLayer.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kRewardRankRowLayout[] = "new/event_new_09_1";
constexpr char kRewardStageTitleLayout[] = "new/font_event_1_1";
constexpr char kRewardStageHeaderLayout[] = "new/event_new_50_1";
// The final entry of a stage takes the layout below and the ones before it take this one, so a
// stage with a single entry uses only the one below.
constexpr char kRewardStageEntryLayout[] = "new/event_new_51_1";
constexpr char kRewardStageLastLayout[] = "new/event_new_52_1";

// Counted once for the top and once for the bottom, so a list without rows is 2 high.
constexpr float kRewardBorder = 1;
/// A rank row with one reward entry, and what each further entry adds.
constexpr float kRewardRankRow = 90;
constexpr float kRewardEntryStep = 50;
// Used between the bands of the full list; the list of one rank passes 0 instead.
constexpr float kRewardRankGap = 10;
// The step down for each stage entry, in either layout. It is fixed here and not read from the
// widget, so a layout of another height needs a new value.
constexpr float kRewardStageEntry = 45;
/// A stage title taller than this takes the smaller font.
constexpr float kRewardTallTitle = 55;
constexpr float kRewardSmallFont = 18;

// The cast gives the formatter the same argument type on platforms where int64_t is a plain long.
std::string rewardThousands(int64_t amount) { return toThousandSeparatorString(static_cast<long long>(amount)); }

/// The rank bands of a running event for a kind of ranking; none for an unknown kind.
const EventRankRewards* runningRankRewards(const EventInfoData& event, EventType type) {
    switch (type) {
        case kEventPersonal: return &event.getRankRewardContents();
        case kEventAlliance: return &event.getAllianceRankRewardContents();
        case kEventKingdom: return &event.getKingdomRankRewardContents();
        case kEventCamp: return &event.getCampRankRewardContents();
        default: return nullptr;
    }
}

// As for a running event, an unknown kind gives null, on which the caller adds no rows. The
// pointer leads into the event itself, so it must not be used after the event is gone.
const EventRankRewards* pastRankRewards(const EventHistoryData& event, EventType type) {
    switch (type) {
        case kEventPersonal: return &event.soloRankRewards;
        case kEventAlliance: return &event.allianceRankRewards;
        case kEventKingdom: return &event.kingdomRankRewards;
        case kEventCamp: return &event.campRankRewards;
        default: return nullptr;
    }
}

/// The stage rewards and targets of a running event for a kind of ranking; both empty for an unknown kind.
std::pair<EventInfoData::Rewards, std::vector<int64_t>> stageRewards(const EventInfoData& event, EventType type) {
    switch (type) {
        case kEventPersonal: return {event.getRewardContents(), event.getTargetSolo()};
        case kEventAlliance: return {event.getAllianceRewardContents(), event.getAllianceTargetScores()};
        case kEventKingdom: return {event.getKingdomRewardContents(), event.getTargetKingdom()};
        case kEventCamp: return {event.getCampRewardContents(), event.getTargetCamp()};
        default: return {};
    }
}

}  // namespace

// The base.

NewEventRewardScrollLayer* NewEventRewardScrollLayer::createRewardLayer(RewardScrollMode mode) {
    // The modes ending in Again make the same list as their namesakes. The list is not told its
    // mode, so any difference between them has to come from the setters, such as the event kind.
    switch (mode) {
        case kRewardAllRanks:
        case kRewardAllRanksAgain: return NewEventAllRankRewardScrollLayer::create();
        case kRewardSingleRank:
        case kRewardSingleRankAgain: return NewEventSingleRankRewardScrollLayer::create();
        case kRewardStages: return NewEventStageRewardScrollLayer::create();
        default: return nullptr;
    }
}

NewEventRewardScrollLayer::~NewEventRewardScrollLayer() = default;

// Needed before updateScrollLayer, which works from the height and borders set here. Both the view
// and its inner container start at the same size; the content's real height is known only after
// the rows are laid.
bool NewEventRewardScrollLayer::initList(engine::Size size, float viewHeight) {
    setContentSize(size);
    width = size.width;
    // Rows are laid from the top of the list's own view, so that the first ones are in sight.
    height = viewHeight;
    topBorder = kRewardBorder;
    bottomBorder = kRewardBorder;
    setScrollArea(size, {0, kRewardBorder});
    scrollView->setInnerContainerSize(size);
    scheduleUpdate();
    return true;
}

// Starts every build from the same state. With a view height of 660 the cursor begins at 658 and
// the height at 2; each row then lowers the first and raises the second by the same amount. The
// size is settled last because it depends on that sum.
void NewEventRewardScrollLayer::updateScrollLayer() {
    actualHeight = topBorder + bottomBorder;
    cursor_ = height - topBorder - bottomBorder;
    updateContent();
    updateScrollSize();
}

// Content shorter than the view is raised to the view's height. Two rows of one entry come to 2 +
// 2 * 100 = 202, which becomes 660.
void NewEventRewardScrollLayer::updateScrollSize() {
    actualHeight = std::max(actualHeight, height);
    resize();
}

// The copy becomes a sibling of the original, so both share one coordinate system and a position
// read from the original fits the copy. An item without a parent therefore gives null.
engine::Widget* NewEventRewardScrollLayer::copyItem(engine::Widget* item) {
    engine::Node* parent = item ? item->getParent() : nullptr;
    if (!parent) return nullptr;
    engine::Widget* copy = widget_clone(item);
    if (!copy) return nullptr;
    copied_.push_back(copy);
    parent->addChild(copy);
    return copy;
}

void NewEventRewardScrollLayer::clearCopiedItems() {
    for (engine::Widget* widget : copied_) {
        if (widget->getParent()) widget->removeFromParent();
    }
    copied_.clear();
}

void NewEventRewardScrollLayer::onExit() {
    clearCopiedItems();
    ScrollLayer::onExit();
}

// Places the row by its bottom edge, one basic row height below the cursor, then moves the cursor
// past the row's full height and gap so that the next call continues underneath. The row's parts
// are looked up inside the row itself, as each row loaded from the layout has the same widget
// names.
void NewEventRewardScrollLayer::addRankRow(const std::string& ranks, const RewardContent* reward, float gap,
                                           bool shortAmounts) {
    engine::Widget* row = nullptr;
    addWidget(container, row, kRewardRankRowLayout, {0, cursor_ - kRewardRankRow});
    if (!row) return;
    copied_.push_back(row);
    fill(row, {Fill::text("Label_1", ranks)});
    if (!reward) return;
    const std::vector<RewardContent::RewardInfo> entries = reward->getRewardInfos();
    const auto count = static_cast<float>(entries.size());
    // The basic height already holds one entry, so only the further ones add to it: three entries
    // give 90 + 2 * 50 = 190.
    const float rowHeight = kRewardRankRow + (count - 1) * kRewardEntryStep;
    if (engine::Widget* back = ui_get_child_widget(row, "Image_bg"); VERIFY(back))
        back->setContentSize({back->getContentSize().width, rowHeight});
    cursor_ -= rowHeight + gap;
    actualHeight += rowHeight + gap;
    engine::Widget* cellTemplate = ui_get_child_widget(row, "Panel_2");
    if (!VERIFY(cellTemplate)) return;
    // The template serves only as the source of the copies and stays hidden, which is why each
    // copy is made visible on its own. The first copy takes the template's place and the next ones
    // go 50 lower each: from 120, then 70, then 20.
    cellTemplate->setVisible(false);
    float y = cellTemplate->getPositionY();
    for (const RewardContent::RewardInfo& entry : entries) {
        engine::Widget* cell = copyItem(cellTemplate);
        if (!cell) break;
        cell->setPositionY(y);
        cell->setVisible(true);
        y -= kRewardEntryStep;
        setItemInfo(entry, cell, -1);
        fill(cell,
             {Fill::text("Label_name_sl", shortAmounts ? num_to_text(entry.count) : rewardThousands(entry.count))});
    }
}

// Every rank band.

bool NewEventAllRankRewardScrollLayer::init() { return initList({kWidth, kHeight}, kHeight); }

void NewEventAllRankRewardScrollLayer::updateContent() {
    const auto event = EventDataManager::getInstance()->getEventInfoData(scheduleId_);
    if (!event) return;
    const EventRankRewards* bands = runningRankRewards(*event, eventType_);
    if (!bands) return;
    for (const auto& band : *bands) {
        if (!band) continue;
        std::string ranks;
        // With an item type set, the label names the rank given by setRank instead of the band's
        // limits. Otherwise a band from 1 to 1 is written as a single rank, and one from 4 to 10
        // as a range with both ends.
        if (itemType_ != 0) {
            ranks = tr("2000301", rewardThousands(rank_));
        } else if (band->min == band->max) {
            ranks = tr("2000301", rewardThousands(band->min));
        } else {
            ranks = tr("2000302", rewardThousands(band->min), rewardThousands(band->max));
        }
        addRankRow(ranks, band->rewardContent.get(), kRewardRankGap, false);
    }
}

// The band of one rank.

bool NewEventSingleRankRewardScrollLayer::init() {
    if (!initList({kWidth, kHeight}, kHeight)) return false;
    // The height of a list with nothing in it, so that the scroll area is valid before
    // updateScrollLayer counts anew.
    actualHeight = 2 * kRewardBorder;
    resize();
    return true;
}

void NewEventSingleRankRewardScrollLayer::updateContent() {
    const auto event = EventDataManager::getInstance()->getEventHistoryData(scheduleId_);
    if (!event) return;
    const EventRankRewards* bands = pastRankRewards(*event, eventType_);
    if (!bands) return;
    for (const auto& band : *bands) {
        // Both ends belong to the band: rank 10 is in a band from 4 to 10, rank 11 is not. A rank
        // outside all bands leaves the list empty.
        if (!band || rank_ < band->min || rank_ > band->max) continue;
        std::string ranks;
        if (itemType_ != 0) {
            ranks = tr("2000804", rewardThousands(rank_));
        } else if (band->min == band->max) {
            ranks = tr("2000804", rewardThousands(band->min));
        } else {
            ranks = tr("2000302", rewardThousands(band->min), rewardThousands(band->max));
        }
        addRankRow(ranks, band->rewardContent.get(), 0, true);
    }
}

// The stages reached.

bool NewEventStageRewardScrollLayer::init() {
    if (!initList({kWidth, kHeight}, kHeight)) return false;
    actualHeight = 2 * kRewardBorder;
    return true;
}

// Adds to the container whatever the item's own parent is, so an item that stands in no tree can
// be copied too.
engine::Widget* NewEventStageRewardScrollLayer::copyItem(engine::Widget* item) {
    engine::Widget* copy = item ? widget_clone(item) : nullptr;
    if (!copy) return nullptr;
    copied_.push_back(copy);
    container->addChild(copy);
    return copy;
}

engine::Widget* NewEventStageRewardScrollLayer::addPiece(const char* layout) {
    engine::Widget* piece = nullptr;
    createWidget(piece, layout);
    if (!piece) return nullptr;
    copied_.push_back(piece);
    container->addChild(piece);
    return piece;
}

// Keeps its own running position instead of cursor_, and calls resize itself, since
// updateScrollSize does nothing for this list.
void NewEventStageRewardScrollLayer::updateContent() {
    const auto event = EventDataManager::getInstance()->getEventInfoData(scheduleId_);
    if (!event) return;
    const auto [rewards, targets] = stageRewards(*event, eventType_);
    engine::Widget* title = addPiece(kRewardStageTitleLayout);
    if (!title) return;
    game::ui::setMultiLineText(title, "Label_name", "2000900");
    const float titleHeight = title->getContentSize().height;
    actualHeight += titleHeight;
    float position = height - topBorder - bottomBorder - titleHeight;
    title->setPositionY(position);
    // The smaller font is set after measuring; the rows below still start from the height measured
    // before it.
    if (titleHeight > kRewardTallTitle) {
        if (engine::Text* text = ui_get_child_text(title, "Label_name")) text->setFontSize(kRewardSmallFont);
    }
    // Without rewards only the title is shown, and the height must be applied here because the
    // loop is not reached.
    if (rewards.empty()) return resize();
    for (const Value& entry : reached_) {
        const int32_t stage = entry.isMap() ? try_get_int_value(entry.asValueMap(), "achieve_stage") : 0;
        // The stage counts from 0 and is used directly as an index: stage 2 needs at least three
        // rewards and is shown as 3. A stage outside the rewards, or one whose reward is null,
        // ends the build, and later entries are not laid.
        if (stage < 0 || static_cast<size_t>(stage) >= rewards.size() || !rewards[static_cast<size_t>(stage)]) return;
        const auto index = static_cast<size_t>(stage);
        engine::Widget* header = addPiece(kRewardStageHeaderLayout);
        if (!header) return;
        // A stage beyond the targets shows no target.
        const std::string target = index < targets.size() ? tr("2000904", rewardThousands(targets[index])) : "";
        fill(header,
             {Fill::text("Label_left", tr("2000903", std::to_string(stage + 1))), Fill::text("Label_right", target)});
        const float headerHeight = header->getContentSize().height;
        actualHeight += headerHeight;
        position -= headerHeight;
        header->setPositionY(position);
        const std::vector<RewardContent::RewardInfo> infos = rewards[index]->getRewardInfos();
        for (size_t i = 0; i < infos.size(); ++i) {
            const bool last = i + 1 == infos.size();
            position -= kRewardStageEntry;
            engine::Widget* cell = addPiece(last ? kRewardStageLastLayout : kRewardStageEntryLayout);
            if (!cell) {
                // A missing closing piece costs only its own entry, and the loop goes on to the
                // next stage.
                if (last) continue;
                return;
            }
            cell->setVisible(true);
            cell->setPositionY(position);
            actualHeight += kRewardStageEntry;
            setItemInfo(infos[i], cell, -1);
            fill(cell, {Fill::text("Label_sl", rewardThousands(infos[i].count))});
        }
    }
    resize();
}

// The window.

bool NewEventRewardInfoWindow::init() {
    if (!engine::Widget::init()) return false;
    body_ = loadLayout(this, kLayout);
    if (!VERIFY(body_)) return false;
    setContentSize(body_->getContentSize());
    return true;
}

// A window holds one list: once list_ is set, further calls return null and the callers build
// nothing. The returned list is still empty, as the caller has to set its values first.
NewEventRewardScrollLayer* NewEventRewardInfoWindow::placeList(RewardScrollMode mode, const char* panel) {
    engine::Widget* place = child(panel);
    if (!VERIFY(place) || list_) return nullptr;
    list_ = NewEventRewardScrollLayer::createRewardLayer(mode);
    if (!list_) return nullptr;
    place->addChild(list_);
    list_->setVisible(true);
    list_->setTouchChainEnabled(true);
    list_->onShow();
    return list_;
}

// The two panels exclude each other, so each way of opening the window shows its own and hides the
// other.
void NewEventRewardInfoWindow::showAllRankRewardInfoWindow(int32_t scheduleId, EventType type) {
    fill({Fill::key("Label_top", "2000300"), Fill::shown("Panel_10"), Fill::hidden("Panel_11")});
    NewEventRewardScrollLayer* list = placeList(kRewardAllRanks, "Panel_scrollview1");
    if (!list) return;
    list->setScheduleId(scheduleId);
    list->setEventType(type);
    list->updateScrollLayer();
}

void NewEventRewardInfoWindow::showSingleRank(RewardScrollMode mode, EventType type, int32_t scheduleId,
                                              int32_t itemType, int32_t rank, const char* whoKey,
                                              const std::string& name) {
    // The name is the player's or the alliance's own, shown as it stands.
    fill({Fill::key("Label_top", "2000800"), Fill::hidden("Panel_10"), Fill::shown("Panel_11"),
          Fill::key("Label_1", "2000801"), Fill::key("Label_2", whoKey), Fill::text("Label_3", name)});
    NewEventRewardScrollLayer* list = placeList(mode, "Panel_scrollview2");
    if (!list) return;
    list->setScheduleId(scheduleId);
    list->setEventType(type);
    list->setItemType(itemType);
    list->setRank(rank);
    list->updateScrollLayer();
}

void NewEventRewardInfoWindow::showRankRewardInfoWindow(int32_t scheduleId, int32_t rank, const std::string& name,
                                                        int32_t itemType) {
    showSingleRank(kRewardSingleRank, kEventPersonal, scheduleId, itemType, rank, "2000802", name);
}

// Here the item type comes before the rank, while the player's variant takes the rank first and
// the item type last. Both are int32_t, so the compiler does not notice a swap.
void NewEventRewardInfoWindow::showAllianceRankRewardInfoWindow(int32_t scheduleId, int32_t itemType, int32_t rank,
                                                                const std::string& name) {
    showSingleRank(kRewardSingleRankAgain, kEventAlliance, scheduleId, itemType, rank, "2000803", name);
}

bool NewEventRewardInfoWindow::onClickAndClose(engine::Touch* touch) {
    if (!clicked("Button_x", touch)) return false;
    logClick("closeBtn_click");
    return true;
}

// The lists in this window keep the base's onClick, which returns false, so a touch on them is not
// reported as handled.
bool NewEventRewardInfoWindow::onClickAndStay(engine::Touch* touch) { return list_ && list_->onClick(touch); }
