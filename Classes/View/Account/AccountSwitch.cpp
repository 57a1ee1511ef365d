/*
 * Ends the current session and starts a login with another account, in a fixed order: old data
 * out, new account stored, connection closed, scene replaced.
 */
#include "Classes/View/Account/AccountSwitch.h"

#include "Classes/Controller/LoadingController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/View/Loading/LoadingLayer.h"
#include "Engine/Scene/Director.h"

namespace game::account {

void restartWithAccount(int32_t type, const std::function<void(LocalDataManager&)>& account) {
    GameUser::getInstance()->resetAllData();
    LocalDataManager* local = LocalDataManager::getInstance();
    local->clearUserAllBindInfo();
    // Must follow clearUserAllBindInfo, which would otherwise drop the bindings that the callback
    // has just stored.
    account(*local);
    engine::Scene* loading = LoadingLayer::sceneAndLayer().first;
    SFSClient::getInstance()->logoutAndDisconnect();
    LoadingController::getInstance()->changeAccount(type);
    engine::Director::getInstance()->replaceScene(loading);
}

}  // namespace game::account
