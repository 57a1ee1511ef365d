/*
 * Social, support and notification requests are passed on to static Java methods here. Arguments
 * go out in the order they came in, except that the support screens get the player's name and
 * device uid put in front. Requests without a result return nothing to the caller, while the
 * notification getters hand back the string Java gives. The classes keep no state, and callers
 * obtain them through the factories at the end.
 */
#include "Classes/Plugin/Android/AndroidPlatform.h"
#include "Classes/Plugin/Android/JavaMethod.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/FacebookSDK.h"
#include "Classes/Plugin/GameCalls.h"
#include "Classes/Plugin/HelpshiftSDK.h"
#include "Classes/Plugin/NotificationSDK.h"
#include "Classes/Plugin/RapidJSONUtil.h"

namespace android {
namespace {

// The Java signature follows from what an override passes, so changing an argument's type or
// number there still compiles but looks for a different Java method. The mismatch shows only at
// run time, as a log line such as "jni: no method: logAchievedLevel".
constexpr JavaMethod<> java_facebooksdk_logAchievedLevel{kFacebookSDK, "logAchievedLevel"};
constexpr JavaMethod<> java_facebooksdk_logCompletedTutorial{kFacebookSDK, "logCompletedTutorial"};
constexpr JavaMethod<> java_facebooksdk_openURL{kFacebookSDK, "openURL"};
// These methods live in a different Java class from the three above, although the same C++ class
// calls both groups.
constexpr JavaMethod<> java_loginFacebook{kVazizo, "loginFacebook"};
constexpr JavaMethod<> java_logoutFacebook{kVazizo, "logoutFacebook"};
constexpr JavaMethod<> java_getMyFbProfile{kVazizo, "getMyFbProfile"};
constexpr JavaMethod<> java_getFriendList{kVazizo, "getFriendList"};
constexpr JavaMethod<> java_shareToFBWall{kVazizo, "shareToFBWall"};
constexpr JavaMethod<> java_inviteFacebookFriends{kVazizo, "inviteFacebookFriends"};

/// The social network through the Java part, which answers with events and has no use for the callbacks.
class FacebookAndroidSDK : public FacebookPlatformSDK {
public:
    void logAchievedLevel(int32_t level) override { java_facebooksdk_logAchievedLevel(level); }
    void logCompletedTutorial(Text deviceId) override { java_facebooksdk_logCompletedTutorial(deviceId); }
    void openURL(Text pageUrl, Text url) override { java_facebooksdk_openURL(pageUrl, url); }
    // The callback is neither stored nor called, here and in the other methods that take one. Code
    // that waits for it to run will not be woken by this class.
    void login(const FacebookCallback&) override { java_loginFacebook(); }
    void logout() override { java_logoutFacebook(); }
    void getMyFbProfile(const FacebookCallback&) override { java_getMyFbProfile(); }
    void getFriendList(const FacebookCallback&) override { java_getFriendList(); }
    void inviteFriends(Text first, Text second) override { java_inviteFacebookFriends(first, second); }
    void shareToFBWall(const FacebookCallback&, Text first, Text second, Text third) override {
        java_shareToFBWall(first, second, third);
    }
};

constexpr JavaMethod<> java_helpshiftsdk_showConversation{kHelpshiftSDK, "showConversation"};
constexpr JavaMethod<> java_helpshiftsdk_showFAQs{kHelpshiftSDK, "showFAQs"};
constexpr JavaMethod<> java_helpshiftsdk_showFAQSection{kHelpshiftSDK, "showFAQSection"};
constexpr JavaMethod<> java_helpshiftsdk_showSingleFAQ{kHelpshiftSDK, "showSingleFAQ"};

/// The support screens of the Java part.
class HelpshiftAndroidSDK : public HelpshiftPlatformSDK {
public:
    void showConversation(const HelpshiftSDK::Tags& tags) override {
        show(java_helpshiftsdk_showConversation, json(tags));
    }
    void showFAQs(const HelpshiftSDK::Tags& tags) override { show(java_helpshiftsdk_showFAQs, json(tags)); }
    void showFAQSection(Text sectionId) override { show(java_helpshiftsdk_showFAQSection, sectionId); }
    void showSingleFAQ(Text faqId) override { show(java_helpshiftsdk_showSingleFAQ, faqId); }

private:
    // Tags travel as one JSON string, so a screen that takes tags has the same argument list as
    // one that takes an id.
    static std::string json(const HelpshiftSDK::Tags& tags) { return RapidJSONUtil::getJsonString(Value(tags)); }

    // The single place that fixes the argument order for the support screens: player name, device
    // uid, then the subject, which is either the tags as JSON or the id of a section or question.
    // Name and uid are fetched on each call, so a change between two calls is picked up. Whether
    // the Java method was found is not reported to the caller.
    static void show(const JavaMethod<>& screen, Text subject) {
        screen(facade::PlayerName::call(), DeviceUtil::getInstance()->getDeviceUID(), subject);
    }
};

constexpr JavaMethod<std::string> java_NotificationAndroidSDK_getAndResetDeepLink{kNotificationSDK,
                                                                                  "getAndResetDeepLink"};
constexpr JavaMethod<std::string> java_NotificationAndroidSDK_getToken{kNotificationSDK, "getToken"};
constexpr JavaMethod<std::string> java_NotificationAndroidSDK_getFirebaseRewardId{kNotificationSDK,
                                                                                  "getFirebaseRewardId"};

/// The push notifications of the Java part.
class NotificationAndroidSDK : public NotificationPlatformSDK {
public:
    // An empty string also comes back when the Java method is missing, here and in the two getters
    // below, so the caller cannot tell that from an empty answer.
    std::string getAndResetDeepLink() override { return java_NotificationAndroidSDK_getAndResetDeepLink(); }
    std::string getToken() override { return java_NotificationAndroidSDK_getToken(); }
    std::string getFirebaseRewardId() override { return java_NotificationAndroidSDK_getFirebaseRewardId(); }
};

}  // namespace

std::shared_ptr<FacebookPlatformSDK> makeFacebook() { return std::make_shared<FacebookAndroidSDK>(); }
std::shared_ptr<HelpshiftPlatformSDK> makeHelpshift() { return std::make_shared<HelpshiftAndroidSDK>(); }
std::shared_ptr<NotificationPlatformSDK> makeNotifications() { return std::make_shared<NotificationAndroidSDK>(); }

}  // namespace android
