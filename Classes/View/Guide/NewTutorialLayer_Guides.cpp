// The tutorial layer's guides outside the new player's course: the go-to guides of quests and of the HUD's buttons,
// and the guides that the game's triggers start.

#include <algorithm>
#include <array>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Config/Quest/QuestDetail.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Engine/Core/Scheduler.h"

namespace {

/// Triggers that may run more than once: their count stands after the "|".
constexpr std::array<std::string_view, 5> kRepeatableTriggers{
    guide::trigger::kMianqueueFree, guide::trigger::kMianqueueHelp, guide::trigger::kMianHelp,
    guide::trigger::kEventScore508000, guide::trigger::kIdleScoend3};
/// Triggers of a screen's first opening, which start at once.
constexpr std::array<std::string_view, 5> kFirstOpenTriggers{
    guide::trigger::kFirstOpenGatherUI, guide::trigger::kFirstOpenHeroUI, guide::trigger::kFirstOpenSkillUI,
    guide::trigger::kOpenBuild102900, guide::trigger::kFirstOpenDailyquestUI};

template <size_t N>
bool isOneOf(const std::array<std::string_view, N>& names, const std::string& name) {
    return std::ranges::find(names, name) != names.end();
}

/// A `Camera` of exactly the two ints 7 and n names the city animation n.
int32_t cameraAnimation(const NewTutorialConfig& step) {
    // Anything but that exact shape answers -1, so 0 stays a valid animation and callers must test
    // for zero or more.
    const std::vector<int32_t> camera = getIntVectorFromRegex(step.getCamera());
    return camera.size() == 2 && camera[0] == 7 ? camera[1] : -1;
}

}  // namespace

// Go-to guides

void NewTutorialLayer::finishGoTo() {
    // A new player's step fits none of the three kinds, so a late call from a go-to guide cannot
    // end the course.
    if (!current_ || !(current_->isGoTo() || current_->isTrigger() || current_->isEnd())) return;
    // A trigger row that names a following row is still in the middle of its chain and stays
    // current; only the last row of the chain, with a next below 1, is ended here.
    if (current_->getNext() >= 1 && current_->isTrigger()) return;
    villageScaleToStart();
    goToQuestId_ = 0;
    switchingToCity_ = false;
    runMode_ = RunMode::None;
    resetStatus();
    // With no current step the idle guide becomes possible again, since isIdleGuideAllowed refuses
    // while one is set.
    current_ = nullptr;
}

// Reads the row's id from the quest's guide text, checks that a building it would look for really
// stands, and starts the row at once only when the city is showing.
void NewTutorialLayer::showTaskGuide(const std::shared_ptr<QuestDetail>& quest) {
    if (!quest || quest->getGuideX().empty()) return;
    if (current_ && current_->isNewUser()) {
        const int32_t questId = quest->getId();
        // A go-to guide must not replace a new player's step, so the request is queued and tried
        // again, as often as that step is still current. Only the quest's id is captured: the
        // layer and the quest are looked up afresh, because either may be gone by the time the
        // task runs.
        engine::Scheduler::getInstance()->runOnMainThread([questId] {
            MainScene* scene = UIManager::getInstance()->getMainScene();
            auto* layer = scene ? dynamic_cast<NewTutorialLayer*>(scene->getGuideLayer()) : nullptr;
            if (layer) layer->showTaskGuide(QuestDetail::getQuestDetail(questId));
        });
        return;
    }
    const NewTutorialConfig::Ptr step = NewTutorialConfig::getNewTutorialConfig(std::atoi(quest->getGuideX().c_str()));
    if (!step || !step->isGoTo()) return;
    const std::vector<std::string> camera = getStringVectorFromRegex(step->getCamera());
    // The word para1 in second place stands for the quest's own parameter, read here as a building
    // type, so that one row can serve quests about different buildings.
    if (step->isCamera() && camera.size() >= 2 && camera[1] == "para1") {
        const int32_t type = std::atoi(quest->getPara1().c_str());
        MainScene* scene = getMainScene();
        auto* village = scene ? dynamic_cast<VillageLayer*>(scene->getVillageLayer()) : nullptr;
        // Without a village layer nothing can be looked up, and the call ends without a guide. A
        // type of 0 or less skips this check.
        if (type > 0 && (!village || !village->getHighestLevelBuildingSprite(type))) {
            // Nothing of the type stands yet: the guide of its construction leads to where it goes up.
            const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(type);
            if (village && desc && desc->getTutBuild() > 0) showTaskGuide(desc->getTutBuild());
            return;
        }
    }
    // Must be set before the step starts: showCityLimit uses this id to find the quest again when
    // the step's area also says para1.
    goToQuestId_ = quest->getId();
    saveVillageScale();
    if (!inCityMode()) {
        switchToCity();
        return;
    }
    startStep(step, RunMode::GoTo);
}

NewTutorialConfig::Ptr NewTutorialLayer::goToRow(int32_t id) {
    const NewTutorialConfig::Ptr step = NewTutorialConfig::getNewTutorialConfig(id);
    if (!step || !step->isGoTo()) return nullptr;
    saveVillageScale();
    return step;
}

// True tells the caller not to start its row now. Without a scene the answer is false, like when
// the city already shows, and the caller carries on.
bool NewTutorialLayer::leaveForCity() {
    MainScene* scene = getMainScene();
    if (!scene || inCityMode()) return false;
    switchToCity();
    return true;
}

void NewTutorialLayer::showTaskGuide(int32_t id) {
    const NewTutorialConfig::Ptr step = goToRow(id);
    if (!step) return;
    if (leaveForCity()) {
        // A scene that cannot reach its city stays where it is, and the guide with it.
        if (inCityMode()) showTaskGuide(id);
        return;
    }
    startStep(step, RunMode::GoTo);
}

