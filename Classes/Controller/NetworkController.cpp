/*
 * Supervises the socket connection by turning notifications into two recoveries, a retry and a
 * reconnect. Retry events are counted in a time window; when that runs out, the retry turns into a
 * reconnect, which logs in again until a login arrives or its own limits end it. The event
 * handlers and a periodic tick apply the same limits, so a recovery also ends when no more events
 * come. Status, flags, times and counters are shared through guard_, while logins and
 * notifications are started outside it. The status must be kActive for a recovery to start or go
 * on.
 */
#include "Classes/Controller/NetworkController.h"

#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Engine/Core/Scheduler.h"

void NetworkController::init() {
    observe(this, note::kAppDidEnterMainScene, &NetworkController::onAppDidEnterMainScene);
    observe(this, note::kAppDidExitMainScene, &NetworkController::onAppDidExitMainScene);
    observe(this, note::kAppWillEnterBackground, &NetworkController::onAppWillEnterBackground);
    observe(this, note::kAppDidEnterForeground, &NetworkController::onAppDidEnterForeground);
    observe(this, note::kNetworkSfsConnectionError, &NetworkController::onSFSConnectionError);
    observe(this, note::kNetworkSfsConnectionLost, &NetworkController::onSFSConnectionLost);
    observe(this, note::kNetworkSfsConnectionRetry, &NetworkController::onSFSConnectionRetry);
    observe(this, note::kNetworkSfsConnectionResume, &NetworkController::onSFSConnectionResume);
    observe(this, note::kNetworkStatusError, &NetworkController::onNetworkStatusError);
    observe(this, note::kLoadingUserLoginOk, &NetworkController::onUserLogin);
    observe(this, note::kLoginByOtherDevice, &NetworkController::onLoginByOtherDevice);
    observe(this, note::kJoinRefused, &NetworkController::onJoinRefused);
    observe(this, note::kServerCannotStore, &NetworkController::onServerCannotStore);
}

int32_t NetworkController::getStatus() const {
    return guard_([&] { return status_; });
}
bool NetworkController::isAutoRetrying() const {
    return guard_([&] { return autoRetrying_; });
}
bool NetworkController::isTakenElsewhere() const {
    return guard_([&] { return takenElsewhere_; });
}
bool NetworkController::isAutoReconnecting() const {
    return guard_([&] { return autoReconnecting_; });
}
int32_t NetworkController::getAutoRetryTimes() const {
    return guard_([&] { return autoRetryTimes_; });
}
int32_t NetworkController::getAutoReconnectTimes() const {
    return guard_([&] { return autoReconnectTimes_; });
}

// Leaves a running recovery alone: after a change to another status, the next update() sees it,
// clears the counters and stops the tick.
void NetworkController::setStatus(int32_t status) {
    guard_([&] { status_ = status; });
}

// Reads the three values in one guarded step, so the answer describes a single moment. A running
// auto-retry does not make it false, because further retry events must still be counted.
bool NetworkController::isSupervising() const {
    return guard_([&] { return status_ == kActive && !autoReconnecting_ && !takenElsewhere_; });
}

void NetworkController::onAppDidEnterMainScene(engine::Payload) { setStatus(kActive); }

void NetworkController::onAppDidExitMainScene(engine::Payload) { setStatus(kOutsideMainScene); }

// Replaces any status, kExpired included, so a return to a ready main scene starts a fresh
// reconnect even after an earlier one ran out.
void NetworkController::onAppWillEnterBackground(engine::Payload) { setStatus(kInBackground); }

void NetworkController::onAppDidEnterForeground(engine::Payload) {
    const MainScene* scene = UIManager::getInstance()->getMainScene();
    if (getStatus() != kInBackground || !scene || !scene->isReady()) return;
    // Events queued before the return describe the old connection and must not reach the handlers
    // once the status is kActive again.
    removeNetworkNotifications();
    const bool taken = guard_([&] {
        // Must be set before onNetworkStatusError() below, which ignores calls in any other
        // status. The clear methods enter guard_ again from inside this block, so guard_ has to
        // allow nesting.
        status_ = kActive;
        if (takenElsewhere_) return true;
        clearAutoRetryStatus();
        clearAutoReconnectStatus();
        return false;
    });
    // The account is played on another device: coming back must not take it back.
    if (taken) return;
    // The session may have died unseen while the app was away: log in again or reload.
    onNetworkStatusError({});
}

// A start time of 0 marks a closed window, so the next counted retry opens a new one. The tick
// stays scheduled; doReset() is what stops it.
void NetworkController::clearAutoRetryStatus() {
    guard_([&] {
        autoRetrying_ = false;
        retryLoginStarted_ = false;
        autoRetryStartTime_ = 0;
        autoRetryLastTime_ = 0;
        autoRetryTimes_ = 0;
    });
}

