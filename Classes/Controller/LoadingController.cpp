/*
 * Runs the start of the game on two state numbers, one for the login and one for how the run
 * ended, both kept under one lock. A run asks for the server status, then logs in while
 * configuration, sheets and sounds load. Notifications move the login state, mostly through
 * guarded steps, and a scheduled tick keeps calling doLoginFinish, which holds the result back
 * until the resources are there and then reports it on the main thread. Failed logins are tried
 * again after growing pauses, and giveUp ends a run that cannot go on. init must register the
 * handlers before initLoading starts a run.
 */
#include "Classes/Controller/LoadingController.h"

#include <typeinfo>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Classes/View/Loading/LoadingLayer.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/ScreenHelpers.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Scene/Director.h"

namespace {

constexpr float kLoginTick = 1.0f / 60;
constexpr float kPincodeLoginTick = 1.0f / 30;
constexpr float kMusicDelay = 1.0f / 30;
/// Connection errors in a row after which the login gives up.
constexpr int32_t kLoginAttemptsAllowed = 8;
constexpr float kFirstLoadingRetryDelay = 1;
constexpr float kLongestLoadingRetryDelay = 16;
// The part of the sum in updateLogin that the sheets fill. With the fixed 2 and one point each for
// configuration and sounds it makes 100, so a change here needs one there too. With 20 of 40
// sheets, the configuration done and no sounds yet, the sum is 2 + 48 + 1 + 0 = 51.
constexpr double kSheetShare = 96;
constexpr float kCreepStep = 0.5f;
constexpr float kFullPercent = 100;
constexpr float kNearlyFull = 99;
constexpr float kFirstCreep = 1;
/// As long as the start-up's web requests wait for an answer.
constexpr int64_t kServerPatienceMs = 10'000;

// The order of the values matters: isWaitingForServer takes kLoginRequested to kLoginFailed as one
// range, and giveUp leaves states from kFinished on alone. A new state has to be placed with both
// comparisons in mind. The unnamed 0 is the state of a run that has just been reset.
enum LoginState : int32_t {
    kCheckingStatus = 1,
    kUnderMaintenance = 2,
    kStatusOk = 3,
    kStatusFailed = 4,
    kLoginRequested = 5,
    kDefaultLogin = 6,
    kGuestLogin = 7,
    kEmailLogin = 8,
    kFacebookLogin = 9,
    kLoginFailed = 10,
    kPincodeWindow = 11,
    kAccountWindow = 12,
    kAuthorizeWindow = 13,
    kLoggedIn = 14,
    kNetworkError = 15,
    kFinished = 16,
    kVersionError = 17,
    kBanned = 18,
};

// Values of resourceState_, not of the login state, though the numbers overlap: 15 is maintenance
// here but a network error in LoginState. A value from kEndedWithNetworkError up counts as an
// ended run, so a new ending must not get a smaller number.
enum ResourceOutcome : int32_t {
    kEndedWithNetworkError = 13,
    kEndedLoggedIn = 14,
    kEndedUnderMaintenance = 15,
    kEndedWithVersionError = 16,
    kEndedBanned = 17,
};

/// How each login state that ends the wait is reported: the resource state it leaves, the login state it leaves,
/// whether the tick stops, and what the loading scene is told.
struct Outcome {
    int32_t resourceState;  // 0: unchanged
    int32_t loginState;     // 0: unchanged
    bool stopsTick;
    const char* notification;
};

// Returns null for states that report nothing here, such as a login under way, or maintenance,
// which doLoginFinish reports by itself. The map is static, so the pointer stays valid after the
// call. The three window states leave the resource state unchanged, because the run can go on
// after the player's input.
const Outcome* outcomeOf(int32_t loginState) {
    static const std::map<int32_t, Outcome> kOutcomes = {
        {kPincodeWindow, {0, 0, true, note::kLoadingShowPincodeWindow}},
        {kAccountWindow, {0, 0, true, note::kLoadingShowLoginWindow}},
        {kAuthorizeWindow, {0, 0, true, note::kLoadingShowAuthorizeWindow}},
        {kLoggedIn, {kEndedLoggedIn, kFinished, true, note::kLoadingLoginFinishedEvent}},
        {kNetworkError, {kEndedWithNetworkError, kNetworkError, true, note::kLoadingNetworkError}},
        {kVersionError, {kEndedWithVersionError, kVersionError, true, note::kLoadingLoginVersionError}},
        {kBanned, {kEndedBanned, kBanned, true, note::kLoginUserBanned}},
    };
    const auto found = kOutcomes.find(loginState);
    return found == kOutcomes.end() ? nullptr : &found->second;
}

double ratio(double done, double total) { return total > 0 ? done / total : 0; }

/// The pause before the next try after so many failures in a row: it doubles with each, up to its longest.
float retryDelay(int32_t failures) {
    // Failures 1 to 5 wait 1, 2, 4, 8 and 16 seconds, and later ones stay at 16. Holding the shift
    // to 30 keeps a long row of failures from overflowing the int. The count must be at least 1,
    // since a shift by a negative number is undefined; the callers raise it before they ask.
    return std::min(kFirstLoadingRetryDelay * float(1 << std::min(failures - 1, 30)), kLongestLoadingRetryDelay);
}

engine::Scheduler* scheduler() { return engine::Scheduler::getInstance(); }

}  // namespace

