/*
 * Starts login attempts and sends the player's account actions to the server as short commands
 * with a parameter map. A login passes through doConnect, which wraps the chosen type in a
 * LoginRequest and gives it to a new LoginRequestHandler; the other actions go straight to send.
 * Neither path returns a result: answers arrive later, through the reply handlers that init puts
 * into the table or through notifications. Login types, e-mail and password digest are kept in
 * LocalDataManager, where the login handler reads the credentials again.
 */
#include "Classes/Logic/Account/AccountManager.h"

#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/AccountController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/Account/AccountHandlers.h"
#include "Classes/Logic/Account/LoginRequestHandler.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/MD5.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"

namespace {

constexpr int32_t kAskForPinEveryTime = 0;

std::string deviceId() { return DeviceUtil::getInstance()->getOrNewDeviceUID(); }

}  // namespace

// The request passes itself as a plain pointer. doRegister copies what it needs before returning,
// so the request may be destroyed right after this call.
void RegisterRequest::send() { AccountManager::getInstance()->doRegister(this); }

void AccountManager::init() {
    addAccountReplies(replies_);
    addJoinReplies(replies_);
}

void AccountManager::start() { observe(this, note::kUserDataError, &AccountManager::onUserDataError); }

// A successful login sets the stored type back to kDevice, so after one this is a device login
// unless another type has been stored since.
void AccountManager::doLogin() { loginAs(LocalDataManager::getInstance()->getUserLastLoginType(), false); }
void AccountManager::doLogoutWhenLoading() { loginAs(LocalDataManager::getInstance()->getUserLastLoginType(), true); }
void AccountManager::doLoginByEmailPassword() { loginAs(LoginRequest::kEmail, false); }
void AccountManager::doLoginByFacebook() { loginAs(LoginRequest::kFacebook, false); }

// loginType_ has to be set first, because doConnect takes the type from there. Calling doConnect
// directly repeats the type of the latest attempt, or kDevice if there was none.
void AccountManager::loginAs(int32_t type, bool logout) {
    loginType_ = static_cast<LoginType>(type);
    doConnect(logout);
}

void AccountManager::doConnect(bool logout) {
    auto request = std::make_shared<LoginRequest>();
    request->setLoginType(loginType_);
    request->setLogout(logout);
    LocalDataManager::getInstance()->setUserLastLoginType(loginType_);
    // Each attempt gets a fresh handler, so no address or pending-login flag is carried over from
    // the one before. The assignment lets go of the former handler.
    loginHandler_ = std::make_shared<LoginRequestHandler>();
    loginHandler_->handle(std::move(request));
}

void AccountManager::doLogout() { send("dl", {{"device_id", deviceId()}}); }

void AccountManager::doReload() { send("reload"); }

void AccountManager::doWhenEnterForeground() {
    if (LocalDataManager::getInstance()->getPinFrequencyType() != kAskForPinEveryTime) return;
    // Without a PIN (one reset by mail, say) no entry could open the window: the player would be locked out.
    if (!AccountController::getInstance()->hasSettedPincode()) return;
    if (VAZIZO::getInstance()->isOutsideScreenOpen()) return;
    // Without a main scene no window opens, and nothing is remembered to ask again later.
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->showEnterForegroundPinCodeWindow();
}

// The typed password is digested once, and that digest is both stored and sent. Both values are
// stored before the server has answered; a later e-mail login sends them as they stand, so the
// stored password must stay a digest.
void AccountManager::doRegister(const RegisterRequest* request) {
    const std::string digest = MD5(request->getPassword()).md5();
    LocalDataManager::getInstance()->setUserBindedEmail(request->getEmail());
    LocalDataManager::getInstance()->setUserBindedEmailPassword(digest);
    send("rfg", {{"email", request->getEmail()}, {"password", digest}});
}

void AccountManager::doBind(LoginType type, const std::string& account, const std::string& password) {
    ValueMap params{{"binding_type", type}, {"binding_account", account}};
    // An empty password leaves the key out of the request altogether.
    if (!password.empty()) params["binding_password"] = password;
    send("ba", params);
}

void AccountManager::doUnbind(LoginType type) { send("uba", {{"binding_type", type}}); }

void AccountManager::doCheckBindingAccount(LoginType type, const std::string& account) {
    send("cba", {{"binding_type", type}, {"binding_account", account}});
}

void AccountManager::doCheckAccount(LoginType type, const std::string& account, const std::string& passwordDigest) {
    ValueMap params{{"binding_type", type}, {"binding_account", account}};
    if (!passwordDigest.empty()) params["password"] = passwordDigest;
    send("checka", std::move(params));
}

void AccountManager::doModifyPlatformEmail(const std::string& email, const std::string& password) {
    send("mpe", {{"password", password}, {"platform_id", email}});
}

void AccountManager::doSetPinCode(int32_t oldPin, int32_t newPin) {
    // Kept before sending, so that the value is there when the reply comes. A change from 1111 to
    // 2222 makes takeRequestedPinCode return 2222 once and then nothing; a second request before
    // the reply overwrites the first.
    requestedPinCode_ = newPin;
    send("spc", {{"old_pin_code", oldPin}, {"pin_code", newPin}});
}

void AccountManager::doSetPinCodeExpireTime(int32_t type) { send("spet", {{"expire_time_type", type}}); }

void AccountManager::doDeviceLockOn(const std::string& email, const std::string& password) {
    send("dlon", {{"password", password}, {"email", email}, {"device_id", deviceId()}});
}

void AccountManager::doDeviceLockOff() { send("dloff", {{"device_id", deviceId()}}); }

void AccountManager::doLinkFBAccount(const std::string& id) { send("fbb", {{"facebook_binding", id}}); }

void AccountManager::doUnLinkFBAccount() { send("fbub", {{"facebook_binding", ""}}); }

void AccountManager::doSendFbFriendIds(const ValueVector& ids) { send("fgfi", {{"facebook_friend_ids", ids}}); }

void AccountManager::doSendFbRequestIds(const ValueVector& ids) { send("fifr", {{"invite_request_ids", ids}}); }

void AccountManager::doSendInviteFriendRequestId(const std::string& id) { send("fif", {{"invite_request_id", id}}); }

void AccountManager::doSendFbGold(const std::string& name, const std::string& headUrl, const ValueVector& ids) {
    send("fsg", {{"facebook_name", name}, {"facebook_head_url", headUrl}, {"facebook_ids", ids}});
}

void AccountManager::doCollectAllFbGold() { send("fgmgr"); }
