#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Config/RewardContent.h"

class ChapterQuestDesc;
class NewTutorialLayer;

namespace engine {
class ListView;
class Widget;
}  // namespace engine

// What the chapter windows share: the rule that opens a quest, the order of the list, the tutorial's dialogues
// between the windows, the entrance's hints and the reward list drawn with the count in digits.
namespace game::chapter {

/// Where a claim came from, kept in `QuestDataManager::chapterRewardSource` across windows and dialogues.
inline constexpr char kFromAllTaskReward[] = "FROM_GET_CHAPTER_ALL_TASK_REWARD";
inline constexpr char kFromOneTaskReward[] = "FROM_GET_CHAPTER_ONE_TASK_REWARD";

/// Whether every quest that the quest waits for has been claimed in the current chapter; a quest that waits for none
/// is open. A prerequisite that the chapter lacks counts as not claimed.
bool prerequisitesClaimed(const ChapterQuestDesc& quest);
/// Whether the quest of that unique id is open; a quest without its row counts as open.
bool isUnlocked(int32_t uniqueId);

/// The chapter's quests by unique id, in the order that the window lists them: open before locked, then those waiting
/// for their claim, then those in progress (each by their order), then the claimed ones. The order is a rank, so that
/// quests without data or a row keep their places at the end.
std::vector<int32_t> displayOrder(std::vector<int32_t> uniqueIds);

/// The main menu's chapter entrance: whether its pointing hand and claim animation may show.
void setGateHints(bool enabled);
/// Opens the chapter quest window again, without its zoom, and asks for the list.
void reopenMainWindow();
/// The tutorial layer of the main scene, or null.
NewTutorialLayer* tutorialLayer();
/// Closes the main scene's panels and plays a chapter dialogue, whose end runs `done` on the next frame. False, with
/// nothing shown, without a main scene or tutorial layer.
bool playDialogue(int32_t dialogueId, std::function<void()> done);
/// Starts a go-to guide whose id is the text, after closing the panels; nothing for an empty or unknown one.
void showTaskGuide(const std::string& guideId);

/// Plays the chapter's opening dialogue, if it has one, after which the chapter window opens again and the claim's
/// pending chapter and source are forgotten. False, with nothing shown, for a chapter without one.
bool playOpeningDialogue(int32_t chapterId);
/// Forgets the chapter whose dialogue was to follow a claim, and where the claim came from.
void endClaimFlow();

/// Fills a reward list from its hidden template: each reward's count in digit pictures, then its icon, badge, quality
/// frame and name beside them.
void fillDigitRewardList(engine::ListView* list, engine::Widget* itemTemplate,
                         const std::vector<RewardContent::RewardInfo>& rewards);

}  // namespace game::chapter
