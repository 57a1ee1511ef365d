#pragma once

#include <optional>
#include <utility>

#include "Classes/Logic/Account/LoginRequest.h"
#include "Classes/Logic/FeatureManager.h"

class LoginRequestHandler;

/// Starts every login attempt, and sends the requests about the player's account.
class AccountManager : public FeatureManager<AccountManager> {
public:
    using LoginType = LoginRequest::LoginType;

    void init();
    /// From here on, a reply that reports inconsistent data makes the client ask for the whole state again.
    void start();

    bool isAccountLoaded() const { return accountLoaded_; }
    void setAccountLoaded(bool loaded) { accountLoaded_ = loaded; }

    /// These two log in the same way as last time.
    void doLogin();
    void doLogoutWhenLoading();
    void doLoginByEmailPassword();
    void doLoginByFacebook();
    void doConnect(bool logout);
    void doLogout();
    void doReload();
    /// After a long absence: asks for the PIN if the player wants that.
    void doWhenEnterForeground();

    void doRegister(const RegisterRequest* request);
    void doBind(LoginType type, const std::string& account, const std::string& password);
    void doUnbind(LoginType type);
    void doCheckBindingAccount(LoginType type, const std::string& account);
    /// With the digest of a password, the server also checks that it is the account's, before the game leaves anything
    /// for it.
    void doCheckAccount(LoginType type, const std::string& account, const std::string& passwordDigest = "");
    void doModifyPlatformEmail(const std::string& email, const std::string& password);
    void doSetPinCode(int32_t oldPin, int32_t newPin);
    /// The PIN of the last "spc" sent, once: what the client holds when the server grants it, whatever screen asked.
    std::optional<int32_t> takeRequestedPinCode() { return std::exchange(requestedPinCode_, std::nullopt); }
    void doSetPinCodeExpireTime(int32_t type);
    void doDeviceLockOn(const std::string& email, const std::string& password);
    void doDeviceLockOff();

    void doLinkFBAccount(const std::string& id);
    void doUnLinkFBAccount();
    void doSendFbFriendIds(const ValueVector& ids);
    void doSendFbRequestIds(const ValueVector& ids);
    void doSendInviteFriendRequestId(const std::string& id);
    void doSendFbGold(const std::string& name, const std::string& headUrl, const ValueVector& ids);
    void doCollectAllFbGold();

private:
    void loginAs(int32_t type, bool logout);
    void onUserDataError() { doReload(); }

    bool accountLoaded_ = false;
    LoginType loginType_ = LoginRequest::kDevice;
    std::shared_ptr<LoginRequestHandler> loginHandler_;
    std::optional<int32_t> requestedPinCode_;
};
