#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Singleton.h"

/// The push-notification service, as the host provides it.
class NotificationPlatformSDK {
public:
    virtual ~NotificationPlatformSDK() = default;

    virtual std::string getAndResetDeepLink() = 0;
    virtual std::string getToken() = 0;
    virtual std::string getFirebaseRewardId() = 0;
};

/// The push token, and what the notification that opened the app asks for.
class NotificationSDK : public engine::Singleton<NotificationSDK> {
public:
    void init();

    /// The action of the notification's link, once; "city" if there is none.
    std::string getLatestAction();
    std::string getToken() const { return platform_ ? platform_->getToken() : ""; }
    std::string getFirebaseRewardId() const { return platform_ ? platform_->getFirebaseRewardId() : ""; }

private:
    std::shared_ptr<NotificationPlatformSDK> platform_;
};
