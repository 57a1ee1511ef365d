/*
 * Drops the loaded strings, the connection, the stored account data and the in-memory user in
 * turn, then swaps in the loading scene.
 */
#include "Classes/Controller/GameController.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/View/Loading/LoadingLayer.h"
#include "Engine/Scene/Director.h"

void GameController::doRestartGame() {
    LanguageConfig::getInstance()->clearStringMap();
    // The logout runs before the resets below, while the old account's data is still in place.
    SFSClient::getInstance()->logoutAndDisconnect();
    auto* local = LocalDataManager::getInstance();
    local->resetUserLocalData();
    local->clearUserAllBindInfo();
    local->setNewUser(true);
    GameUser::getInstance()->resetAllData();
    engine::Director::getInstance()->replaceScene(LoadingLayer::scene());
    WorldDataManager::getInstance()->hasKingdomBattleEvent = false;
}
