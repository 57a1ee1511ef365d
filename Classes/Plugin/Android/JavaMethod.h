#pragma once

#include "Engine/Core/Log.h"
#include "Engine/Java/Java.h"

namespace android {

using Text = const std::string&;

inline constexpr char kNet[] = "com/morvek/common/Net";
inline constexpr char kDeviceUtil[] = "com/morvek/common/DeviceUtil";
inline constexpr char kSecretCipher[] = "com/morvek/common/SecretCipher";
inline constexpr char kInputHelper[] = "com/morvek/common/input/InputHelper";
inline constexpr char kPaySDK[] = "com/morvek/common/sdk/PaySDK";
inline constexpr char kVazizo[] = "com/morvek/common/sdk/VAZIZO";
inline constexpr char kFacebookSDK[] = "com/morvek/common/sdk/FacebookSDK";
inline constexpr char kHelpshiftSDK[] = "com/morvek/common/sdk/HelpshiftSDK";
inline constexpr char kNotificationSDK[] = "com/morvek/common/sdk/NotificationSDK";

/// For a method whose absence is not worth a line in the log.
inline constexpr char kSilent[] = "";

/// A static Java method, called like a function; its signature follows from the types of the arguments. A missing
/// method is logged and gives zero or empty. One without a result tells whether it was found.
template <class Result = void>
struct JavaMethod {
    template <class... Arguments>
    auto operator()(const Arguments&... arguments) const {
        const std::string signature = engine::java::signatureOf<Result, Arguments...>();
        auto result = engine::java::call<Result>(className, name, signature.c_str(), arguments...);
        if (!result) logMissing();
        if constexpr (std::is_void_v<Result>) {
            return result;
        } else {
            return std::move(result).value_or(Result());
        }
    }

    void logMissing() const {
        if (!missingMessage) return engine::log("jni: no method: %s", name);
        if (*missingMessage) engine::log("%s", missingMessage);
    }

    const char* className = nullptr;
    const char* name = nullptr;
    /// In place of the usual message.
    const char* missingMessage = nullptr;
};

}  // namespace android