void NetworkController::clearAutoReconnectStatus() {
    guard_([&] {
        autoReconnecting_ = false;
        autoReconnectStartTime_ = 0;
        autoReconnectLastTime_ = 0;
        autoReconnectTimes_ = 0;
    });
}

// Can run while the tick is still scheduled, as when update() itself turns a retry into a
// reconnect and countEvent() opens the new window.
void NetworkController::scheduleUpdate() {
    engine::Scheduler::getInstance()->schedule(this, &NetworkController::update, kTickSeconds);
}

// The times and the counter are references to members, so callers hold guard_ around the call.
// With a spacing of 100 and both times at 50000, an event at 50100 is refused and one at 50101
// counts. Zeroed times let the first event through at once.
bool NetworkController::countEvent(int64_t now, int64_t spacing, int64_t& startTime, int64_t& lastTime,
                                   int32_t& times) {
    if (now <= startTime + spacing || now <= lastTime + spacing) return false;
    if (startTime <= 0) {
        startTime = now;
        scheduleUpdate();
    }
    lastTime = client_timestamp();
    ++times;
    return true;
}

void NetworkController::onSFSConnectionRetry(engine::Payload) {
    if (!isSupervising()) return;
    // Only the first event of an episode clears the old counters; later ones keep adding to them.
    guard_([&] {
        if (autoRetrying_) return;
        clearAutoRetryStatus();
        autoRetrying_ = true;
    });
    const int64_t now = client_timestamp();
    bool counted = false, withinLimits = false;
    guard_([&] {
        counted = countEvent(now, kRetrySpacingMs, autoRetryStartTime_, autoRetryLastTime_, autoRetryTimes_);
        // Evaluated after countEvent(), so the first event is measured against the window it has
        // just opened. With a limit of 5, counted retries 1 to 4 are announced and the fifth goes
        // on to the reconnect below.
        withinLimits = now < autoRetryStartTime_ + kRecoveryWindowMs && autoRetryTimes_ < kRetryLimit;
    });
    if (!counted) return;
    if (withinLimits) {
        notify(note::kAppWillAutoRetry);
        VAZIZO::getInstance()->logLoadingEvent("login_request");
        return;
    }
    clearAutoRetryStatus();
    clearAutoReconnectStatus();
    onNetworkStatusError({});
}

// The flag is lowered again by clearAutoRetryStatus(), which also runs when a new retry episode
// begins, so a later episode gets its own login.
void NetworkController::onSFSConnectionResume(engine::Payload) {
    if (!isSupervising()) return;
    // One re-login for each retry episode.
    const bool startLogin = guard_([&] { return !std::exchange(retryLoginStarted_, true); });
    if (startLogin) doLogin();
}

// Serves lost connections as well. During an auto-retry it does nothing, since that recovery's own
// limits decide when to reconnect.
void NetworkController::onSFSConnectionError(engine::Payload) {
    if (getStatus() != kActive) return;
    bool reconnecting = false, retrying = false;
    guard_([&] {
        reconnecting = autoReconnecting_ || takenElsewhere_;
        retrying = autoRetrying_;
    });
    if (reconnecting) return;
    // While the client still has a logged-in user the session lives on.
    if (!retrying && !SFSClient::getInstance()->hasUser()) onNetworkStatusError({});
}

// The entry to the reconnect, both as an observer and as a direct call with an empty payload. A
// call during a running reconnect counts as a further attempt if more than a second has passed.
// With a limit of 3, attempts 1 and 2 log in and the third expires the session.
void NetworkController::onNetworkStatusError(engine::Payload) {
    if (getStatus() != kActive || isTakenElsewhere()) return;
    guard_([&] {
        if (autoReconnecting_) return;
        clearAutoRetryStatus();
        clearAutoReconnectStatus();
        autoReconnecting_ = true;
    });
    const int64_t now = client_timestamp();
    bool counted = false, withinLimits = false;
    guard_([&] {
        counted =
            countEvent(now, kReconnectSpacingMs, autoReconnectStartTime_, autoReconnectLastTime_, autoReconnectTimes_);
        withinLimits = now < autoReconnectStartTime_ + kRecoveryWindowMs && autoReconnectTimes_ < kReconnectLimit;
    });
    if (!counted) return;
    if (!withinLimits) return doNetworkExpired();
    notify(note::kAppWillAutoReconnect);
    doLogin();
}

