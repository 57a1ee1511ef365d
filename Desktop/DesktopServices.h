#pragma once

#include "Classes/Plugin/FacebookSDK.h"
#include "Classes/Plugin/HelpshiftSDK.h"
#include "Classes/Plugin/NotificationSDK.h"
#include "Desktop/ServiceRecord.h"

namespace desktop {

/// A social network in which each profile has an account with two friends, and everything succeeds.
class DesktopSocial : public FacebookPlatformSDK {
public:
    using Text = const std::string&;

    explicit DesktopSocial(std::shared_ptr<ServiceRecord> record) : record_(std::move(record)) {}

    void logAchievedLevel(int32_t level) override { record_->add("logAchievedLevel", {level}); }
    void logCompletedTutorial(Text deviceId) override { record_->add("logCompletedTutorial", {deviceId}); }
    void openURL(Text pageUrl, Text url) override { record_->add("openURL", {pageUrl, url}); }
    void logout() override { record_->add("logout"); }
    void login(const FacebookCallback&) override;
    void getMyFbProfile(const FacebookCallback&) override;
    void getFriendList(const FacebookCallback&) override;
    void inviteFriends(Text first, Text second) override;
    void shareToFBWall(const FacebookCallback&, Text first, Text second, Text third) override;

private:
    std::shared_ptr<ServiceRecord> record_;
};

/// A support desk whose screens are the game server's support pages (`SupportPage`), under "/support/": the
/// conversation and the questions by their tags, a section and a question by their ids. Each call is recorded too.
class DesktopSupport : public HelpshiftPlatformSDK {
public:
    explicit DesktopSupport(std::shared_ptr<ServiceRecord> record) : record_(std::move(record)) {}

    void showConversation(const HelpshiftSDK::Tags& tags) override;
    void showFAQs(const HelpshiftSDK::Tags& tags) override;
    void showFAQSection(const std::string& sectionId) override;
    void showSingleFAQ(const std::string& faqId) override;

private:
    std::shared_ptr<ServiceRecord> record_;
};

/// A push service that gives out a token. No notification ever opens the game, unless a test says that one did.
class DesktopNotifications : public NotificationPlatformSDK {
public:
    std::string getAndResetDeepLink() override { return std::exchange(deepLink, {}); }
    std::string getToken() override;
    std::string getFirebaseRewardId() override { return std::exchange(rewardId, {}); }

    std::string deepLink;
    std::string rewardId;
};

}  // namespace desktop