void NewTutorialLayer::showNewChapterTaskGuideDialogue(int32_t id, std::function<void()> callback) {
    dialogueCallback_ = std::move(callback);
    const NewTutorialConfig::Ptr step = goToRow(id);
    if (!step) return;
    if (leaveForCity()) {
        // The new row is not started on this path; a dialogue that is already current is shown
        // again after the change of scene.
        if (current_ && current_->isDialogue()) showDialogue();
        return;
    }
    startStep(step, RunMode::GoTo);
}

// Unlike the other go-to entries this takes a row of any type: type 2 runs as a trigger guide,
// every other type as a go-to guide.
void NewTutorialLayer::showGuideById(int32_t id, int32_t buildingItemId) {
    const NewTutorialConfig::Ptr step = NewTutorialConfig::getNewTutorialConfig(id);
    if (!step) return;
    saveVillageScale();
    if (MainScene* scene = getMainScene()) scene->switchToCityMode();
    // Set before the step starts, because showCityLimit prefers this building to the type in the
    // row's area and clears it once used.
    buildingItemId_ = buildingItemId;
    startStep(step, step->getType() == 2 ? RunMode::Trigger : RunMode::GoTo);
}

// Trigger guides

void NewTutorialLayer::showTrigger(const std::string& name) {
    if (NewTutorialConfig::isInNewUserTutorial()) return;
    const NewTutorialConfig::Ptr step = NewTutorialConfig::getNewTutorialConfigByTrigger(name);
    if (step && step->isTrigger()) startStep(step, RunMode::Trigger);
}

// Compares the trigger's completed count with the local mark, then takes one of three ways: first
// openings, repeatable triggers, and all others, which run once.
void NewTutorialLayer::onGuideTrigger(engine::Payload payload) {
    const ValueMap* params = payload.as<ValueMap>();
    if (!params || NewTutorialConfig::isInNewUserTutorial()) return;
    const std::string trigger = try_get_string_value(*params, "id");
    const bool repeatable = isOneOf(kRepeatableTriggers, trigger);
    if (repeatable && isSteping()) return;
    const NewTutorialConfig::Ptr step = NewTutorialConfig::getNewTutorialConfigByTrigger(trigger);
    if (!step || !step->isTrigger()) return;
    LocalDataManager* local = LocalDataManager::getInstance();
    UserManager* user = UserManager::getInstance();
    const int32_t done = NewTutorialConfig::getTriggerCompleteTimesByTrigger(trigger);
    const int32_t marked = local->getGuideTrigger(trigger);
    bool isNew = false;
    // The two records are brought into line here. Done 1 and mark 0 writes the mark; done 0 and
    // mark 1 reports the step again; only done 0 and mark 0 counts as new.
    if (done >= 1) {
        if (marked < 1) local->setGuideTrigger(trigger, 1);
    } else if (marked >= 1) {
        user->doUpdateTriggerGuideStep(step->getId());
    } else {
        isNew = true;
    }
    MainScene* scene = getMainScene();
    // Acts only for rows whose command is "city". With onlyOutside the switch is left out when the
    // city already shows, but the zoom is saved and the camera moved in both cases.
    const auto goToCity = [&](bool onlyOutside) {
        if (step->getCommand() != "city" || !scene) return;
        if (!onlyOutside || !inCityMode()) switchToCity();
        saveVillageScale();
        if (const int32_t animation = cameraAnimation(*step); animation >= 0) {
            if (auto* village = dynamic_cast<VillageLayer*>(scene->getVillageLayer())) {
                village->moveCameraToAnimation(animation);
            }
        }
    };
    if (isOneOf(kFirstOpenTriggers, trigger)) {
        if (!isNew) return;
        showTrigger(trigger);
        local->setGuideTrigger(trigger, 1);
        user->doUpdateTriggerGuideStep(step->getId());
        return;
    }
    if (repeatable) {
        // The total is a limit on runs: with a total of 3, counts 0, 1 and 2 still start the guide
        // and 3 does not. A total below 1 never starts it. The isNew flag plays no part for these
        // triggers.
        const int32_t total = NewTutorialConfig::getTriggerTotalTimesByConfig(step);
        if (total < 1 || done >= total) return;
        goToCity(false);
        showTrigger(trigger);
        user->doUpdateTriggerGuideStep(step->getId());
        return;
    }
    if (!isNew) return;
    // For the triggers of a won or unfinished fight under the new forced guide, a city that is
    // already showing is not switched to again.
    const bool newForce =
        NewTutorialConfig::isUseNewForceGuide() && NewTutorialConfig::getNewForceStartGuideId() >= 1 &&
        (trigger.find("player_win_") != std::string::npos || trigger.find("player_unfinish_") != std::string::npos);
    goToCity(newForce);
    if (trigger == guide::trigger::kFirstClickFreeCasino2 && scene) {
        if (SceneCityMap* village = scene->getVillageLayer()) village->setBGMoveFalg(false);
    }
    const std::string stepText = std::to_string(step->getId());
    if (trigger == guide::trigger::kNiutouguaiCatchFinished) user->doCatchTameBullOXMode(2, stepText);
    if (step->isRedAlert()) {
        notify(guide::trigger::kFirstBuild100000_2);
        user->doCatchTameBullOXMode(2, stepText);
    }
    showTrigger(trigger);
    // These two get neither the local mark nor the report here, so as far as this method goes they
    // still count as new when they fire again.
    if (trigger != guide::trigger::kFirstBuild100000_2 && trigger != guide::trigger::kNiutouguaiCatchFinished) {
        local->setGuideTrigger(trigger, 1);
        user->doUpdateTriggerGuideStep(step->getId());
    }
}
