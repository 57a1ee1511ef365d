/*
 * Shows the stages of one calendar as recycled rows and carries a tap on a row to the claim
 * request. The list's `updateList` collects the entries and measures and then builds the table,
 * which asks back for cells; each cell's row is filled again by its own `updateList`. A touch goes
 * from the list to its rows, and a claim comes back through the row's callback to `onItemClicked`,
 * which sends it. The reply arrives as a notification that both ends the list's wait and reaches
 * the rows, where the matching one turns to claimed and lets its icons fly.
 */
#include "Classes/View/Activity/Checkin/CheckinTableViewLayer.h"

#include "Classes/Config/CheckinConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Activity/CheckinData.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Activity/Checkin/CheckinStages.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Widgets/TableView.h"

namespace {

using game::checkin::StageState;

// A calendar that has not started and names an item adds the unlock room, 180 + 100 = 280.
constexpr float kStageListBottomBorder = 180;
/// Room under the list for the unlock button of a calendar that is not unlocked yet.
constexpr float kStageListUnlockRoom = 100;
constexpr int32_t kStageListTopGap = 5;
/// Where a flying icon starts, left of the picture that it copies.
constexpr float kFlyStartShift = 20;
constexpr char kStageClaimButton[] = "Button_65";

}  // namespace

// A stage row.

CheckinItemWidget::~CheckinItemWidget() = default;

bool CheckinItemWidget::init() {
    if (!engine::Widget::init()) return false;
    // Each row hears the reply to any claim, so `onClickOK` has to compare the ids before it acts.
    observe(this, note::kUiCalendarStatusUpdated, &CheckinItemWidget::onClickOK);
    return true;
}

void CheckinItemWidget::updateList(const ListInfo& entry, engine::Widget* templateRow) {
    calendarId = entry.calendarId;
    stageId = entry.stageId;
    rowTemplate = templateRow;
    const auto config = CheckinConfig::getCheckinConfig(calendarId);
    if (!config) return;
    // A recycled row may still tick for its former stage; the timer starts again below only if the
    // new stage counts down.
    unschedule(&CheckinItemWidget::updatePerSecond);
    type = config->getType();
    // The former body goes before its replacement is added, or the two would lie on top of each
    // other.
    if (body && body->getParent()) body->removeFromParent();
    body = rowTemplate ? rowTemplate->clone() : nullptr;
    ui_ = body;
    if (!body) return;
    body->setAnchorPoint(engine::anchors::kBottomLeft);
    body->setPosition({0, 0});
    body->setVisible(true);
    addChild(body);
    game::checkin::showCalendarMark(body, type);
    // The empty state hides the state panels that the template may show, so a row whose calendar
    // is not found claims nothing.
    game::checkin::showStageState(body, {});
    setAnchorPoint(engine::anchors::kBottomLeft);
    setContentSize(body->getContentSize());

    const auto calendar = game::checkin::findCalendar(calendarId);
    if (!calendar) return;
    // The shared pointer lasts until this call ends, which is enough because `showReward` does not
    // keep the reward itself.
    showReward(game::checkin::stageReward(*calendar, *config, stageId).get());
    const StageState state = game::checkin::stageState(*calendar, *config, stageId, false);
    game::checkin::showStageState(body, state);
    // The timer only rewrites the time text. When the countdown runs out, the row needs another
    // `updateList` to offer its claim.
    if (state.shows == StageState::Shows::Countdown) {
        countdownTarget = state.countdownTo;
        schedule(&CheckinItemWidget::updatePerSecond, engine::Timing(1.0f));
    }
}

void CheckinItemWidget::updatePerSecond(float) { game::checkin::updateCountdown(body, countdownTarget); }

void CheckinItemWidget::showReward(const RewardContent* reward) {
    // Clones of an earlier reward's flight are released together with that reward.
    flyClones.clear();
    pictures = game::checkin::showStageReward(body, reward);
}