// Ends recoveries whose events have stopped coming: a window opened at 50000 is over on the first
// tick at or after 65000. The verdict is reached under guard_ and acted on outside it.
void NetworkController::update(float) {
    if (getStatus() != kActive) return doReset();
    const int64_t now = client_timestamp();
    enum class Verdict { Wait, Expire, Reconnect };
    const Verdict verdict = guard_([&] {
        if (autoReconnecting_) {
            const bool over =
                now >= autoReconnectStartTime_ + kRecoveryWindowMs || autoReconnectTimes_ >= kReconnectLimit;
            return over ? Verdict::Expire : Verdict::Wait;
        }
        if (autoRetrying_) {
            const bool over = now >= autoRetryStartTime_ + kRecoveryWindowMs || autoRetryTimes_ >= kRetryLimit;
            return over ? Verdict::Reconnect : Verdict::Wait;
        }
        return Verdict::Wait;
    });
    if (verdict == Verdict::Expire) return doNetworkExpired();
    if (verdict != Verdict::Reconnect) return;
    // The retry window turns into a reconnect.
    clearAutoRetryStatus();
    clearAutoReconnectStatus();
    onNetworkStatusError({});
}

void NetworkController::doLogin() {
    SFSClient& client = *SFSClient::getInstance();
    client.checkHostAndSocket();
    // A user still present means the session survived, so a reload is enough and the connection is
    // kept.
    if (client.hasUser()) return AccountManager::getInstance()->doReload();
    client.logoutAndDisconnect();
    // Stored before the login starts, so that the pin code is already in place when AccountManager
    // runs.
    LocalDataManager::getInstance()->setUserTempPincode(GameUser::getInstance()->getPinCode());
    AccountManager::getInstance()->doLogin();
}

void NetworkController::doNetworkExpired() {
    // Leaving kActive comes first, so connection events that follow the client's reset start no
    // new recovery.
    setStatus(kExpired);
    doReset();
    SFSClient::getInstance()->reset();
    notify(note::kAppAutoReconnectExpired);
}

void NetworkController::onJoinRefused(engine::Payload payload) {
    // The loading scene answers the joins of a start; a refusal for another cause waits out the recovery's window.
    const bool recovering = guard_([&] { return status_ == kActive && (autoReconnecting_ || autoRetrying_); });
    if (!recovering || try_get_int_value(paramsOf(payload), "code") != LoadingController::kServerCannotStoreCode)
        return;
    // One refusal may be a moment's trouble; another means that the server's disk stays full, which no further login
    // of the game's mends.
    if (guard_([&] { return ++joinsNotStored_; }) < LoadingController::kJoinsNotStoredAllowed) {
        // The session has no joined player to reload: the login goes again whole.
        SFSClient::getInstance()->logoutAndDisconnect();
        return doLogin();
    }
    onServerCannotStore({});
}

// Ends like doNetworkExpired(), but the notification carries the cause. Outside a recovery it does
// nothing.
void NetworkController::onServerCannotStore(engine::Payload) {
    const bool recovering = guard_([&] { return status_ == kActive && (autoReconnecting_ || autoRetrying_); });
    if (!recovering) return;
    setStatus(kExpired);
    doReset();
    SFSClient::getInstance()->reset();
    notify(note::kAppAutoReconnectExpired, {{"trouble", "cannot_store"}});
}

void NetworkController::doReset() {
    // Zeroed here and not in the clear methods, so refusals keep adding up when a retry turns into
    // a reconnect.
    guard_([&] { joinsNotStored_ = 0; });
    clearAutoRetryStatus();
    clearAutoReconnectStatus();
    engine::Scheduler::getInstance()->unschedule(this, &NetworkController::update);
}

void NetworkController::onUserLogin(engine::Payload) {
    removeNetworkNotifications();
    // The flags are copied before doReset() lowers them, as they decide which success is
    // announced.
    bool reconnecting = false, retrying = false;
    guard_([&] {
        status_ = kActive;
        takenElsewhere_ = false;
        reconnecting = autoReconnecting_;
        retrying = autoRetrying_;
    });
    if (reconnecting) notify(note::kAppDidAutoReconnect);
    if (retrying) notify(note::kAppDidAutoRetry);
    doReset();
    VAZIZO::getInstance()->logLoadingEvent("login_finish");
    VAZIZO::getInstance()->gameEventLogByHttp("login", "1");
}

void NetworkController::onLoginByOtherDevice(engine::Payload) {
    // From now on connection events, retries, the heartbeat's verdict and returns from the background start no
    // recovery, until the player logs in again: a recovery would log in and take the account back.
    guard_([&] {
        takenElsewhere_ = true;
        autoReconnecting_ = true;
        // The raised flag may come with a start time of 0, and a tick would then take the window
        // as long over and expire the session.
        engine::Scheduler::getInstance()->unschedule(this, &NetworkController::update);
    });
    SFSClient::getInstance()->logoutAndDisconnect();
}

void NetworkController::removeNetworkNotifications() {
    MTNotificationQueue::getInstance()->removeNotifications(
        {note::kSfsConnectionError, note::kSfsConnectionLost, note::kSfsNetworkInvalid, note::kNetworkSfsConnectionOk,
         note::kNetworkSfsConnectionError, note::kNetworkSfsConnectionLost, note::kNetworkSfsConnectionRetry,
         note::kNetworkSfsConnectionResume, note::kNetworkStatusError});
}
