/*
 * Finds tutorial steps and works out where the player stands in them. The new-user path starts
 * from the saved step and test group that the player hook returns, and getNewUserTutorialAfter
 * turns them into the next step, which isInNewUserTutorial then checks for. Trigger steps are
 * handled apart, by comparing their text and reading the server's and the device's counts.
 */
#include "Classes/Config/NewTutorialConfig.h"

#include <optional>

#include "Classes/Config/AbPlanConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Config/PlayerFacts.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Strings.h"

template class Table<NewTutorialConfig>;

namespace {

using guide::feature::kTutorialStart;

constexpr int32_t kLastNewUserLevel = 2;

}  // namespace

const NewTutorialConfig::TutorialUIButtonInfo* NewTutorialConfig::getUIButtonInfo() const {
    const std::vector<std::string> parts = getStringVectorFromRegex(Area_);
    // The button's key is the second part of the area text, so a text with fewer parts names no
    // button.
    if (!isUILimit() || parts.size() < 2) return nullptr;
    for (const TutorialUIButtonInfo& info : tutorialUIButtonInfos()) {
        if (info.key == parts[1]) return &info;
    }
    return nullptr;
}

void NewTutorialConfig::addTutorialConfig(ValueMap row) {
    // The row is taken by value, so these erasures leave the caller's map as it was.
    row.erase("cycle");
    row.erase("ani_circle");
    table().add(row);
}

NewTutorialConfig::Ptr NewTutorialConfig::getNewTutorialConfigByTrigger(const std::string& trigger) {
    return table().findIf([&](const NewTutorialConfig& step) { return step.Trigger_ == trigger; });
}

NewTutorialConfig::Ptr NewTutorialConfig::getCurrentNewUserTutorial() {
    const player::TutorialProgress progress = player::Tutorial::call();
    return getNewUserTutorialAfter(progress.savedStep, progress.abPlan);
}

NewTutorialConfig::Ptr NewTutorialConfig::getNewUserTutorialAfter(int32_t savedStep, const std::string& abPlan) {
    if (savedStep != 0) {
        const Ptr saved = table().find(savedStep);
        // Null has three causes here: the saved step is unknown, it ends the tutorial, or its next
        // id has no row.
        return saved && !saved->isEnd() ? table().find(saved->Next_) : nullptr;
    }
    if (const auto plan = AbPlanConfig::getAbPlanConfig(kTutorialStart)) {
        // A group's start step is returned as found: if its id has no row the result is null, with
        // no fallback to the search below.
        if (abPlan == "a") return table().find(plan->getAPlan());
        if (abPlan == "b") return table().find(plan->getBPlan());
    }
    const Ptr first = table().findIf([](const NewTutorialConfig& step) {
        // An end step matches even when inactive. If it is found before an active step, the check
        // below turns it into null and no tutorial starts.
        return step.isNewUser() && (step.isEnd() || (step.Id_ >= 0 && step.Active_ != 0));
    });
    return first && !first->isEnd() ? first : nullptr;
}

bool NewTutorialConfig::isInNewUserTutorial() {
    const std::optional<int32_t> lordLevel = player::LordLevel::call();
    // An unknown lord level counts as not being in the tutorial, and so does level 3 or above,
    // whatever step is saved.
    return lordLevel && *lordLevel <= kLastNewUserLevel && getCurrentNewUserTutorial();
}

bool NewTutorialConfig::isInEnforcedTutorial() { return isInNewUserTutorial() || player::ForcedStepShowing::call(); }

bool NewTutorialConfig::isUseNewForceGuide() {
    return FunctionDesc::isOpen(kTutorialStart) && getNewForceStartGuideId() > 0;
}

int32_t NewTutorialConfig::getNewForceStartGuideId() {
    const auto feature = FunctionDesc::getFunctionDesc(kTutorialStart);
    // The guide's id is the first entry of the feature's server id list; 0 stands for none, which
    // isUseNewForceGuide rejects.
    return feature && !feature->getServerIds().empty() ? feature->getServerIds().front() : 0;
}

int32_t NewTutorialConfig::getTriggerCompleteTimesByTrigger(const std::string& trigger) {
    for (const auto& [stepId, times] : player::TriggerMarks::call()) {
        const Ptr step = table().find(stepId);
        // The first matching step decides; times of further steps with the same trigger are not
        // added.
        if (step && step->isTrigger() && step->Trigger_ == trigger) return times;
    }
    return 0;
}

int32_t NewTutorialConfig::getTriggerTotalTimesByTrigger(const std::string& trigger) {
    return getTriggerTotalTimesByConfig(getNewTutorialConfigByTrigger(trigger));
}

int32_t NewTutorialConfig::getTriggerTotalTimesByConfig(const Ptr& step) {
    if (!step || !step->isTrigger()) return 0;
    const std::vector<int32_t> parts = getIntVectorFromString(step->Trigger_, "|");
    // "7|3" gives 3, and "7" alone gives 0.
    return parts.size() < 2 ? 0 : parts[1];
}

bool NewTutorialConfig::checkServerAndLocalIsMarkTrigger(const std::string& trigger) {
    const int32_t localTimes = player::LocalTriggerTimes::call(trigger);
    return getTriggerCompleteTimesByTrigger(trigger) < 1 && localTimes < 1;
}
