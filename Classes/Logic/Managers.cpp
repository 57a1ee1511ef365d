#include "Classes/Logic/Managers.h"

#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Logic/Config/CDNDataManager.h"
#include "Classes/Logic/Config/ConfigLogicManager.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/Logic/Event/EventManager.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/Logic/Rank/RankManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Logic/User/VipManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/Plugin/SFSClient.h"

void createFeatureManagers() {
    LocalDataManager::getInstance();
    AccountManager::getInstance()->start();
    // Before the mail manager, whose handler of the alliance letter's reply replaces this one's.
    AllianceManager::getInstance();
    BuildingManager::getInstance();
    BattleManager::getInstance();
    MailManager::getInstance();
    EquipmentManager::getInstance();
    EventManager::getInstance();
    RankManager::getInstance();
    UserManager::getInstance();
    VipManager::getInstance();
    ConfigLogicManager::getInstance();
    CDNDataManager::getInstance();
    SFSClient::getInstance();
    // The loading layer creates it last, so that its handlers win over any other's.
    WorldManager::getInstance()->start();
}
