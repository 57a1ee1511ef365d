#include "Classes/Logic/Managers.h"

#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Logic/Config/CDNDataManager.h"
#include "Classes/Logic/Config/ConfigLogicManager.h"
#include "Classes/Plugin/SFSClient.h"

void createFeatureManagers() {
    LocalDataManager::getInstance();
    AccountManager::getInstance()->start();
    ConfigLogicManager::getInstance();
    CDNDataManager::getInstance();
    SFSClient::getInstance();
}
