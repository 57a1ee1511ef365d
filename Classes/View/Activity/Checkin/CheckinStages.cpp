/*
 * Turns a calendar's config row and the player's progress into what a stage row displays. The
 * stage ids are parsed from the row's "para" text, and `stageState` weighs start, type, day count
 * and the reached and claimed lists into a `StageState`, a plain value that knows no widgets.
 * `showStageState` then writes that value onto the row's panels, and `updateCountdown` refreshes
 * the time while a countdown shows. Nothing is cached here, so a caller has to ask again once the
 * calendar data has changed.
 */
#include "Classes/View/Activity/Checkin/CheckinStages.h"

#include <algorithm>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Rewards.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Text.h"

namespace game::checkin {

namespace {

using game::ui::Fill;
using Shows = StageState::Shows;

// In milliseconds, the unit of `midnightOf`, so that two dates can be compared by subtracting
// them.
constexpr int64_t kCheckinDayMs = kSecondsPerDay * kMsPerSecond;
constexpr int32_t kEveryDayCalendar = 1;
constexpr int32_t kTotalDaysCalendar = 2;
// `stageState` takes any type but 1 and 2 for a date calendar; this value matters only to
// `showCalendarMark`, which leaves rows of unknown types alone.
constexpr int32_t kDateCalendar = 3;

/// Plain pictures for resources, items, gems and gifts; framed ones for materials, equipment, cores and pieces. The
/// slots have no name.
constexpr game::ui::RewardSlot kCheckinRewardSlot{
    .plain = {0, 1, 3, 5}, .framed = {2, 4, 6, 7}, .levelNamed = {}, .named = false};
// The highest kind listed in the slot above. Entries of a higher kind still fill a slot, but their
// picture is not reported for flying.
constexpr int32_t kLastPictureKind = 7;

/// "Days in a row: 2/7" or "Days in all: 2/7".
std::string daysText(int32_t type, int32_t days, int32_t stage) {
    return tr(type == kEveryDayCalendar ? "208005" : "208009") + " " + tr("208006", days, stage);
}

StageState text(std::string shown, std::string note = {}) {
    return {.shows = Shows::Text, .text = std::move(shown), .note = std::move(note)};
}

StageState countdown(int64_t target) { return {.shows = Shows::Countdown, .countdownTo = target}; }

}  // namespace

std::shared_ptr<CheckinData> findCalendar(int32_t calendarId) {
    const auto& calendars = ActivityDataManager::getInstance()->getCheckinDatas();
    const auto found =
        std::ranges::find_if(calendars, [&](const auto& calendar) { return calendar->getId() == calendarId; });
    return found == calendars.end() ? nullptr : *found;
}

std::shared_ptr<CheckinData> calendarAt(int32_t index) {
    const auto& calendars = ActivityDataManager::getInstance()->getCheckinDatas();
    // An index outside the list gives null, so with two calendars -1 and 2 both do, and with none
    // every index does.
    if (index < 0 || static_cast<size_t>(index) >= calendars.size()) return nullptr;
    return calendars[static_cast<size_t>(index)];
}

// Looks at the start time alone and not at the clock: 0 means that the calendar has not been
// started.
bool isStarted(const CheckinData& calendar) { return calendar.getStartTime() > 0; }

bool isDayCount(int32_t type) { return type == kEveryDayCalendar || type == kTotalDaysCalendar; }

std::vector<int32_t> stageIds(const CheckinConfig& config) {
    std::vector<int32_t> stages;
    // An empty "para" returns before the split, so that it cannot yield a stage. "1|3|7" gives 1,
    // 3 and 7.
    if (config.getPara().empty()) return stages;
    for (const std::string& stage : string_split(config.getPara(), "|")) stages.push_back(string_to_long(stage));
    return stages;
}

int32_t finalStage(const CheckinConfig& config) {
    const auto stages = stageIds(config);
    // Last in the order of the text, not the highest number: the 7 of "1|3|7".
    return stages.empty() ? 0 : stages.back();
}

std::shared_ptr<RewardContent> stageReward(const CheckinData& calendar, const CheckinConfig& config, int32_t stage) {
    const auto stages = stageIds(config);
    const auto place = std::ranges::find(stages, stage);
    if (place == stages.end()) return nullptr;
    // Rewards belong to stages by position. With "1|3|7", stage 3 stands at place 1 and takes
    // `rewards[1]`; a reward list that is too short gives null.
    const auto index = static_cast<size_t>(place - stages.begin());
    return index < calendar.rewards.size() ? calendar.rewards[index] : nullptr;
}

int64_t midnightOf(int64_t date) { return date_to_timestamp(std::to_string(date)); }

std::string monthDayYear(int64_t date) {
    const std::string digits = std::to_string(date);
    // Too few digits for year, month and day come back unchanged, which also keeps the `substr`
    // calls below within the string.
    if (digits.size() < 8) return digits;
    return digits.substr(4, 2) + "/" + digits.substr(6, 2) + "/" + digits.substr(0, 4);
}

StageState stageState(const CheckinData& calendar, const CheckinConfig& config, int32_t stage, bool isFinal) {
    const int32_t type = config.getType();
    const int32_t days = calendar.getDays();
    // Before the start there is nothing to claim or count down to, so each stage shows text,
    // whatever the lists hold.
    if (!isStarted(calendar)) {
        if (isDayCount(type)) return text(daysText(type, days, stage));
        return text(tr("208011", isFinal ? std::to_string(stage) : monthDayYear(stage)));
    }
    const int64_t today = midnightOf(calendar.getToday());
    // The final stage never reads as claimed here, even if the claimed list holds it.
    const bool claimed = !isFinal && vector_contains(calendar.userReward, stage);
    if (isDayCount(type)) {
        const bool reached = isFinal ? stage <= days : vector_contains(calendar.userPara, stage);
        if (claimed) return text(tr("B100247"));
        if (reached) return {.shows = Shows::Claim};
        // Widened to 64 bits before the subtraction so that it cannot overflow. With 2 days
        // counted, stage 4 is 2 ahead and shows its day text, while stage 3 is 1 ahead and counts
        // down to the next midnight.
        const int64_t ahead = int64_t{stage} - days;
        if (ahead >= 2) return text(daysText(type, days, stage));
        if (ahead == 1) return countdown(today + kCheckinDayMs);
        // Only a row's stage gets here: its day has been counted, but the reached list lacks it,
        // so no panel shows. A final stage with that count was already reached above.
        return {};
    }
    const int64_t date = midnightOf(stage);
    const bool reached = isFinal ? date == today : vector_contains(calendar.userPara, stage);
    const std::string when = tr("208011", monthDayYear(stage));
    // Tested before `reached`, because a claimed stage may still be in the reached list and must
    // not offer its button again.
    if (claimed) return text(when, tr("208013"));
    if (reached) return {.shows = Shows::Claim};
    // If today is 20240301, stage 20240302 counts down to its own midnight. An unreached 20240301
    // or earlier gets the note below, and 20240303 shows only its date.
    if (date - today == kCheckinDayMs) return countdown(date);
    if (date - today < kCheckinDayMs) return text(when, tr("208014"));
    return text(when);
}

void showCalendarMark(engine::Widget* row, int32_t type) {
    if (row && (isDayCount(type) || type == kDateCalendar))
        game::ui::fill(row, {Fill::shown("Image_43", type == kTotalDaysCalendar)});
}

void showStageState(engine::Widget* row, const StageState& state) {
    if (!row) return;
    // All four are hidden first, so that a reused row keeps nothing of its former state; a default
    // `StageState` therefore blanks the row.
    game::ui::fill(
        row, {Fill::hidden("Panel_66"), Fill::hidden("Panel_67"), Fill::hidden("Panel_68"), Fill::hidden("Panel_60")});
    switch (state.shows) {
        case Shows::Text:
            game::ui::fill(row, {Fill::shown("Panel_66"), Fill::text("Label_61", state.text)});
            if (!state.note.empty()) game::ui::fill(row, {Fill::shown("Panel_60"), Fill::text("Label_60", state.note)});
            break;
        case Shows::Claim:
            game::ui::fill(
                row, {Fill::shown("Panel_67"), Fill::key("Button_65", "B100058"), Fill::bright("Button_65", true)});
            break;
        case Shows::Countdown:
            // Writes the first time text itself, so the row need not wait for the first
            // `updateCountdown`.
            game::ui::fill(row, {Fill::shown("Panel_68"), Fill::key("Label_76", "B100058"),
                                 Fill::text("Label_77", getTimestampDeviationString(state.countdownTo, true))});
            break;
        case Shows::Nothing: break;
    }
}

void updateCountdown(engine::Widget* row, int64_t target) {
    // A target below 1 is no countdown, as `countdownTo` starts at 0.
    if (!row || target < 1 || !ui_is_visible(row, "Panel_68")) return;
    if (engine::Text* label = ui_get_child_text(row, "Label_77"))
        game::ui::writeText(label, getTimestampDeviationString(target, true));
}

engine::Widget* rewardSlot(engine::Widget* row, int32_t slot) {
    return row ? ui_get_child_widget(row, "Panel_0" + std::to_string(slot)) : nullptr;
}

game::ui::FlyWidgets showStageReward(engine::Widget* row, const RewardContent* reward) {
    game::ui::FlyWidgets pictures;
    // Hides every slot before filling, so that a null or shorter reward leaves no entry of the
    // previous one.
    for (int32_t slot = 1; slot <= kRewardSlots; ++slot) {
        if (engine::Widget* panel = rewardSlot(row, slot)) panel->setVisible(false);
    }
    if (!reward) return pictures;
    const auto entries = reward->getRewardInfos();
    // Entry 0 goes to "Panel_01" and entry 4 to "Panel_05"; later entries are dropped. A missing
    // panel skips only its own entry.
    for (size_t index = 0; index < entries.size() && index < kRewardSlots; ++index) {
        engine::Widget* panel = rewardSlot(row, static_cast<int32_t>(index) + 1);
        if (!panel) continue;
        const RewardContent::RewardInfo& entry = entries[index];
        panel->setVisible(true);
        engine::Widget* picture = game::ui::fillRewardSlot(panel, entry, kCheckinRewardSlot);
        if (picture && entry.type <= kLastPictureKind) pictures[picture] = entry.icon;
        game::ui::fill(panel, {Fill::text("Label_6", "x" + toThousandSeparatorString(entry.count))});
    }
    return pictures;
}

}  // namespace game::checkin
