#pragma once

#include <functional>
#include <memory>

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Record.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"

enum class FacebookLoginResult : int32_t { None = -1, Success = 0, Cancelled = 1, Failed = 2 };
using FacebookCallback = std::function<void(const FacebookLoginResult&, const ValueMap&)>;

/// The social network, as the host reaches it. Results are posted on the worker queue as "ui_facebook_..." events.
class FacebookPlatformSDK {
public:
    virtual ~FacebookPlatformSDK() = default;

    virtual void logAchievedLevel(int32_t level) = 0;
    virtual void logCompletedTutorial(const std::string& deviceId) = 0;
    virtual void openURL(const std::string& pageUrl, const std::string& url) = 0;
    virtual void login(const FacebookCallback& callback) = 0;
    virtual void getMyFbProfile(const FacebookCallback& callback) = 0;
    virtual void getFriendList(const FacebookCallback& callback) = 0;
    virtual void logout() = 0;
    virtual void inviteFriends(const std::string& first, const std::string& second) = 0;
    virtual void shareToFBWall(const FacebookCallback& callback, const std::string& first, const std::string& second,
                               const std::string& third) = 0;
};

/// The page that the server asks the player to like, kept per user until it has been opened.
class FacebookLikeUrl {
public:
    static std::shared_ptr<FacebookLikeUrl> getFacebookLikeUrl();
    static void setFacebookLikeUrl(const ValueMap& map);

    bool hasUrl() const { return !getFburl().empty() || !getUrl().empty(); }

    RECORD(FacebookLikeUrl);
    FIELD(std::string, Fburl, "fburl");
    FIELD(std::string, Url, "url");
};

/// Social login, friends and sharing. Every result goes to the callback that was passed last, on the worker's thread.
class FacebookSDK : public engine::Object, public engine::Singleton<FacebookSDK> {
public:
    FacebookSDK();
    ~FacebookSDK() override;
    void init();

    void login(const FacebookCallback& callback);
    void logout();
    void getMyFbProfile(const FacebookCallback& callback);
    void getFriendList(const FacebookCallback& callback);
    void shareToFBWall(const FacebookCallback& callback, const std::string& first, const std::string& second,
                       const std::string& third);
    void inviteFriends(const std::string& first, const std::string& second);

    void logAchievedLevel(int32_t level);
    void logCompletedTutorial();
    void openLikeURL();
    void resetLikeURL() { FacebookLikeUrl::setFacebookLikeUrl({}); }

    PROPERTY(FacebookLoginResult, LoginResult, FacebookLoginResult::None);

private:
    void setCallback(const FacebookCallback& callback);
    FacebookCallback getCallback() const;

    // On the worker's thread.
    void onLoginSuccess(engine::Payload event);
    void onLoginCancel(engine::Payload);
    void onLoginError(engine::Payload);
    void onGameRequestSuccess(engine::Payload event);
    void onAllRequestSuccess(engine::Payload event);

    std::shared_ptr<FacebookPlatformSDK> platform_;
    Guard guard_{"FacebookSDK"};
    FacebookCallback callback_;
};