void LoadingController::init() {
    // Several names may lead to one handler: a connection error, a lost connection and an invalid
    // network all count as one failed login attempt. kUiServerRequestCompletedOk is also raised by
    // onConfigLoadingFinished, so its handler must cope with more than one call in a run.
    const std::pair<const char*, void (LoadingController::*)(engine::Payload)> kObservers[] = {
        {note::kUiReloadGameEvent, &LoadingController::onReloadGame},
        {note::kLoadingResourceHostWillCheck, &LoadingController::onAsyncResourceHostWillCheck},
        {note::kLoadingHostWillCheck, &LoadingController::onAsyncHostWillCheck},
        {note::kLoadingSocketWillCheck, &LoadingController::onAsyncSocketWillCheck},
        {note::kNewMapfileDownloadOk, &LoadingController::onDownloadMapFileOK},
        {note::kNewDatabaseDownloadOk, &LoadingController::onDownloadDatabaseOK},
        {note::kUiValidateRequestCompletedOk, &LoadingController::onValidateRequestCompletedOK},
        {note::kUiValidateRequestCompletedError, &LoadingController::onValidateRequestCompletedError},
        {note::kUiDownloadRequestCompletedOk, &LoadingController::onDownloadRequestCompletedOK},
        {note::kUiDownloadRequestCompletedError, &LoadingController::onDownloadRequestCompletedError},
        {note::kUiLoadingFinishedEvent, &LoadingController::onUILoadingFinishedEvent},
        {note::kUiServerRequestCompletedOk, &LoadingController::onCheckServerMaintainceOK},
        {note::kUiServerRequestCompletedError, &LoadingController::onCheckServerMaintainceError},
        {note::kUiServerRequestCompletedRetry, &LoadingController::onCheckServerMaintainceRetry},
        {ConfigManager::kLoadingFinished, &LoadingController::onConfigLoadingFinished},
        {ConfigManager::kLoadingFailed, &LoadingController::onConfigLoadingFailed},
        {note::kSfsConnectionError, &LoadingController::onNetworkConnectionError},
        // A connection that drops while the login waits for its answer would otherwise leave the login waiting.
        {note::kSfsConnectionLost, &LoadingController::onNetworkConnectionError},
        {note::kSfsNetworkInvalid, &LoadingController::onNetworkConnectionError},
        {note::kLoadingUserLoginOk, &LoadingController::onLoginSuccess},
        {note::kUiShowPincodeInputWindow, &LoadingController::onNotifyShowPincodeWindow},
        {note::kUiShowLoginWindow, &LoadingController::onNotifyShowLoginWindow},
        {note::kUiShowFirstLoginThisDevice, &LoadingController::onNotifyShowNewDeviceAuthorizeWindow},
        {note::kUiPincodeDoLogin, &LoadingController::onPincodeDoLogin},
        {note::kUiAccountDoLogin, &LoadingController::onAccountDoLogin},
        {note::kConfigPushApplied, &LoadingController::onConfigPushApplied},
        {note::kConfigPushRefused, &LoadingController::onConfigPushRefused},
        {note::kJoinRefused, &LoadingController::onJoinRefused},
        {note::kServerCannotStore, &LoadingController::onServerCannotStore},
        {note::kAppAutoReconnectExpired, &LoadingController::onAutoReconnectExpired},
        {note::kUiLoadingVersionError, &LoadingController::onVersionError},
        {note::kLoadingUserBanned, &LoadingController::onUserBanned},
    };
    for (const auto& [name, handler] : kObservers) observe(this, name, handler);
}

