#include "Classes/Logic/Managers.h"

#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Logic/Config/CDNDataManager.h"
#include "Classes/Logic/Config/ConfigLogicManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Logic/User/VipManager.h"
#include "Classes/Plugin/SFSClient.h"

void createFeatureManagers() {
    LocalDataManager::getInstance();
    AccountManager::getInstance()->start();
    BuildingManager::getInstance();
    BattleManager::getInstance();
    UserManager::getInstance();
    VipManager::getInstance();
    ConfigLogicManager::getInstance();
    CDNDataManager::getInstance();
    SFSClient::getInstance();
}
