/*
 * Turns the app's lifecycle callbacks into work for the engine, the server and the game's own
 * listeners. Launch sets up the window, the frame timing and the SDK, then shows the loading
 * scene. Entering the background stores the time of leaving in LocalDataManager, and entering the
 * foreground reads it back to judge how long the player was gone. That judgement, together with a
 * flag for an open picture picker, goes to resumeSession(), which picks between carrying on,
 * refreshing the session and logging out to load anew.
 */
#include "Classes/AppDelegate.h"

#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Plugin/Extension/EngineExtensionHelper.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Account/LoginWindows.h"
#include "Classes/View/Account/PinCodeEntryWindows.h"
#include "Classes/View/Loading/LoadingLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Engine/Audio/AudioEngine.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Scene/Director.h"

using engine::AudioEngine;
using engine::Director;

namespace {

constexpr float kDesignWidth = 640;
constexpr float kFrameSeconds = 0.025f;
constexpr int32_t kLastPicturePicker = 5;

void runLoadingScene() { Director::getInstance()->replaceScene(LoadingLayer::scene()); }

// A scene counts as running once it exists, is ready and has a positive init time; before that a
// long absence ends in a full reload instead of a refresh.
bool isMainSceneRunning() {
    const MainScene* scene = UIManager::getInstance()->getMainScene();
    return scene && scene->isReady() && scene->getInitTime() > 0;
}

bool isLoginWindowShowing() { return LoginPinCodeWindow::getIsShow() || LoginPUXAccountWindow::getIsShow(); }

/// The engine resumes all sound by itself.
void reapplySoundSettings() {
    if (!LocalDataManager::getInstance()->isUserMusicOn()) AudioEngine::getInstance()->pauseBackgroundMusic();
    if (!LocalDataManager::getInstance()->isUserMusicEffectOn()) AudioEngine::getInstance()->pauseAllEffects();
}

// The order of the tests matters, as each return takes a case away from those below. What reaches
// the end is a short absence without picker or login window, or a long one that found no running
// main scene or had the picker open; the long ones also log out and load anew.
void resumeSession(bool wasLongAway, bool wasPickingPicture) {
    if (wasPickingPicture && !wasLongAway) return;
    if (!wasPickingPicture && wasLongAway && isMainSceneRunning()) {
        AccountManager::getInstance()->doWhenEnterForeground();
        sendRequest(cmd::kEnterForeground);
        return notify(note::kAppDidEnterForeground);
    }
    // A login window outlasts even a long absence: its input stays open, and neither the notice
    // nor the logout below takes place.
    if (!wasPickingPicture && isLoginWindowShowing()) return reapplySoundSettings();

    InputHelper::closeEditText();
    InputHelper::closeKeyboard();
    reapplySoundSettings();
    notify(note::kAppDidEnterForeground);
    if (!wasLongAway) return;
    SFSClient::getInstance()->logoutAndDisconnect();
    runLoadingScene();
}

}  // namespace

AppDelegate::~AppDelegate() {
    if (VAZIZO* sdk = VAZIZO::findInstance()) sdk->exitWhenAppEnds();
}

bool AppDelegate::onLaunch() {
    Director* director = Director::getInstance();
    // A surface that already exists is used as it is. If there is none and the window can't be
    // opened, launch stops here, before any other setup.
    if (!director->getSurface() && !director->openWindow("VOZ")) return false;
    director->setDesignWidth(kDesignWidth);
    director->setDisplayStats(GlobalData::getInstance()->isTestMode());
    director->setAnimationInterval(kFrameSeconds);
    // Queued notifications are posted at the frame interval: 0.025 s, or 40 times a second.
    engine::Scheduler::getInstance()->schedule(MTNotificationQueue::getInstance(),
                                               &MTNotificationQueue::postUINotifications, kFrameSeconds);

    EngineExtensionHelper::getInstance()->initContext();
    VAZIZO::getInstance()->initWhenAppStarts();
    VAZIZO::getInstance()->logLoadingEvent("logo");
    runLoadingScene();
    return true;
}

void AppDelegate::onEnterBackground() {
    WorldDataManager::getInstance()->kingdomBattleViewReady = false;
    sendRequest(cmd::kEnterBackground);
    notify(note::kAppWillEnterBackground);
    Director::getInstance()->stopAnimation();
    AudioEngine* audio = AudioEngine::getInstance();
    audio->pauseAllEffects();
    // Music is paused only if it is playing, whereas effects are paused without asking.
    if (audio->isBackgroundMusicPlaying()) audio->pauseBackgroundMusic();
    LocalDataManager::getInstance()->setEnterBgTime(static_cast<int32_t>(client_timestamp_seconds()));
    notify(note::kAppDidEnterBackground);
}

void AppDelegate::onEnterForeground() {
    notify(note::kAppWillEnterForeground);
    Director::getInstance()->startAnimation();

    LocalDataManager* local = LocalDataManager::getInstance();
    // The stored time is in seconds and the comparison below in milliseconds: 1000 becomes
    // 1000000. Time and picker flag must both be read before the resets that follow.
    const int64_t leftAtMs = local->getEnterBgTime() * kMsPerSecond;
    const int32_t picker = local->getUserOpenCustomHeadCameraOrLibrarFlag();
    local->setEnterBgTime(0);
    local->setUserOpenCustomHeadCameraOrLibrarFlag(0);
    sendRequest(cmd::kEnterForeground);

    // A stored time of 0 means that no departure was recorded, which counts as a short absence.
    // Picker values 1 to 5 count as picking a picture; 0 or 6 do not.
    resumeSession(leftAtMs > 0 && client_timestamp() - leftAtMs >= kLongAbsenceMs,
                  picker >= 1 && picker <= kLastPicturePicker);
    // On every return: left set after a short visit to the store, it would spare the next long absence its PIN.
    VAZIZO::getInstance()->setOutsideScreenOpen(false);
}
