/*
 * Carries one login attempt from choosing a server to acting on the answer. handle keeps the
 * request and either connects first or logs in over the open connection; the connection, success
 * and error notifications then drive the remaining steps. Success stores the server's address for
 * next time. An error is turned into a window, a message or a move to another server, after which
 * the same request is tried again.
 */
#include "Classes/Logic/Account/LoginRequestHandler.h"

#include <ctime>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/AppInfo.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/MD5.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/SFSClient.h"
#include "Engine/Core/Scheduler.h"
#include "Secrets.h"

namespace {

constexpr float kReconnectSeconds = 0.5f;
constexpr char kRedacted[] = "<redacted>";

/// The first field of a login's error message.
enum LoginError : int32_t {
    // The server sends these numbers, so they can't be renumbered on this side alone.
    kOutdatedVersion = 1,
    kWrongPassword = 6,
    kUnknownAccount = 7,
    kOtherServer = 9,
    kLoginNeeded = 14,
    kLockedToOtherDevice = 15,
    kPinNeeded = 16,
    kMaintenance = 17,
    kBanned = 18,
    kFirstLoginOnDevice = 19,
    kLoginBarred = 20,
    /// The server cannot store the login, as on its full disk: its code of a request that could not be stored.
    kServerCannotStore = 22,
};

// timezone counts seconds west of UTC, hence the negative divisor: -28800, eight hours east, gives
// 8 and the text "GMT+8:00". tzset has to run first, because it fills timezone.
std::string timeZoneText() {
    tzset();
    return fmt::format("GMT{:+02}:00", timezone / -kSecondsPerHour);
}

/// The device id is the only credential of a device login, so it stays out of the log like the others.
std::string textForLog(ValueMap params) {
    params.erase("password");
    params.erase("pin");
    params["s"] = kRedacted;
    const std::string deviceId = try_get_string_value(params, "uuid");
    // Cutting the whole text at the device id and joining it with the marker replaces the id
    // wherever it occurs, in the nested device info as well as under "uuid".
    return fmt::format("{}", fmt::join(string_split(RapidJSONUtil::getJsonString(params), deviceId), kRedacted));
}

void showLoginError(int32_t error) { notify(note::kUiShowLoginError, {{"error", error}}); }

void forgetAccountAndShow(int32_t error) {
    // The refused account is forgotten first, so that the next attempt does not send the same
    // credentials again.
    LocalDataManager::getInstance()->clearUserAllBindInfo();
    notify(note::kUiShowLoginWindow);
    showLoginError(error);
}

}  // namespace

LoginRequestHandler::LoginRequestHandler() {
    observe(this, note::kSfsConnection, &LoginRequestHandler::login);
    observe(this, note::kSfsLoginSuccess, &LoginRequestHandler::onLoginSuccess);
    observe(this, note::kSfsLoginError, &LoginRequestHandler::onLoginError);
}

void LoginRequestHandler::handle(std::shared_ptr<LoginRequest> request) {
    request_ = std::move(request);
    if (!SFSClient::getInstance()->isConnected()) return doConnect();
    // A new handler has no address even if the connection is already open. The zone is needed to
    // log in, and onLoginSuccess stores all three values.
    if (getIP().empty() || getZone().empty()) setIpAndPort();
    login();
}

// The values are taken over even when the result is false; the caller then overwrites them with
// its next choice.
bool LoginRequestHandler::chooseServer(std::string address, int32_t port, std::string zone) {
    setIP(std::move(address));
    setPort(port);
    setZone(std::move(zone));
    return !getIP().empty() && port > 0 && !getZone().empty();
}

// Tries the server of the last login, then the balance server, then the configured one. The first
// is used only while no attempt has been counted: with one attempt behind it, a complete stored
// address is passed over in favour of the balance server.
void LoginRequestHandler::setIpAndPort() {
    const LocalDataManager* local = LocalDataManager::getInstance();
    const int32_t attempts = LoadingController::getInstance()->getLoginAttempts();
    if (attempts == 0 &&
        chooseServer(local->getSFSLastLoginIp(), local->getSFSLastLoginPort(), local->getSFSLastLoginZone()))
        return;
    if (chooseServer(local->getUserBalanceIp(), local->getUserBalancePort(), local->getUserBalanceZone())) return;

    const GlobalData* settings = GlobalData::getInstance();
    if (settings->isTestMode() && local->getServerType(0) != LocalDataManager::kProductionServers) {
        chooseServer(settings->stringFromKey("sfs_test_login_ip"), settings->intFromKey("sfs_test_login_port"),
                     settings->stringFromKey("sfs_test_login_zone"));
    } else {
        chooseServer(settings->stringFromKey("sfs_first_login_ip"), settings->intFromKey("sfs_first_login_port"),
                     settings->stringFromKey("sfs_first_login_zone"));
    }
}

