#include "Classes/Config/NewTutorialConfig.h"

#include <optional>

#include "Classes/Config/AbPlanConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Guide/TutorialUIManager.h"

template class Table<NewTutorialConfig>;

namespace {

using guide::feature::kTutorialStart;

constexpr int32_t kLastNewUserLevel = 2;

}  // namespace

const NewTutorialConfig::TutorialUIButtonInfo* NewTutorialConfig::getUIButtonInfo() const {
    const std::vector<std::string> parts = getStringVectorFromRegex(Area_);
    if (!isUILimit() || parts.size() < 2) return nullptr;
    for (const TutorialUIButtonInfo& info : tutorialUIButtonInfos()) {
        if (info.key == parts[1]) return &info;
    }
    return nullptr;
}

void NewTutorialConfig::addTutorialConfig(ValueMap row) {
    row.erase("cycle");
    row.erase("ani_circle");
    table().add(row);
}

NewTutorialConfig::Ptr NewTutorialConfig::getNewTutorialConfigByTrigger(const std::string& trigger) {
    return table().findIf([&](const NewTutorialConfig& step) { return step.Trigger_ == trigger; });
}

NewTutorialConfig::Ptr NewTutorialConfig::getCurrentNewUserTutorial() {
    const GameUser* user = GameUser::getInstance();
    return getNewUserTutorialAfter(user->getGuide(), user->getAbPlan());
}

NewTutorialConfig::Ptr NewTutorialConfig::getNewUserTutorialAfter(int32_t savedStep, const std::string& abPlan) {
    if (savedStep != 0) {
        const Ptr saved = table().find(savedStep);
        return saved && !saved->isEnd() ? table().find(saved->Next_) : nullptr;
    }
    if (const auto plan = AbPlanConfig::getAbPlanConfig(kTutorialStart)) {
        if (abPlan == "a") return table().find(plan->getAPlan());
        if (abPlan == "b") return table().find(plan->getBPlan());
    }
    const Ptr first = table().findIf([](const NewTutorialConfig& step) {
        return step.isNewUser() && (step.isEnd() || (step.Id_ >= 0 && step.Active_ != 0));
    });
    return first && !first->isEnd() ? first : nullptr;
}

bool NewTutorialConfig::isInNewUserTutorial() {
    std::optional<int32_t> lordLevel;
    if (const auto lord = GameUser::getInstance()->getGeneral()) lordLevel = lord->getLevel();
    return lordLevel && *lordLevel <= kLastNewUserLevel && getCurrentNewUserTutorial();
}

bool NewTutorialConfig::isInEnforcedTutorial() {
    const Ptr running = TutorialUIManager::getInstance()->getNewTutorialConfig();
    return isInNewUserTutorial() || (running && running->isForce());
}

bool NewTutorialConfig::isUseNewForceGuide() {
    return FunctionDesc::isOpen(kTutorialStart) && getNewForceStartGuideId() > 0;
}

int32_t NewTutorialConfig::getNewForceStartGuideId() {
    const auto feature = FunctionDesc::getFunctionDesc(kTutorialStart);
    return feature && !feature->getServerIds().empty() ? feature->getServerIds().front() : 0;
}

int32_t NewTutorialConfig::getTriggerCompleteTimesByTrigger(const std::string& trigger) {
    for (const UserTriggerMark& mark : GameUser::getInstance()->getUserTriggerMarksList()) {
        const Ptr step = table().find(mark.getGuideId());
        if (step && step->isTrigger() && step->Trigger_ == trigger) return mark.getTimes();
    }
    return 0;
}

int32_t NewTutorialConfig::getTriggerTotalTimesByTrigger(const std::string& trigger) {
    return getTriggerTotalTimesByConfig(getNewTutorialConfigByTrigger(trigger));
}

int32_t NewTutorialConfig::getTriggerTotalTimesByConfig(const Ptr& step) {
    if (!step || !step->isTrigger()) return 0;
    const std::vector<int32_t> parts = getIntVectorFromString(step->Trigger_, "|");
    return parts.size() < 2 ? 0 : parts[1];
}

bool NewTutorialConfig::checkServerAndLocalIsMarkTrigger(const std::string& trigger) {
    const int32_t localTimes = LocalDataManager::getInstance()->getGuideTrigger(trigger);
    return getTriggerCompleteTimesByTrigger(trigger) < 1 && localTimes < 1;
}