bool CheckinItemWidget::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!body) return false;
    const std::string calendar = "calendarid_" + std::to_string(calendarId);
    const std::string stage = "paraid_" + std::to_string(stageId);
    // Slots are tried before the claim button, and the first hit takes the touch. Hidden slots,
    // those beyond the reward's entries, are passed over.
    for (int32_t slot = 1; slot <= game::checkin::kRewardSlots; ++slot) {
        engine::Widget* panel = game::checkin::rewardSlot(body, slot);
        if (!panel || !panel->isVisible() || !ui_child_is_clicked(panel, "Image_4", touch)) continue;
        // Slots count from 1 and entries from 0, so "Panel_03" opens entry 2, while the log line
        // below keeps the slot number.
        if (stageId > 0) doClickOneCheckinItemShowReward(calendarId, stageId, slot - 1, touch);
        logClick("rewardDetail_show", {calendar, stage, "index_" + std::to_string(slot)});
        return true;
    }
    // The button counts only while its panel shows, which is the claim state.
    if (ui_is_visible(body, "Panel_67") && ui_child_is_clicked(body, kStageClaimButton, touch)) {
        claim();
        logClick("rewardGet_click", {calendar, stage});
        return true;
    }
    return false;
}

void CheckinItemWidget::claim() {
    // The row itself does not change here; it waits for the reply. Until a callback is set, the
    // default one does nothing.
    if (child(kStageClaimButton)) claimCallback(calendarId, stageId);
}

// The two ids passed in are ignored in favour of the row's own. The reward is read afresh, so the
// index is checked against the present entries before use.
void CheckinItemWidget::doClickOneCheckinItemShowReward(int32_t, int32_t, int32_t slotIndex, engine::Touch* touch) {
    const auto config = CheckinConfig::getCheckinConfig(calendarId);
    const auto calendar = game::checkin::findCalendar(calendarId);
    if (!config || !calendar) return;
    const auto reward = game::checkin::stageReward(*calendar, *config, stageId);
    engine::Widget* panel = game::checkin::rewardSlot(body, slotIndex + 1);
    if (!reward || !panel) return;
    const auto entries = reward->getRewardInfos();
    if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= entries.size()) return;
    if (PopupLayer* popups = UIManager::getInstance()->getPopupLayer())
        popups->showItemDetailInfoByReward(entries[static_cast<size_t>(slotIndex)], panel, touch->getLocation(), false,
                                           1);
}

void CheckinItemWidget::onClickOK(engine::Payload payload) {
    const ValueMap& reply = paramsOf(payload);
    const int32_t calendar = try_get_int_value(reply, "calendar_id");
    const int32_t stage = try_get_int_value(reply, "para_id");
    const auto config = CheckinConfig::getCheckinConfig(calendar);
    // Zero ids name no stage, and the final stage belongs to the page rather than to a row.
    if (!config || calendar == 0 || stage == 0 || stage == game::checkin::finalStage(*config)) return;
    // The ids are the row's present ones, as it may have been recycled since the tap. Requiring
    // the claim panel also keeps a repeated reply from flying the icons twice, because the first
    // one hides it.
    if (stage != stageId || calendar != calendarId || !body || !ui_is_visible(body, "Panel_67")) return;
    // Set directly instead of through `stageState`, so the row does not depend on the calendar's
    // claimed list being up to date yet.
    game::checkin::showStageState(body, {.shows = StageState::Shows::Text, .text = tr("B100247")});
    if (PopupLayer* popups = UIManager::getInstance()->getPopupLayer()) popups->flyIcons(getFlyWidgets(), "");
}

game::ui::FlyWidgets CheckinItemWidget::getFlyWidgets() {
    flyClones.clear();
    game::ui::FlyWidgets flying;
    for (const auto& [picture, name] : pictures) {
        engine::Widget* clone = picture->clone();
        if (!clone) continue;
        clone->setVisible(false);
        clone->setName("_icon");
        // World coordinates, because the clone has no parent here. A picture at x 300 starts its
        // flight at 280.
        clone->setPosition(picture->convertToWorldSpaceAR({}) - engine::Vec2{kFlyStartShift, 0});
        // The clone is added to no parent here, so this reference is what keeps it for the flight.
        flyClones.emplace_back(clone);
        flying[clone] = name;
    }
    return flying;
}

