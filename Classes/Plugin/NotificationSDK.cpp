/*
 * Asks the host for the notification's link and cuts the action out of it.
 */
#include "Classes/Plugin/NotificationSDK.h"

#include "Classes/Plugin/Platform.h"

void NotificationSDK::init() { platform_ = Platform::getInstance()->notifications; }

std::string NotificationSDK::getLatestAction() {
    constexpr std::string_view kMarker = "action=";
    const std::string link = platform_ ? platform_->getAndResetDeepLink() : "";
    const size_t marker = link.find(kMarker);
    if (marker == std::string::npos) return "city";
    const std::string rest = link.substr(marker + kMarker.size());
    // Without an '&' the whole rest is kept: "action=shop&id=3" gives "shop", and a bare "action="
    // gives an empty text, not "city".
    return rest.substr(0, rest.find('&'));
}
