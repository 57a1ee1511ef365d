/*
 * Device facts, text input and sealed secrets reach the game here by calls to static Java methods.
 * A call on one of the platform classes goes to a constant that names a Java class and method, and
 * its arguments decide the Java signature. The classes hold no state, so what they return is asked
 * of Java afresh. The factories at the end are the only way in from outside, since the classes
 * themselves are local to this file.
 */
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Plugin/Android/AndroidPlatform.h"
#include "Classes/Plugin/Android/JavaMethod.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/Plugin/ProtectedStore.h"
#include "Classes/Plugin/RapidJSONUtil.h"

namespace android {
namespace {

constexpr JavaMethod<std::string> java_getDeviceUUID{kDeviceUtil, "getDeviceUUID", kSilent};
constexpr JavaMethod<> java_setDeviceUUID{kDeviceUtil, "setDeviceUUID", kSilent};
constexpr JavaMethod<std::string> java_getModel{kDeviceUtil, "getDeviceModel", kSilent};
constexpr JavaMethod<std::string> java_getDeviceInfo{kDeviceUtil, "getDeviceInfo", kSilent};
constexpr JavaMethod<> java_exitGame{kDeviceUtil, "exitGame", kSilent};
constexpr JavaMethod<int32_t> java_getLocalHour{kDeviceUtil, "getLocalHour", kSilent};

// Both limits are inclusive and both must be met: build 17 with 1048000 kilobytes counts as fast,
// build 30 with 1047999 does not.
constexpr int32_t kFastOsBuild = 17;
constexpr int32_t kFastMemoryKilobytes = 1048000;

/// The phone, as the Java part describes it.
class DeviceAndroidUtil : public DevicePlatformUtil {
public:
    std::string getDeviceUID() override { return java_getDeviceUUID(); }
    std::string newDeviceUID() override { return java_getDeviceUUID(); }
    // Without persist nothing happens at all: the uid is not kept on this side, so getDeviceUID
    // goes on answering with whatever Java has.
    void setDeviceUID(Text uid, bool persist) override {
        if (persist) java_setDeviceUUID(uid);
    }
    std::string getDeviceModel() override { return java_getModel(); }
    void getDeviceInfo(ValueMap* info) override {
        // The parsed value needs a name of its own, because begin and end below must come from the
        // same living map. Keys that the caller's map already holds keep their values, as insert
        // does not overwrite.
        const Value reported = RapidJSONUtil::getValueFromJsonString(java_getDeviceInfo());
        info->insert(reported.asValueMap().begin(), reported.asValueMap().end());
    }
    int32_t getPerformanceLevel() override {
        ValueMap info;
        getDeviceInfo(&info);
        // The reported numbers are compared as they come, so memory_size has to be in kilobytes
        // like its limit.
        const bool isFast = try_get_int_value(info, "os_build") >= kFastOsBuild &&
                            try_get_int_value(info, "memory_size") >= kFastMemoryKilobytes;
        return isFast ? DeviceUtil::kHighPerformance : DeviceUtil::kLowPerformance;
    }
    void exitGame() override { java_exitGame(); }
    // A missing Java method reads as hour 0, which looks the same as midnight, and kSilent keeps
    // it out of the log.
    int32_t getLocalHour() override { return java_getLocalHour(); }
};

constexpr JavaMethod<> java_showEditText{kInputHelper, "showEditText", kSilent};
constexpr JavaMethod<> java_hideEditText{kInputHelper, "hideEditText", kSilent};
// One constant serves both openEditText overloads: the signature is built per call, from no
// arguments or from a string and an integer, and picks the Java overload.
constexpr JavaMethod<> java_openEditText{kInputHelper, "openEditText", kSilent};
constexpr JavaMethod<> java_closeEditText{kInputHelper, "closeEditText", kSilent};
constexpr JavaMethod<> java_openKeyboard{kInputHelper, "openKeyboard", kSilent};
constexpr JavaMethod<> java_closeKeyboard{kInputHelper, "closeKeyboard", kSilent};
constexpr JavaMethod<> java_copyToClipboard{kInputHelper, "copyToClipboard"};
constexpr JavaMethod<> java_setMaxLength{kInputHelper, "setMaxLength"};

/// The Java part's input field and the system's keyboard.
class AndroidInputHelper : public InputPlatformHelper {
public:
    void showEditText() override { java_showEditText(); }
    void hideEditText() override { java_hideEditText(); }
    void openEditText() override { java_openEditText(); }
    void openEditText(Text text, int32_t option) override { java_openEditText(text, option); }
    void closeEditText() override { java_closeEditText(); }
    void openKeyboard() override { java_openKeyboard(); }
    void closeKeyboard() override { java_closeKeyboard(); }
    void copyToClipboard(Text text) override { java_copyToClipboard(text); }
    void setMaxLength(int32_t length) override { java_setMaxLength(length); }
};

constexpr JavaMethod<std::string> java_seal{kSecretCipher, "seal"};
constexpr JavaMethod<std::string> java_unseal{kSecretCipher, "unseal"};

/// The system's key store, which only Java reaches. Its methods answer null when they fail.
class AndroidSecretCipher : public SecretPlatformCipher {
public:
    std::optional<std::string> seal(Text name, Text plain) override { return unlessEmpty(java_seal(name, plain)); }
    std::optional<std::string> unseal(Text name, Text sealed) override {
        return unlessEmpty(java_unseal(name, sealed));
    }

private:
    // An empty answer counts as failure, which also covers a Java method that was not found. A
    // successful result is therefore never an empty string. The text is copied into the optional,
    // so it outlives the temporary it came from.
    static std::optional<std::string> unlessEmpty(Text text) {
        return text.empty() ? std::nullopt : std::optional(text);
    }
};

}  // namespace

std::shared_ptr<DevicePlatformUtil> makeDevice() { return std::make_shared<DeviceAndroidUtil>(); }
std::shared_ptr<InputPlatformHelper> makeInput() { return std::make_shared<AndroidInputHelper>(); }
std::shared_ptr<SecretPlatformCipher> makeSecretCipher() { return std::make_shared<AndroidSecretCipher>(); }

}  // namespace android
