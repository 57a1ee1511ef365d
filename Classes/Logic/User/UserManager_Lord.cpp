/*
 * Covers the lord's skills, presets, hero and research. Part of the methods forward unchanged to
 * the functions of the lord namespace, where those requests are made; the rest build their request
 * here and hand it to send. A change to a forwarded request therefore belongs in the lord
 * functions, and the signatures here must follow theirs.
 */
#include "Classes/Logic/Lord/LordRequests.h"
#include "Classes/Logic/User/UserManager.h"

void UserManager::doResetSkillPoint(int32_t resetType, bool useItem) { lord::doResetSkillPoint(resetType, useItem); }

void UserManager::doLearnSkillPoint(int32_t skillId, int32_t addPoints) { lord::doLearnSkillPoint(skillId, addPoints); }

// Unlike the other preset methods, this one forwards to lord; switching, resetting and renaming a
// preset are sent from here.
void UserManager::doLearnPreSetSkillPoint(int32_t skillId, int32_t presetsId, int32_t addPoints) {
    lord::doLearnPreSetSkillPoint(skillId, presetsId, addPoints);
}

void UserManager::doActivePreSet(int32_t presetsId) { send("pa", {{"presets_id", presetsId}}); }

void UserManager::doResetPreSet(int32_t presetsId) { send("pre", {{"presets_id", presetsId}}); }

// The arguments come name first, id second, but they travel by key, so the order in the map has no
// effect.
void UserManager::doModifyPreSetName(const std::string& name, int32_t presetsId) {
    send("psn", {{"presets_id", presetsId}, {"name", name}});
}

void UserManager::doModifyHeroHead(int32_t heroHead, bool useItem) { lord::doModifyHeroHead(heroHead, useItem); }

void UserManager::doModifyHeroName(const std::string& heroName, bool useItem) {
    lord::doModifyHeroName(heroName, useItem);
}

void UserManager::doGetHeroInfo(const std::string& targetId) { send("ghi", {{"target_id", targetId}}); }

// The three revivals share one command, and the flag sent along tells how it is paid: "purchase"
// for coins.
void UserManager::doReviveHeroByCoin() { send("rhe", {{"purchase", true}}); }

// Loyalty is named "purchase_by_contribution" in the request.
void UserManager::doReviveHeroByLoyalty() { send("rhe", {{"purchase_by_contribution", true}}); }

// Neither payment flag is sent, and that absence is what marks a revival by item; adding a flag
// here would turn it into another kind.
void UserManager::doReviveHeroByItem() { send("rhe"); }

void UserManager::doRecruitHero(int32_t head) { send("rher", {{"head", head}}); }

void UserManager::doUnlockHeroLevel() { send("uhl"); }

void UserManager::doGetReinforcementInfo(const std::string& targetUid) { send("gri", {{"target_uid", targetUid}}); }

void UserManager::doResearch(int32_t techId, int32_t queueId) { lord::doResearch(techId, queueId); }

void UserManager::doResearchImmediate(int32_t techId) { lord::doResearchImmediate(techId); }

void UserManager::doResearchComplete(int32_t techId, int32_t queueId) { lord::doResearchComplete(techId, queueId); }

void UserManager::doCancelResearch(int32_t queueId) { lord::doCancelResearch(queueId); }