LoadingController::~LoadingController() = default;

// Small helpers

bool LoadingController::loginIn(std::initializer_list<int32_t> states) const {
    return stateMutex_([&] { return std::ranges::count(states, loginState_) > 0; });
}

bool LoadingController::resourceIn(std::initializer_list<int32_t> states) const {
    return stateMutex_([&] { return std::ranges::count(states, resourceState_) > 0; });
}

// The caller works out `allowed` from the present state. On false nothing changes and the caller
// stops, which is how late or repeated notifications are dropped.
bool LoadingController::moveLogin(bool allowed, int32_t state) {
    if (!allowed) return false;
    stateMutex_([&] { loginState_ = state; });
    return true;
}

void LoadingController::logEvent(const std::string& step) const { VAZIZO::getInstance()->logLoadingEvent(step); }

void LoadingController::logClick(const std::string& name) const {
    VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"}, {"1", runtimeTypeName(typeid(*this))}, {"2", name}});
}

void LoadingController::scheduleOnce(const std::string& key, float delay, std::function<void()> work) {
    scheduler()->schedule(this, key, engine::Timing::once(delay), [work = std::move(work)](float) { work(); });
}

// Counts the failure in the caller's own counter and plans the next try. Once the counter reaches
// kRequestAttempts it plans nothing and returns false, and the caller has to deal with the final
// failure.
bool LoadingController::retryLater(int32_t& failures, std::function<void()> again) {
    if (++failures >= kRequestAttempts) return false;
    // The counter's address makes the timer key, so requests with separate counters can wait side
    // by side without sharing a key.
    scheduleOnce("retry-" + std::to_string(reinterpret_cast<uintptr_t>(&failures)), retryDelay(failures),
                 std::move(again));
    return true;
}

void LoadingController::giveUp(const std::string& why, Trouble trouble) {
    engine::log("LoadingController gives up: %s", why.c_str());
    // Whatever the login does from now on, the run cannot load its resources, so it ends with the network error.
    const bool ends = stateMutex_([&] {
        // Set even when the run has already ended or is under maintenance, unlike the states
        // below. doLoginFinish reads it to let a network error through without waiting for
        // resources.
        resourceFailed_ = true;
        if (resourceState_ >= kEndedWithNetworkError || loginState_ == kUnderMaintenance) return false;
        if (loginState_ >= kFinished && loginState_ != kNetworkError) return false;
        loginState_ = kNetworkError;
        trouble_ = trouble;
        return true;
    });
    // Called after the lock is released, because doLoginFinish takes the lock again for its own
    // steps.
    if (ends) doLoginFinish();
}

// Start

