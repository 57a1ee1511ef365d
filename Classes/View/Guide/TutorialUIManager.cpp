/*
 * Answers screens' questions about the running tutorial step and moves the tutorial on, by way of
 * the main scene's guide layer, which is looked up afresh on each call. A command that finishes or
 * changes a step acts on that layer first and then has the main scene show it again. Starting a
 * new user picks a step from the plan and the saved step, while syncing picks one from the current
 * step's precondition; both end in the jump by id. A static initializer also registers a test for
 * a forced step with the player facts.
 */
#include "Classes/View/Guide/TutorialUIManager.h"

#include <algorithm>

#include "Classes/Config/AbPlanConfig.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Config/PlayerFacts.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ZoomScrollLayer.h"

namespace {

constexpr const char* kManagerTypeName = "17TutorialUIManager";
constexpr float kStartScale = 0.6f;
constexpr float kStartScaleSeconds = 0.6f;

// The kinds of a step's precondition. The last two take a building type and a level: a step that leads to an upgrade
// gives way once the upgrade is done, or once its job runs, so that a game killed on the way never comes back to a
// button that the running job hides.
constexpr int32_t kBuildingStands = 1;
constexpr int32_t kQuestCompleted = 2;
constexpr int32_t kBuildingReached = 3;
constexpr int32_t kBuildingReaching = 4;

/// Whether the highest building of the type stands at the level or above; with `countingTheJob` a running job counts
/// as the level that it brings.
bool buildingReaches(const std::vector<int32_t>& condition, bool countingTheJob) {
    // The list reads kind, building type, level. One with fewer entries counts as not met instead
    // of being read past its end.
    if (condition.size() < 3) return false;
    const Building::Ptr building = Building::getHighestLevelBuilding(condition[1]);
    if (!building || building->getStatus() == Building::kAbsent) return false;
    // A level 4 building with its upgrade running gives 5 when the job counts and 4 when it does
    // not, so a condition on level 5 is met for kBuildingReaching but not yet for
    // kBuildingReached.
    const int32_t level = building->getLevel() + (countingTheJob && building->isUpgrading() ? 1 : 0);
    return level >= condition[2];
}

MainScene* tutorialUIManagerMainScene() { return UIManager::getInstance()->getMainScene(); }

// Needs a non-empty list, because the first entry is read unchecked; syncNewUserTutorial makes
// sure of that. An unknown kind counts as not met and so leads to the jump-if-false branch.
bool isPreconditionMet(const std::vector<int32_t>& condition) {
    switch (condition[0]) {
        case kBuildingStands: {
            if (condition.size() < 2) return false;
            const Building::Ptr building = Building::getHighestLevelBuilding(condition[1]);
            return building && building->getStatus() != -1;
        }
        // Any completed quest is enough; further entries of the condition are not read.
        case kQuestCompleted: return !QuestDataManager::getInstance()->getCompletedQuests().empty();
        case kBuildingReached: return buildingReaches(condition, false);
        case kBuildingReaching: return buildingReaches(condition, true);
        default: return false;
    }
}

}  // namespace

TutorialUIManager* TutorialUIManager::getInstance() {
    static auto* instance = new TutorialUIManager();
    return instance;
}

NewTutorialLayer* TutorialUIManager::guideLayer() {
    MainScene* scene = tutorialUIManagerMainScene();
    // The cast also gives null when the scene's guide layer is of another class, so callers need
    // only the one null check.
    return scene ? dynamic_cast<NewTutorialLayer*>(scene->getGuideLayer()) : nullptr;
}

NewTutorialConfig::Ptr TutorialUIManager::getNewTutorialConfig() const {
    const NewTutorialLayer* layer = guideLayer();
    return layer ? layer->getCurrentConfig() : nullptr;
}

int32_t TutorialUIManager::getGoToQuestId() const {
    const NewTutorialLayer* layer = guideLayer();
    return layer ? layer->getGoToQuestId() : 0;
}

bool TutorialUIManager::isInGuide(const std::vector<int32_t>& ids) const {
    const NewTutorialConfig::Ptr step = getNewTutorialConfig();
    return step && std::ranges::find(ids, step->getId()) != ids.end();
}

bool TutorialUIManager::isGuideDone(int32_t id) const {
    const NewTutorialConfig::Ptr step = getNewTutorialConfig();
    // Steps are compared by number, not by the route taken: with step 120 current, 119 is done and
    // 120 is not, and a step that was jumped over counts as done too.
    return !step || id < step->getId();
}

bool TutorialUIManager::isCurrentGuideForce() const {
    const NewTutorialConfig::Ptr step = getNewTutorialConfig();
    return step && step->isForce();
}

bool TutorialUIManager::isWaitingForTarget() const {
    const NewTutorialLayer* layer = guideLayer();
    return layer && layer->isWaitingForTarget();
}

