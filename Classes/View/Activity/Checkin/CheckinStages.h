#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/CheckinConfig.h"
#include "Classes/View/Toolkit/FlyWidgets.h"

class CheckinData;
class RewardContent;

namespace engine {
class Widget;
}  // namespace engine

// What the check-in page and its stage rows share: how a calendar's stages are read and which state a stage shows.
// A day-count calendar (types 1 and 2) names its stages by day numbers, a date calendar by dates written 20240301;
// dates count from midnight UTC.
namespace game::checkin {

/// The calendar of that id among those that the screen shows, or null.
std::shared_ptr<CheckinData> findCalendar(int32_t calendarId);
/// The calendar shown on that page, or null.
std::shared_ptr<CheckinData> calendarAt(int32_t index);

bool isStarted(const CheckinData& calendar);
bool isDayCount(int32_t type);
/// The stage ids of the row's "para", in order.
std::vector<int32_t> stageIds(const CheckinConfig& config);
/// The last stage, which carries the calendar's final reward; 0 without stages.
int32_t finalStage(const CheckinConfig& config);
/// The reward at the stage's place among the row's stage ids; null for a stage that is not one of them.
std::shared_ptr<RewardContent> stageReward(const CheckinData& calendar, const CheckinConfig& config, int32_t stage);

/// Midnight UTC of a date written 20240301, in milliseconds.
int64_t midnightOf(int64_t date);
/// The date 20240301 as 03/01/2024.
std::string monthDayYear(int64_t date);

/// Which of a stage row's state panels shows, and what.
struct StageState {
    enum class Shows { Nothing, Text, Claim, Countdown };
    Shows shows = Shows::Nothing;
    /// "Label_61" of "Panel_66".
    std::string text;
    /// "Label_60" of "Panel_60", beside the text; none when empty.
    std::string note;
    /// The instant that "Panel_68" counts down to.
    int64_t countdownTo = 0;
};

/// The state of a stage. A row reads the reached and claimed lists; the final stage is reached by the days counted or
/// by the date alone, and a not-started date calendar writes its date as the row has it.
StageState stageState(const CheckinData& calendar, const CheckinConfig& config, int32_t stage, bool isFinal);
/// The mark "Image_43" of a row: shown for a calendar of total days, hidden for the other known types.
void showCalendarMark(engine::Widget* row, int32_t type);
/// Shows one of the state panels "Panel_66", "Panel_67", "Panel_68" and "Panel_60" of a row, and hides the others.
void showStageState(engine::Widget* row, const StageState& state);
/// The time left until the target in the countdown's "Label_77", while "Panel_68" shows.
void updateCountdown(engine::Widget* row, int64_t target);

/// The reward slots "Panel_01" to "Panel_05" of a row: the reward's first five entries, the others hidden. Returns the
/// widgets that show a picture, with the picture's name, for the icons that fly once the reward is claimed.
game::ui::FlyWidgets showStageReward(engine::Widget* row, const RewardContent* reward);
/// Slot 1 to 5 of a row, or null.
engine::Widget* rewardSlot(engine::Widget* row, int32_t slot);
constexpr int32_t kRewardSlots = 5;

}  // namespace game::checkin