void LoadingController::initLoading() {
    logClick("loading_start");
    ZEMFileUtil::createDirectory("json");
    ZEMFileUtil::createDirectory("maps");
    buildSheetList();
    stateMutex_([&] {
        // A sheet total of 0 means that it is not known yet and keeps isResourceLoadingFinished
        // false. useLastLoginType_ is not among the values reset here, so a choice made through
        // changeAccount before a restart still reaches doLogin.
        sheetCount_ = sheetTotal_ = 0;
        resourceLoadingStarted_ = configLoaded_ = resourceFailed_ = configCheckStarted_ = configPushed_ = false;
        trouble_ = Trouble::Network;
        joinsNotStored_ = 0;
        loginBarred_ = false;
        resourceState_ = loginState_ = 0;
        statusAttempts_ = statusTransportFailures_ = loginAttempts_ = downloadFailures_ = 0;
        databaseListFailures_ = databaseDownloads_ = md5ListFailures_ = 0;
        databaseMd5_.clear();
        mapListFailures_.clear();
        mapFileFailures_.clear();
        expectedMaps_ = 0;
        loadingPercent_ = minimumPercent_ = 0;
        creepPercent_ = kFirstCreep;
    });
    // Timers of an earlier run, such as a waiting "login-again", must go before this run makes its
    // own. Placed after the next line, this call would take the music timer with it.
    scheduler()->unscheduleAll(this);
    scheduleOnce("music", kMusicDelay, [this] { updateMusic(); });
    logEvent("loading_ui");
    // The windows of a start that cannot reach the server come before any status names the language.
    LanguageConfig::getInstance()->loadStartingLanguageConfig();
    doCheckServerMaintaince();
}

float LoadingController::getLoadingPercent() const {
    // minimumPercent_ is a floor under the value that the tick works out: with 12.5 from the tick
    // and a floor of 40, the result is 40.
    return stateMutex_([&] { return std::max(loadingPercent_, minimumPercent_); });
}

int32_t LoadingController::getResourceState() const {
    return stateMutex_([&] { return resourceState_; });
}

int32_t LoadingController::getLoginState() const {
    return stateMutex_([&] { return loginState_; });
}

bool LoadingController::isResourceLoadingFinished() const {
    const auto* audio = AudioController::getInstance();
    return stateMutex_([&] {
        engine::log("start-loop-count=%d  total=%d", sheetCount_, sheetTotal_);
        // Without the test for a total of 0, the comparison 0 >= 0 would pass before the sheets
        // are counted, and a login could be reported with nothing loaded.
        const bool finished = sheetCount_ >= sheetTotal_ && sheetTotal_ != 0 && configLoaded_ &&
                              audio->getAudioCount() >= audio->getAudioTotal();
        if (finished) engine::log("start-end-count=%d  total=%d", sheetCount_, sheetTotal_);
        return finished;
    });
}

// The simple values that the rest of the game reads

ValueMap LoadingController::getMD5List() const {
    return stateMutex_([&] { return resourceMd5List_; });
}

std::optional<std::string> LoadingController::findMD5(std::string_view file) const {
    // An empty optional means that the list does not have the file, which callers can tell apart
    // from a listed file whose value is empty.
    return stateMutex_([&]() -> std::optional<std::string> {
        if (!containsKey(resourceMd5List_, file)) return std::nullopt;
        return try_get_string_value(resourceMd5List_, file);
    });
}

int64_t LoadingController::getMD5ListTime() const {
    return stateMutex_([&] { return md5ListTime_; });
}

void LoadingController::useMD5List(const ValueMap& list) {
    stateMutex_([&] {
        resourceMd5List_ = list;
        md5ListTime_ = client_timestamp();
    });
    LocalDataManager::getInstance()->resetClientMD5();
}

ValueMap LoadingController::getPlistMd5Map() const {
    return stateMutex_([&] { return plistMd5Map_; });
}

void LoadingController::changeAccount(int32_t loginType) {
    // Holds for one login only: doLogin and onPincodeDoLogin clear the flag as they read it, so a
    // later try from loginAgain takes the default way.
    useLastLoginType_ = true;
    LocalDataManager::getInstance()->setUserLastLoginType(loginType);
}

int32_t LoadingController::getLoginAttempts() const {
    return stateMutex_([&] { return loginAttempts_; });
}

void LoadingController::setLoginAttempts(int32_t attempts) {
    stateMutex_([&] { loginAttempts_ = attempts; });
}

int64_t LoadingController::getMaintainEndTime() const {
    return stateMutex_([&] { return maintainEndTime_; });
}

void LoadingController::setMaintainEndTime(int64_t seconds) {
    stateMutex_([&] { maintainEndTime_ = seconds; });
}

std::string LoadingController::getNodeLogUri() const {
    return stateMutex_([&] { return nodeLogUri_; });
}

// Configuration and maintenance

