#include "Desktop/DesktopServices.h"

#include "Classes/Constants/Time.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/MD5.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Desktop/SupportPage.h"
#include "Engine/Net/HttpClient.h"

namespace desktop {
namespace {

/// The profile's lasting id with a service, which does not give the device id away.
std::string idWith(const std::string& service) {
    return MD5(service + DeviceUtil::getInstance()->getOrNewDeviceUID()).md5();
}

/// The network reports every success under this one name.
void succeed(const ValueMap& result) {
    MTNotificationQueue::getInstance()->postNotification("ui_facebook_login_success", result);
}

/// The support desk's titles: its conversation is the feedback, the rest its help.
constexpr char kConversationTitle[] = "206700";
constexpr char kHelpTitle[] = "102025";

std::string joinedTags(const HelpshiftSDK::Tags& tags) {
    std::string joined;
    for (const std::string& tag : tags) joined += (joined.empty() ? "" : ",") + tag;
    return engine::urlEncode(joined);
}

ValueMap friendOf(const char* id, const char* name) { return {{"id", id}, {"name", name}, {"pic", ""}}; }

}  // namespace

void DesktopSocial::login(const FacebookCallback&) {
    record_->add("login");
    succeed({{"user_id", idWith("social")}});
}

void DesktopSocial::getMyFbProfile(const FacebookCallback&) {
    record_->add("getMyFbProfile");
    succeed({{"myfbname", "Desktop Player"}, {"mypic", ""}});
}

void DesktopSocial::getFriendList(const FacebookCallback&) {
    record_->add("getFriendList");
    succeed({{"friends", ValueVector{friendOf("1001", "Ada Thorn"), friendOf("1002", "Bram Holt")}}});
}

void DesktopSocial::inviteFriends(Text first, Text second) {
    record_->add("inviteFriends", {first, second});
    MTNotificationQueue::getInstance()->postNotification("ui_facebook_game_request_id",
                                                         {{"requestId", std::to_string(client_timestamp())}});
}

void DesktopSocial::shareToFBWall(const FacebookCallback&, Text first, Text second, Text third) {
    record_->add("shareToFBWall", {first, second, third});
    succeed({});
}

std::string DesktopNotifications::getToken() { return idWith("push"); }

void DesktopSupport::showConversation(const HelpshiftSDK::Tags& tags) {
    record_->add("showConversation", {Value(tags)});
    SupportPage::open("/support/conversation?tags=" + joinedTags(tags), kConversationTitle);
}

void DesktopSupport::showFAQs(const HelpshiftSDK::Tags& tags) {
    record_->add("showFAQs", {Value(tags)});
    SupportPage::open("/support/faqs?tags=" + joinedTags(tags), kHelpTitle);
}

void DesktopSupport::showFAQSection(const std::string& sectionId) {
    record_->add("showFAQSection", {sectionId});
    SupportPage::open("/support/section?id=" + engine::urlEncode(sectionId), kHelpTitle);
}

void DesktopSupport::showSingleFAQ(const std::string& faqId) {
    record_->add("showSingleFAQ", {faqId});
    SupportPage::open("/support/faq?id=" + engine::urlEncode(faqId), kHelpTitle);
}

}  // namespace desktop
