#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Logic/User/UserManager.h"

namespace {

/// What is paid for with diamonds takes no research queue.
constexpr int32_t kNoQueue = 0;

}  // namespace

void UserManager::doResetSkillPoint(int32_t resetType, bool useItem) {
    // TODO(ResetSkillPointValidator): if (!allPass(ResetSkillPointValidator(resetType, useItem))) return;
    send("rsp", {{"reset_type", resetType}, {"use_item", useItem}});
}

void UserManager::doLearnSkillPoint(int32_t skillId, int32_t addPoints) {
    send("lsp", {{"skill_id", skillId}, {"skill_add_points", addPoints}});
}

void UserManager::doLearnPreSetSkillPoint(int32_t skillId, int32_t presetsId, int32_t addPoints) {
    // TODO(LearnSkillPointValidator): if (LearnSkillPointValidator check(skillId); !check.validatePreSet(presetsId)) return notify("ui_error_message", {{"icon", kTipIcon}, {"text", check.getText()}});
    send("plsp", {{"presets_id", presetsId}, {"skill_id", skillId}, {"skill_add_points", addPoints}});
}

void UserManager::doActivePreSet(int32_t presetsId) { send("pa", {{"presets_id", presetsId}}); }

void UserManager::doResetPreSet(int32_t presetsId) { send("pre", {{"presets_id", presetsId}}); }

void UserManager::doModifyPreSetName(const std::string& name, int32_t presetsId) {
    send("psn", {{"presets_id", presetsId}, {"name", name}});
}

void UserManager::doModifyHeroHead(int32_t heroHead, bool useItem) {
    // TODO(ModifyHeadValidator): if (!allPass(ModifyHeadValidator(heroHead, General::getHeadsCount(), 1000041, useItem))) return;
    send("mhh", {{"hero_head", heroHead}, {"use_item", useItem}});
}

void UserManager::doModifyHeroName(const std::string& heroName, bool useItem) {
    send("mhn", {{"hero_name", heroName}, {"use_item", useItem}});
}

void UserManager::doGetHeroInfo(const std::string& targetId) { send("ghi", {{"target_id", targetId}}); }

void UserManager::doReviveHeroByCoin() { send("rhe", {{"purchase", true}}); }

void UserManager::doReviveHeroByLoyalty() { send("rhe", {{"purchase_by_contribution", true}}); }

void UserManager::doReviveHeroByItem() { send("rhe"); }

void UserManager::doRecruitHero(int32_t head) { send("rher", {{"head", head}}); }

void UserManager::doUnlockHeroLevel() { send("uhl"); }

void UserManager::doGetReinforcementInfo(const std::string& targetUid) { send("gri", {{"target_uid", targetUid}}); }

void UserManager::doResearch(int32_t techId, int32_t queueId) {
    // TODO(ResearchValidator): if (!allPass(ResearchValidator(techId), ResearchQueueValidator(queueId, techId), ResearchResourceValidator(techId))) return;
    send("r", {{"techid", techId}, {"queueid", queueId}});
    // TODO(UIManager): if (auto* scene = UIManager::getInstance()->getMainScene()) { scene->closeNewBuildingUpgradeLayer(); scene->closeBuildingResearchLayer(); scene->closeNewBuildingLayer(); }
}

void UserManager::doResearchImmediate(int32_t techId) {
    // TODO(ResearchValidator): if (!allPass(ResearchValidator(techId), ResearchImmediateResourceValidator(techId))) return;
    send("ri", {{"techid", techId}, {"queueid", kNoQueue}});
}

void UserManager::doResearchComplete(int32_t techId, int32_t queueId) {
    if (const auto queue = BuildingDataManager::getInstance()->getResearchQueue(queueId))
        queue->setStatus(IQueue::kIdle);
    send("rc", {{"techid", techId}, {"queueid", queueId}});
}

void UserManager::doCancelResearch(int32_t queueId) { send("cr", {{"queueid", queueId}}); }