void LoadingController::onConfigLoadingFinished(engine::Payload) {
    logClick("loading_database_ok");
    engine::log("start-joinzone");
    doResourceLoading(false);
    // The city's ground is the largest of its pictures: it is read while the login and the sheets are awaited.
    VillageLayer::readGroundInBackground();
    doMD5Download();
    engine::log("config_finish_joinzone_start");
    logEvent("config_finish_joinzone_start");
    notify(note::kUiServerRequestCompletedOk);
    // Set last, because isResourceLoadingFinished stays false until then. A login that is already
    // through is therefore not reported before the steps above have been started.
    stateMutex_([&] { configLoaded_ = true; });
}

void LoadingController::onConfigLoadingFailed(engine::Payload) {
    // Without its database the game has no tables to start on: the run ends, and the player is told, rather than
    // waiting for a configuration that will never come.
    if (stateMutex_([&] { return configCheckStarted_; })) giveUp("the configuration database cannot be read");
}

void LoadingController::onCheckServerMaintainceOK(engine::Payload) {
    const ValueMap info = stateMutex_([&] { return serverInfo_; });
    // The status is empty before it has come and again after doCheckServerMaintainceOK has taken
    // it. The second call, raised when the configuration is loaded, then ends here instead of
    // starting another login.
    if (info.empty() || !info.contains("maintaince")) return;
    info.at("maintaince").asBool() ? doCheckServerUnderMaintaince() : doCheckServerMaintainceOK();
}

void LoadingController::onCheckServerMaintainceError(engine::Payload) { doCheckServerMaintainceError(); }

void LoadingController::doCheckServerUnderMaintaince() {
    if (!moveLogin(isCheckServerMaintaince(), kUnderMaintenance)) return;
    logEvent("under_maintaince");
    doLoginFinish();
}

void LoadingController::doCheckServerMaintainceOK() {
    if (!moveLogin(isCheckServerMaintaince(), kStatusOk)) return;
    const ValueMap info = stateMutex_([&] { return std::exchange(serverInfo_, {}); });
    // A field that the status leaves out is passed on as an empty text or as 0; it is not skipped.
    const auto text = [&](const char* key) { return info.contains(key) ? info.at(key).asString() : std::string(); };
    const auto number = [&](const char* key) { return info.contains(key) ? info.at(key).asInt() : 0; };
    auto* local = LocalDataManager::getInstance();
    local->setUserBalanceIp(text("ip"), text("ipv4"), text("ipv6"));
    local->setUserBalancePort(number("port"), number("port1"), number("port2"));
    local->setUserBalanceZone(text("zone"));
    local->setUserBalanceHttpPort(number("http_port"));
    logEvent("maintain_finish");
    doLogin();
}

void LoadingController::doCheckServerMaintainceError() {
    if (!moveLogin(isCheckServerMaintaince(), kStatusFailed)) return;
    logEvent("maintain_error");
    // Without the status the content is never checked, so the run could never end: the player is told at once.
    giveUp("no server status");
}

// Login

void LoadingController::doLogin() {
    if (!moveLogin(canGoToLogin(), kLoginRequested)) return;
    logEvent("login_request");
    if (std::exchange(useLastLoginType_, false)) {
        loginByLastType();
    } else {
        doLoginByDefault();
    }
    // Remembered because loginAgain removes the tick, and doSFSNetworkError has to bring it back
    // at the same rate.
    loginTick_ = kLoginTick;
    scheduler()->schedule(this, &LoadingController::updateLogin, kLoginTick);
}

void LoadingController::loginByLastType() {
    switch (LocalDataManager::getInstance()->getUserLastLoginType()) {
        case 1: doLoginByGuest(); break;
        case 2: doLoginByEmail(); break;
        case 4: doLoginByFacebook(); break;
        default: break;
    }
}

void LoadingController::awaitJoin() {
    // A configuration pushed for an earlier join must not count for the new one, so the flag is
    // cleared before connecting. The time starts the wait that isWaitingForServer measures.
    stateMutex_([&] {
        configPushed_ = false;
        loginSentAt_ = client_timestamp();
    });
}