void LoginRequestHandler::doConnect() {
    setIpAndPort();
    SFSClient::getInstance()->connect(getIP(), getPort());
}

void LoginRequestHandler::reconnect() { doConnect(); }

void LoginRequestHandler::login() {
    // The constructor already subscribes to connections, so one may be reported before handle has
    // supplied a request.
    if (request_) doLogin();
}

void LoginRequestHandler::doLogin() {
    // A connection reported while a login is pending must not send a second one. The flag is
    // raised and tested in one step, and either answer from the server lowers it.
    if (std::exchange(loggingIn_, true)) return;
    const std::string deviceId = DeviceUtil::getInstance()->getOrNewDeviceUID();
    engine::log("login: get device uid: %s", kRedacted);
    const ValueMap params = makeLoginParams(deviceId);
    // Must follow makeLoginParams, which reads this flag into the request; cleared earlier, it
    // would always be sent as false.
    LocalDataManager::getInstance()->setUserManualInputEmail(false);
    engine::log("login %s", textForLog(params).c_str());
    SFSClient::getInstance()->login(deviceId, "", getZone(), params);
}

ValueMap LoginRequestHandler::makeLoginParams(const std::string& deviceId) const {
    const LocalDataManager* local = LocalDataManager::getInstance();
    const ValueMap device = DeviceUtil::getInstance()->getDeviceInfo();
    const std::string build = try_get_string_value(device, "app_build");
    // Read once for both "t" and the digest in "s". Two readings could fall in different seconds,
    // and the digest would no longer match the time sent with it.
    const std::string time = std::to_string(client_timestamp_seconds());
    ValueMap params{
        {"device_info", device},
        {"login_type", request_->getLoginType()},
        {"device_logout", request_->getLogout()},
        {"gcm_regid ", ""},
        {"ios_device_token", ""},
        {"os", getAppChannel()},
        {"app_channel", getAppChannel()},
        {"l", 0},
        {"language", LanguageConfig::getInstance()->getLanguage()},
        {"cv", build},
        {"appBuild", build},
        {"appVersion", try_get_string_value(device, "app_version")},
        {"deeplink_url", try_get_string_value(device, "deeplinkurl")},
        {"time_zone", timeZoneText()},
        {"type", 0},
        {"uuid", deviceId},
        {"t", time},
        {"s", MD5(deviceId + std::to_string(getAppChannel()) + build + secrets::kLoginSecret + time).md5()},
        {"is_new", local->isNewUser()},
        {"manual_input_email", local->isUserManualInputEmail()},
    };
    if (request_->getLoginType() == LoginRequest::kEmail) {
        params["binding_account"] = local->getUserBindedEmail();
        // Already a digest when it was stored by AccountManager::doRegister, so it is not digested
        // again.
        params["password"] = local->getUserBindedEmailPassword();
    }
    if (request_->getLoginType() == LoginRequest::kFacebook) params["binding_account"] = local->getUserBindedFacebook();
    // 0 is a valid PIN and is sent; a negative value means there is none, and the key is left out.
    if (const int32_t pin = local->getUserTempPincode(); pin >= 0) params["pin"] = pin;
    return params;
}

void LoginRequestHandler::onLoginSuccess() {
    loggingIn_ = false;
    LocalDataManager* local = LocalDataManager::getInstance();
    // The PIN served this login only. Left in place, it would go out with the next one as well.
    local->setUserTempPincode(LoginRequest::kNoPin);
    local->setSFSLastLoginIp(getIP());
    local->setSFSLastLoginPort(getPort());
    local->setSFSLastLoginZone(getZone());
    local->setUserLastLoginType(LoginRequest::kDevice);
    local->setNewUser(false);
}

