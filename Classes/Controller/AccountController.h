#pragma once

#include "Classes/Plugin/FacebookSDK.h"
#include "Classes/Plugin/Value.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

namespace engine {
struct HttpResponse;
}

/// How the player's account is bound, and the flows that cross screens: the Facebook logins, binds, links, posts and
/// friends, and the answers of the forgotten-password and forgotten-PIN requests.
class AccountController : public engine::Object, public engine::Singleton<AccountController> {
public:
    AccountController();
    ~AccountController() override;
    void init();

    bool isBindPuxAccount() const;
    bool isBindFacebook() const;
    bool isGuestAccount() const;
    std::string getBindingEmail() const;
    bool isDeviceLockOpen() const;
    bool hasSettedPincode() const;
    std::string getEmail() const { return email_; }
    void setEmail(const std::string& email) { email_ = email; }
    const std::string& getFacebookId() const { return facebookId_; }

    /// Switches to the game account of a Facebook login; a guest confirms first.
    void doLoginByFacebook();
    void doBindFacebook();
    void doLinkFacebookAccount();
    void doGetFBFriendList();
    void doSendFeedFacebook(const std::string& a, const std::string& b, const std::string& c);

    void onEmailValidateCompleteOK(engine::Payload payload);
    void onEmailValidateCompleteError(engine::Payload payload);
    void onBindAccountOK(engine::Payload payload);
    void onBindAccountError(engine::Payload payload);
    void onCheckAccountOK(engine::Payload payload);
    void onCheckAccountError(engine::Payload payload);

private:
    using Step = void (AccountController::*)(FacebookLoginResult result, const ValueMap& map);

    /// A callback that hands the result to `step` on the main thread.
    FacebookCallback onMainThread(Step step);
    /// Stores the "user_id" of a successful result; false, and nothing more happens, without one.
    bool takeUserId(FacebookLoginResult result, const ValueMap& map);
    void logFacebookEvent() const;
    void alert(const std::string& title, const std::string& text) const;

    void loginWithFacebook();
    void onFacebookLogin(FacebookLoginResult result, const ValueMap& map);
    void onFacebookBind(FacebookLoginResult result, const ValueMap& map);
    void onFacebookLink(FacebookLoginResult result, const ValueMap& map);
    void onFacebookProfile(FacebookLoginResult result, const ValueMap& map);
    void onFacebookFriends(FacebookLoginResult result, const ValueMap& map);
    void onFacebookFeed(FacebookLoginResult result, const ValueMap& map);
    void switchToFacebookAccount(const std::string& facebookId);

    std::string email_;
    std::string facebookId_;
};

/// The completions of the forgotten-password and forgotten-PIN requests; they may run on any thread.
void onEmailValidateComplete(const engine::HttpResponse& response);
/// The forgotten-PIN answer goes out under the names of the window that asked, so that no other one takes it.
void onResetPinCodeConfirmed(const engine::HttpResponse& response, const std::string& ok, const std::string& error);