bool LoadingController::isWaitingForServer() const {
    return stateMutex_([&] {
        // Waiting covers the login itself, the pause after a failed try, and the time between the
        // join and the configuration push. A login sent at 1,000 ms counts as waiting from 11,000
        // ms on. Only awaitJoin renews the time, so the pauses between tries do not restart the
        // count.
        const bool joining = (loginState_ >= kLoginRequested && loginState_ <= kLoginFailed) ||
                             (loginState_ == kLoggedIn && !configPushed_);
        return joining && !loginBarred_ && client_timestamp() - loginSentAt_ >= kServerPatienceMs;
    });
}

void LoadingController::onLoginBarred() {
    // From here on loginAgain does nothing and isWaitingForServer answers false, until initLoading
    // clears the flag for a new run.
    stateMutex_([&] { loginBarred_ = true; });
}

void LoadingController::onConfigPushApplied(engine::Payload) {
    // The push and the login's success may come in either order. Each calls doLoginFinish, which
    // needs both, so the second to arrive can complete the login, or a later tick does if
    // resources are still loading.
    stateMutex_([&] { configPushed_ = true; });
    doLoginFinish();
}

bool LoadingController::isAwaitingConfigPush() const {
    return stateMutex_([&] { return loginState_ == kLoggedIn && !configPushed_; });
}

void LoadingController::onConfigPushRefused(engine::Payload) {
    // The game cannot start without it, and the server sends it after each join: the login is tried again.
    if (moveLogin(isAwaitingConfigPush(), kLoginFailed)) loginAgain();
}

void LoadingController::onJoinRefused(engine::Payload payload) {
    // Nor without the player's state, which the join brings after each login: the login is tried again, unless the
    // server could not store what the join changes once more, which no further try of the game's mends.
    const bool cannotStore = try_get_int_value(paramsOf(payload), "code") == kServerCannotStoreCode;
    // The count goes up only for this one code, as the && stops before it otherwise. It adds up
    // over the whole run: a refusal for another reason in between does not set it back.
    if (cannotStore && stateMutex_([&] { return ++joinsNotStored_; }) >= kJoinsNotStoredAllowed)
        return onServerCannotStore({});
    if (moveLogin(canGoToLoginTimeout() || isAwaitingConfigPush(), kLoginFailed)) loginAgain();
}

void LoadingController::onServerCannotStore(engine::Payload) {
    if (!canGoToLoginTimeout() && !isAwaitingConfigPush()) return;
    giveUp("the server cannot store the login", Trouble::CannotStore);
}

void LoadingController::onAutoReconnectExpired(engine::Payload) {
    // The connection dropped after the join and the network supervision could not log in again: the loading scene
    // has nothing else to wait for.
    if (moveLogin(isAwaitingConfigPush(), kLoginFailed)) doSFSNetworkError();
}

// The shared path of the login kinds, which differ in the state they set and in `connect`. The old
// session is closed and the user's data cleared before connecting, so that the new login does not
// start on what the previous one left.
void LoadingController::startLogin(int32_t state, void (*connect)()) {
    if (!moveLogin(isLogin(), state)) return;
    awaitJoin();
    SFSClient::getInstance()->logoutAndDisconnect();
    GameUser::getInstance()->resetAllData();
    connect();
}

void LoadingController::doLoginByDefault() {
    startLogin(kDefaultLogin, [] { AccountManager::getInstance()->doLogin(); });
}

void LoadingController::doLoginByGuest() {
    startLogin(kGuestLogin, [] { AccountManager::getInstance()->doLogin(); });
}

void LoadingController::doLoginByEmail() {
    startLogin(kEmailLogin, [] { AccountManager::getInstance()->doLoginByEmailPassword(); });
}

void LoadingController::doLoginByFacebook() {
    startLogin(kFacebookLogin, [] { AccountManager::getInstance()->doLoginByFacebook(); });
}

void LoadingController::onLoginSuccess(engine::Payload) { doLoginOK(); }

void LoadingController::doLoginOK() {
    if (moveLogin(canGoToLoginOK(), kLoggedIn)) doLoginFinish();
}

void LoadingController::onNetworkConnectionError(engine::Payload) { doLoginTimeout(); }