// The list.

bool CheckinTableViewLayer::init() {
    // Sets measures only; the table itself is built by `updateList`.
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    cellWidth = width;
    cellHeight = kRowHeight;
    scale = 1.0f;
    return true;
}

void CheckinTableViewLayer::updateList(int32_t calendar, int32_t topOffset, engine::Widget* templateRow) {
    const auto config = CheckinConfig::getCheckinConfig(calendar);
    // An unknown calendar leaves the list as it was.
    if (!config) return;
    entries.clear();
    actualHeight = 1.0f;
    bottomBorder = kStageListBottomBorder;
    cellTemplate = templateRow;
    calendarId = calendar;
    topBorder = getUIResourceMenuHeight() + static_cast<float>(topOffset + kStageListTopGap);
    type = config->getType();
    if (const auto found = game::checkin::findCalendar(calendar)) {
        const auto stages = game::checkin::stageIds(*config);
        if (found->getStartTime() == 0 && !config->getItem().empty()) bottomBorder += kStageListUnlockRoom;
        // Adding 1 to the index, rather than taking 1 from the size, keeps an empty list from
        // wrapping round. "1|3|7" lists 1 and 3; a single stage lists nothing.
        for (size_t index = 0; index + 1 < stages.size(); ++index) entries.push_back({calendar, stages[index]});
    }
    // Two entries make 252. A calendar that is not found has no entries and so a height of 0.
    actualHeight = kRowHeight * static_cast<float>(entries.size());
    // Comes last because the table reads the entries, borders and heights set above.
    initTableView();
}

int32_t CheckinTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(entries.size());
}

engine::Size CheckinTableViewLayer::tableCellSizeForIndex(engine::TableView* table, int32_t) {
    return {table ? table->getViewSize().width : width, kRowHeight};
}

engine::TableViewCell* CheckinTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::Widget* row = nullptr;
    engine::TableViewCell* cell = prepareCell(table, index, &row);
    // Tolerates a null row: the cast in `updateItem` then fails and nothing is filled.
    updateItem(row, index);
    return cell;
}

engine::Widget* CheckinTableViewLayer::createItem(int32_t) { return CheckinItemWidget::create(); }

void CheckinTableViewLayer::updateItem(engine::Widget* cell, int32_t index) {
    auto* row = dynamic_cast<CheckinItemWidget*>(cell);
    if (!row || index < 0 || static_cast<size_t>(index) >= entries.size()) return;
    row->updateList(entries[static_cast<size_t>(index)], cellTemplate.get());
    // Set at each refill. It holds a bare pointer to the list, so no row may outlive the list and
    // still be tapped.
    row->setClaimCallback([this](int32_t calendar, int32_t stage) { onItemClicked(calendar, stage); });
}

// One claim at a time, and a second tap while it waits sends nothing: the wait is the list's, as the rows are
// recycled while it lasts.
void CheckinTableViewLayer::onItemClicked(int32_t calendar, int32_t stage) {
    if (isBusy(this)) return;
    // The wait begins before the request goes out, so that even an immediate reply finds a wait to
    // end.
    showBusy(this, note::kUiCalendarStatusUpdated);
    UserManager::getInstance()->doGetCalendarReward(calendar, stage);
}

bool CheckinTableViewLayer::touchesBegan(const engine::Touches& touches, engine::Event* event) {
    if (touches.empty()) return false;
    // Only the first touch counts, and the first row to take it ends the search.
    for (const auto& [index, widget] : itemWidgets) {
        auto* row = dynamic_cast<CheckinItemWidget*>(widget);
        if (row && row->onTouchBegan(touches[0], event)) return true;
    }
    return false;
}
