/*
 * Sends the requests about research, skills, names and portraits, several of them only after
 * validators have passed. Completing a research is the one case with state: the queue is shown as
 * idle before the server has answered, and its earlier status waits in completions(). The reply
 * then ends in forgetCompletedQueue on success or in restoreRefusedCompletion on refusal, both
 * called by the handler in LordHandlers.
 */
#include "Classes/Logic/Lord/LordRequests.h"

#include <optional>

#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Logic/AwaitedCompletions.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/Lord/LordValidators.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"

namespace lord {
namespace {

// Stands in the `queueid` field when a research is done at once and occupies no queue.
constexpr int32_t kNoQueue = 0;

// One record for the whole process, since the request writes it and the reply, arriving later,
// reads it.
AwaitedCompletions& completions() { return engine::processState<AwaitedCompletions>(); }

}  // namespace

void doResearch(int32_t techId, int32_t queueId) {
    if (!allPass(ResearchValidator(techId), ResearchQueueValidator(queueId, techId), ResearchResourceValidator(techId)))
        return;
    sendRequest("r", {{"techid", techId}, {"queueid", queueId}});
    // Reached only when the checks have passed, so a failed one leaves the layers open for another
    // choice. There may be no main scene to close them in.
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
        scene->closeNewBuildingUpgradeLayer();
        scene->closeBuildingResearchLayer();
        scene->closeNewBuildingLayer();
    }
}

void doResearchImmediate(int32_t techId) {
    if (allPass(ResearchValidator(techId), ResearchImmediateResourceValidator(techId)))
        sendRequest("ri", {{"techid", techId}, {"queueid", kNoQueue}});
}

void doResearchComplete(int32_t techId, int32_t queueId) {
    const auto queue = BuildingDataManager::getInstance()->getResearchQueue(queueId);
    // A second completion of the same queue finds it idle already: a refusal gives back the status before both.
    const AwaitedCompletions::Entry* earlier = completions().find(queueId);
    // Must come before the queue is set idle. If its status was 2, the first call records 2; a
    // second call finds the queue idle but takes the 2 from the earlier entry. An unknown queue is
    // recorded without a status.
    completions().add(queueId, earlier ? earlier->status : queue ? std::optional(queue->getStatus()) : std::nullopt);
    if (queue) queue->setStatus(IQueue::kIdle);
    sendRequest("rc", {{"techid", techId}, {"queueid", queueId}});
}

void restoreRefusedCompletion() {
    const auto refused = completions().refused();
    // An entry without a status belongs to a queue that was unknown at the time, so there is
    // nothing to put back.
    if (!refused || !refused->status) return;
    const auto queue = BuildingDataManager::getInstance()->getResearchQueue(refused->queueId);
    // If the queue is no longer idle, something newer has set its status, and that one stays.
    if (queue && queue->isIdle()) queue->setStatus(*refused->status);
}

void forgetCompletedQueue(int32_t queueId) { completions().answered(queueId); }

void doCancelResearch(int32_t queueId) { sendRequest("cr", {{"queueid", queueId}}); }

void doLearnSkillPoint(int32_t skillId, int32_t points) {
    sendRequest("lsp", {{"skill_id", skillId}, {"skill_add_points", points}});
}

void doLearnPreSetSkillPoint(int32_t skillId, int32_t presetId, int32_t points) {
    // This check takes a preset's id and so does not go through allPass; the validator's text has
    // to be shown here.
    LearnSkillPointValidator validator(skillId);
    if (validator.validatePreSet(presetId)) {
        sendRequest("plsp", {{"presets_id", presetId}, {"skill_id", skillId}, {"skill_add_points", points}});
    } else {
        notify(note::kUiErrorMessage, {{"icon", kTipIcon}, {"text", validator.getText()}});
    }
}

void doResetSkillPoint(int32_t type, bool useItem) {
    if (allPass(ResetSkillPointValidator(type, useItem)))
        sendRequest("rsp", {{"reset_type", type}, {"use_item", useItem}});
}

void doModifyUserName(const std::string& name, bool useItem) {
    sendRequest("mun", {{"nickname", name}, {"use_item", useItem}});
}

void doModifyHeroName(const std::string& name, bool useItem) {
    sendRequest("mhn", {{"hero_name", name}, {"use_item", useItem}});
}

void doModifyUserHeadlines(const std::string& text) { sendRequest("muhl", {{"headlines", text}}); }

void doModifyUserHead(int32_t head, bool useItem) {
    // Lord and hero portraits share this validator and differ in the number of heads and the item
    // that pays.
    if (allPass(ModifyHeadValidator(head, LordInfo::getHeadsCount(), LordInfo::kHeadItem, useItem)))
        sendRequest("muh", {{"head", head}, {"use_item", useItem}});
}

void doModifyHeroHead(int32_t head, bool useItem) {
    if (allPass(ModifyHeadValidator(head, General::getHeadsCount(), General::kPortraitItem, useItem)))
        sendRequest("mhh", {{"hero_head", head}, {"use_item", useItem}});
}

void doCheckUserName(const std::string& name) { sendRequest("cn", {{"nickname", name}}); }

void doGetImageResources() { sendRequest("gir"); }

}  // namespace lord