void LoadingController::doLoginTimeout() {
    if (moveLogin(canGoToLoginTimeout(), kLoginFailed)) loginAgain();
}

void LoadingController::loginAgain() {
    // The state is already kLoginFailed at this point, and it stays there while the login is
    // barred.
    if (stateMutex_([&] { return loginBarred_; })) return;
    const int32_t attempts = stateMutex_([&] { return ++loginAttempts_; });
    scheduler()->unschedule(this, &LoadingController::updateLogin);
    // Counting from 0, the ninth failure ends the tries. The eight pauses before it are 1, 2, 4
    // and 8 seconds and then four times 16, together 79 seconds.
    if (attempts > kLoginAttemptsAllowed) return doSFSNetworkError();
    // Tried again at once, a server that takes each login and then breaks it would be asked a dozen times a second.
    scheduleOnce("login-again", retryDelay(attempts), [this] { doLogin(); });
}

void LoadingController::doSFSNetworkError() {
    if (!moveLogin(canGoToNetworkError(), kNetworkError)) return;
    // The error waits for the resources like every outcome, so the tick must go on until it is reported.
    scheduler()->schedule(this, &LoadingController::updateLogin, loginTick_);
    doLoginFinish();
}

void LoadingController::onNotifyShowPincodeWindow(engine::Payload payload) {
    if (!moveLogin(canGoToLoginPincode(), kPincodeWindow)) return;
    stateMutex_([&] { pinCodeInfo_ = paramsOf(payload); });
    doLoginFinish();
}

void LoadingController::onNotifyShowLoginWindow(engine::Payload) {
    if (moveLogin(canGoToInputAccount(), kAccountWindow)) doLoginFinish();
}

void LoadingController::onNotifyShowNewDeviceAuthorizeWindow(engine::Payload payload) {
    // Set without asking moveLogin, so this window replaces whatever state the login is in. State
    // and payload change under one lock, so doLoginFinish cannot find the state without its data.
    stateMutex_([&] {
        loginState_ = kAuthorizeWindow;
        authorizeInfo_ = paramsOf(payload);
    });
    doLoginFinish();
}

void LoadingController::onPincodeDoLogin(engine::Payload) {
    if (!isLoginPincode() || !canGoToLogin()) return;
    stateMutex_([&] { loginState_ = kLoginRequested; });
    logEvent("login_request");
    if (std::exchange(useLastLoginType_, false)) {
        // Unlike startLogin, this branch does not reset the data in GameUser before it connects.
        // It also sets the slower tick below, which is why it does not simply call doLogin.
        loginByLastType();
    } else if (moveLogin(isLogin(), kDefaultLogin)) {
        awaitJoin();
        SFSClient::getInstance()->logoutAndDisconnect();
        AccountManager::getInstance()->doLogin();
    }
    loginTick_ = kPincodeLoginTick;
    scheduler()->schedule(this, &LoadingController::updateLogin, kPincodeLoginTick);
}

void LoadingController::onAccountDoLogin(engine::Payload) {
    if (isInputAccount()) doLogin();
}

void LoadingController::onVersionError(engine::Payload payload) {
    if (!payload) return;
    stateMutex_([&] {
        loginState_ = kVersionError;
        versionErrorInfo_ = paramsOf(payload);
    });
    doLoginFinish();
}

void LoadingController::onUserBanned(engine::Payload payload) {
    if (!payload) return;
    // Only the state is set here. The ban is reported by the next call of doLoginFinish, normally
    // from the tick.
    stateMutex_([&] {
        loginState_ = kBanned;
        bannedInfo_ = paramsOf(payload);
    });
}

