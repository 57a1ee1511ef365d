#include "Classes/Logic/Lord/LordRequests.h"

#include <deque>
#include <optional>

#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/Lord/LordValidators.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"

namespace lord {
namespace {

constexpr int32_t kNoQueue = 0;

/// A completion that is not answered yet: its queue, and the status that the queue had before it was marked idle
/// (none where the game knew no such queue).
struct Completion {
    int32_t queueId;
    std::optional<int32_t> status;
};

/// The completions that are out, oldest first: the server answers them in the order they were sent.
struct Completions {
    Guard guard{"lord::Completions"};
    std::deque<Completion> sent;
};

Completions& completions() { return engine::processState<Completions>(); }

}  // namespace

void doResearch(int32_t techId, int32_t queueId) {
    if (!allPass(ResearchValidator(techId), ResearchQueueValidator(queueId, techId), ResearchResourceValidator(techId)))
        return;
    sendRequest("r", {{"techid", techId}, {"queueid", queueId}});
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
    completions().guard([&] {
        auto& sent = completions().sent;
        // A second completion of the same queue finds it idle already: a refusal gives back the status before both.
        const auto earlier = std::ranges::find(sent, queueId, &Completion::queueId);
        std::optional<int32_t> status;
        if (earlier != sent.end())
            status = earlier->status;
        else if (queue)
            status = queue->getStatus();
        sent.push_back({queueId, status});
    });
    if (queue) queue->setStatus(IQueue::kIdle);
    sendRequest("rc", {{"techid", techId}, {"queueid", queueId}});
}

namespace {

/// The completion that an answer is for: the oldest of the queue that it names, or the oldest of all.
std::optional<Completion> takeAnswered(std::optional<int32_t> queueId) {
    return completions().guard([&]() -> std::optional<Completion> {
        auto& sent = completions().sent;
        if (sent.empty()) return std::nullopt;
        auto answered = queueId ? std::ranges::find(sent, *queueId, &Completion::queueId) : sent.end();
        if (answered == sent.end()) answered = sent.begin();
        const Completion completion = *answered;
        sent.erase(answered);
        return completion;
    });
}

}  // namespace

void restoreRefusedCompletion() {
    const auto refused = takeAnswered(std::nullopt);
    if (!refused || !refused->status) return;
    const auto queue = BuildingDataManager::getInstance()->getResearchQueue(refused->queueId);
    if (queue && queue->isIdle()) queue->setStatus(*refused->status);
}

void forgetCompletedQueue(int32_t queueId) { takeAnswered(queueId); }

void doCancelResearch(int32_t queueId) { sendRequest("cr", {{"queueid", queueId}}); }

void doLearnSkillPoint(int32_t skillId, int32_t points) {
    sendRequest("lsp", {{"skill_id", skillId}, {"skill_add_points", points}});
}

void doLearnPreSetSkillPoint(int32_t skillId, int32_t presetId, int32_t points) {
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
