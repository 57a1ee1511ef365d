#pragma once

#include <memory>

#include "Engine/Core/Singleton.h"

class DevicePlatformUtil;
class FacebookPlatformSDK;
class HelpshiftPlatformSDK;
class InputPlatformHelper;
class NotificationPlatformSDK;
class SecretPlatformCipher;
class SFSPlatformClient;
class ZEMPlatformSDK;

/// The host's implementations of the platform interfaces. A host other than the Android app replaces them before the
/// game first uses any.
struct Platform : engine::Singleton<Platform> {
    /// Installs Android's.
    void init();

    std::shared_ptr<SFSPlatformClient> socket;
    std::shared_ptr<DevicePlatformUtil> device;
    std::shared_ptr<InputPlatformHelper> input;
    std::shared_ptr<SecretPlatformCipher> secretCipher;

    // A host may leave these null.
    std::shared_ptr<ZEMPlatformSDK> sdk;
    std::shared_ptr<FacebookPlatformSDK> facebook;
    std::shared_ptr<HelpshiftPlatformSDK> helpshift;
    std::shared_ptr<NotificationPlatformSDK> notifications;
};