void LoadingController::updateLogin(float) {
    const auto* config = ConfigManager::getInstance();
    const auto* audio = AudioController::getInstance();
    stateMutex_([&] {
        // A total that is still 0 adds nothing yet.
        const double f = 2 + ratio(sheetCount_, sheetTotal_) * kSheetShare +
                         ratio(config->getCount(), config->getTotal()) +
                         ratio(audio->getAudioCount(), audio->getAudioTotal());
        loadingPercent_ = float(f);
        // While the sum is below 100 the bar does not show it, but creeps half a point a tick.
        // From 1 it passes 100 after 199 ticks, about 3.3 seconds at 60 ticks a second.
        if (f < kFullPercent) {
            creepPercent_ += kCreepStep;
            loadingPercent_ = creepPercent_;
        }
        // A sum of 99.5 already shows as full, and a creep of 100.5 is held at 100. A full bar
        // thus does not prove that loading is over, which is why doLoginFinish asks
        // isResourceLoadingFinished.
        if (f > kNearlyFull || creepPercent_ > kFullPercent) loadingPercent_ = kFullPercent;
    });
    doLoginFinish();
}

void LoadingController::postOutcome(const std::string& name, const ValueMap& payload) {
    // Name and payload are captured by copy, because the work may run after the caller's own
    // values are gone.
    scheduler()->runOnMainThread(this, [name, payload] { notify(name, payload); });
}

void LoadingController::doLoginFinish() {
    // Maintenance does not wait for the resources. Testing and setting the resource state under
    // one lock makes the notice go out once, however often this method is called.
    const bool maintenanceNews = stateMutex_([&] {
        if (loginState_ != kUnderMaintenance || resourceState_ == kEndedUnderMaintenance) return false;
        resourceState_ = kEndedUnderMaintenance;
        return true;
    });
    if (maintenanceNews) {
        scheduler()->unschedule(this, &LoadingController::updateLogin);
        postOutcome(note::kLoadingServerUnderMaintaince, {});
    }
    const int32_t state = getLoginState();
    const bool failedForGood = stateMutex_([&] { return resourceFailed_; });
    // A network error with a content server that has failed for good can never wait for the resources.
    if (!(state == kNetworkError && failedForGood) && !isResourceLoadingFinished()) return;
    const Outcome* outcome = outcomeOf(state);
    if (!outcome) return;
    // The main scene needs the configuration that the server pushes after the join, as it needs the join itself.
    if (state == kLoggedIn && !stateMutex_([&] { return configPushed_; })) return;
    // A run reports its end once.
    if (outcome->resourceState && getResourceState() >= kEndedWithNetworkError) return;
    const ValueMap payload = stateMutex_([&] {
        if (outcome->resourceState) resourceState_ = outcome->resourceState;
        if (outcome->loginState) loginState_ = outcome->loginState;
        // Chosen by the state read earlier and not by loginState_, which the line above may just
        // have changed, for example from kLoggedIn to kFinished.
        switch (state) {
            case kPincodeWindow: return pinCodeInfo_;
            case kAuthorizeWindow: return authorizeInfo_;
            case kVersionError: return versionErrorInfo_;
            case kBanned: return bannedInfo_;
            default: return ValueMap();
        }
    });
    // The tick would otherwise post a window's notification again and again, as window states have
    // no end mark. The next login schedules it anew.
    if (outcome->stopsTick) scheduler()->unschedule(this, &LoadingController::updateLogin);
    if (state == kLoggedIn) {
        engine::log("start-joinzone-ok");
        logClick("loading_start_joinzone");
    }
    const Trouble trouble = stateMutex_([&] { return trouble_; });
    // Tested before the network check: a server that cannot store, or damaged content, is reported
    // as such even when the device is offline.
    if (state == kNetworkError && trouble != Trouble::Network) {
        return postOutcome(note::kLoadingServerTrouble,
                           {{"trouble", trouble == Trouble::CannotStore ? "cannot_store" : "damaged_content"}});
    }
    // The same login state gives two notices: one for a device without a network, and the one from
    // the table for a server that cannot be reached over a working network.
    if (state == kNetworkError && !SFSClient::getInstance()->isNetworkAvailable()) {
        return postOutcome(note::kLoadingNetworkNotReachable, payload);
    }
    postOutcome(outcome->notification, payload);
}

void LoadingController::onReloadGame(engine::Payload) {
    // The client is reset before the new loading scene replaces the running one.
    SFSClient::getInstance()->reset();
    auto [scene, layer] = LoadingLayer::sceneAndLayer();
    engine::Director::getInstance()->replaceScene(scene);
}

LoadingController::LoadingController() = default;
