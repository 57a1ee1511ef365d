/*
 * Reacts to the switch back to the city and to a completed login. The start of a switch may leave
 * a follow-up event in afterEvent_ and afterEventParams_; the end of the switch sends it and then
 * opens a waiting mini game. A login reports attribution and push data to the server. None of this
 * happens until init has registered the handlers.
 */
#include "Classes/Controller/MainController.h"

#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"

void MainController::init() {
    observe(this, note::kUiSwitchToVillageStartEvent, &MainController::onSwitchToVillageStartEvent);
    observe(this, note::kUiSwitchToVillageEndEvent, &MainController::onSwitchToVillageEndEvent);
    observe(this, note::kLoadingUserLoginOk, &MainController::onUserLogin);
}

void MainController::onSwitchToVillageStartEvent(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    // A switch without a follow-up leaves one stored earlier in place.
    if (containsKey(params, "after_event")) {
        afterEvent_ = try_get_string_value(params, "after_event");
        // The whole payload is kept for the follow-up's listeners, the "after_event" key included.
        afterEventParams_.insert(params.begin(), params.end());
    }
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->switchToCityMode();
}

void MainController::onSwitchToVillageEndEvent(engine::Payload /*payload*/) {
    notify(note::kUiSearchWindowClose);
    if (!afterEvent_.empty()) {
        // Name and parameters are taken out before the event is sent. A listener that starts
        // another switch can then store a new follow-up without having it wiped afterwards.
        const std::string name = std::exchange(afterEvent_, {});
        const ValueMap params = std::exchange(afterEventParams_, {});
        notify(name, params);
    }
    auto* user = UserDataManager::getInstance();
    // Two numbers are required because both are read by index below.
    if (!user->miniGamePending || user->pendingMiniGame.size() < 2) return;
    // The request is cleared only once a scene has taken it; without a scene it stays pending for
    // the next switch.
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
        scene->showMiniGameScene(user->pendingMiniGame[0], user->pendingMiniGame[1]);
        user->miniGamePending = false;
        user->pendingMiniGame.clear();
    }
}

void MainController::onUserLogin(engine::Payload /*payload*/) {
    auto* sdk = VAZIZO::getInstance();
    if (const std::string link = sdk->getDeeplink(); !link.empty()) {
        sdk->logGameEventByHttp("deep_link_ios_login", {{"deep_link_ios_login", link}}, "", "", "");
    }
    auto* local = LocalDataManager::getInstance();
    // Sent at every login, even with empty values, unlike the push token further down.
    ValueMap attribution{
        {"adid", local->getAdid()},
        {"deeplink_url", try_get_string_value(DeviceUtil::getInstance()->getDeviceInfo(), "deeplinkurl")}};
    // The key is left out altogether when there is nothing to report.
    if (const std::string info = local->getKochavaInfo(); !info.empty()) attribution["adjust_info"] = info;
    SFSClient::getInstance()->send({"sai", std::move(attribution)});
    if (const std::string token = local->getFcmToken(); !token.empty()) {
        SFSClient::getInstance()->send({"snp", {{"gcm_regid", token}}});
    }
}
