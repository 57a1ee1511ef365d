#pragma once

#include "Classes/Plugin/Platform.h"

/// The platform interfaces over the static methods of the app's Java part.
namespace android {
std::shared_ptr<SFSPlatformClient> makeSocket();
std::shared_ptr<DevicePlatformUtil> makeDevice();
std::shared_ptr<InputPlatformHelper> makeInput();
std::shared_ptr<SecretPlatformCipher> makeSecretCipher();
std::shared_ptr<ZEMPlatformSDK> makeSdk();
std::shared_ptr<FacebookPlatformSDK> makeFacebook();
std::shared_ptr<HelpshiftPlatformSDK> makeHelpshift();
std::shared_ptr<NotificationPlatformSDK> makeNotifications();
}  // namespace android