bool TutorialUIManager::isSteping() const {
    const NewTutorialLayer* layer = guideLayer();
    return layer && layer->isSteping();
}

void TutorialUIManager::logClick(int32_t step) const {
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", kManagerTypeName}, {"2", "in_guide_click"}, {"3", step}});
}

void TutorialUIManager::forceUpdateTutorial() {
    NewTutorialLayer* layer = guideLayer();
    const NewTutorialConfig::Ptr step = layer ? layer->getCurrentConfig() : nullptr;
    if (!step) return;
    layer->forceFinishGuideStep(step->getId());
    // The step was fetched before the layer finished it, so the log names the finished step and
    // not the one that follows.
    logClick(step->getId());
    tutorialUIManagerMainScene()->showGuideLayer();
}

void TutorialUIManager::forceUpdateTutorial(int32_t id) {
    NewTutorialLayer* layer = guideLayer();
    // Unlike the overload without an id, this needs no current step, so it can also start a
    // tutorial that is not running yet.
    if (!layer) return;
    layer->forceGoToGuideStep(id);
    logClick(id);
    tutorialUIManagerMainScene()->showGuideLayer();
}

void TutorialUIManager::finishTutorialGoTo() {
    NewTutorialLayer* layer = guideLayer();
    const NewTutorialConfig::Ptr step = layer ? layer->getCurrentConfig() : nullptr;
    // Steps of other kinds are left alone, so a screen may call this without knowing which step is
    // current.
    if (!step || !(step->isGoTo() || step->isEnd() || step->isTrigger())) return;
    layer->finishGoTo();
    tutorialUIManagerMainScene()->showGuideLayer();
}

bool TutorialUIManager::initNewUserTutorial() {
    const GameUser* user = GameUser::getInstance();
    const std::string& plan = user->getAbPlan();
    if (plan.empty()) {
        const NewTutorialConfig::Ptr step = getNewTutorialConfig();
        // Without a plan the step already on the layer decides. This is the one path that returns
        // false, when there is no such step or its key is below 1.
        if (!step || step->getKey() < 1) return false;
        forceUpdateTutorial(step->getKey());
        return true;
    }
    if (const int32_t saved = user->getGuide(); saved != 0) {
        const NewTutorialConfig::Ptr step = NewTutorialConfig::getNewTutorialConfig(saved);
        // A saved step that is unknown, ends the tutorial or has no key is not shown again, yet
        // the start still counts as handled and the plan's first step is not used.
        if (step && !step->isEnd() && step->getKey() >= 1) forceUpdateTutorial(step->getKey());
        return true;
    }
    const auto start = AbPlanConfig::getAbPlanConfig(guide::feature::kTutorialStart);
    int32_t first = 0;
    if (plan == "a") first = start ? start->getAPlan() : 0;
    if (plan == "b") first = start ? start->getBPlan() : 0;
    // The new forced guide outranks the plan: if plan "a" gives 10 and the forced start is 500,
    // the jump goes to 500.
    if (NewTutorialConfig::isUseNewForceGuide() && NewTutorialConfig::getNewForceStartGuideId() >= 1) {
        first = NewTutorialConfig::getNewForceStartGuideId();
    }
    forceUpdateTutorial(first);
    return true;
}

bool TutorialUIManager::syncNewUserTutorial() {
    const NewTutorialConfig::Ptr step = getNewTutorialConfig();
    if (!step || step->getPrecondition().empty()) return false;
    // With neither branch set there is nowhere to go, so the condition is not even parsed.
    if (step->getJumpIfTrue() < 1 && step->getJumpIfFalse() < 1) return false;
    const std::vector<int32_t> condition = getIntVectorFromRegex(step->getPrecondition());
    if (condition.empty()) return false;
    const int32_t jump = isPreconditionMet(condition) ? step->getJumpIfTrue() : step->getJumpIfFalse();
    // A step may set just one branch. With 30 for true and 0 for false, an unmet condition leaves
    // the step where it is, and a later call can test it again.
    if (jump < 1) return false;
    forceUpdateTutorial(jump);
    return true;
}

void TutorialUIManager::forceVillageScaleToStart() {
    MainScene* scene = tutorialUIManagerMainScene();
    auto* village = scene ? dynamic_cast<ZoomScrollLayer*>(scene->getVillageLayer()) : nullptr;
    // Only ever zooms out: a village already at 0.6 or smaller keeps its scale.
    if (village && village->getRealScale() > kStartScale)
        village->setZoomScaleInDuration(kStartScale, kStartScaleSeconds);
}

namespace {

// Only the initializer matters, not the value. The inner function looks the step up each time it
// is asked, so its answer follows the tutorial as it moves.
[[maybe_unused]] const bool kForcedStepProvided = provideHooks([] {
    player::ForcedStepShowing::provide([] {
        const NewTutorialConfig::Ptr running = TutorialUIManager::getInstance()->getNewTutorialConfig();
        return running && running->isForce();
    });
});

}  // namespace
