#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Config/Puzzle/PizzleSelectConfig.h"
#include "Classes/Config/Puzzle/PuzzleOverviewConfig.h"
#include "Engine/Core/Geometry.h"

class TouchChainNode;

namespace engine {
class Sprite;
}  // namespace engine

// The rules that the overview map and the level list share: which level a chapter's entry stands for, what is passed,
// what the player's buildings allow, and the order in which levels are played.

namespace game::minigame {

/// The room that the top bar takes above the puzzle's screens, in points.
inline constexpr float kTopBarRoom = 70;
/// The picture that stands for a chapter's or a stage's picture while it downloads.
inline constexpr char kInterimPicture[] = "puzzle_stage";

/// The first point "x;y" of a text of points between "|"; (0, 0) without two numbers.
engine::Vec2 pointOf(const std::string& text);

/// The level's "v1" when it names another level, else the level itself.
int32_t effectiveLevelId(int32_t levelId);
/// Whether the player has a run of the level that the id stands for.
bool isLevelPassed(int32_t levelId);
/// Whether a requirement "type;level" is met by one of the player's buildings; an empty one never is.
bool isRequirementMet(const std::string& requirement);
/// The level asked by a requirement "type;level", 0 without one.
int32_t requiredLevel(const std::string& requirement);

/// A chapter's levels: those passed (of the entries with a level row) and all entries, an empty content counting as
/// one that is never passed.
struct ChapterProgress {
    int32_t passed = 0;
    int32_t total = 0;
    bool isComplete() const { return passed >= total; }
};
ChapterProgress chapterProgress(const PuzzleOverviewConfig& chapter);
/// Whether the level is one of its chapter's reward chests.
bool isChestLevel(const PizzleSelectConfig& level);

/// The ids sorted by their levels' "order"; ids without a level row go last, in their own order.
void sortByLevelOrder(std::vector<std::string>& levelIds);
/// The first level of all chapters, in level order, that is not passed; `previous` when every level is.
int32_t currentLevelId(int32_t previous);

/// The confirmation that the app is too old for what the player chose, whose OK opens the store.
void showStoreConfirm();
/// The notice of a closed chapter or level.
void showClosedNotice();
/// The app's build number, 0 when the device does not tell it.
int32_t appBuild();

/// Whether the tutorial's current step points at the screen with an area that holds the word; `area` receives its
/// pieces.
bool isGuideStepOn(const TouchChainNode& screen, const char* word, std::vector<std::string>* area = nullptr);

/// Shows a picture on a sprite: one of the content server through its download with `interim` meanwhile, one of the
/// app at once.
void showPicture(engine::Sprite* sprite, const std::string& picture, const std::string& interim);
/// Reads what `showPicture` shows at once for these pictures, and the pictures of these layouts (named as the loaders
/// take them), side by side: for a screen that is about to show them all, which would otherwise read one after another.
void readPicturesAhead(const std::vector<std::string>& pictures, const std::vector<std::string>& layouts = {});

/// The main scene's bottom menu and top bar, shown or hidden.
void setBottomMenuShown(bool shown);
void setTopMenuShown(bool shown);

}  // namespace game::minigame