void LoginRequestHandler::onLoginError(engine::Payload payload) {
    // Lowered before the message is examined, so that even an answer without a readable error
    // allows another attempt.
    loggingIn_ = false;
    if (!containsKey(paramsOf(payload), "errorMessage")) return;
    const std::string message = try_get_string_value(paramsOf(payload), "errorMessage");
    engine::log("errorMessage %s", message.c_str());
    // The message is a code followed by its details, parted by backticks. "17`600" gives the
    // fields 17 and 600, so maintenance is shown with 600 as its end time; "6" alone has no detail
    // and asks for a new login.
    const std::vector<std::string> fields = splitAtAny(message, "`");
    if (fields.empty()) return;

    // The observers may start another attempt, which destroys this one: nothing here touches a member after posting.
    const bool hasDetail = fields.size() > 1;
    const std::string detail = hasDetail ? fields[1] : "";
    switch (string_to_long(fields[0])) {
        case kOutdatedVersion:
            if (hasDetail) notify(note::kUiLoadingVersionError, {{"url", detail}});
            break;
        case kOtherServer: moveToBalanceServer(fields); break;
        case kWrongPassword: forgetAccountAndShow(101); break;
        case kUnknownAccount: forgetAccountAndShow(102); break;
        case kLockedToOtherDevice: forgetAccountAndShow(103); break;
        case kLoginNeeded: notify(note::kUiShowLoginWindow); break;
        case kPinNeeded:
            // Drops the PIN sent with this attempt, if there was one, so that a refused PIN is not
            // repeated before the player enters another.
            LocalDataManager::getInstance()->setUserTempPincode(LoginRequest::kNoPin);
            notify(note::kUiShowPincodeInputWindow, {{"email", detail}});
            break;
        case kMaintenance:
            LoadingController::getInstance()->setMaintainEndTime(string_to_long(detail));
            notify(note::kLoadingServerUnderMaintaince);
            break;
        case kBanned: notify(note::kLoadingUserBanned, {{"endtime", detail}}); break;
        case kFirstLoginOnDevice:
            notify(note::kUiShowFirstLoginThisDevice, {{"email", hasDetail ? detail : " "}});
            break;
        case kLoginBarred:
            LoadingController::getInstance()->onLoginBarred();
            showLoginError(111);
            break;
        case kServerCannotStore: notify(note::kServerCannotStore); break;
        default: break;
    }
}

void LoginRequestHandler::moveToBalanceServer(const std::vector<std::string>& fields) {
    enum Field : size_t { kHost = 1, kPort, kZone, kIpv4, kIpv6, kSecondPort, kThirdPort, kIsNewUser, kHttpPort };
    // Eight fields, the code and everything up to the third port, are the least that describe a
    // server. A shorter message changes nothing. The two fields after them are optional, and
    // number gives 0 for one that is missing.
    if (fields.size() <= kThirdPort) return;
    const auto number = [&](Field field) { return field < fields.size() ? string_to_long(fields[field]) : 0; };

    LocalDataManager* local = LocalDataManager::getInstance();
    // Necessary because the attempt count is set back to 0 below, which would make setIpAndPort
    // prefer the last server again. With that address gone, it takes the balance server stored
    // here.
    local->clearSFSLastLoginInfo();
    // A message without the web port leaves the one stored.
    if (fields.size() > kHttpPort) local->setUserBalanceHttpPort(number(kHttpPort));
    local->setUserBalanceIp(fields[kHost], fields[kIpv4], fields[kIpv6]);
    local->setUserBalancePort(number(kPort), number(kSecondPort), number(kThirdPort));
    local->setUserBalanceZone(fields[kZone]);
    LoadingController::getInstance()->setLoginAttempts(0);
    SFSClient::getInstance()->disconnect();
    // The request is kept, so once the new connection is reported, login sends it again to the new
    // server.
    engine::Scheduler::getInstance()->schedule(this, &LoginRequestHandler::reconnect,
                                               engine::Timing::once(kReconnectSeconds));
    // Only ever raises the flag: 0 or a missing field leaves the stored value alone. It is set
    // before the delayed reconnect, so the next login's "is_new" already reflects it.
    if (number(kIsNewUser) > 0) local->setNewUser(true);
}
