/*
 * Answers questions about the shown map, the player's city and the tutorial step by asking the
 * data singletons anew at each call. Nothing is cached here, so an answer holds only until that
 * data changes.
 */
#include "Classes/View/World/WorldMapSupport.h"

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Guide/TutorialUIManager.h"

namespace world_map {

int32_t currentServerId() { return WorldDataManager::getInstance()->currentMapServerId; }

// A server without a configuration counts as no battle server.
bool isBattleServer(int32_t serverId) {
    const BattleServerConfig::Ptr server = BattleServerConfig::getBattleServerConfig(serverId);
    return server && server->getIsBattle() >= 1;
}

int32_t playerServerId() { return GameUser::getInstance()->getWorldServerId(); }

// Without a village, tile keeps whatever the caller had in it, so the result must be checked
// first.
bool playerCity(engine::Vec3& tile) {
    const std::shared_ptr<Village> village = GameUser::getInstance()->getVillage();
    if (!village) return false;
    tile = engine::Vec3(village->getX(), village->getY(), playerServerId());
    return true;
}

std::optional<std::string> guideStepTarget() {
    const NewTutorialConfig::Ptr step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    if (!step || !step->isUILimit()) return std::nullopt;
    const std::vector<std::string> parts = getStringVectorFromRegex(step->getArea());
    if (parts.size() < 2) return std::nullopt;
    return parts[1];
}

// Matches by substring: a target such as "monster_40010_1" counts too.
bool isMonsterGuideStep() {
    const std::optional<std::string> target = guideStepTarget();
    return target && target->find(kGuideMonster) != std::string::npos;
}

}  // namespace world_map
